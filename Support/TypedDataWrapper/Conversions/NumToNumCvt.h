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

// A number into a type that holds every value of S: an integer into a wider
// or equally wide integer, an integer into a float or double, a float into a
// double. Never fails.
template <typename S, typename T>
class NumToNumCvt : public ISqlToCConverter, public ISqlToSqlConverter, public ICToSqlConverter
{
    static_assert((IsIntegerPair<S, T>() && MaxWithin<S, T>() && MinWithin<S, T>()) ||
                      (std::is_integral<S>::value && std::is_floating_point<T>::value) ||
                      (std::is_same<S, float>::value && std::is_same<T, double>::value),
                  "every value of S must be a value of T");

public:
    NumToNumCvt() {}
    ~NumToNumCvt() override {}

    ConversionResult* Convert(SqlData& source, SqlCData& target) override { return Run(source, target); }
    ConversionResult* Convert(SqlData& source, SqlData& target) override { return Run(source, target); }
    ConversionResult* Convert(SqlCData& source, SqlData& target) override { return Run(source, target); }

private:
    template <typename Source, typename Target> static ConversionResult* Run(Source& source, Target& target)
    {
        if (!ConvertNull(source, target))
        {
            WriteValue<T>(target, static_cast<T>(ReadValue<S>(source)));
        }
        return nullptr;
    }
};

} // namespace Support
} // namespace Orvex
