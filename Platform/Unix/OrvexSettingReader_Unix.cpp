/*
 * Serves driver settings from one shared reader that loads its configuration file on the first
 * read that misses the cache. InitializeInstance has to come first: without an instance reads give
 * an empty text and changes are dropped. The static methods take the shared lock and work on the
 * instance, whose cache holds both file entries and values set by the program. The typed getters
 * add defaults, trailing slashes and checks on top of ReadSetting, so the cache keeps the raw
 * text.
 */
#include "Support/OrvexSettingReader.h"

#include "Support/ConfigurationReader.h"
#include "Support/CriticalSectionLock.h"
#include "Support/ICUUtils.h"
#include "Support/INotifiable.h"
#include "Support/Platform.h"
#include "Support/StartupInitException.h"

#include <cstdlib>

using namespace Orvex::Support;

namespace
{
    // The instance and the lock that serializes every use of it and its cache: later
    // reads come from any thread and may insert (the empty entry of an absent name).
    struct SharedReader
    {
        std::unique_ptr<OrvexSettingReader> instance;
        // This lock is recursive, so a thread that already holds it can call back into the reader.
        CriticalSection lock;
    };

    // Never destroyed: the driver's own static object finalizes the reader when the
    // process ends, and static objects of other files may be gone by then.
    SharedReader& Shared()
    {
        static SharedReader* const shared = new SharedReader();
        return *shared;
    }

    const int ENCODING_UTF8 = 0;
    const int ENCODING_UTF16LE = 1;
    const int ENCODING_UTF32LE = 3;

    std::string WithTrailingSlash(const std::string& in_text)
    {
        return in_text + "/";
    }

    // Exceptions of the read count as an empty setting.
    std::string ReadSettingOrEmpty(const std::string& in_name)
    {
        try
        {
            return OrvexSettingReader::ReadSetting(in_name);
        }
        catch (...)
        {
            return std::string();
        }
    }

    // The comparison is exact, including case and hyphen; -1 means the name is none of the three.
    int FixedUnicodeEncoding(const std::string& in_name)
    {
        if ("UTF-8" == in_name)
        {
            return ENCODING_UTF8;
        }
        if ("UTF-16" == in_name)
        {
            return ENCODING_UTF16LE;
        }
        if ("UTF-32" == in_name)
        {
            return ENCODING_UTF32LE;
        }
        return -1;
    }
}

// Reads no file yet; DoReadSetting does that on demand, which leaves time to change the file or
// variable name.
OrvexSettingReader::OrvexSettingReader(
    const orvex_wstring& in_fileName,
    const orvex_wstring& in_envVariableName,
    const orvex_wstring& in_section) :
    m_fileName(in_fileName),
    m_envVariableName(in_envVariableName),
    m_isLoaded(false),
    m_section(in_section),
    m_listener(nullptr)
{
}

// The first call wins: while an instance exists, the arguments of later calls are ignored. After
// Finalize a new call builds a fresh reader with an empty cache.
void OrvexSettingReader::InitializeInstance(
    const orvex_wstring& in_fileName,
    const orvex_wstring& in_envVariableName,
    const orvex_wstring& in_section)
{
    CriticalSectionLock lock(Shared().lock);
    if (!Shared().instance)
    {
        Shared().instance.reset(new OrvexSettingReader(in_fileName, in_envVariableName, in_section));
    }
}

void OrvexSettingReader::Finalize()
{
    CriticalSectionLock lock(Shared().lock);
    Shared().instance.reset();
}

// A file already loaded is not read again, as neither the cache nor m_isLoaded is reset; the new
// name matters only to a load still to come.
void OrvexSettingReader::SetConfigurationBranding(const orvex_wstring& in_fileName)
{
    CriticalSectionLock lock(Shared().lock);
    if (Shared().instance)
    {
        Shared().instance->m_fileName = in_fileName;
        if (nullptr != Shared().instance->m_listener)
        {
            // Runs with the lock held. The listener may read settings on this same thread, but
            // must not wait for another thread that needs the reader.
            Shared().instance->m_listener->Notify();
        }
    }
}

// The variable is looked up in LoadSettings alone, so a change after the load has no effect.
void OrvexSettingReader::SetUnixConfigEnvVariable(const orvex_wstring& in_envVariableName)
{
    CriticalSectionLock lock(Shared().lock);
    if (Shared().instance)
    {
        Shared().instance->m_envVariableName = in_envVariableName;
    }
}

// Only the pointer is kept, so the listener must stay alive until it is replaced or the reader is
// finalized. Null turns notification off.
void OrvexSettingReader::SetConfigurationListener(INotifiable* in_listener)
{
    CriticalSectionLock lock(Shared().lock);
    if (Shared().instance)
    {
        Shared().instance->m_listener = in_listener;
    }
}

