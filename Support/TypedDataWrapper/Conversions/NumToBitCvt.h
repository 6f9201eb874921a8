/*
 * Turns a number into a one-byte bit for three directions of conversion. The Convert overloads go
 * to Run, which hands ConvertToFixed a callback; there Judge classifies the number and
 * ApplyBitJudgement turns that verdict into the bit and the result to return. Judge picks its way
 * of reading at compile time from T.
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

// An integer, an exact numeric or the application's numeric structure into
// a bit: 0 and 1 only, values between 0 and 2 cut down with a warning.
template <typename T>
class NumToBitCvt : public ISqlToCConverter, public ISqlToSqlConverter, public ICToSqlConverter
{
public:
    NumToBitCvt() {}
    ~NumToBitCvt() override {}

    ConversionResult* Convert(SqlData& source, SqlCData& target) override { return Run(source, target); }
    ConversionResult* Convert(SqlData& source, SqlData& target) override { return Run(source, target); }
    ConversionResult* Convert(SqlCData& source, SqlData& target) override { return Run(source, target); }

private:
    template <typename Source, typename Target> static ConversionResult* Run(Source& source, Target& target)
    {
        return ConvertToFixed<unsigned char>(
            source, target, [&source](unsigned char& bit) { return ApplyBitJudgement(Judge(source), bit); });
    }

    template <typename Source> static BitJudgement Judge(Source& source)
    {
        if constexpr (std::is_integral<T>::value)
        {
            return JudgeIntegerBit(ReadValue<T>(source));
        }
        else if constexpr (std::is_same<T, TDWExactNumericType>::value)
        {
            // The exact numeric is judged where it lies in the source's buffer, with no copy made
            // here.
            return JudgeBit(*reinterpret_cast<const TDWExactNumericType*>(ValueBytes(source)));
        }
        else
        {
            // The condition depends on T, so it is checked only when T matched neither branch
            // above, and stops the build for a type such as double.
            static_assert(std::is_same<T, SQL_NUMERIC_STRUCT>::value, "integers and exact numerics");
            return JudgeBit(ReadValue<SQL_NUMERIC_STRUCT>(source));
        }
    }
};

} // namespace Support
} // namespace Orvex
