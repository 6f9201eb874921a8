/*
 * Turns a raw value into text by its ODBC SQL type code. The two public converters treat character
 * data themselves, because its encoding matters, and send the other types to SharedText, which
 * tries FormatNumber first and then a switch over the remaining types. The wide form also handles
 * binary data itself, to cut the digits to an exact length. ConvertToUTF8String takes type, length
 * and encoding from a SqlData and uses the narrow converter for non-character values.
 */
#include "Support/TypeConverter.h"

#include "Support/InternalErrorHelpers.h"
#include "Support/NumberConverter.h"
#include "Support/TypedDataWrapper/SingletonWrapperT.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlDataTypeUtilities.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/TDWDate.h"
#include "Support/TypedDataWrapper/TDWExactNumericType.h"
#include "Support/TypedDataWrapper/TDWTime.h"
#include "Support/TypedDataWrapper/TDWTimestamp.h"

#include <sqlext.h>

#include <algorithm>
#include <cstring>

namespace Orvex {
namespace Support {

namespace {

constexpr const char* SOURCE_PATH = "TypeConverter";

// The installed predicates, or the standard ones before the driver has installed any.
SqlDataTypeUtilities& TypeUtilities()
{
    if (SingletonWrapperT<SqlDataTypeUtilities>::s_instance != nullptr)
    {
        return *SingletonWrapperT<SqlDataTypeUtilities>::s_instance;
    }
    // Built on the first call that finds no installed instance and kept until the program ends, so
    // the returned reference stays valid. The installed instance is looked up again on each call
    // and takes over as soon as it exists.
    static SqlDataTypeUtilities standard;
    return standard;
}

template <typename T>
T Read(const void* value)
{
    T result;
    // Copies the bytes instead of casting the pointer, so the buffer need not be aligned for T. It
    // must hold at least sizeof(T) bytes.
    std::memcpy(&result, value, sizeof(T));
    return result;
}

template <typename Signed, typename Unsigned>
std::string FormatInteger(const void* value, bool isUnsigned)
{
    // The flag changes the reading of the same bytes: a SQL_SMALLINT with all 16 bits set is read
    // as 65535 when unsigned and as -1 when signed.
    return isUnsigned ? NumberConverter::ConvertToString<Unsigned>(Read<Unsigned>(value))
                      : NumberConverter::ConvertToString<Signed>(Read<Signed>(value));
}

// Integer and approximate numeric values in their width; false for other types.
bool FormatNumber(const void* value, std::int16_t sqlType, bool isUnsigned, std::string& out)
{
    SqlDataTypeUtilities& utilities = TypeUtilities();
    // The predicates decide first, and the switch below then picks the width. A type they reject
    // leaves out untouched and goes on to the switch in SharedText.
    if (!utilities.IsIntegerType(sqlType) && !utilities.IsApproximateNumericType(sqlType))
    {
        return false;
    }
    switch (sqlType)
    {
    case SQL_TINYINT:
        out = FormatInteger<char, unsigned char>(value, isUnsigned);
        break;
    case SQL_SMALLINT:
        out = FormatInteger<short, unsigned short>(value, isUnsigned);
        break;
    case SQL_INTEGER:
        out = FormatInteger<int, unsigned int>(value, isUnsigned);
        break;
    case SQL_BIGINT:
        out = FormatInteger<long long, unsigned long long>(value, isUnsigned);
        break;
    case SQL_REAL:
        out = NumberConverter::ConvertDouble32ToString(Read<float>(value));
        break;
    // Any other type the predicates accept is read as an 8-byte double, such as SQL_FLOAT and
    // SQL_DOUBLE. Predicates that accept a further type need a case of its own above.
    default:
        out = NumberConverter::ConvertDouble64ToString(Read<double>(value));
        break;
    }
    return true;
}

// Two upper-case hexadecimal digits per byte, high nibble first.
std::string Hex(const void* value, std::uint32_t count)
{
    static const char Digits[] = "0123456789ABCDEF";
    const unsigned char* bytes = static_cast<const unsigned char*>(value);
    std::string out;
    // The count is widened before doubling, so a large 32-bit count cannot wrap.
    out.reserve(2 * static_cast<std::size_t>(count));
    for (std::uint32_t i = 0; i < count; ++i)
    {
        out.push_back(Digits[bytes[i] >> 4]);
        out.push_back(Digits[bytes[i] & 0x0F]);
    }
    return out;
}

orvex_wstring Decode(const void* value, std::uint32_t length, EncodingType encoding)
{
    return orvex_wstring(static_cast<const unsigned char*>(value), static_cast<int>(length), encoding);
}

orvex_wstring WideFromAscii(const std::string& text)
{
    return orvex_wstring(reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()), ENC_UTF_8);
}

std::uint32_t BinaryByteCount(std::uint32_t dataLength, std::uint32_t maxLength)
{
    // Limits the bytes to what maxLength digits can show, with one extra for an odd limit: 10
    // bytes and a maxLength of 5 give min(10, 3) = 3 bytes, or 6 digits, which ConvertToWString
    // cuts to 5.
    return std::min(dataLength, maxLength / 2 + 1);
}

// The text every type shares between the narrow and the wide form; the time precision is the
// number of fraction digits written.
std::string SharedText(
    const void* value,
    std::int16_t sqlType,
    std::uint32_t dataLength,
    std::uint32_t maxLength,
    std::int16_t timePrecision,
    std::int16_t timestampPrecision,
    bool isUnsigned)
{
    std::string out;
    if (FormatNumber(value, sqlType, isUnsigned, out))
    {
        return out;
    }
    switch (sqlType)
    {
    case SQL_NUMERIC:
    case SQL_DECIMAL:
        // For this and the date and time types the buffer must hold the matching wrapper object,
        // not the plain ODBC structure, because the pointer is cast directly.
        return static_cast<const TDWExactNumericType*>(value)->ToString(true);
    case SQL_DATE:
    case SQL_TYPE_DATE:
        return static_cast<const TDWDate*>(value)->ToString();
    case SQL_TIME:
    case SQL_TYPE_TIME:
        return static_cast<const TDWTime*>(value)->ToString(static_cast<unsigned short>(timePrecision));
    case SQL_TIMESTAMP:
    case SQL_TYPE_TIMESTAMP:
        return static_cast<const TDWTimestamp*>(value)->ToString(static_cast<unsigned short>(timestampPrecision));
    case SQL_BIT:
        return NumberConverter::ConvertToString<unsigned char>(*static_cast<const unsigned char*>(value));
    case SQL_BINARY:
    case SQL_VARBINARY:
    case SQL_LONGVARBINARY:
        return Hex(value, BinaryByteCount(dataLength, maxLength));
    default:
        // Reached by types without a text form here, such as SQL_GUID.
        ORVEX_THROW_INVALID_ARG_PARAM("in_sqlType", SOURCE_PATH);
    }
}

} // namespace

std::string TypeConverter::ConvertToString(
    const void* value,
    std::int16_t sqlType,
    std::uint32_t dataLength,
    std::uint32_t maxLength,
    std::int16_t precision,
    std::int16_t /* scale */,
    bool isUnsigned)
{
    const std::uint32_t n = std::min(dataLength, maxLength);
    switch (sqlType)
    {
    case SQL_CHAR:
    case SQL_VARCHAR:
    case SQL_LONGVARCHAR:
        // The explicit length keeps embedded zero characters and needs no terminator. The bytes
        // are copied without changing their encoding.
        return std::string(static_cast<const char*>(value), n);
    case SQL_WCHAR:
    case SQL_WVARCHAR:
    case SQL_WLONGVARCHAR:
        // Wide data takes two steps: decoded from the database's wide encoding, then written in
        // the application's narrow one.
        return Decode(value, n, orvex_wstring::s_databaseWCharEncoding)
            .GetAsAnsiString(orvex_wstring::s_appCharEncoding);
    default:
        // Precision serves both times and timestamps here; ConvertToWString passes 0 for times
        // instead.
        return SharedText(value, sqlType, dataLength, maxLength, precision, precision, isUnsigned);
    }
}

orvex_wstring TypeConverter::ConvertToWString(
    const void* value,
    std::int16_t sqlType,
    std::uint32_t dataLength,
    std::uint32_t maxLength,
    std::int16_t precision,
    std::int16_t /* scale */,
    bool isUnsigned)
{
    const std::uint32_t n = std::min(dataLength, maxLength);
    switch (sqlType)
    {
    case SQL_CHAR:
    case SQL_VARCHAR:
    case SQL_LONGVARCHAR:
        return Decode(value, n, orvex_wstring::s_databaseCharEncoding);
    case SQL_WCHAR:
    case SQL_WVARCHAR:
    case SQL_WLONGVARCHAR:
        return Decode(value, n, orvex_wstring::s_databaseWCharEncoding);
    case SQL_BINARY:
    case SQL_VARBINARY:
    case SQL_LONGVARBINARY:
    {
        const std::string hex = Hex(value, BinaryByteCount(dataLength, maxLength));
        // With 2 bytes and a maxLength of 10 the cut is min(10, 4) = 4 digits; with 10 bytes and a
        // maxLength of 5 it is 5, so the last byte shows its high nibble alone.
        const std::size_t cut = std::min<std::size_t>(maxLength, 2 * static_cast<std::size_t>(dataLength));
        return WideFromAscii(hex.substr(0, cut));
    }
    default:
        // Times are written without fraction digits in the wide form.
        return WideFromAscii(SharedText(value, sqlType, dataLength, maxLength, 0, precision, isUnsigned));
    }
}

void TypeConverter::ConvertToUTF8String(SqlData& data, std::string& out)
{
    const std::uint32_t length = data.GetLength();
    if (length == 0)
    {
        return;
    }
    const SqlTypeMetadata* metadata = data.GetMetadata();
    const void* buffer = data.GetBuffer();
    // Character data does not go through ConvertToString, which would use the global encodings;
    // the encoding in the value's own metadata counts here.
    if (TypeUtilities().IsAnyCharacterType(metadata->GetSqlType()))
    {
        if (metadata->GetEncoding() == ENC_UTF_8)
        {
            out.assign(static_cast<const char*>(buffer), length);
        }
        else
        {
            out = Decode(buffer, length, metadata->GetEncoding()).GetAsUTF8();
        }
        return;
    }
    // Twice the length is just enough room for binary data in hexadecimal: for 8 bytes,
    // BinaryByteCount gives min(8, 9) = 8, so no byte is dropped.
    out = ConvertToString(
        buffer,
        metadata->GetSqlType(),
        length,
        2 * length,
        metadata->GetPrecision(),
        metadata->GetScale(),
        metadata->IsUnsigned());
}

} // namespace Support
} // namespace Orvex
