/*
 * Writes a chosen set of connection settings to the log, one line each, at debug level.
 * Enumerations and flags become text first, and a single lambda checks the level and writes the
 * line.
 */
#include "ThriftExtension/TESettings.h"

#include "Support/ILogger.h"

namespace Orvex {
namespace ThriftExtension {

namespace {

constexpr const char* LOG_NAMESPACE = "Orvex::ThriftExtension";
constexpr const char* LOG_CLASS = "TESettings";
constexpr const char* LOG_FUNCTION = "LogSettings";

const char* FlagText(bool in_flag)
{
    return in_flag ? TE_TRUE_STR : TE_FALSE_STR;
}

} // namespace

void TESettings::LogSettings(Support::ILogger& in_logger) const
{
    // Strictly greater: the entrance line needs a level above debug, while the settings below need
    // only debug itself.
    if (in_logger.GetLogLevel() > Support::LOG_DEBUG)
    {
        in_logger.LogFunctionEntrance(LOG_NAMESPACE, LOG_CLASS, LOG_FUNCTION);
    }

    // The level may change between lines (another thread can set it), so each line asks.
    const auto debug = [&](const char* in_format, const char* in_value) {
        if (in_logger.GetLogLevel() >= Support::LOG_DEBUG)
        {
            in_logger.LogDebug(LOG_NAMESPACE, LOG_CLASS, LOG_FUNCTION, in_format, in_value);
        }
    };
    debug("m_krbServiceName: %s", m_krbServiceName.c_str());
    debug("m_krbHostFQDN: %s", m_krbHostFQDN.c_str());
    debug("m_httpPath: %s", m_httpPath.c_str());
    debug("m_httpUserAgent: %s", m_httpUserAgent.c_str());
    debug("m_trustedCertsPath: %s", m_trustedCertsPath.c_str());
    // The enumerator is the index, so its values must run from 0 in the order of the table: PLAIN
    // is 1 and prints the second entry.
    debug("m_saslAuthMech: %s", TESASLAUTHMECH_DISPLAY_NAMES[m_saslAuthMech]);
    debug("m_httpAuthType: %s", TEHTTPAUTHORIZATIONTYPE_DISPLAY_NAMES[m_httpAuthType]);
    debug("m_krbADUserNameCase: %s", TEKRBADUSERNAMECASE_DISPLAY_NAMES[m_krbADUserNameCase]);
    debug("m_isAllowSelfSignedCerts: %s", FlagText(m_isAllowSelfSignedCerts));
    debug("m_isAllowCommonNameMismatch: %s", FlagText(m_isAllowCommonNameMismatch));
}

} // namespace ThriftExtension
} // namespace Orvex
