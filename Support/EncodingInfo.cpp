/*
 * Answers size and character-count questions about encodings from a static table, fixed unit
 * widths and ICU. The listed size of a character is unit width times units per character;
 * GetMaxBytesInCodePoint raises it to ICU's figure where that is larger and caches the result.
 * CountCodePoints uses that size to pick out single-byte encodings and otherwise counts by the
 * encoding's structure.
 */
#include "Support/EncodingInfo.h"

#include "Support/EncodingTable.h"
#include "Support/ErrorException.h"
#include "Support/IWStringConverter.h"
#include "Support/orvex_wstring.h"

#include <unicode/ucnv.h>

#include <atomic>

namespace Orvex {
namespace Support {

namespace {

bool IsValid(EncodingType encoding)
{
    return encoding >= 0 && encoding < ENC_COUNT;
}

} // namespace

const char* EncodingInfo::GetEncodingName(EncodingType encoding)
{
    return ENCODING_TABLE[encoding].m_icuName;
}

unsigned char EncodingInfo::GetNumBytesInCodeUnit(EncodingType encoding)
{
    switch (encoding)
    {
        case ENC_UTF_16LE:
        case ENC_UTF_16BE:
            return 2;
        case ENC_UTF_32LE:
        case ENC_UTF_32BE:
            return 4;
        default:
            return 1;
    }
}

unsigned char EncodingInfo::GetMaxCodeUnitsInCodePoint(EncodingType encoding)
{
    return IsValid(encoding) ? ENCODING_TABLE[encoding].m_maxCodeUnitsInCodePoint : 2;
}

bool EncodingInfo::IsAsciiCompatible(EncodingType encoding)
{
    return IsValid(encoding) && ENCODING_TABLE[encoding].m_isAsciiCompatible;
}

int EncodingInfo::GetMaxBytesInCodePoint(EncodingType encoding)
{
    static std::atomic<int> s_cache[ENC_COUNT];
    const int listed = GetNumBytesInCodeUnit(encoding) * GetMaxCodeUnitsInCodePoint(encoding);
    // Outside the table the product is 1 * 2 = 2, returned before the value can index the cache.
    if (!IsValid(encoding))
    {
        return listed;
    }
    int cached = s_cache[encoding].load(std::memory_order_relaxed);
    // Zero means not yet computed. Threads arriving together may each compute the value; relaxed
    // order is enough because no other data depends on it.
    if (cached == 0)
    {
        UErrorCode status = U_ZERO_ERROR;
        UConverter* converter = ucnv_open(GetEncodingName(encoding), &status);
        cached = listed;
        if (U_SUCCESS(status))
        {
            const int icuMax = ucnv_getMaxCharSize(converter);
            cached = icuMax > listed ? icuMax : listed;
        }
        // ucnv_close accepts the null left by a failed open. The listed size is cached then too,
        // so the open is not tried again.
        ucnv_close(converter);
        s_cache[encoding].store(cached, std::memory_order_relaxed);
    }
    return cached;
}

std::uint32_t EncodingInfo::CountCodePoints(const unsigned char* text, int length, EncodingType encoding)
{
    const int bytesInCodeUnit = GetNumBytesInCodeUnit(encoding);
    if (1 == GetMaxBytesInCodePoint(encoding))
    {
        return static_cast<std::uint32_t>(length);
    }
    std::uint32_t count = 0;
    switch (encoding)
    {
        case ENC_UTF_8:
            for (int index = 0; index < length; ++index)
            {
                // Continuation bytes have the form 10xxxxxx and are skipped: C3 A9 counts once,
                // for C3.
                count += (0x80 != (text[index] & 0xC0)) ? 1 : 0;
            }
            return count;
        case ENC_UTF_16LE:
        case ENC_UTF_16BE:
        {
            // Offset of a unit's more significant byte. D83D DE00 gives D8, counted, then DE & FC
            // = DC, skipped: one character.
            const int high = (ENC_UTF_16LE == encoding) ? 1 : 0;
            for (int index = 0; index + 1 < length; index += bytesInCodeUnit)
            {
                // A low surrogate ends the character its high surrogate began.
                count += (0xDC != (text[index + high] & 0xFC)) ? 1 : 0;
            }
            return count;
        }
        case ENC_UTF_32LE:
        case ENC_UTF_32BE:
            return static_cast<std::uint32_t>(length / bytesInCodeUnit);
        default:
        {
            // Other multi-byte text is converted to UTF-16 first; the nested call then ends in the
            // surrogate branch above.
            orvex_wstring wide;
            orvex_wstring::GetStringConverter()->ConvertToWString(text, length, encoding, wide);
            return CountCodePoints(
                reinterpret_cast<const unsigned char*>(wide.GetConstBuffer()),
                wide.GetLengthInBytes(),
                ENC_UTF_16LE);
        }
    }
}

void EncodingInfo::CheckEncodingType(short value)
{
    // The cast turns negative values into large ones, so one comparison rejects both ends: -1
    // becomes 65535.
    if (static_cast<unsigned short>(value) > 93)
    {
        throw ErrorException(DIAG_HY000, SUPPORT_COMPONENT_ID, "EncodingNotRecog");
    }
}

} // namespace Support
} // namespace Orvex
