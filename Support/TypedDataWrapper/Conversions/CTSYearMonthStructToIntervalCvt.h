#pragma once

#include "Support/TypedDataWrapper/Conversions/IntervalConverterMembers.h"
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
    static_assert(IsIntervalMember(CTS_INTERVAL_MEMBERS, READS_MONTH ? TDW_SQL_C_INTERVAL_YEAR_TO_MONTH : TDW_SQL_C_INTERVAL_YEAR, K),
                  "a pair the converter serves");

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
