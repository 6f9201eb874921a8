#pragma once

#include "Support/TypedDataWrapper/Conversions/ApproxNumText.h"
#include "Support/TypedDataWrapper/ICToSqlConverter.h"
#include "Support/TypedDataWrapper/ISqlToCConverter.h"
#include "Support/TypedDataWrapper/ISqlToSqlConverter.h"

#include <type_traits>

namespace Orvex
{
namespace Support
{

// A float or double as decimal text in one byte per character: 7 or 15 significant
// digits, three-digit exponents, "NaN", "INFINITY" and "-INFINITY". An
// application buffer too short for the whole text loses fraction digits only.
template <typename F>
class ApproxNumToCharCvt : public ISqlToCConverter, public ISqlToSqlConverter, public ICToSqlConverter
{
    static_assert(std::is_floating_point<F>::value, "float or double");

public:
    ApproxNumToCharCvt() {}
    ~ApproxNumToCharCvt() override {}

    ConversionResult* Convert(SqlData& source, SqlCData& target) override
    {
        return ApproxNumToCharText<F>(source, target);
    }
    ConversionResult* Convert(SqlData& source, SqlData& target) override
    {
        return ApproxNumToCharText<F>(source, target);
    }
    ConversionResult* Convert(SqlCData& source, SqlData& target) override
    {
        return ApproxNumToCharText<F>(source, target);
    }
};

} // namespace Support
} // namespace Orvex
