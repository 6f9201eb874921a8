/*
 * Converts text between encodings, into a holder that is resized to fit or into an application
 * buffer of fixed capacity. Both routes handle NULL first and then share one conversion routine,
 * which tries Utf8Transcoder and falls back to a stream converter. When the stream converter runs
 * out of room, the output is trimmed so that it does not end in half a character, by a rule that
 * depends on the target encoding. The callers then record the bytes written and turn leftover
 * source text into a truncation warning.
 */
#include "Support/TypedDataWrapper/Conversions/TextReencoder.h"

#include "Support/EncodingInfo.h"
#include "Support/IWStreamConverter.h"
#include "Support/Platform.h"
#include "Support/TypedDataWrapper/ConversionResult.h"
#include "Support/TypedDataWrapper/Conversions/ConvertHelpers.h"
#include "Support/TypedDataWrapper/Conversions/Utf8Transcoder.h"
#include "Support/WideStreamConverterFactory.h"

#include <unicode/ucnv.h>

#include <memory>
#include <vector>

namespace Orvex
{
namespace Support
{

namespace
{

int ClampToInt(std::uint64_t in_value)
{
    // Without the clamp, a length such as 3000000000 would become negative when cast to int.
    return static_cast<int>((in_value > 0x7FFFFFFF) ? 0x7FFFFFFF : in_value);
}

// Steps back to the last byte that is not a continuation byte and asks whether its character is
// complete. For 61 E2 82 the lead E2 at index 1 needs three bytes but has two, so the result is 1.
std::uint64_t Utf8Boundary(const unsigned char* in_text, std::uint64_t in_length)
{
    std::uint64_t lead = in_length;
    // The last character begins at most three bytes before the end.
    for (unsigned back = 0; (back < 4) && (0 < lead); ++back)
    {
        --lead;
        if (0x80 != (in_text[lead] & 0xC0))
        {
            const unsigned char byte = in_text[lead];
            const std::uint64_t need = (byte < 0x80) ? 1 : ((byte & 0xE0) == 0xC0) ? 2 : ((byte & 0xF0) == 0xE0) ? 3 : 4;
            return (lead + need <= in_length) ? in_length : lead;
        }
    }
    // Reached for empty text, or when the last bytes are all continuation bytes; no lead was found
    // to cut at, so the length stays as it is.
    return in_length;
}

std::uint64_t Utf16Boundary(const unsigned char* in_text, std::uint64_t in_length, bool in_bigEndian)
{
    // An odd last byte is half a code unit and is dropped before the surrogate test.
    const std::uint64_t units = in_length - in_length % 2;
    if (0 == units)
    {
        return 0;
    }
    // The high byte comes first in big-endian and second in little-endian. For little-endian 41 00
    // 3D D8 it is D8, a lead surrogate, so only 2 bytes are kept.
    const unsigned char high = in_bigEndian ? in_text[units - 2] : in_text[units - 1];
    // A lead surrogate without its trail is half a character.
    return ((high & 0xFC) == 0xD8) ? units - 2 : units;
}

// Legacy multi-byte encodings: the longest prefix that ICU decodes
// without a cut character at its end, on the truncation path only.
std::uint64_t DecodedBoundary(const unsigned char* in_text, std::uint64_t in_length, EncodingType in_encoding)
{
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<UConverter, void (*)(UConverter*)> converter(ucnv_open(EncodingInfo::GetEncodingName(in_encoding), &status), ucnv_close);
    // A cut character must fail, not turn into a substitute.
    ucnv_setToUCallBack(converter.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    if (U_FAILURE(status))
    {
        // Without a working converter no boundary can be found, so the length is returned
        // untrimmed.
        return in_length;
    }
    std::vector<UChar> decoded(static_cast<size_t>(in_length) + 1);
    std::uint64_t length = in_length;
    // Each failed try gives up one more byte, up to the longest character of the encoding, since a
    // cut character cannot be longer than that.
    for (int cut = 0; (cut < EncodingInfo::GetMaxBytesInCodePoint(in_encoding)) && (0 < length); ++cut, --length)
    {
        // A failed try can leave a partial character in the converter, which would spoil the next
        // one.
        ucnv_reset(converter.get());
        status = U_ZERO_ERROR;
        ucnv_toUChars(converter.get(), decoded.data(), static_cast<int32_t>(decoded.size()),
                      reinterpret_cast<const char*>(in_text), static_cast<int32_t>(length), &status);
        if (U_SUCCESS(status))
        {
            return length;
        }
    }
    return length;
}

IWStreamConverterFactory& StreamFactory()
{
    // Used when no platform is set or the platform supplies no factory. It is static because a
    // reference to it is returned.
    static WideStreamConverterFactory fallback;
    IWStreamConverterFactory* factory =
        (nullptr == Platform::s_platform) ? nullptr : Platform::s_platform->GetWStreamConverterFactory();
    return (nullptr == factory) ? fallback : *factory;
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
        // Ill-formed input is not an error here: the stream converter below starts again from the
        // beginning of the source and overwrites the target.
        if (Utf8Transcoder::Outcome::IllFormed != outcome)
        {
            written = count;
            return Utf8Transcoder::Outcome::Full == outcome;
        }
    }
    std::unique_ptr<IWStreamConverter> converter(
        StreamFactory().MakeNewWStreamConverter(sourceEncoding, targetEncoding, false));
    converter->SetSource(source, ClampToInt(length));
    converter->SetTarget(target, ClampToInt(capacity));
    const int count = converter->Convert(true);
    // A negative count is taken as nothing written; cast directly, it would become a huge unsigned
    // length.
    written = (count < 0) ? 0 : static_cast<SQLULEN>(count);
    const bool cut = converter->HasTargetDataLeft();
    if (cut)
    {
        // Trimming is needed only when output was cut, as the converter may have stopped inside a
        // character.
        written = TextReencoder::WholeCharacterLength(target, written, targetEncoding);
    }
    return cut;
}

template <typename Source> ConversionResult* Reencode(Source& source, SqlData& target)
{
    if (ConvertNull(source, target))
    {
        return nullptr;
    }
    const EncodingType sourceEncoding = EncodingOf(source);
    const EncodingType targetEncoding = EncodingOf(target);
    const SQLULEN length = ValueLength(source);
    // A character may take more bytes than the encoding's code units tell
    // (three in EUC-JP), so the room is that of the longest one.
    const SQLULEN worstCase = static_cast<SQLULEN>(EncodingInfo::GetMaxBytesInCodePoint(targetEncoding)) *
                              (length / EncodingInfo::GetNumBytesInCodeUnit(sourceEncoding));
    // With characters of up to 3 bytes, 10 one-byte source units reserve 30 bytes. The product is
    // capped because SetLength is given an unsigned int.
    target.SetLength(static_cast<unsigned int>((worstCase > 0xFFFFFFFFu) ? 0xFFFFFFFFu : worstCase));
    SQLULEN written = 0;
    // The target must already have its worst-case size, since GetLength is passed as the capacity;
    // the length is reduced to the bytes written afterwards.
    const bool cut = Reencode(ValueBytes(source), length, sourceEncoding, ValueBytes(target),
                              target.GetLength(), targetEncoding, written);
    target.SetLength(static_cast<unsigned int>(written));
    target.SetConvertedLength(written);
    return cut ? ConversionResult::STRING_TRUNCATION_CONV_RESULT() : nullptr;
}

} // namespace

std::uint64_t TextReencoder::WholeCharacterLength(const unsigned char* in_text, std::uint64_t in_length, EncodingType in_encoding)
{
    switch (in_encoding)
    {
    case ENC_UTF_8:
        return Utf8Boundary(in_text, in_length);
    case ENC_UTF_16LE:
        return Utf16Boundary(in_text, in_length, false);
    case ENC_UTF_16BE:
        return Utf16Boundary(in_text, in_length, true);
    case ENC_UTF_32LE:
    case ENC_UTF_32BE:
        // Each UTF-32 character is four bytes, so 10 bytes keep 8.
        return in_length - in_length % 4;
    default:
        // Where a character is a single code unit there is nothing to split, which spares the
        // costly trial decoding.
        return (1 == EncodingInfo::GetMaxCodeUnitsInCodePoint(in_encoding)) ? in_length : DecodedBoundary(in_text, in_length, in_encoding);
    }
}

ConversionResult* TextReencoder::IntoHolder(SqlData& in_source, SqlData& out_target)
{
    return Reencode(in_source, out_target);
}

ConversionResult* TextReencoder::IntoHolder(SqlCData& in_source, SqlData& out_target)
{
    return Reencode(in_source, out_target);
}

ConversionResult* TextReencoder::IntoApplication(SqlData& source, SqlCData& target)
{
    if (ConvertNull(source, target))
    {
        return nullptr;
    }
    // The application's buffer cannot grow, so its own capacity is the limit; a missing buffer
    // counts as zero room.
    const SQLULEN capacity = (nullptr == target.GetDataBuffer()) ? 0 : CapacityOf(target);
    SQLULEN written = 0;
    const bool cut = Reencode(ValueBytes(source), ValueLength(source), EncodingOf(source), ValueBytes(target),
                              capacity, EncodingOf(target), written);
    target.SetDataLength(written);
    target.SetConvertedLength(written);
    return cut ? ConversionResult::STRING_TRUNCATION_CONV_RESULT() : nullptr;
}

} // namespace Support
} // namespace Orvex
