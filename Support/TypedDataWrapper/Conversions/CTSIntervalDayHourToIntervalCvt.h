#pragma once

#include "Support/TypedDataWrapper/Conversions/CIntervalFolder.h"
#include "Support/TypedDataWrapper/ICToSqlConverter.h"
#include "Support/TypedDataWrapper/TDWDayHourInterval.h"

namespace Orvex {
namespace Support {

// An application's DAY TO HOUR interval structure into the day-time SQL
// interval type K.
template <TDWType K>
class CTSIntervalDayHourToIntervalCvt : public ICToSqlConverter
{
public:
    ConversionResult* Convert(SqlCData& in_source, SqlData& out_target) override
    {
        return CIntervalFolder::FoldMultiField<CIntervalStructKind<TDWDayHourInterval, IF_DAY>, TDW_SQL_C_INTERVAL_DAY_TO_HOUR, K>(in_source, out_target);
    }
};

} // namespace Support
} // namespace Orvex
