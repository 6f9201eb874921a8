#ifndef ORVEX_SUPPORT_ORVEXSETTINGREADER_H
#define ORVEX_SUPPORT_ORVEXSETTINGREADER_H

#include "Support/CriticalSection.h"
#include "Support/orvex_wstring.h"

#include <map>
#include <memory>
#include <string>
#include <strings.h>

namespace Orvex {
namespace Support {

class INotifiable;

inline constexpr const char SETTING_LOGLEVEL[] = "LogLevel";
inline constexpr const char SETTING_LOGPATH[] = "LogPath";
inline constexpr const char SETTING_LOGNAMESPACE[] = "LogNamespace";
inline constexpr const char SETTING_LOGFILESIZE[] = "LogFileSize";
inline constexpr const char SETTING_LOGFILECOUNT[] = "LogFileCount";
inline constexpr const char SETTING_DRIVERLOCALE[] = "DriverLocale";
inline constexpr const char SETTING_ERRORMESSAGESPATH[] = "ERRORMESSAGESPATH";
inline constexpr const char SETTING_CONFIGERRORMESSAGESPATH[] = "CONFIGERRORMESSAGESPATH";
inline constexpr const char SETTING_SWAPFILEPATH[] = "SWAPFILEPATH";
inline constexpr const char SETTING_ODBCINSTLIB[] = "ODBCInstLib";
inline constexpr const char SETTING_STDERRLOGGING[] = "TRACETOSTDERR";
inline constexpr const char SETTING_MEMORYSTRATEGY[] = "MemoryManagerStrategy";
inline constexpr const char SETTING_MEMORYLIMIT[] = "MemoryManagerMemoryLimit";
inline constexpr const char SETTING_MEMORYTHRESHOLDPERCENT[] = "MemoryManagerThresholdPercent";
inline constexpr const char SETTING_ANSIENCODING[] = "ANSIENCODING";
inline constexpr const char SETTING_ANSIENCODING_ENV[] = "ORVEX_APP_ANSI_ENCODING";
inline constexpr const char SETTING_DRIVERMANAGERENCODING[] = "DRIVERMANAGERENCODING";

// Driver-wide settings by name, read once from one section of the driver configuration
// file and cached; names match in any case. Every operation is static and acts on the
// one instance that InitializeInstance creates. Without an instance every setting reads
// as empty and the setters change nothing.
class OrvexSettingReader
{
public:
    static void InitializeInstance(
        const orvex_wstring& in_fileName,
        const orvex_wstring& in_envVariableName,
        const orvex_wstring& in_section);

    static void Finalize();

    // Replaces the file name, then notifies the configuration listener.
    static void SetConfigurationBranding(const orvex_wstring& in_fileName);

    static void SetUnixConfigEnvVariable(const orvex_wstring& in_envVariableName);

    // Not owned.
    static void SetConfigurationListener(INotifiable* in_listener);

    // The value, or the empty text when absent. The first miss loads the file; a
    // malformed file throws ProductException "IniParseError" from that first read only.
    static std::string ReadSetting(const std::string& in_name);

    static void SetSetting(const std::string& in_name, const std::string& in_value);

    static std::string GetLogLevel();
    static std::string GetLogPath();
    static std::string GetLogNamespace();
    static std::string GetLogFileSize();
    static std::string GetLogFileCount();
    static std::string GetDriverLocale();
    static std::string GetErrorMessagesPath();
    static std::string GetConfigErrorMessagesPath();
    static std::string GetSwapFilePath();

    // Only an absolute path or a bare library name (found by the system loader) is
    // returned; a relative path would load code from the working directory.
    static std::string GetODBCInstLib();

    static bool GetTraceToStdErr();
    static std::string GetMemoryStrategy();
    static std::string GetMemoryLimit();
    static std::string GetMemoryThresholdPercent();

    // An EncodingType number, or -1 for the default ANSI encoding. Throws
    // StartupInitException for a name that is no known encoding.
    static int GetAppCharEncoding();

    // An EncodingType number; UTF-32LE when unset. Throws StartupInitException for a
    // name other than "UTF-8", "UTF-16" and "UTF-32".
    static int GetDriverManagerEncoding();

    static void SetLogLevel(const std::string& in_value);
    static void SetLogPath(const std::string& in_value);
    static void SetLogNamespace(const std::string& in_value);
    static void SetLogFileSize(const std::string& in_value);
    static void SetLogFileCount(const std::string& in_value);
    static void SetDriverLocale(const std::string& in_value);
    static void SetErrorMessagesPath(const std::string& in_value);
    static void SetSwapFilePath(const std::string& in_value);
    static void SetODBCInstLib(const std::string& in_value);

private:
    struct CaseInsensitiveLess
    {
        bool operator()(const std::string& in_left, const std::string& in_right) const
        {
            return strcasecmp(in_left.c_str(), in_right.c_str()) < 0;
        }
    };

    OrvexSettingReader(
        const orvex_wstring& in_fileName,
        const orvex_wstring& in_envVariableName,
        const orvex_wstring& in_section);

    std::string DoReadSetting(const std::string& in_name);

    // False when no file or no entries of the section were found.
    bool LoadSettings();

    std::map<std::string, std::string, CaseInsensitiveLess> m_cache;

    orvex_wstring m_fileName;

    orvex_wstring m_envVariableName;

    bool m_isLoaded;

    orvex_wstring m_section;

    INotifiable* m_listener;
};

} // namespace Support
} // namespace Orvex

#endif
