#pragma once

#include "Support/TypedDataWrapper/ICToSqlConverter.h"
#include "Support/TypedDataWrapper/ISqlToCConverter.h"
#include "Support/TypedDataWrapper/ISqlToSqlConverter.h"

namespace Orvex
{
namespace Support
{
/// Character data (T char* one-byte, wchar_t* wide) into binary data: into an
/// SQL binary holder as pairs of hexadecimal digits, into an application's
/// binary buffer as the text's bytes unchanged. Members: char*, wchar_t*.
template <typename T>
class VarLenToBinCvt : public ISqlToCConverter, public ISqlToSqlConverter, public ICToSqlConverter
{
public:
    ConversionResult* Convert(SqlData& in_source, SqlCData& out_target) override;
    ConversionResult* Convert(SqlData& in_source, SqlData& out_target) override;
    ConversionResult* Convert(SqlCData& in_source, SqlData& out_target) override;
};

/// Reads in_length characters of hexadecimal text, two per byte, into the
/// binary holder. An odd count or a character that is no hexadecimal digit is
/// "InvalidCharValForCast"; a holder that cannot grow to half the count gets
/// the bytes that fit and "StrRightTrunc".
ConversionResult* ConvertToBinary(const char* in_text, unsigned int in_length, SqlData& out_target);
}
}
