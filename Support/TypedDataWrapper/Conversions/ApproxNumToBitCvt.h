/*
 * Converts a float or double into a one-byte bit, from SQL to the application, between SQL values
 * and from the application to SQL. The Convert overloads share Run, which gives ConvertToFixed a
 * lambda: JudgeFloatBit classifies the number read, and ApplyBitJudgement turns that judgement
 * into the bit and the result.
 */
#pragma once

#include "Support/TypedDataWrapper/Conversions/ConvertHelpers.h"
#include "Support/TypedDataWrapper/Conversions/ConvertNumToBit.h"
#include "Support/TypedDataWrapper/ICToSqlConverter.h"
#include "Support/TypedDataWrapper/ISqlToCConverter.h"
#include "Support/TypedDataWrapper/ISqlToSqlConverter.h"

#include <type_traits>

namespace Orvex
{
namespace Support
{

// A float or double into a bit; NaN is refused as out of range.
template <typename F>
class ApproxNumToBitCvt : public ISqlToCConverter, public ISqlToSqlConverter, public ICToSqlConverter
{
    static_assert(std::is_floating_point<F>::value, "float or double");

public:
    ApproxNumToBitCvt() {}
    ~ApproxNumToBitCvt() override {}

    ConversionResult* Convert(SqlData& source, SqlCData& target) override { return Run(source, target); }
    ConversionResult* Convert(SqlData& source, SqlData& target) override { return Run(source, target); }
    ConversionResult* Convert(SqlCData& source, SqlData& target) override { return Run(source, target); }

private:
    template <typename Source, typename Target> static ConversionResult* Run(Source& source, Target& target)
    {
        // The stored type is unsigned char whatever F is. The lambda holds the source by
        // reference, so it must not outlive this call.
        return ConvertToFixed<unsigned char>(
            source, target,
            [&source](unsigned char& bit)
            { return ApplyBitJudgement(JudgeFloatBit(ReadValue<F>(source)), bit); });
    }
};

} // namespace Support
} // namespace Orvex
