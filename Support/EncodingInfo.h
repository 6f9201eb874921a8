#pragma once

#include "Support/EncodingType.h"

#include <cstdint>

namespace Orvex {
namespace Support {

// Facts about the encodings as the system reports them.
class EncodingInfo
{
public:
    static const char* GetEncodingName(EncodingType encoding);
    static unsigned char GetNumBytesInCodeUnit(EncodingType encoding);
    static unsigned char GetMaxCodeUnitsInCodePoint(EncodingType encoding);
    static bool IsAsciiCompatible(EncodingType encoding);

    // The largest number of bytes one code point really takes, from ICU
    // (escape sequences of stateful encodings included). Buffer reserves and
    // hold-backs are sized from it; the listed facts above undercount EUC-JP
    // and the ISO-2022 and HZ encodings.
    static int GetMaxBytesInCodePoint(EncodingType encoding);

    // The characters (code points) of `length` bytes of text; a character
    // cut at either end counts where its first unit lies.
    static std::uint32_t CountCodePoints(const unsigned char* text, int length, EncodingType encoding);

    // Throws "EncodingNotRecog" when the value, read as unsigned 16-bit,
    // exceeds 93.
    static void CheckEncodingType(short value);
};

} // namespace Support
} // namespace Orvex
