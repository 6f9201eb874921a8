/*
 * Re-encodes text between SQL values and application buffers. Conversions into an SQL value first
 * grow it to a worst-case size and shrink it afterwards, while an application buffer is filled
 * only up to its capacity. Both ways go through Reencode, which tries the direct transcoder and
 * falls back to a stream converter, and both turn leftover source text into a truncation result.
 */
#include "Support/TypedDataWrapper/Conversions/CharToCharCvt.h"

#include "Support/EncodingInfo.h"
#include "Support/IWStreamConverter.h"
#include "Support/Platform.h"
#include "Support/TypedDataWrapper/Conversions/ConvertHelpers.h"
#include "Support/TypedDataWrapper/Conversions/Utf8Transcoder.h"
#include "Support/WideStreamConverterFactory.h"

#include <memory>

namespace Orvex
{
namespace Support
{

namespace
{

IWStreamConverterFactory& StreamFactory()
{
    // The fallback serves when there is no platform object or when the platform has no factory to
    // give; being static, it outlives the reference returned.
    static WideStreamConverterFactory fallback;
    IWStreamConverterFactory* factory =
        (nullptr == Platform::s_platform) ? nullptr : Platform::s_platform->GetWStreamConverterFactory();
    return (nullptr == factory) ? fallback : *factory;
}

// The length of the whole characters at the start of a cut text; a cut
// may end inside a character only in the Unicode forms, where the
// character's first unit is known.
SQLULEN WholeCharacters(const unsigned char* text, SQLULEN length, EncodingType encoding)
{
    switch (encoding)
    {
    case ENC_UTF_8:
    {
        // Steps back over at most three continuation bytes, the most a UTF-8 character has, to
        // find the last lead byte. With 'a' 'b' 'c' E2 82, start goes from 5 to 4 and the lead is
        // E2 at index 3.
        SQLULEN start = length;
        while ((start > 0) && (0x80 == (text[start - 1] & 0xC0)) && (length - start < 3))
        {
            --start;
        }
        if (0 == start)
        {
            // Nothing but continuation bytes: there is no lead byte to judge by, so the length
            // stays.
            return length;
        }
        const unsigned char lead = text[start - 1];
        const SQLULEN size = (lead < 0x80)    ? 1
                             : (lead >= 0xF0) ? 4
                             : (lead >= 0xE0) ? 3
                             : (lead >= 0xC0) ? 2
                                              : 1;
        // Compares the bytes present with the bytes the lead byte promises. In the example E2
        // needs 3 and only 2 are there, so the result is 3 and the partial character is dropped.
        return (length - (start - 1) < size) ? start - 1 : length;
    }
    case ENC_UTF_16LE:
    case ENC_UTF_16BE:
    {
        // Clearing the lowest bit drops half a code unit, so 7 bytes become 6.
        SQLULEN whole = length & ~static_cast<SQLULEN>(1);
        if (whole >= 2)
        {
            // The high-order byte of the last unit tells a leading surrogate, D8 to DB, whose
            // second half was cut off; it comes last in little-endian and first in big-endian
            // order.
            const unsigned char high = (ENC_UTF_16LE == encoding) ? text[whole - 1] : text[whole - 2];
            if ((high >= 0xD8) && (high <= 0xDB))
            {
                whole -= 2;
            }
        }
        return whole;
    }
    case ENC_UTF_32LE:
    case ENC_UTF_32BE:
        return length & ~static_cast<SQLULEN>(3);
    default:
        return length;
    }
}

// Converts into [target, target + capacity); sets the bytes written and
// tells whether source text was left over.
bool Reencode(const unsigned char* source, SQLULEN length, EncodingType sourceEncoding, unsigned char* target,
              SQLULEN capacity, EncodingType targetEncoding, SQLULEN& written)
{
    if (Utf8Transcoder::Handles(sourceEncoding, targetEncoding))
    {
        std::size_t count = 0;
        const Utf8Transcoder::Outcome outcome =
            Utf8Transcoder::Transcode(source, length, target, capacity, targetEncoding, count);
        // Ill-formed source is not an error here: the stream converter below starts again from the
        // first source byte and overwrites what the transcoder wrote.
        if (Utf8Transcoder::Outcome::IllFormed != outcome)
        {
            written = count;
            return Utf8Transcoder::Outcome::Full == outcome;
        }
    }
    std::unique_ptr<IWStreamConverter> converter(
        StreamFactory().MakeNewWStreamConverter(sourceEncoding, targetEncoding, false));
    converter->SetSource(source, static_cast<int>(length));
    converter->SetTarget(target, static_cast<int>(capacity));
    const int count = converter->Convert(true);
    // A negative count from the converter is taken as nothing written, since the unsigned cast
    // would make it a huge length.
    written = (count < 0) ? 0 : static_cast<SQLULEN>(count);
    const bool cut = converter->HasTargetDataLeft();
    if (cut)
    {
        written = WholeCharacters(target, written, targetEncoding);
    }
    return cut;
}

template <typename Source> ConversionResult* IntoHolder(Source& source, SqlData& target)
{
    if (ConvertNull(source, target))
    {
        return nullptr;
    }
    const EncodingType sourceEncoding = EncodingOf(source);
    const EncodingType targetEncoding = EncodingOf(target);
    const SQLULEN length = ValueLength(source);
    // Each character takes at least one source unit, so the unit count bounds the characters. Ten
    // bytes of UTF-16 into UTF-8, at 4 bytes a character, give 1 * 4 * (10 / 2) = 20 bytes.
    const SQLULEN worstCase = EncodingInfo::GetNumBytesInCodeUnit(targetEncoding) *
                              EncodingInfo::GetMaxCodeUnitsInCodePoint(targetEncoding) *
                              (length / EncodingInfo::GetNumBytesInCodeUnit(sourceEncoding));
    target.SetLength(static_cast<unsigned int>(worstCase));
    SQLULEN written = 0;
    // The target's bytes are fetched only after SetLength, so the pointer belongs to the resized
    // value.
    const bool cut = Reencode(ValueBytes(source), length, sourceEncoding, ValueBytes(target),
                              target.GetLength(), targetEncoding, written);
    target.SetLength(static_cast<unsigned int>(written));
    target.SetConvertedLength(written);
    return cut ? ConversionResult::STRING_TRUNCATION_CONV_RESULT() : nullptr;
}

} // namespace

template <typename T> ConversionResult* CharToCharCvt<T>::Convert(SqlData& source, SqlCData& target)
{
    if (ConvertNull(source, target))
    {
        return nullptr;
    }
    // A missing application buffer counts as capacity 0, so no byte is offered for writing.
    const SQLULEN capacity = (nullptr == target.GetDataBuffer()) ? 0 : CapacityOf(target);
    SQLULEN written = 0;
    const bool cut = Reencode(ValueBytes(source), ValueLength(source), EncodingOf(source), ValueBytes(target),
                              capacity, EncodingOf(target), written);
    target.SetDataLength(written);
    target.SetConvertedLength(written);
    return cut ? ConversionResult::STRING_TRUNCATION_CONV_RESULT() : nullptr;
}

template <typename T> ConversionResult* CharToCharCvt<T>::Convert(SqlData& source, SqlData& target)
{
    return IntoHolder(source, target);
}

template <typename T> ConversionResult* CharToCharCvt<T>::Convert(SqlCData& source, SqlData& target)
{
    return IntoHolder(source, target);
}

template class CharToCharCvt<unsigned char*>;

} // namespace Support
} // namespace Orvex
