#pragma once

#include "Support/TypedDataWrapper/Conversions/ConvertHelpers.h"
#include "Support/TypedDataWrapper/Conversions/NumberToIntervalField.h"
#include "Support/TypedDataWrapper/ICToSqlConverter.h"
#include "Support/TypedDataWrapper/ISqlToSqlConverter.h"

#include <type_traits>

namespace Orvex {
namespace Support {

// What the families that store a number of type T into an SQL interval
// value V share; SOURCE_PATH names the family in the refusal of a direction.
// An exact numeric comes from SQL only, a numeric structure from the
// application only.
template <typename T, typename V, const char* SOURCE_PATH>
class NumToSqlIntervalCvt : public ISqlToSqlConverter, public ICToSqlConverter
{
public:
    ConversionResult* Convert(SqlData& source, SqlData& target) override
    {
        if constexpr (std::is_same<T, SQL_NUMERIC_STRUCT>::value)
        {
            ORVEX_THROW_UNSUPPORTED_CONVERT(SOURCE_PATH);
        }
        else
        {
            return NumberToIntervalField::ConvertToSqlTarget<T, V>(source, target);
        }
    }

    ConversionResult* Convert(SqlCData& source, SqlData& target) override
    {
        if constexpr (std::is_same<T, TDWExactNumericType>::value)
        {
            ORVEX_THROW_UNSUPPORTED_CONVERT(SOURCE_PATH);
        }
        else
        {
            return NumberToIntervalField::ConvertToSqlTarget<T, V>(source, target);
        }
    }
};

} // namespace Support
} // namespace Orvex
