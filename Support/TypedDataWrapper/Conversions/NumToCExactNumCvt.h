/*
 * Converts in two steps: the number first becomes a TDWExactNumericType, which
 * SENExactNumToCExactNumCvt then fits into the application's structure.
 */
#pragma once

#include "Support/TypedDataWrapper/Conversions/ConvertHelpers.h"
#include "Support/TypedDataWrapper/Conversions/ExactNumericValue.h"
#include "Support/TypedDataWrapper/Conversions/SENExactNumToCExactNumCvt.h"
#include "Support/TypedDataWrapper/ISqlToCConverter.h"

namespace Orvex
{
namespace Support
{
/// An SQL integer, float or double of type T into the application's
/// SQL_NUMERIC_STRUCT at the C descriptor's precision and scale.
template <typename T>
class NumToCExactNumCvt : public ISqlToCConverter
{
public:
    ConversionResult* Convert(SqlData& in_source, SqlCData& out_target) override
    {
        if (ConvertNull(in_source, out_target))
        {
            return nullptr;
        }
        // Set before the value is read, so a refused value still leaves this length recorded.
        out_target.SetConvertedLength(sizeof(SQL_NUMERIC_STRUCT));
        TDWExactNumericType value;
        // A non-null result ends the conversion before the application's structure is written.
        if (ConversionResult* refused = SetExactNumericFrom(ReadValue<T>(in_source), value))
        {
            return refused;
        }
        return SENExactNumToCExactNumCvt::ConvertNumeric(
            &value, reinterpret_cast<SQL_NUMERIC_STRUCT*>(ValueBytes(out_target)), &out_target.GetMetadata());
    }
};
}
}
