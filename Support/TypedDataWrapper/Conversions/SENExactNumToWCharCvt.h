#pragma once

#include "Support/TypedDataWrapper/ISqlToCConverter.h"
#include "Support/TypedDataWrapper/ISqlToSqlConverter.h"

namespace Orvex
{
namespace Support
{
/// SQL NUMERIC or DECIMAL into decimal text in the target's wide encoding,
/// terminated by a zero code unit.
class SENExactNumToWCharCvt : public ISqlToCConverter, public ISqlToSqlConverter
{
public:
    ConversionResult* Convert(SqlData& in_source, SqlCData& out_target) override;
    ConversionResult* Convert(SqlData& in_source, SqlData& out_target) override;
};
}
}
