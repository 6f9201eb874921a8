#pragma once

#include "Support/CriticalSection.h"
#include "Support/EncodingType.h"
#include "Support/orvex_wstring.h"

#include <memory>
#include <string>

namespace Orvex {
namespace Support {

class IODBCStringConverter;
class IWStreamConverterFactory;
class ODBCStringConverter;
class WideStreamConverterFactory;
class WideStringConverter;

// The process's platform object, created first by the ODBC driver object: owns the string
// converters, knows the default locale, and copies trace lines to standard error on request.
class Platform
{
public:
    // Installs the wide-string converter for the string type and sets the trace flag.
    explicit Platform(bool in_logToStdErr);

    // Uninstalls the converter and releases ICU's cached data.
    virtual ~Platform();

    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;

    // Created under the lock at the first call, after the driver-manager encoding is set;
    // the platform keeps it.
    IODBCStringConverter* GetODBCStringConverter();

    // The factory of the piecewise stream converters; the platform keeps it.
    IWStreamConverterFactory* GetWStreamConverterFactory();

    // The name of ICU's default locale when the object was made.
    const orvex_wstring& GetLocaleName() const;

    // UTF-16LE, the code units the string type holds.
    EncodingType GetWStringEncoding() const;

    static void SetLogToStdErr(bool in_logToStdErr);

    // Writes the text and a line end to standard error when tracing is on.
    static void LogToStdErr(const std::string& in_text);

    static orvex_wstring GetApplicationName();

    // The HOME environment variable; the null string when it is unset.
    static orvex_wstring GetInitialValue();

    // Set by the ODBC layer's driver object.
    static Platform* s_platform;

private:
    CriticalSection m_lock;

    std::unique_ptr<ODBCStringConverter> m_odbcStringConverter;

    std::unique_ptr<WideStringConverter> m_wideStringConverter;

    std::unique_ptr<WideStreamConverterFactory> m_streamConverterFactory;

    orvex_wstring m_localeName;

    EncodingType m_wstringEncoding;

    static bool s_logToStdErr;
};

} // namespace Support
} // namespace Orvex
