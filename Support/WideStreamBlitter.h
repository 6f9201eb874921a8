#pragma once

#include "Support/AbstractWideStreamConverter.h"

#include <string>

namespace Orvex {
namespace Support {

// Copies bytes when source and target encodings agree. In NUL mode a piece is
// shortened to its last whole code point, so it serves only encodings whose
// boundaries can be found from the bytes (the Unicode forms and single-byte
// encodings); see WideStreamConverterFactory.
class WideStreamBlitter : public AbstractWideStreamConverter
{
public:
    WideStreamBlitter(EncodingType encoding, bool nulTerminated);

    // Copies US-ASCII into an ASCII-compatible encoding with one-byte code
    // units; every byte above 0x7F becomes what the converter writes for it
    // (the target's form of U+FFFD). Both encodings count as US-ASCII.
    WideStreamBlitter(bool nulTerminated, EncodingType asciiTarget);

    void ReInitialize() override;

    // True when a NUL-mode blitter can find code point boundaries.
    static bool KnowsBoundaries(EncodingType encoding);

protected:
    void DoConvert() override;
    void DoConvertWithNul() override;

private:
    static constexpr int SUBSTITUTE_CAPACITY = 8;

    void Copy(int room, bool wholeCodePoints);
    void CopyAscii(int room, bool wholeCodePoints);

    // The longest prefix of the next n source bytes that ends on a code point
    // boundary.
    int WholeCodePointBytes(int n) const;

    // The target's substitute for a non-ASCII byte; empty for a plain copy.
    std::string m_substitute;
    // The part of a substitute that did not fit into the previous target.
    unsigned char m_carried[SUBSTITUTE_CAPACITY];
    int m_carriedCount;
};

} // namespace Support
} // namespace Orvex
