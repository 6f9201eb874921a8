#pragma once

#include "Support/TypedDataWrapper/ICToSqlConverter.h"
#include "Support/TypedDataWrapper/TDWType.h"

namespace Orvex {
namespace Support {

// An application's single-field interval structure of C type C (YEAR,
// MONTH, DAY, HOUR or MINUTE) into SQL text (T is char* or wchar_t*) or an
// SQL number (TDWExactNumericType or an integer type).
template <TDWType C, typename T>
class CTSIntervalSingleFieldCvt : public ICToSqlConverter
{
public:
    ConversionResult* Convert(SqlCData& in_source, SqlData& out_target) override;
};

} // namespace Support
} // namespace Orvex
