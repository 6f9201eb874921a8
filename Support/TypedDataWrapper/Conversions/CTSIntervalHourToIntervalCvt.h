#pragma once

#include "Support/TypedDataWrapper/Conversions/CIntervalFolder.h"
#include "Support/TypedDataWrapper/ICToSqlConverter.h"

namespace Orvex {
namespace Support {

// An application's HOUR interval structure into the SQL interval type K.
template <TDWType K>
class CTSIntervalHourToIntervalCvt : public ICToSqlConverter
{
public:
    ConversionResult* Convert(SqlCData& in_source, SqlData& out_target) override
    {
        return CIntervalFolder::FoldSingleField<TDW_SQL_C_INTERVAL_HOUR, IF_HOUR, K>(in_source, out_target);
    }
};

} // namespace Support
} // namespace Orvex
