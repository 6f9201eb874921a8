/*
 * Turns interval fields into text such as "-12 03:04:05.678" in a fixed array, then copies that
 * text into an SQL character holder. Compose places the leading field first, appends the two-digit
 * fields and the fraction behind it, and reports the start and length that Store takes. Store
 * sizes the holder before writing, then copies bytes for narrow text or goes through the string
 * converter for wide text.
 */
#include "Support/TypedDataWrapper/Conversions/CIntervalText.h"

#include "Support/EncodingInfo.h"
#include "Support/IWStringConverter.h"
#include "Support/NumberConverter.h"
#include "Support/TypedDataWrapper/ConversionUtilities.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/orvex_pow10.h"
#include "Support/orvex_wstring.h"

#include <cstring>

namespace Orvex {
namespace Support {

namespace {

constexpr unsigned int MAX_LEADING_DIGITS = 9;

// Needs a value below 100, since a larger one would make the first character something other than
// a digit.
char* WriteTwoDigits(char* out_at, unsigned int in_value)
{
    *out_at++ = static_cast<char>('0' + in_value / 10);
    *out_at++ = static_cast<char>('0' + in_value % 10);
    return out_at;
}

// Exactly in_precision digits: a fraction with more digits keeps its most
// significant ones, a shorter one gets zeros on the left.
char* WriteFraction(char* out_at, unsigned int in_fraction, unsigned int in_precision)
{
    // With precision 3, 123456 has six digits and is divided by 10^3 to give 123, while 5 is left
    // alone and comes out as 005.
    const unsigned int digits = NumberConverter::GetNumberOfDigits<unsigned int>(in_fraction);
    if (digits > in_precision)
    {
        in_fraction = static_cast<unsigned int>(in_fraction / orvex_pow10(digits - in_precision));
    }
    // Filled from the right, because the remainder yields the lowest digit first.
    for (unsigned int i = in_precision; 0 < i; --i)
    {
        out_at[i - 1] = static_cast<char>('0' + in_fraction % 10);
        in_fraction /= 10;
    }
    return out_at + in_precision;
}

} // namespace

unsigned int CIntervalText::CapLeadingPrecision(SQLULEN in_leadingPrecision)
{
    // The comparison is made before narrowing, so a huge SQLULEN cannot wrap to a small precision.
    return (in_leadingPrecision < MAX_LEADING_DIGITS) ? static_cast<unsigned int>(in_leadingPrecision)
                                                      : MAX_LEADING_DIGITS;
}

char* CIntervalText::Compose(
    const unsigned int* in_fields,
    unsigned in_whole,
    bool in_dayLeads,
    bool in_hasFraction,
    SQLULEN in_leadingPrecision,
    short in_precision,
    bool in_isNegative,
    char (&out_text)[MAX_TEXT],
    std::size_t& out_length)
{
    const unsigned int leadingPrecision = CapLeadingPrecision(in_leadingPrecision);
    // Two slots beyond the digits: one for the sign, one for the NUL.
    const unsigned short leadingSize = static_cast<unsigned short>(leadingPrecision + 2);
    char* const start = GetLeadingIntervalField(in_fields[0], in_isNegative, leadingPrecision, out_text, leadingSize);
    // Continues at the last slot of the leading field, index 3 for precision 2, so the next
    // character replaces its NUL. This relies on the field being right-aligned, and start may
    // therefore lie past the beginning of out_text.
    char* at = out_text + leadingSize - 1;
    for (unsigned i = 1; i < in_whole; ++i)
    {
        *at++ = (1 == i && in_dayLeads) ? ' ' : ':';
        at = WriteTwoDigits(at, in_fields[i]);
    }
    // Precision 0 drops the point along with the digits.
    if (in_hasFraction && 0 != in_precision)
    {
        *at++ = '.';
        at = WriteFraction(at, in_fields[in_whole], static_cast<unsigned int>(in_precision));
    }
    *at = '\0';
    out_length = static_cast<std::size_t>(at - start);
    return start;
}

void CIntervalText::Store(const char* in_text, std::size_t in_length, SqlData& out_target, bool in_wide)
{
    if (!in_wide)
    {
        // The buffer pointer is fetched only after the holder has been resized.
        out_target.SetLength(static_cast<unsigned int>(in_length + 1));
        std::memcpy(out_target.GetBuffer(), in_text, in_length + 1);
        out_target.SetConvertedLength(in_length);
        return;
    }
    const EncodingType encoding = out_target.GetMetadata()->GetEncoding();
    const std::size_t unit = EncodingInfo::GetNumBytesInCodeUnit(encoding);
    // Five characters in a two-byte encoding need (5 + 1) * 2 = 12 bytes; the converted length is
    // then 10, without the terminator.
    const std::size_t size = (in_length + 1) * unit;
    out_target.SetLength(static_cast<unsigned int>(size));
    // The holder is exactly large enough, so the converter cannot fail.
    orvex_wstring::GetStringConverter()->ConvertFromASCIIString(
        in_text, static_cast<int>(in_length), out_target.GetBuffer(), static_cast<int>(size), encoding);
    out_target.SetConvertedLength(in_length * unit);
}

} // namespace Support
} // namespace Orvex
