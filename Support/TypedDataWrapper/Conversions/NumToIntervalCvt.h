#pragma once

#include "Support/TypedDataWrapper/ICToSqlConverter.h"
#include "Support/TypedDataWrapper/ISqlToCConverter.h"
#include "Support/TypedDataWrapper/ISqlToSqlConverter.h"

namespace Orvex {
namespace Support {

// A number paired with a multi-field interval kind: the pairing binds, every
// non-NULL value is refused with "IntervalFieldOverflow", and a NULL stays
// NULL. The target is otherwise left as it was.
class NumToIntervalCvt : public ISqlToCConverter, public ISqlToSqlConverter, public ICToSqlConverter
{
public:
    ConversionResult* Convert(SqlData& source, SqlCData& target) override;
    ConversionResult* Convert(SqlCData& source, SqlData& target) override;
    ConversionResult* Convert(SqlData& source, SqlData& target) override;
};

} // namespace Support
} // namespace Orvex
