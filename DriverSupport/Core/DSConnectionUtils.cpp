/*
 * Writes each connection setting to the debug log unless its key is excluded or the log level is
 * too low. Keys are compared without regard to case.
 */
#include "DriverSupport/Core/DSConnectionUtils.h"

#include "Support/ILogger.h"

#include <strings.h>

namespace Orvex {
namespace DriverSupport {

namespace {

const std::vector<std::string> DEFAULT_SETTINGS_EXCLUDE_FROM_LOG = { "PWD" };

bool IsExcluded(const std::string& in_key, const std::vector<std::string>& in_excluded)
{
    // Checked apart from the list, so a caller's own list, even an empty one, cannot bring PWD
    // into the log.
    if (0 == strcasecmp(in_key.c_str(), "PWD"))
    {
        return true;
    }
    for (const std::string& excluded : in_excluded)
    {
        if (0 == strcasecmp(in_key.c_str(), excluded.c_str()))
        {
            return true;
        }
    }
    return false;
}

} // namespace

void DSConnectionUtils::LogConnectionSettings(
    Support::ILogger& in_logger,
    const DSI::DSIConnSettingRequestMap& in_settings,
    const std::vector<std::string>* in_excludedKeys)
{
    const std::vector<std::string>& excluded = in_excludedKeys ? *in_excludedKeys : DEFAULT_SETTINGS_EXCLUDE_FROM_LOG;
    for (const auto& setting : in_settings)
    {
        const std::string key = setting.first.GetAsUTF8();
        // The level is tested before the value is converted, so at LOG_INFO or below no value text
        // is built.
        if (IsExcluded(key, excluded) || in_logger.GetLogLevel() <= Support::LOG_INFO)
        {
            continue;
        }
        in_logger.LogDebug("Orvex::DriverSupport", "DSConnectionUtils", "LogConnectionSettings", "%s: %s", key.c_str(),
            setting.second.GetWStringValue().GetAsUTF8().c_str());
    }
}

} // namespace DriverSupport
} // namespace Orvex
