#pragma once

#include "Support/TypedDataWrapper/Conversions/CIntervalFolder.h"
#include "Support/TypedDataWrapper/ICToSqlConverter.h"
#include "Support/TypedDataWrapper/TDWDayMinuteInterval.h"

namespace Orvex {
namespace Support {

// An application's DAY TO MINUTE interval structure into the day-time SQL
// interval type K.
template <TDWType K>
class CTSIntervalDayMinuteToIntervalCvt : public ICToSqlConverter
{
public:
    ConversionResult* Convert(SqlCData& in_source, SqlData& out_target) override
    {
        return CIntervalFolder::FoldMultiField<CIntervalStructKind<TDWDayMinuteInterval, IF_DAY>, TDW_SQL_C_INTERVAL_DAY_TO_MINUTE, K>(in_source, out_target);
    }
};

} // namespace Support
} // namespace Orvex
