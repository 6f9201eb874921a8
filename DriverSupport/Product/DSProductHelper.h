#pragma once

#include "Support/orvex_wstring.h"

#include <cstdint>
#include <string>

namespace Orvex {
namespace Support {
class ILogger;
}

namespace DriverSupport {

// The driver's product information and the names derived from it. Process-wide,
// recorded once by the driver factory.
class DSProductHelper
{
public:
    DSProductHelper() = delete;

    static void SetProductInfo(const Support::orvex_wstring& in_driverName, const Support::orvex_wstring& in_version);

    static const Support::orvex_wstring& GetVersionNumber();

    static const Support::orvex_wstring& GetDriverName();

    static Support::orvex_wstring GetVendorName();

    // The number before the first "." and the one between the first and the second;
    // a piece that is not a decimal number throws the number converter's error.
    static std::uint32_t GetMajorVersion(const Support::orvex_wstring& in_version);

    static std::uint32_t GetMinorVersion(const Support::orvex_wstring& in_version);

    static std::uint32_t GetOrvexMajorVersion();

    static std::uint32_t GetOrvexMinorVersion();

    // The vendor name and the suffix in lower case: "orvex.impalaodbc.ini".
    static Support::orvex_wstring GetConfigBranding(const Support::orvex_wstring& in_suffix);

    // The vendor name without spaces and the suffix in upper case: "ORVEXINI".
    static Support::orvex_wstring GetUnixEnvBranding(const Support::orvex_wstring& in_suffix);

    // The driver name without the characters file names cannot hold; computed once.
    static const std::string& GetDriverLogFilename();

    static void LogProductInfo(Support::ILogger& in_logger);

    static const std::string& GetDirectoryPath();

    // Points the environment variable at the configuration file in the driver
    // directory, unless the variable is already set or the file does not exist.
    static void OverrideIniFileLocation(
        const Support::orvex_wstring& in_envSuffix,
        const Support::orvex_wstring& in_configSuffix);
};

} // namespace DriverSupport
} // namespace Orvex
