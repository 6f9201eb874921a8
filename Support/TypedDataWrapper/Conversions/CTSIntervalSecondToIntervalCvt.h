#pragma once

#include "Support/TypedDataWrapper/Conversions/IntervalConverterMembers.h"
#include "Support/TypedDataWrapper/Conversions/SqlIntervalFold.h"
#include "Support/TypedDataWrapper/ICToSqlConverter.h"
#include "Support/TypedDataWrapper/SqlCData.h"

#include <sqlext.h>

namespace Orvex {
namespace Support {

// The application's SECOND interval structure into the SQL day-time interval
// type K: its seconds and fraction are read, and its sign (negative only for
// SQL_TRUE); the other members are ignored.
template <TDWType K>
class CTSIntervalSecondToIntervalCvt : public ICToSqlConverter
{
    static_assert(IsIntervalMember(CTS_INTERVAL_MEMBERS, TDW_SQL_C_INTERVAL_SECOND, K), "a pair the converter serves");

public:
    ConversionResult* Convert(SqlCData& source, SqlData& target) override
    {
        if (ConvertNull(source, target))
        {
            return nullptr;
        }
        const short precision = source.GetMetadata().GetPrecision();
        if ((precision < 0) || (9 < precision))
        {
            // No power of ten of 32 bits rescales such a fraction.
            return ConversionResult::INTERVAL_FIELD_OVERFLOW_CONV_RESULT(TCOS_NOT_STATED);
        }
        const SQL_INTERVAL_STRUCT interval = ReadValue<SQL_INTERVAL_STRUCT>(source);
        IntervalFieldFold::SourceFields fields = {};
        fields[IF_SECOND] = interval.intval.day_second.second;
        return SqlIntervalFold::Store<K>(
            fields, IF_SECOND, true, interval.intval.day_second.fraction, precision, SQL_TRUE == interval.interval_sign,
            target);
    }
};

} // namespace Support
} // namespace Orvex
