/*
 * Strips trailing white space from encoded character data without writing to the value itself.
 * CreateRightTrimmer picks the strategy by encoding: one trimmer scans backwards and reports a
 * shorter length over the value's own buffer, the other converts through a wide string into a
 * buffer it owns. A Result therefore borrows its memory from the value or from the trimmer, and
 * must be used before that owner changes or goes away.
 */
#include "Support/RightTrimmer.h"

#include "Support/EncodingInfo.h"
#include "Support/WideStringConverter.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/orvex_wstring.h"

#include <cstring>
#include <memory>

namespace Orvex {
namespace Support {

namespace {

// Trims in place, comparing whole code units with the encoding's blank and
// tab as they read in the machine's byte order.
template <typename Unit, Unit Blank, Unit Tab>
class InPlaceRightTrimmer : public RightTrimmer
{
public:
    Result RightTrim(SqlData& value) override
    {
        if (value.IsNull())
        {
            return Result(nullptr, 0);
        }
        const unsigned char* bytes = static_cast<const unsigned char*>(value.GetBuffer());
        std::uint32_t units = value.GetLength() / sizeof(Unit);
        // Stopping at zero keeps the unsigned units - 1 from wrapping when the whole value is
        // blank.
        while (units > 0)
        {
            Unit unit;
            // Copied rather than read through a cast pointer, since the buffer need not be aligned
            // for Unit.
            std::memcpy(&unit, bytes + (units - 1) * sizeof(Unit), sizeof(Unit));
            if (unit != Blank && unit != Tab)
            {
                break;
            }
            --units;
        }
        // For "ab" and two blanks in UTF-16, 8 bytes give 4 units, the scan leaves 2, and the
        // result is 8 - 2 * 2 = 4 bytes.
        const std::uint32_t trimmedUnits = value.GetLength() / sizeof(Unit) - units;
        return Result(bytes, value.GetLength() - trimmedUnits * static_cast<std::uint32_t>(sizeof(Unit)));
    }
};

// Decodes, trims and encodes again, for encodings whose blank and tab are not
// single fixed units.
class CopyingRightTrimmer : public RightTrimmer
{
public:
    explicit CopyingRightTrimmer(EncodingType encoding) : m_encoding(encoding), m_capacity(0) {}

    Result RightTrim(SqlData& value) override
    {
        if (value.IsNull())
        {
            return Result(nullptr, 0);
        }
        const unsigned char* bytes = static_cast<const unsigned char*>(value.GetBuffer());
        const std::uint32_t length = value.GetLength();
        if (length == 0)
        {
            return Result(bytes, 0);
        }
        IWStringConverter& converter = WideStringConverter::GetProcessConverter();
        converter.ConvertToWString(bytes, static_cast<int>(length), m_encoding, m_work);
        m_work.RTrim();
        // The buffer only grows and is reused, so each conversion overwrites the bytes an earlier
        // Result points to.
        if (m_capacity < length)
        {
            m_buffer.reset(new unsigned char[length]);
            m_capacity = length;
        }
        bool truncated = false;
        const int written =
            converter.ConvertFromWString(m_work, m_buffer.get(), static_cast<int>(length), m_encoding, truncated);
        return Result(m_buffer.get(), static_cast<std::uint32_t>(written));
    }

private:
    EncodingType m_encoding;
    // Scratch state kept between calls; concurrent calls on one trimmer would overwrite it.
    orvex_wstring m_work;
    std::unique_ptr<unsigned char[]> m_buffer;
    std::uint32_t m_capacity;
};

} // namespace

AutoPtr<RightTrimmer> RightTrimmer::CreateRightTrimmer(EncodingType encoding)
{
    switch (encoding)
    {
        case ENC_UTF_16LE:
            return AutoPtr<RightTrimmer>(new InPlaceRightTrimmer<std::uint16_t, 0x0020, 0x0009>());
        case ENC_UTF_16BE:
            // On a little-endian machine the big-endian blank, bytes 00 20, loads as 0x2000, so
            // the swapped constants spare swapping each unit.
            return AutoPtr<RightTrimmer>(new InPlaceRightTrimmer<std::uint16_t, 0x2000, 0x0900>());
        case ENC_UTF_32LE:
            return AutoPtr<RightTrimmer>(new InPlaceRightTrimmer<std::uint32_t, 0x20, 0x09>());
        case ENC_UTF_32BE:
            return AutoPtr<RightTrimmer>(new InPlaceRightTrimmer<std::uint32_t, 0x20000000, 0x09000000>());
        default:
            if (EncodingInfo::IsAsciiCompatible(encoding))
            {
                return AutoPtr<RightTrimmer>(new InPlaceRightTrimmer<std::uint8_t, 0x20, 0x09>());
            }
            return AutoPtr<RightTrimmer>(new CopyingRightTrimmer(encoding));
    }
}

} // namespace Support
} // namespace Orvex
