#pragma once

#include "Support/TypedDataWrapper/Conversions/CIntervalFolder.h"
#include "Support/TypedDataWrapper/ICToSqlConverter.h"
#include "Support/TypedDataWrapper/TDWMinuteSecondInterval.h"

namespace Orvex {
namespace Support {

// An application's MINUTE TO SECOND interval structure into the day-time SQL
// interval type K.
template <TDWType K>
class CTSIntervalMinuteSecondToIntervalCvt : public ICToSqlConverter
{
public:
    ConversionResult* Convert(SqlCData& in_source, SqlData& out_target) override
    {
        return CIntervalFolder::FoldMultiField<CIntervalStructKind<TDWMinuteSecondInterval, IF_MINUTE>, TDW_SQL_C_INTERVAL_MINUTE_TO_SECOND, K>(in_source, out_target);
    }
};

} // namespace Support
} // namespace Orvex
