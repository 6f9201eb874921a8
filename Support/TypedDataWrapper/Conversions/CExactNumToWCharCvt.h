#pragma once

#include "Support/TypedDataWrapper/ICToSqlConverter.h"

namespace Orvex
{
namespace Support
{
/// The application's SQL_NUMERIC_STRUCT into SQL text in the target's
/// encoding, one code unit per character and a zero code unit.
class CExactNumToWCharCvt : public ICToSqlConverter
{
public:
    ConversionResult* Convert(SqlCData& in_source, SqlData& out_target) override;
};
}
}
