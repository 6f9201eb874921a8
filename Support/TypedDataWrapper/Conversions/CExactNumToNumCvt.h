#pragma once

#include "Support/TypedDataWrapper/Conversions/CExactNumToSENExactNumCvt.h"
#include "Support/TypedDataWrapper/Conversions/ConvertHelpers.h"
#include "Support/TypedDataWrapper/Conversions/ExactNumericFitting.h"
#include "Support/TypedDataWrapper/Conversions/ExactNumericValue.h"
#include "Support/TypedDataWrapper/ICToSqlConverter.h"

namespace Orvex
{
namespace Support
{
/// The application's SQL_NUMERIC_STRUCT into an SQL binary number of type T;
/// fraction digits are dropped toward zero without a warning.
template <typename T>
class CExactNumToNumCvt : public ICToSqlConverter
{
public:
    ConversionResult* Convert(SqlCData& in_source, SqlData& out_target) override
    {
        if (ConvertNull(in_source, out_target))
        {
            return nullptr;
        }
        out_target.SetConvertedLength(sizeof(T));
        TDWExactNumericType value;
        ConversionResult* result = CExactNumToSENExactNumCvt::ConvertNumeric(
            reinterpret_cast<const SQL_NUMERIC_STRUCT*>(ValueBytes(in_source)), in_source.GetMetadata().GetScale(), &value, nullptr);
        if (nullptr != result)
        {
            return result;
        }
        bool overflow = false;
        WriteValue(out_target, GetExactNumericAs<T>(value, overflow));
        return overflow ? ExactNumericFitting::OutOfRange(ExactNumericFitting::IsNegative(value.GetRegister())) : nullptr;
    }
};
}
}
