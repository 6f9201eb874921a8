#pragma once

#include "Support/TypedDataWrapper/Conversions/ConvertHelpers.h"
#include "Support/TypedDataWrapper/Conversions/ExactNumericValue.h"
#include "Support/TypedDataWrapper/Conversions/SENExactNumToSENExactNumCvt.h"
#include "Support/TypedDataWrapper/ICToSqlConverter.h"
#include "Support/TypedDataWrapper/ISqlToSqlConverter.h"

namespace Orvex
{
namespace Support
{
/// An integer, float or double of type T into SQL NUMERIC or DECIMAL, stored
/// at the target's scale and checked against its precision like any other
/// exact numeric.
template <typename T>
class NumToSENExactNumCvt : public ICToSqlConverter, public ISqlToSqlConverter
{
public:
    ConversionResult* Convert(SqlCData& in_source, SqlData& out_target) override { return ConvertValue(in_source, out_target); }
    ConversionResult* Convert(SqlData& in_source, SqlData& out_target) override { return ConvertValue(in_source, out_target); }

private:
    template <typename Source>
    static ConversionResult* ConvertValue(Source& in_source, SqlData& out_target)
    {
        if (ConvertNull(in_source, out_target))
        {
            return nullptr;
        }
        TDWExactNumericType value;
        if (ConversionResult* refused = SetExactNumericFrom(ReadValue<T>(in_source), value))
        {
            return refused;
        }
        return SENExactNumToSENExactNumCvt::ConvertNumeric(
            &value, static_cast<TDWExactNumericType*>(out_target.GetBuffer()), out_target.GetMetadata());
    }
};
}
}
