#pragma once

#include "Support/TypedDataWrapper/ICToSqlConverter.h"

namespace Orvex {
namespace Support {

// An application's SECOND interval structure into SQL text (T is char* or
// wchar_t*) or an SQL number (TDWExactNumericType or an integer type).
template <typename T>
class CTSIntervalSecondCvt : public ICToSqlConverter
{
public:
    ConversionResult* Convert(SqlCData& in_source, SqlData& out_target) override;
};

} // namespace Support
} // namespace Orvex
