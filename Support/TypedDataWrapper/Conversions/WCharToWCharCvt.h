#pragma once

#include "Support/TypedDataWrapper/ICToSqlConverter.h"
#include "Support/TypedDataWrapper/ISqlToCConverter.h"
#include "Support/TypedDataWrapper/ISqlToSqlConverter.h"

#include "Support/EncodingType.h"

#include <cstdint>

namespace Orvex
{
namespace Support
{
/// Re-encodes text from the source's encoding into the target's, without a
/// terminator. A target too small for the whole text receives the characters
/// that fit whole, and the lengths count only their bytes. Member: wchar_t*.
template <typename T>
class WCharToWCharCvt : public ISqlToCConverter, public ISqlToSqlConverter, public ICToSqlConverter
{
public:
    ConversionResult* Convert(SqlData& in_source, SqlCData& out_target) override;
    ConversionResult* Convert(SqlData& in_source, SqlData& out_target) override;
    ConversionResult* Convert(SqlCData& in_source, SqlData& out_target) override;
};

/// The length of the longest prefix of in_length bytes of text in
/// in_encoding that ends on a character boundary.
std::uint64_t WholeCharacterLength(const unsigned char* in_text, std::uint64_t in_length, EncodingType in_encoding);
}
}
