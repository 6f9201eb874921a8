#pragma once

#include "Support/TypedDataWrapper/ICToSqlConverter.h"

namespace Orvex {
namespace Support {

// An application's MINUTE TO SECOND interval structure into SQL text (T is char* or
// wchar_t*); the number targets (TDWExactNumericType and the integer types)
// are refused, since several fields make no one number.
template <typename T>
class CTSIntervalMinuteSecondCvt : public ICToSqlConverter
{
public:
    ConversionResult* Convert(SqlCData& in_source, SqlData& out_target) override;
};

} // namespace Support
} // namespace Orvex
