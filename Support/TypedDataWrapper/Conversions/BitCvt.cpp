#include "Support/TypedDataWrapper/Conversions/BitCvt.h"

#include "Support/EncodingInfo.h"
#include "Support/WideStringConverter.h"
#include "Support/orvex_wstring.h"

#include <cstring>

namespace Orvex {
namespace Support {

namespace {

constexpr const char* SOURCE_PATH = "TypedDataWrapper/Conversions/BitCvt";

char BitCharacter(unsigned char bit)
{
    return (0 != bit) ? '1' : '0';
}

template <typename Source>
ConversionResult* BitIntoText(Source& source, SqlData& target)
{
    if (ConvertNull(source, target))
    {
        return nullptr;
    }
    target.SetConvertedLength(1);
    target.SetLength(2);
    if (target.GetLength() < 2)
    {
        return ConversionResult::NUMERIC_OUT_OF_RANGE_CONV_RESULT(TCOS_NOT_STATED);
    }
    char* out = static_cast<char*>(target.GetBuffer());
    out[0] = BitCharacter(ReadValue<unsigned char>(source));
    out[1] = '\0';
    return nullptr;
}

} // namespace

template <>
ConversionResult* ConvertToWChar<SqlData>(unsigned char bit, const EncodingType& encoding, SqlData& target)
{
    const unsigned int unit = EncodingInfo::GetNumBytesInCodeUnit(encoding);
    target.SetConvertedLength(unit);
    target.SetLength(2 * unit);
    if (target.GetLength() < 2 * unit)
    {
        return ConversionResult::NUMERIC_OUT_OF_RANGE_CONV_RESULT(TCOS_NOT_STATED);
    }
    const char text = BitCharacter(bit);
    WideStringConverter::GetProcessConverter().ConvertFromASCIIString(
        &text, 1, target.GetBuffer(), static_cast<int>(2 * unit), encoding);
    return nullptr;
}

ConversionResult* BitCvt<TDWExactNumericType>::Convert(SqlCData& source, SqlData& target)
{
    if (!ConvertNull(source, target))
    {
        *static_cast<TDWExactNumericType*>(target.GetBuffer()) =
            static_cast<unsigned char>(0 != ReadValue<unsigned char>(source) ? 1 : 0);
    }
    return nullptr;
}

ConversionResult* BitCvt<TDWExactNumericType>::Convert(SqlData&, SqlCData&)
{
    ORVEX_THROW_UNSUPPORTED_CONVERT(SOURCE_PATH);
}

ConversionResult* BitCvt<TDWExactNumericType>::Convert(SqlData& source, SqlData& target)
{
    if (!ConvertNull(source, target))
    {
        *static_cast<TDWExactNumericType*>(target.GetBuffer()) =
            static_cast<unsigned char>(0 != ReadValue<unsigned char>(source) ? 1 : 0);
    }
    return nullptr;
}

ConversionResult* BitCvt<SQL_NUMERIC_STRUCT>::Convert(SqlCData&, SqlData&)
{
    ORVEX_THROW_UNSUPPORTED_CONVERT(SOURCE_PATH);
}

ConversionResult* BitCvt<SQL_NUMERIC_STRUCT>::Convert(SqlData& source, SqlCData& target)
{
    if (ConvertNull(source, target))
    {
        return nullptr;
    }
    SQL_NUMERIC_STRUCT value;
    std::memset(&value, 0, sizeof(value));
    value.precision = 1;
    value.scale = 0;
    value.sign = 1;
    value.val[0] = (0 != ReadValue<unsigned char>(source)) ? 1 : 0;
    WriteValue(target, value);
    return nullptr;
}

ConversionResult* BitCvt<SQL_NUMERIC_STRUCT>::Convert(SqlData&, SqlData&)
{
    ORVEX_THROW_UNSUPPORTED_CONVERT(SOURCE_PATH);
}

ConversionResult* BitCvt<unsigned char*>::Convert(SqlCData&, SqlData&)
{
    ORVEX_THROW_UNSUPPORTED_CONVERT(SOURCE_PATH);
}

ConversionResult* BitCvt<unsigned char*>::Convert(SqlData& source, SqlCData& target)
{
    if (ConvertNull(source, target))
    {
        return nullptr;
    }
    target.SetConvertedLength(1);
    if ((0 == CapacityOf(target)) || (nullptr == target.GetDataBuffer()))
    {
        return ConversionResult::NUMERIC_OUT_OF_RANGE_CONV_RESULT(TCOS_NOT_STATED);
    }
    target.SetDataLength(1);
    *ValueBytes(target) = ReadValue<unsigned char>(source);
    return nullptr;
}

ConversionResult* BitCvt<unsigned char*>::Convert(SqlData& source, SqlData& target)
{
    if (ConvertNull(source, target))
    {
        return nullptr;
    }
    target.SetConvertedLength(1);
    target.SetLength(1);
    *ValueBytes(target) = ReadValue<unsigned char>(source);
    return nullptr;
}

ConversionResult* BitCvt<char*>::Convert(SqlCData& source, SqlData& target)
{
    return BitIntoText(source, target);
}

ConversionResult* BitCvt<char*>::Convert(SqlData& source, SqlCData& target)
{
    if (ConvertNull(source, target))
    {
        return nullptr;
    }
    target.SetConvertedLength(1);
    target.SetDataLength(2);
    if ((CapacityOf(target) < 2) || (nullptr == target.GetDataBuffer()))
    {
        return ConversionResult::NUMERIC_OUT_OF_RANGE_CONV_RESULT(TCOS_NOT_STATED);
    }
    char* out = reinterpret_cast<char*>(ValueBytes(target));
    out[0] = BitCharacter(ReadValue<unsigned char>(source));
    out[1] = '\0';
    return nullptr;
}

ConversionResult* BitCvt<char*>::Convert(SqlData& source, SqlData& target)
{
    return BitIntoText(source, target);
}

ConversionResult* BitCvt<wchar_t*>::Convert(SqlCData& source, SqlData& target)
{
    return ConvertNull(source, target) ? nullptr
                                       : ConvertToWChar(ReadValue<unsigned char>(source), EncodingOf(target), target);
}

ConversionResult* BitCvt<wchar_t*>::Convert(SqlData& source, SqlCData& target)
{
    if (ConvertNull(source, target))
    {
        return nullptr;
    }
    const EncodingType encoding = orvex_wstring::s_driverManagerEncoding;
    const unsigned int unit = EncodingInfo::GetNumBytesInCodeUnit(encoding);
    target.SetConvertedLength(unit);
    target.SetDataLength(2 * unit);
    if ((CapacityOf(target) < 2 * unit) || (nullptr == target.GetDataBuffer()))
    {
        return ConversionResult::NUMERIC_OUT_OF_RANGE_CONV_RESULT(TCOS_NOT_STATED);
    }
    const char text = BitCharacter(ReadValue<unsigned char>(source));
    WideStringConverter::GetProcessConverter().ConvertFromASCIIString(
        &text, 1, ValueBytes(target), static_cast<int>(2 * unit), encoding);
    return nullptr;
}

ConversionResult* BitCvt<wchar_t*>::Convert(SqlData& source, SqlData& target)
{
    return ConvertNull(source, target) ? nullptr
                                       : ConvertToWChar(ReadValue<unsigned char>(source), EncodingOf(target), target);
}

} // namespace Support
} // namespace Orvex
