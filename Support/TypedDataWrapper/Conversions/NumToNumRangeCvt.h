#pragma once

#include "Support/TypedDataWrapper/ConversionResult.h"
#include "Support/TypedDataWrapper/Conversions/ConvertHelpers.h"
#include "Support/TypedDataWrapper/ICToSqlConverter.h"
#include "Support/TypedDataWrapper/ISqlToCConverter.h"
#include "Support/TypedDataWrapper/ISqlToSqlConverter.h"

#include <limits>
#include <type_traits>

namespace Orvex
{
namespace Support
{
/// A signed integer S into a narrower integer T, checked against both ends of
/// T's range; a refused value leaves the target's value as it was.
template <typename S, typename T>
class NumToNumRangeCvt : public ISqlToCConverter, public ISqlToSqlConverter, public ICToSqlConverter
{
    static_assert(std::is_signed<S>::value && std::is_integral<T>::value && (sizeof(T) < sizeof(S)), "a narrowing of a signed integer");

public:
    ConversionResult* Convert(SqlData& in_source, SqlCData& out_target) override { return ConvertValue(in_source, out_target); }
    ConversionResult* Convert(SqlData& in_source, SqlData& out_target) override { return ConvertValue(in_source, out_target); }
    ConversionResult* Convert(SqlCData& in_source, SqlData& out_target) override { return ConvertValue(in_source, out_target); }

private:
    template <typename Source, typename Target>
    static ConversionResult* ConvertValue(Source& in_source, Target& out_target)
    {
        if (ConvertNull(in_source, out_target))
        {
            return nullptr;
        }
        out_target.SetConvertedLength(sizeof(T));
        const S value = ReadValue<S>(in_source);
        // Both limits fit S, which is wider than T, so the comparisons are exact.
        if (value < static_cast<S>(std::numeric_limits<T>::min()))
        {
            return ConversionResult::NUMERIC_OUT_OF_RANGE_CONV_RESULT(TCOS_BELOW_MINIMUM);
        }
        if (value > static_cast<S>(std::numeric_limits<T>::max()))
        {
            return ConversionResult::NUMERIC_OUT_OF_RANGE_CONV_RESULT(TCOS_ABOVE_MAXIMUM);
        }
        WriteValue(out_target, static_cast<T>(value));
        return nullptr;
    }
};
}
}
