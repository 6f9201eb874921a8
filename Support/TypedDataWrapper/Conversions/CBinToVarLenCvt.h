#pragma once

#include "Support/TypedDataWrapper/ICToSqlConverter.h"

namespace Orvex
{
namespace Support
{

// Application binary bytes copied unchanged into an SQL character value,
// cut with "StrRightTrunc" to the length the holder was given.
class CBinToVarLenCvt : public ICToSqlConverter
{
public:
    CBinToVarLenCvt() {}
    ~CBinToVarLenCvt() override {}

    ConversionResult* Convert(SqlCData& source, SqlData& target) override;
};

} // namespace Support
} // namespace Orvex
