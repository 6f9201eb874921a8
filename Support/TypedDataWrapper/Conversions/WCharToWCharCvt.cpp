/*
 * Re-encodes text between the encodings of the source and target holders, with one Reencode for
 * all three directions. The Room parameter supplies what differs: SqlRoom asks the holder to grow
 * to a worst-case size, while CRoom accepts the application's fixed buffer. The stream converter
 * then fills the buffer, and if text is left over, WholeCharacterLength trims the result to a
 * character boundary before the lengths are set.
 */
#include "Support/TypedDataWrapper/Conversions/WCharToWCharCvt.h"

#include "Support/EncodingInfo.h"
#include "Support/ErrorException.h"
#include "Support/IWStreamConverter.h"
#include "Support/IWStreamConverterFactory.h"
#include "Support/Platform.h"
#include "Support/TypedDataWrapper/ConversionResult.h"
#include "Support/TypedDataWrapper/Conversions/ConvertHelpers.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

#include <unicode/ucnv.h>

#include <memory>
#include <vector>

namespace Orvex
{
namespace Support
{
namespace
{
    // The stream converter is given int sizes; a plain cast of a larger value could turn negative,
    // so 0x7FFFFFFF is the ceiling.
    int ClampToInt(std::uint64_t in_value)
    {
        return static_cast<int>((in_value > 0x7FFFFFFF) ? 0x7FFFFFFF : in_value);
    }

    // Walks back to the last byte that is not a continuation byte (10xxxxxx) and checks that its
    // character fits. For 41 E2 82 the lead is E2 at index 1 with need 3; 1 + 3 exceeds 3, so the
    // result is 1.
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
        // Reached when the bytes looked at are all continuation bytes, or there are none; the
        // length then stays uncut.
        return in_length;
    }

    std::uint64_t Utf16Boundary(const unsigned char* in_text, std::uint64_t in_length, bool in_bigEndian)
    {
        // An odd trailing byte is dropped first: 7 bytes count as 6, and become 4 if the last unit
        // is a lead surrogate (D800 to DBFF).
        const std::uint64_t units = in_length - in_length % 2;
        if (0 == units)
        {
            return 0;
        }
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
        // ICU calls do nothing once status holds a failure, so this one test covers both opening
        // the converter and setting the callback.
        if (U_FAILURE(status))
        {
            return in_length;
        }
        std::vector<UChar> decoded(static_cast<size_t>(in_length) + 1);
        std::uint64_t length = in_length;
        // Each failed try drops one more byte, up to the longest character's size. If 5 bytes end
        // in the first half of a two-byte character, length 5 fails and 4 is returned.
        for (int cut = 0; (cut < EncodingInfo::GetMaxBytesInCodePoint(in_encoding)) && (0 < length); ++cut, --length)
        {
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

    struct SqlRoom
    {
        static std::uint64_t Reserve(SqlData& io_target, std::uint64_t in_bytes)
        {
            // The length is passed as a 32-bit value, so a larger wish is capped instead of
            // wrapping. The length read back may be smaller than asked, and it is what counts as
            // capacity.
            io_target.SetLength(static_cast<unsigned int>((in_bytes > 0xFFFFFFFFu) ? 0xFFFFFFFFu : in_bytes));
            return io_target.GetLength();
        }
        static void SetLengths(SqlData& io_target, std::uint64_t in_bytes)
        {
            io_target.SetLength(static_cast<unsigned int>(in_bytes));
            io_target.SetConvertedLength(in_bytes);
        }
    };

    struct CRoom
    {
        // The application's buffer cannot grow, so the wished size is ignored.
        static std::uint64_t Reserve(SqlCData& in_target, std::uint64_t) { return in_target.GetMetadata().GetOctetLength(); }
        static void SetLengths(SqlCData& io_target, std::uint64_t in_bytes)
        {
            io_target.SetDataLength(in_bytes);
            io_target.SetConvertedLength(in_bytes);
        }
    };

    template <typename Room, typename Source, typename Target>
    ConversionResult* Reencode(Source& in_source, Target& out_target)
    {
        if (ConvertNull(in_source, out_target))
        {
            return nullptr;
        }
        const EncodingType sourceEncoding = EncodingOf(in_source);
        const EncodingType targetEncoding = EncodingOf(out_target);
        const std::uint64_t length = ValueLength(in_source);
        // Room for the worst case, so that a holder that can grow never cuts:
        // every source code unit may become a whole character of the target,
        // as long as ICU says the target's longest character is.
        const std::uint64_t unitsPerCharacter = static_cast<std::uint64_t>(EncodingInfo::GetNumBytesInCodeUnit(targetEncoding)) *
                                                EncodingInfo::GetMaxCodeUnitsInCodePoint(targetEncoding);
        const std::uint64_t longest = static_cast<std::uint64_t>(EncodingInfo::GetMaxBytesInCodePoint(targetEncoding));
        // For 10 bytes of UTF-16 and a target whose longest character is 4 bytes: 10 / 2 = 5
        // units, times 4 = 20 bytes.
        const std::uint64_t worstCase = ((longest > unitsPerCharacter) ? longest : unitsPerCharacter) *
                                        (length / EncodingInfo::GetNumBytesInCodeUnit(sourceEncoding));
        const std::uint64_t capacity = Room::Reserve(out_target, worstCase);
        std::unique_ptr<IWStreamConverter> converter(
            Platform::s_platform->GetWStreamConverterFactory()->MakeNewWStreamConverter(sourceEncoding, targetEncoding, false));
        unsigned char* buffer = ValueBytes(out_target);
        converter->SetSource(ValueBytes(in_source), ClampToInt(length));
        converter->SetTarget(buffer, ClampToInt(capacity));
        std::uint64_t written = static_cast<std::uint64_t>(converter->Convert(true));
        ConversionResult* result = nullptr;
        // With text left over, the last character written may be cut, so the count is taken back
        // to a boundary before it is reported.
        if (converter->HasTargetDataLeft())
        {
            written = WholeCharacterLength(buffer, written, targetEncoding);
            result = ConversionResult::STRING_TRUNCATION_CONV_RESULT();
        }
        Room::SetLengths(out_target, written);
        return result;
    }
}

std::uint64_t WholeCharacterLength(const unsigned char* in_text, std::uint64_t in_length, EncodingType in_encoding)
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
        return in_length - in_length % 4;
    default:
        // With one code unit per character there is no multi-unit character to cut, so the ICU
        // trial decoding is skipped.
        return (1 == EncodingInfo::GetMaxCodeUnitsInCodePoint(in_encoding)) ? in_length : DecodedBoundary(in_text, in_length, in_encoding);
    }
}

template <typename T>
ConversionResult* WCharToWCharCvt<T>::Convert(SqlData& in_source, SqlCData& out_target)
{
    return Reencode<CRoom>(in_source, out_target);
}

template <typename T>
ConversionResult* WCharToWCharCvt<T>::Convert(SqlData& in_source, SqlData& out_target)
{
    return Reencode<SqlRoom>(in_source, out_target);
}

template <typename T>
ConversionResult* WCharToWCharCvt<T>::Convert(SqlCData& in_source, SqlData& out_target)
{
    return Reencode<SqlRoom>(in_source, out_target);
}

template class WCharToWCharCvt<wchar_t*>;
}
}
