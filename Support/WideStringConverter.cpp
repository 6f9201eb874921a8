/*
 * Converts between encoded byte strings and the UTF-16 text of orvex_wstring. UTF-16LE and UTF-8
 * input take direct paths; other input, and all conversion out of a string, borrows an ICU
 * converter from the encoding's pool for the length of one call. A call that ends with an unusual
 * status marks its lease with NeedsReset before it returns or throws. The two ASCII helpers work
 * on code units by themselves and use no converter.
 */
#include "Support/WideStringConverter.h"

#include "Support/EncodingInfo.h"
#include "Support/ErrorException.h"
#include "Support/ICUStringGuard.h"
#include "Support/orvex_wstring.h"

#include <unicode/ucnv.h>
#include <unicode/unistr.h>

#include <cstdint>
#include <cstring>
#include <new>

namespace Orvex {
namespace Support {

namespace {

// As a length, asks ConvertToWString to measure the text up to its first zero code unit.
constexpr int NTS = -3;

[[noreturn]] void Throw(const char* key)
{
    throw ErrorException(
        DIAG_HY000, SUPPORT_COMPONENT_ID, key);
}

template <typename Unit>
int CountUnits(const void* text)
{
    // The result is in bytes and leaves out the terminator: two UTF-16 units before the zero unit
    // give 4. The scan has no bound, so the text must contain a zero unit.
    const Unit* units = static_cast<const Unit*>(text);
    int n = 0;
    while (units[n] != 0)
    {
        ++n;
    }
    return n * static_cast<int>(sizeof(Unit));
}

bool IsBigEndian(EncodingType encoding)
{
    return encoding == ENC_UTF_16BE || encoding == ENC_UTF_32BE;
}

} // namespace

WideStringConverter::WideStringConverter()
{
    m_pools.reserve(ENC_COUNT);
    // Pools are added in the order of the encoding values, which lets GetPool use the encoding as
    // the index.
    for (int i = 0; i < ENC_COUNT; ++i)
    {
        m_pools.emplace_back(new ICUConverterPool(static_cast<EncodingType>(i)));
    }
}

WideStringConverter::~WideStringConverter() = default;

ICUConverterPool& WideStringConverter::GetPool(EncodingType encoding)
{
    if (encoding < 0 || encoding >= ENC_COUNT)
    {
        Throw("ICUCreateUConverterErr");
    }
    return *m_pools[encoding];
}

IWStringConverter& WideStringConverter::GetProcessConverter()
{
    // Asked anew on each call, so a converter installed later takes over from the fallback.
    IWStringConverter* installed = orvex_wstring::GetStringConverter();
    if (installed)
    {
        return *installed;
    }
    static WideStringConverter s_fallback;
    return s_fallback;
}

int WideStringConverter::GetPooledConverterCount(EncodingType encoding)
{
    return GetPool(encoding).GetPooledCount();
}

void WideStringConverter::ConvertToWString(
    const unsigned char* bytes, int lengthInBytes, EncodingType encoding, orvex_wstring& out)
{
    // Null input gives a null string, while a length of zero or less gives an empty one that is
    // not null.
    if (!bytes)
    {
        out.SetImpl(nullptr);
        return;
    }
    // Must come before the test for lengths of zero or less, because NTS is itself negative.
    if (lengthInBytes == NTS)
    {
        lengthInBytes = GetNulTerminatedStringLength(bytes, encoding);
    }
    if (lengthInBytes <= 0)
    {
        out.SetImpl(ICUStringGuard::Checked(new icu::UnicodeString()));
        return;
    }
    if (encoding == ENC_UTF_16LE)
    {
        // The string's own layout: a copy, no converter needed.
        const int units = lengthInBytes / 2;
        std::unique_ptr<icu::UnicodeString> text(ICUStringGuard::Checked(new icu::UnicodeString(units, 0, 0)));
        std::memcpy(ICUStringGuard::CheckedBuffer(text->getBuffer(units)), bytes, static_cast<std::size_t>(units) * 2);
        // Sets the length and ends the direct access begun by getBuffer; until then the string
        // cannot be used. An odd last byte is dropped, so 5 bytes give 2 units.
        text->releaseBuffer(units);
        out.SetImpl(text.release());
        return;
    }

    if (encoding == ENC_UTF_8)
    {
        // ICU's UTF-8 decoder substitutes ill-formed sequences as the
        // converter does, without the converter's overhead.
        out.SetImpl(ICUStringGuard::Checked(new icu::UnicodeString(
            icu::UnicodeString::fromUTF8(icu::StringPiece(reinterpret_cast<const char*>(bytes), lengthInBytes)))));
        return;
    }

    ICUConverterPool::Lease converter(GetPool(encoding));
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::UnicodeString> text(
        new icu::UnicodeString(reinterpret_cast<const char*>(bytes), lengthInBytes, converter.Get(), status));
    // ICU's operator new returns null instead of throwing, hence the test of the pointer. The
    // lease is marked first, as the converter may have stopped inside a sequence.
    if (!text || status == U_MEMORY_ALLOCATION_ERROR)
    {
        converter.NeedsReset();
        throw std::bad_alloc();
    }
    if (U_FAILURE(status) || text->isBogus())
    {
        converter.NeedsReset();
        Throw("ICUConvErr");
    }
    out.SetImpl(text.release());
}

int WideStringConverter::GetLengthAsEncoding(const orvex_wstring& text, EncodingType encoding)
{
    if (text.IsNull())
    {
        return 0;
    }
    ICUConverterPool::Lease converter(GetPool(encoding));
    UErrorCode status = U_ZERO_ERROR;
    // With no buffer ICU only counts, and it reports an overflow for any text that is not empty.
    // That status is expected here, so it marks the lease but raises no error.
    const int32_t length = text.GetImpl()->extract(nullptr, 0, converter.Get(), status);
    if (status != U_ZERO_ERROR)
    {
        converter.NeedsReset();
    }
    return length;
}

int WideStringConverter::ConvertFromWString(
    const orvex_wstring& text, unsigned char* buffer, int capacityInBytes, EncodingType encoding, bool& truncated)
{
    truncated = false;
    if (text.IsNull())
    {
        return 0;
    }
    ICUConverterPool::Lease converter(GetPool(encoding));
    UErrorCode status = U_ZERO_ERROR;
    // The result is the full length even when the buffer is too small. For "hello" in UTF-8,
    // capacity 6 also gets a terminator, capacity 5 gets the text without one and is not
    // truncated, and capacity 3 returns 5 with truncated set. A negative capacity counts as 0.
    const int32_t length = text.GetImpl()->extract(
        reinterpret_cast<char*>(buffer), capacityInBytes < 0 ? 0 : capacityInBytes, converter.Get(), status);
    switch (status)
    {
        case U_ZERO_ERROR:
            break;
        case U_STRING_NOT_TERMINATED_WARNING:
            converter.NeedsReset();
            break;
        case U_BUFFER_OVERFLOW_ERROR:
            converter.NeedsReset();
            truncated = true;
            break;
        default:
            converter.NeedsReset();
            Throw("ICUConvErrNotRecog");
    }
    return length;
}

int WideStringConverter::GetNulTerminatedStringLength(const void* text, EncodingType encoding)
{
    return MeasureNulTerminated(text, encoding);
}

int WideStringConverter::MeasureNulTerminated(const void* text, EncodingType encoding)
{
    // A zero code unit is all zero bytes in either byte order, so the
    // big-endian forms are measured by the same scan.
    switch (EncodingInfo::GetNumBytesInCodeUnit(encoding))
    {
        case 2:
            return CountUnits<std::uint16_t>(text);
        case 4:
            return CountUnits<std::uint32_t>(text);
        default:
            return static_cast<int>(std::strlen(static_cast<const char*>(text)));
    }
}

bool WideStringConverter::ConvertFromASCIIString(
    const char* text, int length, void* buffer, int capacityInBytes, EncodingType encoding)
{
    if (length < 0)
    {
        return true;
    }
    const int unitSize = EncodingInfo::GetNumBytesInCodeUnit(encoding);
    // The terminator is part of the requirement, and nothing is written when it does not fit. "AB"
    // in UTF-16BE needs 6 bytes and becomes 00 41 00 42 00 00.
    const int needed = unitSize * (length + 1);
    if (capacityInBytes < needed)
    {
        return false;
    }
    unsigned char* out = static_cast<unsigned char*>(buffer);
    // Clearing everything first supplies the upper bytes of each unit and the terminator, so the
    // loop stores one byte per character.
    std::memset(out, 0, static_cast<std::size_t>(needed));
    const int lowByte = IsBigEndian(encoding) ? unitSize - 1 : 0;
    for (int i = 0; i < length; ++i)
    {
        out[i * unitSize + lowByte] = static_cast<unsigned char>(text[i]);
    }
    return true;
}

bool WideStringConverter::ConvertToASCIIString(
    const void* text, int lengthInBytes, EncodingType encoding, char* buffer, int capacity)
{
    if (lengthInBytes < 0)
    {
        return true;
    }
    const int unitSize = EncodingInfo::GetNumBytesInCodeUnit(encoding);
    // An incomplete unit at the end is ignored.
    const int units = lengthInBytes / unitSize;
    // False has two meanings: here the buffer is too small and stays untouched, while at the end
    // it is filled but a unit had a non-zero byte besides its low one.
    if (capacity < units + 1)
    {
        return false;
    }
    const unsigned char* in = static_cast<const unsigned char*>(text);
    const int lowByte = IsBigEndian(encoding) ? unitSize - 1 : 0;
    bool allAscii = true;
    for (int i = 0; i < units; ++i)
    {
        const unsigned char* unit = in + i * unitSize;
        // The low byte is stored whatever the others hold: U+4E2D in UTF-16LE is 2D 4E, so '-' is
        // written and the result becomes false.
        buffer[i] = static_cast<char>(unit[lowByte]);
        for (int b = 0; b < unitSize; ++b)
        {
            if (b != lowByte && unit[b] != 0)
            {
                allAscii = false;
            }
        }
    }
    buffer[units] = '\0';
    return allAscii;
}

} // namespace Support
} // namespace Orvex