// An absent reader, an absent setting and an empty setting all look the same to the caller.
std::string OrvexSettingReader::ReadSetting(const std::string& in_name)
{
    CriticalSectionLock lock(Shared().lock);
    return Shared().instance ? Shared().instance->DoReadSetting(in_name) : std::string();
}

// Changes the cache alone and never the file. It does not mark the file as loaded, so a later read
// of another name can still trigger the load.
void OrvexSettingReader::SetSetting(const std::string& in_name, const std::string& in_value)
{
    CriticalSectionLock lock(Shared().lock);
    if (Shared().instance)
    {
        Shared().instance->m_cache[in_name] = in_value;
    }
}

// Expects the caller to hold the shared lock. The cache is asked first, then the file is loaded at
// most once per instance, then the cache is asked again.
std::string OrvexSettingReader::DoReadSetting(const std::string& in_name)
{
    auto found = m_cache.find(in_name);
    if (m_cache.end() != found)
    {
        return found->second;
    }
    if (m_isLoaded)
    {
        return std::string();
    }
    // Set before loading, so a load that throws is not repeated: that first read passes the
    // exception on, and later reads of uncached names return an empty text.
    m_isLoaded = true;
    if (!LoadSettings())
    {
        return std::string();
    }

    found = m_cache.find(in_name);
    if (m_cache.end() != found)
    {
        return found->second;
    }
    m_cache[in_name] = std::string();
    return std::string();
}

// The environment variable may give a path or just a file name and overrides m_fileName:
// /opt/x/my.ini splits into /opt/x and my.ini, while my.ini replaces only the name. Returns false
// when the section gave no entries, which includes a file that could not be found.
bool OrvexSettingReader::LoadSettings()
{
    orvex_wstring fileName = m_fileName;
    orvex_wstring directory("");

    const char* location = getenv(m_envVariableName.GetAsAnsiString(orvex_wstring::s_appCharEncoding).c_str());
    if (nullptr != location)
    {
        const std::string value(location);
        const std::string::size_type slash = value.rfind('/');
        if (std::string::npos == slash)
        {
            fileName = orvex_wstring(value);
        }
        else
        {
            // "/name" lies at the root, not in the working directory.
            directory = orvex_wstring((0 == slash) ? std::string("/") : value.substr(0, slash));
            fileName = orvex_wstring(value.substr(slash + 1));
        }
    }

    ConfigurationReader::Section entries;
    // With false the reader upper-cases entry names, so the cache finds file entries only under
    // upper-case names.
    ConfigurationReader reader(false);
    reader.LoadConfiguration(entries, directory, fileName, &m_section, false);
    for (const auto& entry : entries)
    {
        m_cache[entry.first.GetAsAnsiString(orvex_wstring::s_appCharEncoding)] = entry.second.GetStringValue();
    }
    return !entries.empty();
}

std::string OrvexSettingReader::GetLogLevel()
{
    return ReadSetting(SETTING_LOGLEVEL);
}

// The slash is added here so that a file name can be appended directly: /var/log becomes
// /var/log/.
std::string OrvexSettingReader::GetLogPath()
{
    const std::string path = ReadSetting(SETTING_LOGPATH);
    return path.empty() ? std::string("./") : WithTrailingSlash(path);
}

std::string OrvexSettingReader::GetLogNamespace()
{
    return ReadSetting(SETTING_LOGNAMESPACE);
}

std::string OrvexSettingReader::GetLogFileSize()
{
    return ReadSetting(SETTING_LOGFILESIZE);
}

std::string OrvexSettingReader::GetLogFileCount()
{
    return ReadSetting(SETTING_LOGFILECOUNT);
}

// Because read errors count as empty, a malformed configuration file also leads to en-US instead
// of an exception.
std::string OrvexSettingReader::GetDriverLocale()
{
    const std::string locale = ReadSettingOrEmpty(SETTING_DRIVERLOCALE);
    return locale.empty() ? std::string("en-US") : locale;
}

std::string OrvexSettingReader::GetErrorMessagesPath()
{
    return WithTrailingSlash(ReadSetting(SETTING_ERRORMESSAGESPATH));
}

std::string OrvexSettingReader::GetConfigErrorMessagesPath()
{
    return WithTrailingSlash(ReadSetting(SETTING_CONFIGERRORMESSAGESPATH));
}

std::string OrvexSettingReader::GetSwapFilePath()
{
    const std::string path = ReadSetting(SETTING_SWAPFILEPATH);
    return path.empty() ? std::string(".") : WithTrailingSlash(path);
}

