/*
 * Owns the string and stream converters, the locale name and the switch for logging to stderr. The
 * constructor registers its wide string converter with orvex_wstring, and the destructor withdraws
 * it before freeing it. The converter getters hand out raw pointers that remain owned by the
 * Platform object, so they must not be used after it is destroyed.
 */
#include "Support/Platform.h"

#include "Support/CriticalSectionLock.h"
#include "Support/ODBCStringConverter.h"
#include "Support/WideStreamConverterFactory.h"
#include "Support/WideStringConverter.h"

#include <cstdio>
#include <cstdlib>
#include <unicode/locid.h>
#include <unicode/uclean.h>

using namespace Orvex::Support;

Platform* Platform::s_platform = nullptr;
bool Platform::s_logToStdErr = false;

Platform::Platform(bool in_logToStdErr) :
    m_wideStringConverter(new WideStringConverter()),
    m_streamConverterFactory(new WideStreamConverterFactory()),
    m_localeName(icu::Locale::getDefault().getName()),
    m_wstringEncoding(ENC_UTF_16LE)
{
    // The flag is static, so constructing a Platform overwrites the setting for the whole process.
    s_logToStdErr = in_logToStdErr;
    orvex_wstring::SetStringConverter(m_wideStringConverter.get());
}

Platform::~Platform()
{
    // Another converter may have been registered since, and that one is left in place.
    if (orvex_wstring::GetStringConverter() == m_wideStringConverter.get())
    {
        orvex_wstring::SetStringConverter(nullptr);
    }
    m_odbcStringConverter.reset();
    m_wideStringConverter.reset();
    m_streamConverterFactory.reset();
    m_localeName.Clear();
    // ICU expects its objects to be gone before u_cleanup, so this call comes last.
    u_cleanup();
}

IODBCStringConverter* Platform::GetODBCStringConverter()
{
    CriticalSectionLock lock(m_lock);
    // Created on first request; the lock keeps two threads from each building one.
    if (!m_odbcStringConverter)
    {
        m_odbcStringConverter.reset(new ODBCStringConverter());
    }
    return m_odbcStringConverter.get();
}

IWStreamConverterFactory* Platform::GetWStreamConverterFactory()
{
    return m_streamConverterFactory.get();
}

const orvex_wstring& Platform::GetLocaleName() const
{
    return m_localeName;
}

EncodingType Platform::GetWStringEncoding() const
{
    return m_wstringEncoding;
}

void Platform::SetLogToStdErr(bool in_logToStdErr)
{
    s_logToStdErr = in_logToStdErr;
}

void Platform::LogToStdErr(const std::string& in_text)
{
    if (s_logToStdErr)
    {
        fputs(in_text.c_str(), stderr);
        fputc('\n', stderr);
        fflush(stderr);
    }
}

orvex_wstring Platform::GetApplicationName()
{
    return orvex_wstring("Unknown");
}

orvex_wstring Platform::GetInitialValue()
{
    return orvex_wstring(getenv("HOME"));
}
