/*
 * Converts an exact numeric to the arithmetic type T for application and SQL targets through one
 * shared routine. After the NULL check, ConvertValue writes the converted number and only then
 * decides on a diagnostic: overflow first, then a lost fraction for integer types.
 */
#pragma once

#include "Support/TypedDataWrapper/ConversionResult.h"
#include "Support/TypedDataWrapper/Conversions/ConvertHelpers.h"
#include "Support/TypedDataWrapper/Conversions/ExactNumericFitting.h"
#include "Support/TypedDataWrapper/Conversions/ExactNumericValue.h"
#include "Support/TypedDataWrapper/ISqlToCConverter.h"
#include "Support/TypedDataWrapper/ISqlToSqlConverter.h"

#include <type_traits>

namespace Orvex
{
namespace Support
{
/// SQL NUMERIC or DECIMAL into a binary number of type T. An integer target
/// keeps the value truncated toward zero and warns when a fraction was lost.
template <typename T>
class SENExactNumToNumCvt : public ISqlToCConverter, public ISqlToSqlConverter
{
public:
    ConversionResult* Convert(SqlData& in_source, SqlCData& out_target) override { return ConvertValue(in_source, out_target); }
    ConversionResult* Convert(SqlData& in_source, SqlData& out_target) override { return ConvertValue(in_source, out_target); }

private:
    template <typename Target>
    static ConversionResult* ConvertValue(SqlData& in_source, Target& out_target)
    {
        if (ConvertNull(in_source, out_target))
        {
            return nullptr;
        }
        const TDWExactNumericType& value = *static_cast<const TDWExactNumericType*>(in_source.GetBuffer());
        // Read from the source because the result can lose it: -0.5 becomes 0 in an integer, yet
        // the warning must still say TCFTS_NEGATIVE.
        const bool negative = ExactNumericFitting::IsNegative(value.GetRegister());
        bool overflow = false;
        // The target is written even on overflow, so its content counts only when the result is
        // not out of range.
        WriteValue(out_target, GetExactNumericAs<T>(value, overflow));
        if (overflow)
        {
            return ExactNumericFitting::OutOfRange(negative);
        }
        // Floating-point targets skip this check and give no warning for a fraction.
        if (std::is_integral<T>::value && value.HasFraction())
        {
            return ConversionResult::FRACTIONAL_TRUNCATION_CONV_RESULT(negative ? TCFTS_NEGATIVE : TCFTS_POSITIVE);
        }
        return nullptr;
    }
};
}
}
