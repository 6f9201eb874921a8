#pragma once

#include "DSI/DSIConnSettingMaps.h"

#include <string>
#include <vector>

namespace Orvex {
namespace Support {
class ILogger;
}

namespace DriverSupport {

// Logs connection settings with the secrets left out.
class DSConnectionUtils
{
public:
    DSConnectionUtils() = delete;

    // One debug line per setting; "PWD" and the excluded keys (by default only "PWD"),
    // in any case, are skipped.
    static void LogConnectionSettings(
        Support::ILogger& in_logger,
        const DSI::DSIConnSettingRequestMap& in_settings,
        const std::vector<std::string>* in_excludedKeys);
};

} // namespace DriverSupport
} // namespace Orvex
