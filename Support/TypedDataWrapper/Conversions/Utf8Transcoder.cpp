/*
 * Transcodes UTF-8 into UTF-16 or UTF-32 in either byte order. Transcode picks an instantiation of
 * Run by unit size and byte order; Run copies stretches of ASCII quickly and sends everything else
 * through Decode. It stops at the first ill-formed character or when the next character does not
 * fit whole, so the output ends on a character boundary. Callers should ask Handles first, because
 * Transcode does not check the encoding.
 */
#include "Support/TypedDataWrapper/Conversions/Utf8Transcoder.h"

#include <cstdint>
#include <cstring>

namespace Orvex
{
namespace Support
{

namespace
{

// Decodes one well-formed character at `p`; 0 bytes when ill-formed or cut
// by the end of the source.
std::size_t Decode(const unsigned char* p, std::size_t left, std::uint32_t& code)
{
    // At least one byte must be left; Run calls this only while input remains.
    const unsigned char lead = p[0];
    if (lead < 0x80)
    {
        code = lead;
        return 1;
    }
    std::size_t size = 0;
    std::uint32_t minimum = 0;
    // C0 and C1 are left out because they could only begin overlong forms of ASCII. Leads above F4
    // would pass 0x10FFFF.
    if ((lead >= 0xC2) && (lead <= 0xDF))
    {
        size = 2;
        code = lead & 0x1F;
        minimum = 0x80;
    }
    else if ((lead >= 0xE0) && (lead <= 0xEF))
    {
        size = 3;
        code = lead & 0x0F;
        minimum = 0x800;
    }
    else if ((lead >= 0xF0) && (lead <= 0xF4))
    {
        size = 4;
        code = lead & 0x07;
        minimum = 0x10000;
    }
    else
    {
        return 0;
    }
    if (left < size)
    {
        return 0;
    }
    for (std::size_t i = 1; i < size; ++i)
    {
        if (0x80 != (p[i] & 0xC0))
        {
            return 0;
        }
        // Each following byte adds six bits. E2 82 AC starts as 2, becomes 0x82 and ends as
        // 0x20AC.
        code = (code << 6) | (p[i] & 0x3F);
    }
    // Refuses what the lead byte alone cannot: overlong forms such as E0 80 80, surrogates, and
    // values such as F4 90 80 80, which is 0x110000.
    if ((code < minimum) || (code > 0x10FFFF) || ((code >= 0xD800) && (code <= 0xDFFF)))
    {
        return 0;
    }
    return size;
}

template <typename Unit, bool BigEndian> void Store(unsigned char* out, Unit unit)
{
    if (BigEndian)
    {
        for (std::size_t i = 0; i < sizeof(Unit); ++i)
        {
            // The highest byte goes first: the 16-bit unit 0x20AC is stored as 20 AC.
            out[i] = static_cast<unsigned char>(unit >> (8 * (sizeof(Unit) - 1 - i)));
        }
    }
    else
    {
        std::memcpy(out, &unit, sizeof(Unit));
    }
}

template <typename Unit, bool BigEndian>
Utf8Transcoder::Outcome Run(const unsigned char* source, std::size_t length, unsigned char* target,
                            std::size_t capacity, std::size_t& written)
{
    // Bytes that do not make up a whole unit stay unused: a capacity of 7 holds three 16-bit
    // units.
    const std::size_t units = capacity / sizeof(Unit);
    std::size_t in = 0;
    std::size_t out = 0;
    while (in < length)
    {
        // Runs of ASCII, the bulk of most text, one unit per byte: eight at
        // a time while the source and the room allow.
        while ((in + 8 <= length) && (out + 8 <= units))
        {
            std::uint64_t block;
            // Copying into block avoids a misaligned read of the source.
            std::memcpy(&block, source + in, sizeof(block));
            // A set high bit in any of the eight bytes means non-ASCII; the loop below then takes
            // the ASCII bytes before it one by one.
            if (0 != (block & 0x8080808080808080ULL))
            {
                break;
            }
            for (std::size_t k = 0; k < 8; ++k)
            {
                Store<Unit, BigEndian>(target + (out + k) * sizeof(Unit), static_cast<Unit>(source[in + k]));
            }
            in += 8;
            out += 8;
        }
        while ((in < length) && (out < units) && (source[in] < 0x80))
        {
            Store<Unit, BigEndian>(target + out * sizeof(Unit), static_cast<Unit>(source[in]));
            ++in;
            ++out;
        }
        if (in == length)
        {
            break;
        }
        std::uint32_t code = 0;
        const std::size_t size = Decode(source + in, length - in, code);
        if (0 == size)
        {
            // written keeps the 0 that Transcode gave it, even if some units were already stored.
            return Utf8Transcoder::Outcome::IllFormed;
        }
        const std::size_t needed = ((sizeof(Unit) == 2) && (code >= 0x10000)) ? 2 : 1;
        // A surrogate pair is not split: with one 16-bit unit left, a character needing two is
        // held back and the result is Full.
        if (out + needed > units)
        {
            written = out * sizeof(Unit);
            return Utf8Transcoder::Outcome::Full;
        }
        if (2 == needed)
        {
            // For U+1F600, v is 0xF600, which gives the pair D83D and DE00.
            const std::uint32_t v = code - 0x10000;
            Store<Unit, BigEndian>(target + out * sizeof(Unit), static_cast<Unit>(0xD800 + (v >> 10)));
            Store<Unit, BigEndian>(target + (out + 1) * sizeof(Unit),
                                   static_cast<Unit>(0xDC00 + (v & 0x3FF)));
        }
        else
        {
            Store<Unit, BigEndian>(target + out * sizeof(Unit), static_cast<Unit>(code));
        }
        in += size;
        out += needed;
    }
    written = out * sizeof(Unit);
    return Utf8Transcoder::Outcome::Done;
}

} // namespace

bool Utf8Transcoder::Handles(EncodingType source, EncodingType target)
{
    return (ENC_UTF_8 == source) && ((ENC_UTF_16LE == target) || (ENC_UTF_16BE == target) ||
                                     (ENC_UTF_32LE == target) || (ENC_UTF_32BE == target));
}

Utf8Transcoder::Outcome Utf8Transcoder::Transcode(const unsigned char* source, std::size_t length,
                                                  unsigned char* target, std::size_t capacity,
                                                  EncodingType encoding, std::size_t& written)
{
    written = 0;
    switch (encoding)
    {
    case ENC_UTF_16LE:
        return Run<std::uint16_t, false>(source, length, target, capacity, written);
    case ENC_UTF_16BE:
        return Run<std::uint16_t, true>(source, length, target, capacity, written);
    case ENC_UTF_32LE:
        return Run<std::uint32_t, false>(source, length, target, capacity, written);
    // Any encoding not named above is written as big-endian UTF-32.
    default:
        return Run<std::uint32_t, true>(source, length, target, capacity, written);
    }
}

} // namespace Support
} // namespace Orvex
