#pragma once

#include "Support/TypedDataWrapper/Conversions/CIntervalFolder.h"
#include "Support/TypedDataWrapper/ICToSqlConverter.h"
#include "Support/TypedDataWrapper/TDWHourSecondInterval.h"

namespace Orvex {
namespace Support {

// An application's HOUR TO SECOND interval structure into the day-time SQL
// interval type K.
template <TDWType K>
class CTSIntervalHourSecondToIntervalCvt : public ICToSqlConverter
{
public:
    ConversionResult* Convert(SqlCData& in_source, SqlData& out_target) override
    {
        return CIntervalFolder::FoldMultiField<CIntervalStructKind<TDWHourSecondInterval, IF_HOUR>, TDW_SQL_C_INTERVAL_HOUR_TO_SECOND, K>(in_source, out_target);
    }
};

} // namespace Support
} // namespace Orvex
