#pragma once

#include "Support/TypedDataWrapper/Conversions/NumberToIntervalField.h"
#include "Support/TypedDataWrapper/ICToSqlConverter.h"
#include "Support/TypedDataWrapper/ISqlToSqlConverter.h"
#include "Support/TypedDataWrapper/TDWSecondInterval.h"
#include "Support/TypedDataWrapper/TDWSingleFieldInterval.h"
#include "Support/TypedDataWrapper/TDWType.h"

#include <type_traits>

namespace Orvex {
namespace Support {

// A float or double, counting the unit of the SQL interval kind K (YEAR,
// MONTH, DAY, HOUR, MINUTE or SECOND), from an application buffer or an SQL
// value. A NaN has no interval value and is refused.
template <typename F, TDWType K>
class ApproxNumToSingleFieldIntervalCvt : public ISqlToSqlConverter, public ICToSqlConverter
{
    static_assert(std::is_floating_point<F>::value, "float or double");
    using Value = std::conditional_t<TDW_SQL_INTERVAL_SECOND == K, TDWSecondInterval, TDWSingleFieldInterval>;

public:
    ConversionResult* Convert(SqlData& source, SqlData& target) override
    {
        return NumberToIntervalField::ConvertToSqlTarget<F, Value>(source, target);
    }

    ConversionResult* Convert(SqlCData& source, SqlData& target) override
    {
        return NumberToIntervalField::ConvertToSqlTarget<F, Value>(source, target);
    }
};

} // namespace Support
} // namespace Orvex
