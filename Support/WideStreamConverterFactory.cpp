#include "Support/WideStreamConverterFactory.h"

#include "Support/EncodingInfo.h"
#include "Support/WideStreamBlitter.h"
#include "Support/WideStreamConverter.h"

namespace Orvex {
namespace Support {

IWStreamConverter* WideStreamConverterFactory::MakeNewWStreamConverter(
    EncodingType source, EncodingType target, bool nulTerminated)
{
    // A NUL-mode copy must cut pieces at code point boundaries, which only
    // the Unicode forms and single-byte encodings let the blitter find.
    if (source == target && (!nulTerminated || WideStreamBlitter::KnowsBoundaries(source)))
    {
        return new WideStreamBlitter(source, nulTerminated);
    }
    // ASCII bytes are the same in every ASCII-compatible single-byte-unit
    // encoding; EBCDIC pages and HZ (where '~' is an escape) need conversion.
    if (source == ENC_US_ASCII && EncodingInfo::GetNumBytesInCodeUnit(target) == 1 &&
        EncodingInfo::IsAsciiCompatible(target))
    {
        return new WideStreamBlitter(nulTerminated, target);
    }
    return new WideStreamConverter(source, target, nulTerminated);
}

} // namespace Support
} // namespace Orvex
