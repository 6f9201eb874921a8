#pragma once

#include "Support/TypedDataWrapper/Conversions/ConvertHelpers.h"
#include "Support/TypedDataWrapper/Conversions/NumberToIntervalField.h"
#include "Support/TypedDataWrapper/ICToSqlConverter.h"
#include "Support/TypedDataWrapper/ISqlToSqlConverter.h"
#include "Support/TypedDataWrapper/TDWSecondInterval.h"

#include <type_traits>

namespace Orvex {
namespace Support {

// An integer or exact numeric as an SQL INTERVAL SECOND: a count of seconds
// whose digits after the point become the fraction at the target's seconds
// precision. T is the value's own type (SQL_C_SLONG and SQL_C_ULONG are
// SQLINTEGER and SQLUINTEGER); an exact numeric comes from SQL only.
template <typename T>
class NumToSecondIntervalCvt : public ISqlToSqlConverter, public ICToSqlConverter
{
public:
    ConversionResult* Convert(SqlData& source, SqlData& target) override
    {
        return NumberToIntervalField::ConvertToSqlTarget<T, TDWSecondInterval>(source, target);
    }

    ConversionResult* Convert(SqlCData& source, SqlData& target) override
    {
        if constexpr (std::is_same<T, TDWExactNumericType>::value)
        {
            ORVEX_THROW_UNSUPPORTED_CONVERT("TypedDataWrapper/Conversions/NumToSecondIntervalCvt");
        }
        else
        {
            return NumberToIntervalField::ConvertToSqlTarget<T, TDWSecondInterval>(source, target);
        }
    }
};

} // namespace Support
} // namespace Orvex
