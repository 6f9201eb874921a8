/*
 * Keeps the driver's name and version for the whole process and builds the texts used for logs,
 * environment variables and the configuration file. SetProductInfo has to run before the name and
 * version getters can return its values, and before GetDriverLogFilename, which keeps its first
 * non-empty result. One lock guards the name and version, another the log file name; the first is
 * taken while the second is held, so taking them in the opposite order would risk a deadlock.
 */
#include "DriverSupport/Product/DSProductHelper.h"

#include "DriverSupport/Core/DSDirectoryUtils.h"
#include "Support/CriticalSection.h"
#include "Support/CriticalSectionLock.h"
#include "Support/ILogger.h"
#include "Support/NumberConverter.h"
#include "Support/Platform.h"

#include <cstdio>
#include <cstdlib>

namespace Orvex {
namespace DriverSupport {

namespace {

Support::CriticalSection PRODUCT_INFO_CRITICAL_SECTION;
Support::orvex_wstring s_orvexDriverVersion(L"");
Support::orvex_wstring s_orvexDriverName(L"");
const char* const ORVEX_VENDOR_NAME = "Orvex";
const wchar_t* const VERSION_DELIMITER = L".";

Support::CriticalSection LOG_FILENAME_CRITICAL_SECTION;
std::string s_logFilename;
const char NONFILENAME_CHARS[] = "#%&{}\\<>*?/$!'\":@+`|=";

constexpr const char* LOG_NAMESPACE = "Orvex::DriverSupport";

// Piece number in_index (from 0) of the version text.
std::uint32_t VersionPart(const Support::orvex_wstring& in_version, int in_index)
{
    int position = 0;
    Support::orvex_wstring piece;
    // Tokenize moves position along, so earlier pieces are read only to be passed over: for
    // "4.12.3" and index 1 the loop yields "4", then "12", and the result is 12.
    for (int i = 0; i <= in_index; ++i)
    {
        piece = in_version.Tokenize(position, VERSION_DELIMITER);
    }
    return Support::NumberConverter::ConvertWStringToUInt32(piece, true);
}

} // namespace

void DSProductHelper::SetProductInfo(const Support::orvex_wstring& in_driverName, const Support::orvex_wstring& in_version)
{
    Support::CriticalSectionLock lock(PRODUCT_INFO_CRITICAL_SECTION);
    s_orvexDriverName = in_driverName;
    s_orvexDriverVersion = in_version;
}

const Support::orvex_wstring& DSProductHelper::GetVersionNumber()
{
    Support::CriticalSectionLock lock(PRODUCT_INFO_CRITICAL_SECTION);
    return s_orvexDriverVersion;
}

const Support::orvex_wstring& DSProductHelper::GetDriverName()
{
    Support::CriticalSectionLock lock(PRODUCT_INFO_CRITICAL_SECTION);
    return s_orvexDriverName;
}

Support::orvex_wstring DSProductHelper::GetVendorName()
{
    // The 5 is the byte length of ORVEX_VENDOR_NAME and has to change with it.
    return Support::orvex_wstring(reinterpret_cast<const unsigned char*>(ORVEX_VENDOR_NAME), 5, Support::ENC_UTF_8);
}

std::uint32_t DSProductHelper::GetMajorVersion(const Support::orvex_wstring& in_version)
{
    return VersionPart(in_version, 0);
}

std::uint32_t DSProductHelper::GetMinorVersion(const Support::orvex_wstring& in_version)
{
    return VersionPart(in_version, 1);
}

std::uint32_t DSProductHelper::GetOrvexMajorVersion()
{
    Support::CriticalSectionLock lock(PRODUCT_INFO_CRITICAL_SECTION);
    // GetMajorVersion takes no lock of its own, so it can be called with this one held.
    return GetMajorVersion(s_orvexDriverVersion);
}

std::uint32_t DSProductHelper::GetOrvexMinorVersion()
{
    Support::CriticalSectionLock lock(PRODUCT_INFO_CRITICAL_SECTION);
    return GetMinorVersion(s_orvexDriverVersion);
}

// The suffix is lowered too: ".INI" gives "orvex.ini".
Support::orvex_wstring DSProductHelper::GetConfigBranding(const Support::orvex_wstring& in_suffix)
{
    Support::orvex_wstring branding = GetVendorName() + in_suffix;
    branding.ToLower();
    return branding;
}

Support::orvex_wstring DSProductHelper::GetUnixEnvBranding(const Support::orvex_wstring& in_suffix)
{
    Support::orvex_wstring branding = GetVendorName();
    // Spaces are removed before the suffix is joined, so a space in the suffix would remain. The
    // suffix "_ini" gives "ORVEX_INI".
    branding.Replace(Support::orvex_wstring(L" "), Support::orvex_wstring(L""));
    branding += in_suffix;
    branding.ToUpper();
    return branding;
}

const std::string& DSProductHelper::GetDriverLogFilename()
{
    Support::CriticalSectionLock lock(LOG_FILENAME_CRITICAL_SECTION);
    // A name that is empty after stripping does not count as built, so the next call tries again.
    if (s_logFilename.empty())
    {
        std::string name = GetDriverName().GetAsUTF8();
        // One pass for each unwanted character: "Orvex: Driver*" becomes "Orvex Driver". These
        // characters are all ASCII, so no byte of a longer UTF-8 sequence is removed.
        for (const char* c = NONFILENAME_CHARS; *c; ++c)
        {
            std::string kept;
            for (const char n : name)
            {
                if (n != *c)
                {
                    kept += n;
                }
            }
            name.swap(kept);
        }
        s_logFilename = name;
    }
    return s_logFilename;
}

void DSProductHelper::LogProductInfo(Support::ILogger& in_logger)
{
    const auto debug = [&](const char* in_format, const std::string& in_value) {
        if (in_logger.GetLogLevel() > Support::LOG_INFO)
        {
            in_logger.LogDebug(LOG_NAMESPACE, "DSProductHelper", "LogProductInfo", in_format, in_value.c_str());
        }
    };
    debug("Vendor name: %s", GetVendorName().GetAsUTF8());
    debug("Driver name: %s", GetDriverName().GetAsUTF8());
    debug("Driver version: %s", GetVersionNumber().GetAsUTF8());
    const std::string application = Support::Platform::GetApplicationName().GetAsUTF8();
    debug("%s", application + (sizeof(void*) == 8 ? " loaded this 64-bit driver" : " loaded this 32-bit driver"));
}

const std::string& DSProductHelper::GetDirectoryPath()
{
    return DSDirectoryUtils::GetDirectoryPath();
}

void DSProductHelper::OverrideIniFileLocation(
    const Support::orvex_wstring& in_envSuffix,
    const Support::orvex_wstring& in_configSuffix)
{
    const std::string variable = GetUnixEnvBranding(in_envSuffix).GetAsAnsiString(Support::orvex_wstring::s_appCharEncoding);
    const char* current = std::getenv(variable.c_str());
    // A non-empty value already in the environment wins; an empty one counts as unset.
    if (current && *current)
    {
        return;
    }
    const std::string path = GetDirectoryPath() + "/" +
        GetConfigBranding(in_configSuffix).GetAsAnsiString(Support::orvex_wstring::s_appCharEncoding);
    // Opening the file shows that it exists and can be read; otherwise the variable is left as it
    // was. The last argument of setenv lets the path replace an empty value.
    if (FILE* file = std::fopen(path.c_str(), "r"))
    {
        std::fclose(file);
        setenv(variable.c_str(), path.c_str(), 1);
    }
}

} // namespace DriverSupport
} // namespace Orvex
