#pragma once

#include "Support/TypedDataWrapper/ICToSqlConverter.h"
#include "Support/TypedDataWrapper/ISqlToCConverter.h"
#include "Support/TypedDataWrapper/ISqlToSqlConverter.h"

namespace Orvex
{
namespace Support
{
/// An SQL TIME or the application's SQL_TIME_STRUCT into the target
/// representation T: TDWTime, TDWTimestamp (SQL values; a timestamp takes
/// today's local date), char* and wchar_t* (text), tagTIME_STRUCT and
/// tagTIMESTAMP_STRUCT (application structures). The overloads of directions
/// a member does not serve throw InvalidOperationException.
template <typename T>
class TimeCvt : public ISqlToCConverter, public ISqlToSqlConverter, public ICToSqlConverter
{
public:
    ConversionResult* Convert(SqlData& in_source, SqlCData& out_target) override;
    ConversionResult* Convert(SqlData& in_source, SqlData& out_target) override;
    ConversionResult* Convert(SqlCData& in_source, SqlData& out_target) override;
};
}
}