// Accepts /usr/lib/libodbcinst.so and the bare libodbcinst.so, but not lib/libodbcinst.so, whose
// meaning would depend on the working directory. A refused value is reported on stderr and treated
// as if nothing were set.
std::string OrvexSettingReader::GetODBCInstLib()
{
    const std::string library = ReadSetting(SETTING_ODBCINSTLIB);
    if (library.empty() || ('/' == library.front()) || (std::string::npos == library.find('/')))
    {
        return library;
    }
    Platform::LogToStdErr("ODBCInstLib setting is ignored: it must be an absolute path or a library name.");
    return std::string();
}

// Only the exact text 1 turns this on; a value such as true does not.
bool OrvexSettingReader::GetTraceToStdErr()
{
    return "1" == ReadSetting(SETTING_STDERRLOGGING);
}

std::string OrvexSettingReader::GetMemoryStrategy()
{
    return ReadSetting(SETTING_MEMORYSTRATEGY);
}

std::string OrvexSettingReader::GetMemoryLimit()
{
    return ReadSetting(SETTING_MEMORYLIMIT);
}

std::string OrvexSettingReader::GetMemoryThresholdPercent()
{
    return ReadSetting(SETTING_MEMORYTHRESHOLDPERCENT);
}

// The environment variable takes precedence over the setting even when it is set but empty, in
// which case the result is -1, the same as for no setting. Other names are first matched against
// the fixed Unicode ones and then handed to ICU.
int OrvexSettingReader::GetAppCharEncoding()
{
    Platform::LogToStdErr("OrvexSettingReader::GetAppCharEncoding()");

    const char* fromEnvironment = getenv(SETTING_ANSIENCODING_ENV);
    const std::string name =
        (nullptr != fromEnvironment) ? std::string(fromEnvironment) : ReadSettingOrEmpty(SETTING_ANSIENCODING);
    if (name.empty())
    {
        return -1;
    }
    const int fixed = FixedUnicodeEncoding(name);
    if (-1 != fixed)
    {
        return fixed;
    }
    try
    {
        return ICUUtils::GetEncodingEnum(name);
    }
    catch (ErrorException&)
    {
        // The lookup error is replaced by a StartupInitException, the same type
        // GetDriverManagerEncoding throws for a bad name.
        const char* message = "ANSIEncoding setting is not a legal encoding.";
        Platform::LogToStdErr(message);
        throw StartupInitException(message);
    }
}

// Unlike the application encoding, only the three fixed Unicode names are legal here; ICU is not
// asked. An unset or unreadable setting gives UTF-32 little endian, while any other name stops
// startup with an exception.
int OrvexSettingReader::GetDriverManagerEncoding()
{
    Platform::LogToStdErr("OrvexSettingReader::GetDriverManagerEncoding()");

    const std::string name = ReadSettingOrEmpty(SETTING_DRIVERMANAGERENCODING);
    if (name.empty())
    {
        Platform::LogToStdErr("DriverManagerEncoding setting not loaded, using default: UTF-32_LE.");
        return ENCODING_UTF32LE;
    }
    const int fixed = FixedUnicodeEncoding(name);
    if (-1 == fixed)
    {
        const char* message = "DriverManagerEncoding setting is not a legal encoding.";
        Platform::LogToStdErr(message);
        throw StartupInitException(message);
    }
    return fixed;
}

void OrvexSettingReader::SetLogLevel(const std::string& in_value)
{
    SetSetting(SETTING_LOGLEVEL, in_value);
}

// The value needs no trailing slash, as GetLogPath adds one.
void OrvexSettingReader::SetLogPath(const std::string& in_value)
{
    SetSetting(SETTING_LOGPATH, in_value);
}

void OrvexSettingReader::SetLogNamespace(const std::string& in_value)
{
    SetSetting(SETTING_LOGNAMESPACE, in_value);
}

void OrvexSettingReader::SetLogFileSize(const std::string& in_value)
{
    SetSetting(SETTING_LOGFILESIZE, in_value);
}

void OrvexSettingReader::SetLogFileCount(const std::string& in_value)
{
    SetSetting(SETTING_LOGFILECOUNT, in_value);
}

// Setting an empty text brings GetDriverLocale back to its en-US default.
void OrvexSettingReader::SetDriverLocale(const std::string& in_value)
{
    SetSetting(SETTING_DRIVERLOCALE, in_value);
}

void OrvexSettingReader::SetErrorMessagesPath(const std::string& in_value)
{
    SetSetting(SETTING_ERRORMESSAGESPATH, in_value);
}

void OrvexSettingReader::SetSwapFilePath(const std::string& in_value)
{
    SetSetting(SETTING_SWAPFILEPATH, in_value);
}

// The value is stored unchecked; GetODBCInstLib applies its path rule on each read, so a relative
// path set here still comes back empty.
void OrvexSettingReader::SetODBCInstLib(const std::string& in_value)
{
    SetSetting(SETTING_ODBCINSTLIB, in_value);
}
