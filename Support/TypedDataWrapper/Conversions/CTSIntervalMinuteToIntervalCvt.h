#pragma once

#include "Support/TypedDataWrapper/Conversions/CIntervalFolder.h"
#include "Support/TypedDataWrapper/ICToSqlConverter.h"

namespace Orvex {
namespace Support {

// An application's MINUTE interval structure into the SQL interval type K.
template <TDWType K>
class CTSIntervalMinuteToIntervalCvt : public ICToSqlConverter
{
public:
    ConversionResult* Convert(SqlCData& in_source, SqlData& out_target) override
    {
        return CIntervalFolder::FoldSingleField<TDW_SQL_C_INTERVAL_MINUTE, IF_MINUTE, K>(in_source, out_target);
    }
};

} // namespace Support
} // namespace Orvex
