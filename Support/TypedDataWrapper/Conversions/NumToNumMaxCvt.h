/*
 * Converts an unsigned integer to a type with a smaller maximum. The three Convert overloads share
 * Run, which gives ConvertToFixed a callback that reads the number, compares it with T's maximum
 * and then either returns an out-of-range result or fills in the value.
 */
#pragma once

#include "Support/TypedDataWrapper/Conversions/ConvertHelpers.h"
#include "Support/TypedDataWrapper/Conversions/IntegerRanges.h"
#include "Support/TypedDataWrapper/ICToSqlConverter.h"
#include "Support/TypedDataWrapper/ISqlToCConverter.h"
#include "Support/TypedDataWrapper/ISqlToSqlConverter.h"

#include <limits>
#include <type_traits>

namespace Orvex
{
namespace Support
{

// An unsigned integer into an integer type whose largest value is smaller:
// only the upper bound is checked. A value above it writes nothing.
template <typename S, typename T>
class NumToNumMaxCvt : public ISqlToCConverter, public ISqlToSqlConverter, public ICToSqlConverter
{
    // Types of equal width are admitted too: unsigned short into short qualifies, since 65535 is
    // above 32767.
    static_assert(IsIntegerPair<S, T>() && std::is_unsigned<S>::value && !MaxWithin<S, T>(),
                  "S must be unsigned with values above the largest T");

public:
    NumToNumMaxCvt() {}
    ~NumToNumMaxCvt() override {}

    ConversionResult* Convert(SqlData& source, SqlCData& target) override { return Run(source, target); }
    ConversionResult* Convert(SqlData& source, SqlData& target) override { return Run(source, target); }
    ConversionResult* Convert(SqlCData& source, SqlData& target) override { return Run(source, target); }

private:
    template <typename Source, typename Target> static ConversionResult* Run(Source& source, Target& target)
    {
        return ConvertToFixed<T>(source, target,
                                 [&source](T& value) -> ConversionResult*
                                 {
                                     const S number = ReadValue<S>(source);
                                     // T's maximum is below S's, so the cast to S keeps it exact
                                     // and both sides are compared as the same type. With unsigned
                                     // char into signed char, 127 passes and 128 is refused.
                                     if (number > static_cast<S>(std::numeric_limits<T>::max()))
                                     {
                                         return ConversionResult::NUMERIC_OUT_OF_RANGE_CONV_RESULT(
                                             TCOS_ABOVE_MAXIMUM);
                                     }
                                     value = static_cast<T>(number);
                                     return nullptr;
                                 });
    }
};

} // namespace Support
} // namespace Orvex
