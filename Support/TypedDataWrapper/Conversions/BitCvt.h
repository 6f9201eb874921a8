#pragma once

#include "Support/TypedDataWrapper/Conversions/ConvertHelpers.h"
#include "Support/TypedDataWrapper/ICToSqlConverter.h"
#include "Support/TypedDataWrapper/ISqlToCConverter.h"
#include "Support/TypedDataWrapper/ISqlToSqlConverter.h"
#include "Support/TypedDataWrapper/TDWExactNumericType.h"

#include <sqltypes.h>

#include <type_traits>

namespace Orvex {
namespace Support {

// A bit into a number as its byte value; into an exact numeric, the numeric
// structure or text as 1 for any non-zero byte; into binary as the byte.
// Directions a target type does not serve throw InvalidOperationException.
template <typename T>
class BitCvt : public ICToSqlConverter, public ISqlToCConverter, public ISqlToSqlConverter
{
    static_assert(std::is_arithmetic<T>::value, "numbers; the other targets have their own members");

public:
    BitCvt() {}
    ~BitCvt() override {}

    ConversionResult* Convert(SqlCData& source, SqlData& target) override;
    ConversionResult* Convert(SqlData& source, SqlCData& target) override;
    ConversionResult* Convert(SqlData& source, SqlData& target) override;
};

template <>
class BitCvt<TDWExactNumericType> : public ICToSqlConverter, public ISqlToCConverter, public ISqlToSqlConverter
{
public:
    BitCvt() {}
    ~BitCvt() override {}

    ConversionResult* Convert(SqlCData& source, SqlData& target) override;
    ConversionResult* Convert(SqlData& source, SqlCData& target) override;
    ConversionResult* Convert(SqlData& source, SqlData& target) override;
};

template <>
class BitCvt<SQL_NUMERIC_STRUCT> : public ICToSqlConverter, public ISqlToCConverter, public ISqlToSqlConverter
{
public:
    BitCvt() {}
    ~BitCvt() override {}

    ConversionResult* Convert(SqlCData& source, SqlData& target) override;
    ConversionResult* Convert(SqlData& source, SqlCData& target) override;
    ConversionResult* Convert(SqlData& source, SqlData& target) override;
};

template <>
class BitCvt<unsigned char*> : public ICToSqlConverter, public ISqlToCConverter, public ISqlToSqlConverter
{
public:
    BitCvt() {}
    ~BitCvt() override {}

    ConversionResult* Convert(SqlCData& source, SqlData& target) override;
    ConversionResult* Convert(SqlData& source, SqlCData& target) override;
    ConversionResult* Convert(SqlData& source, SqlData& target) override;
};

template <>
class BitCvt<char*> : public ICToSqlConverter, public ISqlToCConverter, public ISqlToSqlConverter
{
public:
    BitCvt() {}
    ~BitCvt() override {}

    ConversionResult* Convert(SqlCData& source, SqlData& target) override;
    ConversionResult* Convert(SqlData& source, SqlCData& target) override;
    ConversionResult* Convert(SqlData& source, SqlData& target) override;
};

template <>
class BitCvt<wchar_t*> : public ICToSqlConverter, public ISqlToCConverter, public ISqlToSqlConverter
{
public:
    BitCvt() {}
    ~BitCvt() override {}

    ConversionResult* Convert(SqlCData& source, SqlData& target) override;
    ConversionResult* Convert(SqlData& source, SqlCData& target) override;
    ConversionResult* Convert(SqlData& source, SqlData& target) override;
};

// A bit as a wide "1" or "0" in an SQL text holder of the given encoding.
template <typename Holder>
ConversionResult* ConvertToWChar(unsigned char bit, const EncodingType& encoding, Holder& target);

template <>
ConversionResult* ConvertToWChar<SqlData>(unsigned char bit, const EncodingType& encoding, SqlData& target);

namespace BitCvtDetail {

// Into an SQL number the byte goes as it is; the converted length of a
// fixed-size SQL value is left alone.
template <typename T, typename Source>
inline ConversionResult* BitIntoNumber(Source& source, SqlData& target)
{
    if (!ConvertNull(source, target))
    {
        const T value = static_cast<T>(ReadValue<unsigned char>(source));
        std::memcpy(ValueBytes(target), &value, sizeof(T));
    }
    return nullptr;
}

} // namespace BitCvtDetail

template <typename T>
ConversionResult* BitCvt<T>::Convert(SqlCData& source, SqlData& target)
{
    return BitCvtDetail::BitIntoNumber<T>(source, target);
}

template <typename T>
ConversionResult* BitCvt<T>::Convert(SqlData& source, SqlData& target)
{
    return BitCvtDetail::BitIntoNumber<T>(source, target);
}

template <typename T>
ConversionResult* BitCvt<T>::Convert(SqlData& source, SqlCData& target)
{
    if (ConvertNull(source, target))
    {
        return nullptr;
    }
    target.SetConvertedLength(sizeof(T));
    if (CapacityOf(target) < sizeof(T))
    {
        return ConversionResult::NUMERIC_OUT_OF_RANGE_CONV_RESULT(TCOS_NOT_STATED);
    }
    const T value = static_cast<T>(ReadValue<unsigned char>(source));
    std::memcpy(ValueBytes(target), &value, sizeof(T));
    return nullptr;
}

} // namespace Support
} // namespace Orvex
