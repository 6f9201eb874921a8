#pragma once

#include "Support/TypedDataWrapper/Conversions/SqlIntervalFold.h"
#include "Support/TypedDataWrapper/ICToSqlConverter.h"
#include "Support/TypedDataWrapper/SqlCData.h"

#include <sqlext.h>

namespace Orvex {
namespace Support {

// The application's year-month interval structure into the SQL year-month
// interval type K: its year, its month when READS_MONTH, and its sign
// (negative only for SQL_TRUE); its interval_type is not read.
template <bool READS_MONTH, TDWType K>
class CTSYearMonthStructToIntervalCvt : public ICToSqlConverter
{
    static_assert(SqlIntervalKindOf(K).m_leading <= IF_MONTH, "a year-month kind");

public:
    ConversionResult* Convert(SqlCData& source, SqlData& target) override
    {
        if (ConvertNull(source, target))
        {
            return nullptr;
        }
        const SQL_INTERVAL_STRUCT interval = ReadValue<SQL_INTERVAL_STRUCT>(source);
        IntervalFieldFold::SourceFields fields = {};
        fields[IF_YEAR] = interval.intval.year_month.year;
        fields[IF_MONTH] = READS_MONTH ? interval.intval.year_month.month : 0;
        return SqlIntervalFold::Store<K>(fields, IF_YEAR, false, 0, 0, SQL_TRUE == interval.interval_sign, target);
    }
};

} // namespace Support
} // namespace Orvex
