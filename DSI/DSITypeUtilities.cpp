/*
 * Cuts text values into pieces for value holders and converts between bytes and hexadecimal
 * digits. The public output functions settle NULL first and then call OutputPiece, which clamps
 * the offset, asks a boundary function passed in by the caller where the piece may end, and copies
 * through WritePiece. No position is kept between calls, so the caller advances the offset itself.
 * The hexadecimal functions stand apart and write into buffers that the caller has sized.
 */
#include "DSI/DSITypeUtilities.h"

#include "DSI/DSIException.h"
#include "Support/EncodingInfo.h"
#include "Support/TypedDataWrapper/SingletonWrapperT.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlDataTypeUtilities.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

#include <cctype>
#include <cstring>

namespace Orvex::DSI {

using Support::EncodingType;
using Support::orvex_wstring;
using Support::SqlData;

namespace {

// Writes the bytes [offset, offset + size) of value into the holder.
void WritePiece(SqlData* out, const unsigned char* value, std::uintptr_t offset, std::uintptr_t size)
{
    // The length is set before the buffer is asked for, so the copy uses the buffer as it stands
    // for the new size. An empty piece sets length 0 and touches neither pointer.
    out->SetLength(static_cast<unsigned int>(size));
    if (0 != size)
    {
        std::memcpy(out->GetBuffer(), value + offset, size);
    }
}

bool IsLowSurrogate(unsigned int unit)
{
    return (0xDC00 <= unit) && (unit <= 0xDFFF);
}

// True when a code point of the encoded text starts at byte position (or the text ends there).
bool IsCodePointStart(const std::string& encoded, std::size_t position, EncodingType encoding)
{
    if (position >= encoded.size())
    {
        return true;
    }
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(encoded.data());
    switch (encoding)
    {
    case Support::ENC_UTF_8:
        // UTF-8 continuation bytes have the form 10xxxxxx. In E2 82 AC, 82 & C0 gives 80, so
        // position 1 is inside a code point, while E2 & C0 gives C0 and marks a start.
        return 0x80 != (bytes[position] & 0xC0);
    case Support::ENC_UTF_16LE:
        // The parity test comes first. With whole two-byte units, an even position below the size
        // leaves position + 1 readable.
        return (0 == position % 2) && !IsLowSurrogate(bytes[position] | (bytes[position + 1] << 8));
    case Support::ENC_UTF_16BE:
        return (0 == position % 2) && !IsLowSurrogate((bytes[position] << 8) | bytes[position + 1]);
    case Support::ENC_UTF_32LE:
    case Support::ENC_UTF_32BE:
        return 0 == position % 4;
    default:
        return true;
    }
}

// In these encodings the bytes themselves show where a code point starts, so LastBoundary can
// search them without going back to the source text.
bool IsStructuralEncoding(EncodingType encoding)
{
    return (Support::ENC_UTF_8 == encoding) || (Support::ENC_UTF_16LE == encoding) ||
        (Support::ENC_UTF_16BE == encoding) || (Support::ENC_UTF_32LE == encoding) ||
        (Support::ENC_UTF_32BE == encoding);
}

// The largest piece end in (offset, limit] that lies on a code point boundary,
// or offset when there is none.
std::size_t LastBoundary(
    const orvex_wstring& text,
    const std::string& encoded,
    EncodingType encoding,
    std::size_t offset,
    std::size_t limit)
{
    if (IsStructuralEncoding(encoding))
    {
        // Searches back from the limit. For the bytes 61 E2 82 AC with offset 0 and limit 3,
        // positions 3 and 2 are continuation bytes and position 1 starts a code point, so the
        // piece ends at 1.
        for (std::size_t end = limit; end > offset; --end)
        {
            if (IsCodePointStart(encoded, end, encoding))
            {
                return end;
            }
        }
        return offset;
    }
    if (1 == Support::EncodingInfo::GetMaxBytesInCodePoint(encoding))
    {
        return limit;
    }
    // Other multi-byte encodings: measure code point by code point.
    const int units = text.GetLength();
    const unsigned short* buffer = reinterpret_cast<const unsigned short*>(text.GetConstBuffer());
    // The count starts at the beginning of the text on every call, because end has to be
    // comparable with offset and limit, which are positions in the whole encoded value. With three
    // two-byte characters, offset 2 and limit 5, end runs 2, 4, 6: 2 is not past the offset, 4
    // becomes best and 6 stops the loop.
    std::size_t end = 0;
    std::size_t best = offset;
    for (int unit = 0; unit < units;)
    {
        // Both halves of a surrogate pair must be converted together, since they form one code
        // point. A high surrogate without its partner is measured as a single unit.
        const int width = ((unit + 1 < units) && (0xD800 <= buffer[unit]) && (buffer[unit] <= 0xDBFF) &&
                           IsLowSurrogate(buffer[unit + 1]))
            ? 2
            : 1;
        end += text.Substr(unit, width).GetAsAnsiString(encoding).size();
        unit += width;
        if (end > limit)
        {
            break;
        }
        if (end > offset)
        {
            best = end;
        }
    }
    return best;
}

// Delivers the piece [offset, offset + maxSize) of an encoded value; the piece
// is cut back to a boundary by boundary(offset, limit).
template <typename Boundary>
bool OutputPiece(
    SqlData* out,
    const unsigned char* value,
    std::uintptr_t total,
    std::intptr_t offset,
    std::intptr_t maxSize,
    Boundary boundary)
{
    // An offset at or past the end is clamped to total, which gives an empty last piece and the
    // answer false. A negative offset turns huge in the cast and is clamped the same way.
    const std::uintptr_t start = (static_cast<std::uintptr_t>(offset) < total) ? static_cast<std::uintptr_t>(offset) : total;
    const std::uintptr_t remaining = total - start;
    // The rest goes out whole without asking for a boundary, as it ends where the value ends. With
    // total 10 and maxSize 6, offset 4 leaves 6 bytes, which fit, so the answer is false; offset 0
    // leaves 10 and takes the path below.
    if ((-1 == maxSize) || (static_cast<std::uintptr_t>(maxSize) >= remaining))
    {
        WritePiece(out, value, start, remaining);
        return false;
    }
    std::uintptr_t end = boundary(start, start + static_cast<std::uintptr_t>(maxSize));
    if ((end == start) && (0 < maxSize))
    {
        // Not even one code point fits: split it rather than never progress.
        end = start + static_cast<std::uintptr_t>(maxSize);
    }
    WritePiece(out, value, start, end - start);
    return true;
}

} // namespace

bool DSITypeUtilities::OutputWVarCharStringData(
    const orvex_wstring* in,
    SqlData* out,
    std::intptr_t offset,
    std::intptr_t maxSize)
{
    // A missing string and a string marked NULL are treated alike. An empty string that is not
    // NULL goes on and gives a piece of length 0.
    if ((nullptr == in) || in->IsNull())
    {
        out->SetNull(true);
        return false;
    }
    out->SetNull(false);
    const EncodingType encoding = out->GetMetadata()->GetEncoding();
    if (Support::ENC_UTF_16LE == encoding)
    {
        return OutputPiece(
            out,
            reinterpret_cast<const unsigned char*>(in->GetConstBuffer()),
            static_cast<std::uintptr_t>(in->GetLengthInBytes()),
            offset,
            maxSize,
            [](std::uintptr_t, std::uintptr_t limit) { return limit - (limit % 2); });
    }
    // The whole value is converted again for each piece. The offset counts bytes of this encoded
    // form, not wide characters, so the holder's encoding must stay the same over all pieces of
    // one value.
    const std::string encoded = in->GetAsAnsiString(encoding);
    return OutputPiece(
        out,
        reinterpret_cast<const unsigned char*>(encoded.data()),
        encoded.size(),
        offset,
        maxSize,
        [&](std::uintptr_t start, std::uintptr_t limit) { return LastBoundary(*in, encoded, encoding, start, limit); });
}

bool DSITypeUtilities::OutputWVarCharStringData(
    const orvex_wstring& in,
    SqlData* out,
    std::intptr_t offset,
    std::intptr_t maxSize)
{
    return OutputWVarCharStringData(&in, out, offset, maxSize);
}

bool DSITypeUtilities::OutputVarCharStringData(
    const char* in,
    std::uintptr_t length,
    SqlData* out,
    std::intptr_t offset,
    std::intptr_t maxSize)
{
    if (nullptr == in)
    {
        out->SetNull(true);
        return false;
    }
    // A holder reused after a NULL cell must not keep reporting NULL.
    out->SetNull(false);
    // The limit itself is the cut, because the encoding of these bytes is not known here. A
    // multi-byte character can therefore be divided between two pieces.
    return OutputPiece(
        out,
        reinterpret_cast<const unsigned char*>(in),
        length,
        offset,
        maxSize,
        [](std::uintptr_t, std::uintptr_t limit) { return limit; });
}

bool DSITypeUtilities::OutputVarCharStringData(
    const std::string& in,
    SqlData* out,
    std::intptr_t offset,
    std::intptr_t maxSize)
{
    // data() is not null even for an empty string, so an empty string is output as a value of
    // length 0 and not as NULL.
    return OutputVarCharStringData(in.data(), in.size(), out, offset, maxSize);
}

bool DSITypeUtilities::OutputVarCharStringData(
    const std::string* in,
    SqlData* out,
    std::intptr_t offset,
    std::intptr_t maxSize)
{
    if (nullptr == in)
    {
        out->SetNull(true);
        return false;
    }
    return OutputVarCharStringData(*in, out, offset, maxSize);
}

void DSITypeUtilities::BinaryToHexString(const void* in, std::uintptr_t length, char* out)
{
    static const char DIGITS[] = "0123456789ABCDEF";
    const unsigned char* bytes = static_cast<const unsigned char*>(in);
    for (std::uintptr_t index = 0; index < length; ++index)
    {
        // A byte 3F at index 1 puts '3' into out[2] and 'F' into out[3].
        out[2 * index] = DIGITS[bytes[index] >> 4];
        out[2 * index + 1] = DIGITS[bytes[index] & 0x0F];
    }
}

void DSITypeUtilities::HexStringToBinary(const char* in, std::uintptr_t length, void* out)
{
    // Checked before any output is written. The loop below reads digits in pairs and relies on
    // in[index + 1] existing. Length 0 passes and writes nothing.
    if (0 != length % 2)
    {
        throw DSIException(orvex_wstring(L"DSIHexToBinaryConversionOddLengthError"));
    }
    const auto nibble = [](char digit) -> unsigned char {
        // The cast to unsigned char is needed because toupper is undefined for negative values
        // other than EOF, which a plain char can hold.
        const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(digit)));
        if (('0' <= upper) && (upper <= '9'))
        {
            return static_cast<unsigned char>(upper - '0');
        }
        if (('A' <= upper) && (upper <= 'F'))
        {
            return static_cast<unsigned char>(upper - 'A' + 10);
        }
        throw DSIException(orvex_wstring(L"DSIHexToBinaryConversionInvalidCharacterError"), { orvex_wstring(std::string(1, digit)) });
    };
    unsigned char* bytes = static_cast<unsigned char*>(out);
    for (std::uintptr_t index = 0; index < length; index += 2)
    {
        const unsigned char high = nibble(in[index]);
        // "3f" gives 3 and 15, so (3 << 4) | 15 is 63, or 3F. Both digits are decoded before the
        // store, so a bad pair leaves its own output byte untouched.
        bytes[index / 2] = static_cast<unsigned char>((high << 4) | nibble(in[index + 1]));
    }
}

void DSITypeUtilities::GetDefaultTypeName(short sqlType, orvex_wstring& out)
{
    out = Support::SingletonWrapperT<Support::SqlDataTypeUtilities>::s_instance->GetStringForSqlType(sqlType);
}

} // namespace Orvex::DSI
