#pragma once

#include "Support/EncodingType.h"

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

    // Throws "EncodingNotRecog" when the value, read as unsigned 16-bit,
    // exceeds 93.
    static void CheckEncodingType(short value);
};

} // namespace Support
} // namespace Orvex
