#pragma once

#include "Support/TypedDataWrapper/Conversions/ConvertHelpers.h"
#include "Support/TypedDataWrapper/Conversions/NumberToIntervalField.h"
#include "Support/TypedDataWrapper/ICToSqlConverter.h"
#include "Support/TypedDataWrapper/ISqlToSqlConverter.h"
#include "Support/TypedDataWrapper/TDWSingleFieldInterval.h"
#include "Support/TypedDataWrapper/TDWType.h"

#include <sql.h>

#include <type_traits>

namespace Orvex {
namespace Support {

// An integer or exact numeric as an SQL single-field interval (K is DAY,
// HOUR, MINUTE, MONTH or YEAR): the number is a count of the kind's unit.
// T is the value's own type; the 32-bit C types SQL_C_SLONG and SQL_C_ULONG
// are SQLINTEGER and SQLUINTEGER. An exact numeric comes from SQL only.
template <typename T, TDWType K>
class NumToSingleFieldIntervalCvt : public ISqlToSqlConverter, public ICToSqlConverter
{
public:
    ConversionResult* Convert(SqlData& source, SqlData& target) override
    {
        return NumberToIntervalField::ConvertToSqlTarget<T, TDWSingleFieldInterval>(source, target);
    }

    ConversionResult* Convert(SqlCData& source, SqlData& target) override
    {
        if constexpr (std::is_same<T, TDWExactNumericType>::value)
        {
            ORVEX_THROW_UNSUPPORTED_CONVERT("TypedDataWrapper/Conversions/NumToSingleFieldIntervalCvt");
        }
        else
        {
            return NumberToIntervalField::ConvertToSqlTarget<T, TDWSingleFieldInterval>(source, target);
        }
    }
};

} // namespace Support
} // namespace Orvex
