/*
 * Turns one-byte text held by an SQL value or an application buffer into a floating-point number.
 * The three public conversions differ only in their holder types and meet in one template, which
 * leaves the holders to ConvertToFixed and the parsing to StringToApproxNum.
 */
#pragma once

#include "Support/TypedDataWrapper/Conversions/ConvertHelpers.h"
#include "Support/TypedDataWrapper/Conversions/StringToApproxNum.h"
#include "Support/TypedDataWrapper/ICToSqlConverter.h"
#include "Support/TypedDataWrapper/ISqlToCConverter.h"
#include "Support/TypedDataWrapper/ISqlToSqlConverter.h"

namespace Orvex
{
namespace Support
{

// One-byte text into a float or double, the same in every direction.
template <typename F>
class CharToApproxNumCvt : public ISqlToCConverter, public ISqlToSqlConverter, public ICToSqlConverter
{
public:
    CharToApproxNumCvt() {}
    ~CharToApproxNumCvt() override {}

    ConversionResult* Convert(SqlData& source, SqlCData& target) override { return Run(source, target); }
    ConversionResult* Convert(SqlData& source, SqlData& target) override { return Run(source, target); }
    ConversionResult* Convert(SqlCData& source, SqlData& target) override { return Run(source, target); }

private:
    template <typename Source, typename Target> static ConversionResult* Run(Source& source, Target& target)
    {
        // The lambda hands the parser's result back unchanged, so errors and warnings reach the
        // caller as StringToApproxNum states them. The text goes as pointer and length; no
        // terminating NUL is relied on here.
        return ConvertToFixed<F>(source, target,
                                 [&source](F& value)
                                 {
                                     return StringToApproxNum<F>(
                                         reinterpret_cast<const char*>(ValueBytes(source)),
                                         static_cast<unsigned int>(ValueLength(source)), &value);
                                 });
    }
};

} // namespace Support
} // namespace Orvex
