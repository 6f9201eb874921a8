#pragma once

#include "Support/AbstractWideStreamConverter.h"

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

    // True when a NUL-mode blitter can find code point boundaries.
    static bool KnowsBoundaries(EncodingType encoding);

protected:
    void DoConvert() override;
    void DoConvertWithNul() override;

private:
    void Copy(int room, bool wholeCodePoints);

    // The longest prefix of the next n source bytes that ends on a code point
    // boundary.
    int WholeCodePointBytes(int n) const;
};

} // namespace Support
} // namespace Orvex
