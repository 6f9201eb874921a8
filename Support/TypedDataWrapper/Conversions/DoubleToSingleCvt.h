#pragma once

#include "Support/TypedDataWrapper/ICToSqlConverter.h"
#include "Support/TypedDataWrapper/ISqlToCConverter.h"
#include "Support/TypedDataWrapper/ISqlToSqlConverter.h"

namespace Orvex
{
namespace Support
{

// A double into a float, rounded to nearest. A magnitude beyond the largest
// float stores the rounded value (an infinity or the largest float) and
// fails as out of range; underflow and lost digits pass silently.
class DoubleToSingleCvt : public ICToSqlConverter, public ISqlToCConverter, public ISqlToSqlConverter
{
public:
    DoubleToSingleCvt() {}
    ~DoubleToSingleCvt() override {}

    ConversionResult* Convert(SqlCData& source, SqlData& target) override;
    ConversionResult* Convert(SqlData& source, SqlCData& target) override;
    ConversionResult* Convert(SqlData& source, SqlData& target) override;
};

} // namespace Support
} // namespace Orvex
