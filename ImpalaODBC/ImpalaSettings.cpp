/*
 * Logs one connection's settings: its own values only from debug level up, then the transport
 * settings, whose method is called at any level.
 */
#include "ImpalaODBC/ImpalaSettings.h"

#include "Support/ILogger.h"

namespace Orvex {
namespace ImpalaODBC {

void ImpalaSettings::LogSettings(Support::ILogger& in_logger) const
{
    if (in_logger.GetLogLevel() >= Support::LOG_DEBUG)
    {
        // The range check guards the array index: mode 1 gives "Kerberos", while -1 or 6 never
        // reaches the array.
        const char* mode = (m_authMech >= 0 && m_authMech <= 5) ? IMPALA_AUTH_MECH_NAMES[m_authMech] : "";
        in_logger.LogDebug("Orvex::ImpalaODBC", "ImpalaSettings", "LogSettings", "m_authMech: %s", mode);
        in_logger.LogDebug(
            "Orvex::ImpalaODBC", "ImpalaSettings", "LogSettings", "m_delegationUid: %s", m_delegationUid.c_str());
        in_logger.LogDebug("Orvex::ImpalaODBC", "ImpalaSettings", "LogSettings", "m_useNativeQuery: %s",
            m_useNativeQuery ? ThriftExtension::TE_TRUE_STR : ThriftExtension::TE_FALSE_STR);
    }
    m_teSettings.LogSettings(in_logger);
}

} // namespace ImpalaODBC
} // namespace Orvex
