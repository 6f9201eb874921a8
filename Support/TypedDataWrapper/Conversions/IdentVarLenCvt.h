#pragma once

#include "Support/TypedDataWrapper/ICToSqlConverter.h"
#include "Support/TypedDataWrapper/ISqlToCConverter.h"
#include "Support/TypedDataWrapper/ISqlToSqlConverter.h"

namespace Orvex
{
namespace Support
{

// Character or binary data whose bytes need no change. Into an application
// buffer at most its length is copied; a longer value is cut with
// "StrRightTrunc" and its full length reported.
class IdentVarLenCvt : public ISqlToCConverter, public ISqlToSqlConverter, public ICToSqlConverter
{
public:
    IdentVarLenCvt() {}
    ~IdentVarLenCvt() override {}

    ConversionResult* Convert(SqlData& source, SqlCData& target) override;
    ConversionResult* Convert(SqlData& source, SqlData& target) override;
    ConversionResult* Convert(SqlCData& source, SqlData& target) override;
};

} // namespace Support
} // namespace Orvex
