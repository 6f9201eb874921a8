#pragma once

#include "Support/EncodingType.h"

#include <cstdint>

namespace Orvex
{
namespace Support
{
class ConversionResult;
class SqlCData;
class SqlData;

/// Re-encodes character text from the source's encoding into the target's,
/// without a terminator: the one re-encoder of the narrow and the wide text
/// converters. A holder is sized for the longest text the source can become;
/// an application buffer too small for the whole text receives the
/// characters that fit whole, the lengths count only their bytes, and the
/// result is "StrRightTrunc". The NULL rule is applied here.
class TextReencoder
{
public:
    static ConversionResult* IntoHolder(SqlData& in_source, SqlData& out_target);
    static ConversionResult* IntoHolder(SqlCData& in_source, SqlData& out_target);
    static ConversionResult* IntoApplication(SqlData& in_source, SqlCData& out_target);

    /// The length of the longest prefix of in_length bytes of text in
    /// in_encoding that ends on a character boundary.
    static std::uint64_t WholeCharacterLength(const unsigned char* in_text, std::uint64_t in_length, EncodingType in_encoding);

    TextReencoder() = delete;
};
}
}
