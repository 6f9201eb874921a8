/*
 * Moves text between the application's narrow encoding and the driver manager's wide one, and
 * tells which info types and field identifiers carry strings. Input is widened into a byte buffer
 * or an orvex_wstring. Output comes back through NarrowOutput, which cuts it to the caller's
 * buffer and reports the full length. Conversions go through the platform's converter and depend
 * on the process-wide encodings held by orvex_wstring.
 */
#include "ODBC/CInterface/CInterfaceUtilities.h"

#include "ODBC/CInterface/GetInfoSqlTypeTable.h"
#include "Support/IODBCStringConverter.h"
#include "Support/Platform.h"
#include "Support/orvex_wstring.h"

#include <cstring>

using namespace Orvex::ODBC;

// Application pointers keep the ODBC widths on every platform.
static_assert(sizeof(SQLINTEGER) == 4, "SQLINTEGER is 32-bit");
static_assert(sizeof(SQLLEN) == sizeof(void*), "SQLLEN is pointer-sized");
static_assert(sizeof(SQLULEN) == sizeof(void*), "SQLULEN is pointer-sized");
// This type stays two bytes wide even where WideUnitSize answers 4 or 1, so wide buffers are sized
// in bytes and only cast to SQLWCHAR*.
static_assert(sizeof(SQLWCHAR) == 2, "SQLWCHAR is a UTF-16 unit");
using Orvex::Support::orvex_wstring;

namespace
{
Orvex::Support::IODBCStringConverter* Converter()
{
    return Orvex::Support::Platform::s_platform->GetODBCStringConverter();
}

template <typename Value, std::size_t N>
bool Contains(const Value (&values)[N], Value value)
{
    return std::find(values, values + N, value) != values + N;
}
}

std::size_t CInterfaceUtilities::WideUnitSize()
{
    switch (orvex_wstring::s_driverManagerEncoding)
    {
    case Support::ENC_UTF_32LE:
    case Support::ENC_UTF_32BE:
        return 4;
    case Support::ENC_UTF_8:
        return 1;
    default:
        return 2;
    }
}

SQLINTEGER CInterfaceUtilities::WidenInput(const SQLCHAR* text, SQLINTEGER length, bool inBytes, WideBuffer& wide)
{
    // The wide buffer stays untouched here; InputPointer then hands on null for the same text.
    if (nullptr == text)
    {
        return length;
    }
    orvex_wstring value;
    const int byteLength = (SQL_NTS == length) ? static_cast<int>(std::strlen(reinterpret_cast<const char*>(text))) : length;
    Converter()->ConvertSQLCHARCharsToWString(text, byteLength, true, value);
    const int units = Converter()->GetLengthAsSQLWCHARString(value, false);
    const std::size_t unit = WideUnitSize();
    // One unit more than the text leaves room for the terminator: 5 units of two bytes take (5 +
    // 1) * 2 = 12 bytes.
    wide.assign((static_cast<std::size_t>(units) + 1) * unit, 0);
    bool truncated = false;
    const int written =
        Converter()->ConvertWStringToSQLWCHARString(value, wide.data(), units + 1, false, truncated);
    // A shortened input would name or say something else, so it is an error and not a warning.
    if (truncated)
    {
        throw InputConversionFailed();
    }
    return inBytes ? static_cast<SQLINTEGER>(written * static_cast<int>(unit)) : static_cast<SQLINTEGER>(written);
}

orvex_wstring CInterfaceUtilities::CatalogArgument(const SQLCHAR* text, SQLSMALLINT length)
{
    orvex_wstring value;
    Converter()->ConvertSQLCHARCharsToWString(text, length, true, value);
    return value;
}

orvex_wstring CInterfaceUtilities::CatalogArgument(const SQLWCHAR* text, SQLSMALLINT length)
{
    orvex_wstring value;
    Converter()->ConvertSQLWCHARCharsToWString(reinterpret_cast<const unsigned char*>(text), length, false, value);
    return value;
}

std::size_t CInterfaceUtilities::NarrowOutput(const WideBuffer& wide, SQLCHAR* out, SQLLEN bufferLength, bool& truncated)
{
    orvex_wstring value;
    Converter()->ConvertSQLWCHARCharsToWString(wide.data(), SQL_NTS, false, value);
    const std::string ansi = value.GetAsAnsiString(orvex_wstring::s_appCharEncoding);
    // The terminator needs a byte too: a 10-byte text is cut in a 10-byte buffer and fits in one
    // of 11.
    truncated = static_cast<SQLLEN>(ansi.size()) >= bufferLength;
    if ((nullptr != out) && (bufferLength > 0))
    {
        std::size_t count = std::min(ansi.size(), static_cast<std::size_t>(bufferLength - 1));
        // ansi[count] is the first byte dropped; a continuation byte there means the cut splits a
        // character. For bytes 61 C3 A9 and a buffer of 3, count goes from 2 to 1 and only 61 is
        // written.
        if (truncated && (Support::ENC_UTF_8 == orvex_wstring::s_appCharEncoding))
        {
            // Never leave half a character behind the cut.
            while ((count > 0) && (0x80 == (static_cast<unsigned char>(ansi[count]) & 0xC0)))
            {
                --count;
            }
        }
        std::memcpy(out, ansi.data(), count);
        out[count] = 0;
    }
    return ansi.size();
}

Orvex::Support::AttributeType CInterfaceUtilities::GetInfoSqlType(SQLUSMALLINT infoType)
{
    // Both ends of a range are included, and the first range that matches decides.
    for (const InfoTypeRange& range : GET_INFO_SQL_TYPES)
    {
        if ((range.first <= infoType) && (infoType <= range.last))
        {
            return range.type;
        }
    }
    throw Support::ErrorException(Support::DIAG_HY000, Support::ODBC_COMPONENT_ID, "InvalidGetInfoField");
}

bool CInterfaceUtilities::IsStringDescField(SQLSMALLINT fieldId)
{
    static const SQLSMALLINT STRINGS[] = {
        SQL_DESC_BASE_COLUMN_NAME,
        SQL_DESC_BASE_TABLE_NAME,
        SQL_DESC_CATALOG_NAME,
        SQL_DESC_LABEL,
        SQL_DESC_LITERAL_PREFIX,
        SQL_DESC_LITERAL_SUFFIX,
        SQL_DESC_LOCAL_TYPE_NAME,
        SQL_DESC_NAME,
        SQL_DESC_SCHEMA_NAME,
        SQL_DESC_TABLE_NAME,
        SQL_DESC_TYPE_NAME};
    return Contains(STRINGS, fieldId);
}

bool CInterfaceUtilities::IsStringColumnField(SQLUSMALLINT fieldId)
{
    // SQL_COLUMN_NAME has a number of its own, apart from SQL_DESC_NAME, so the descriptor list
    // does not cover it.
    return IsStringDescField(static_cast<SQLSMALLINT>(fieldId)) || (SQL_COLUMN_NAME == fieldId);
}

bool CInterfaceUtilities::IsStringDiagField(SQLSMALLINT diagId)
{
    static const SQLSMALLINT STRINGS[] = {
        SQL_DIAG_CLASS_ORIGIN,
        SQL_DIAG_CONNECTION_NAME,
        SQL_DIAG_DYNAMIC_FUNCTION,
        SQL_DIAG_MESSAGE_TEXT,
        SQL_DIAG_SERVER_NAME,
        SQL_DIAG_SQLSTATE,
        SQL_DIAG_SUBCLASS_ORIGIN};
    return Contains(STRINGS, diagId);
}
