#pragma once

#include "Support/TypedDataWrapper/ICToSqlConverter.h"
#include "Support/TypedDataWrapper/ISqlToCConverter.h"
#include "Support/TypedDataWrapper/ISqlToSqlConverter.h"

namespace Orvex
{
namespace Support
{
/// Decimal text (T char* one-byte, wchar_t* wide) into SQL NUMERIC or DECIMAL
/// or the application's SQL_NUMERIC_STRUCT, fitted to the target's precision
/// and scale. Members: char*, wchar_t*.
template <typename T>
class CharToExactNumCvt : public ISqlToCConverter, public ISqlToSqlConverter, public ICToSqlConverter
{
public:
    ConversionResult* Convert(SqlData& in_source, SqlCData& out_target) override;
    ConversionResult* Convert(SqlData& in_source, SqlData& out_target) override;
    ConversionResult* Convert(SqlCData& in_source, SqlData& out_target) override;
};
}
}
