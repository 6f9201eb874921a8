/*
 * Converts a signed integer to an unsigned type at least as wide. The Convert overloads pass
 * through Run, whose callback reads the number, returns an out-of-range result for one below zero
 * and otherwise fills in the value for ConvertToFixed.
 */
#pragma once

#include "Support/TypedDataWrapper/Conversions/ConvertHelpers.h"
#include "Support/TypedDataWrapper/Conversions/IntegerRanges.h"
#include "Support/TypedDataWrapper/ICToSqlConverter.h"
#include "Support/TypedDataWrapper/ISqlToCConverter.h"
#include "Support/TypedDataWrapper/ISqlToSqlConverter.h"

#include <type_traits>

namespace Orvex
{
namespace Support
{

// A signed integer into an unsigned type that holds all its non-negative
// values: only the sign is checked. A negative value writes nothing.
template <typename S, typename T>
class NumToNumMinCvt : public ISqlToCConverter, public ISqlToSqlConverter, public ICToSqlConverter
{
    // MaxWithin keeps out narrower targets, which would need an upper check too: short into
    // unsigned char fails here because 32767 is above 255.
    static_assert(IsIntegerPair<S, T>() && std::is_signed<S>::value && std::is_unsigned<T>::value &&
                      MaxWithin<S, T>(),
                  "S must be signed and T unsigned and at least as wide");

public:
    NumToNumMinCvt() {}
    ~NumToNumMinCvt() override {}

    ConversionResult* Convert(SqlData& source, SqlCData& target) override { return Run(source, target); }
    ConversionResult* Convert(SqlData& source, SqlData& target) override { return Run(source, target); }
    ConversionResult* Convert(SqlCData& source, SqlData& target) override { return Run(source, target); }

private:
    template <typename Source, typename Target> static ConversionResult* Run(Source& source, Target& target)
    {
        // The lambda spells out its return type because a ConversionResult* and a nullptr would
        // not deduce to one type.
        return ConvertToFixed<T>(source, target,
                                 [&source](T& value) -> ConversionResult*
                                 {
                                     const S number = ReadValue<S>(source);
                                     // The test is made on S, before the cast: -1 as a short would
                                     // turn into 65535 in an unsigned short, while 0 passes.
                                     if (number < 0)
                                     {
                                         return ConversionResult::NUMERIC_OUT_OF_RANGE_CONV_RESULT(
                                             TCOS_BELOW_MINIMUM);
                                     }
                                     value = static_cast<T>(number);
                                     return nullptr;
                                 });
    }
};

} // namespace Support
} // namespace Orvex
