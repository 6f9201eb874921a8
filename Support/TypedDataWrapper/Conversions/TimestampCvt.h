#pragma once

#include "Support/TypedDataWrapper/ICToSqlConverter.h"
#include "Support/TypedDataWrapper/ISqlToCConverter.h"
#include "Support/TypedDataWrapper/ISqlToSqlConverter.h"

namespace Orvex
{
namespace Support
{
class TDWTimestamp;

/// An SQL TIMESTAMP or the application's SQL_TIMESTAMP_STRUCT into the target
/// representation T: TDWTimestamp, TDWTime, TDWDate (SQL values), char* and
/// wchar_t* (text), tagTIMESTAMP_STRUCT, tagTIME_STRUCT, tagDATE_STRUCT
/// (application structures). The overloads of directions a member does not
/// serve throw InvalidOperationException.
template <typename T>
class TimestampCvt : public ISqlToCConverter, public ISqlToSqlConverter, public ICToSqlConverter
{
public:
    ConversionResult* Convert(SqlData& in_source, SqlCData& out_target) override;
    ConversionResult* Convert(SqlData& in_source, SqlData& out_target) override;
    ConversionResult* Convert(SqlCData& in_source, SqlData& out_target) override;
};

/// The timestamp's text at in_precision fraction digits into an SQL text
/// holder, one byte or one code unit of the holder's encoding per character.
ConversionResult* ConvertToChar(const TDWTimestamp& in_value, short in_precision, SqlData& out_target);
ConversionResult* ConvertToWChar(const TDWTimestamp& in_value, short in_precision, SqlData& out_target);
}
}
