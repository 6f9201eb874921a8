/*
 * Parses text into a GUID for an SQL value or an application buffer. All three directions settle
 * null, set the converted length and then share Parse, which brings the text to one-byte
 * characters for StringToGuid. An SQL target is parsed into directly, whereas the application's
 * structure is filled from a temporary value.
 */
#pragma once

#include "Support/TypedDataWrapper/Conversions/ConvertHelpers.h"
#include "Support/TypedDataWrapper/Conversions/NarrowText.h"
#include "Support/TypedDataWrapper/Conversions/StringToGuid.h"
#include "Support/TypedDataWrapper/ICToSqlConverter.h"
#include "Support/TypedDataWrapper/ISqlToCConverter.h"
#include "Support/TypedDataWrapper/ISqlToSqlConverter.h"

#include <type_traits>

namespace Orvex
{
namespace Support
{

// Text into a GUID: the SQL value (20 bytes with its flag) or the
// application's 16-byte structure. Wide text must be ASCII.
template <typename T>
class CharToGuidCvt : public ISqlToSqlConverter, public ICToSqlConverter, public ISqlToCConverter
{
    static_assert(std::is_same<T, char*>::value || std::is_same<T, wchar_t*>::value, "narrow or wide text");

public:
    CharToGuidCvt() {}
    ~CharToGuidCvt() override {}

    ConversionResult* Convert(SqlData& source, SqlData& target) override
    {
        if (ConvertNull(source, target))
        {
            return nullptr;
        }
        target.SetConvertedLength(sizeof(TDWGuid));
        // False and true for fromApplication are the only difference between the two SQL-target
        // overloads; StringToGuid receives the flag and applies it.
        return Parse(source, false, *static_cast<TDWGuid*>(target.GetBuffer()));
    }

    ConversionResult* Convert(SqlCData& source, SqlData& target) override
    {
        if (ConvertNull(source, target))
        {
            return nullptr;
        }
        target.SetConvertedLength(sizeof(TDWGuid));
        return Parse(source, true, *static_cast<TDWGuid*>(target.GetBuffer()));
    }

    ConversionResult* Convert(SqlData& source, SqlCData& target) override
    {
        if (ConvertNull(source, target))
        {
            return nullptr;
        }
        target.SetConvertedLength(sizeof(SQLGUID));
        // Parsed into a local value because TDWGuid and SQLGUID differ in size: writing a TDWGuid
        // into the application's 16 bytes would run past them.
        TDWGuid guid;
        ConversionResult* result = Parse(source, false, guid);
        // The buffer is written only when Parse returned null; with any other result its contents
        // stay as they were.
        if (nullptr == result)
        {
            SQLGUID value;
            value.Data1 = guid.m_data1;
            value.Data2 = guid.m_data2;
            value.Data3 = guid.m_data3;
            std::memcpy(value.Data4, guid.m_data4, sizeof(value.Data4));
            // Copied as bytes, since the application's buffer need not be aligned for the
            // structure.
            std::memcpy(ValueBytes(target), &value, sizeof(value));
        }
        return result;
    }

private:
    template <typename Source>
    static ConversionResult* Parse(Source& source, bool fromApplication, TDWGuid& guid)
    {
        return ParseText<T>(source, [&](const char* text, unsigned int length)
                            { return StringToGuid(text, length, fromApplication, guid); });
    }
};

} // namespace Support
} // namespace Orvex
