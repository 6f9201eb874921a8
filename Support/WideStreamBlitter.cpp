/*
 * Copies a byte stream into target buffers of limited size without changing its encoding, and sets
 * flags that tell the caller whether the source is used up or more room is needed. DoConvert fills
 * the target to the last byte and may split a character between two buffers; DoConvertWithNul
 * reserves space for the terminator and cuts between characters where it can. In ASCII mode, bytes
 * from 0x80 up are replaced by an encoded U+FFFD, and whatever part of it does not fit is carried
 * into the next call. ReInitialize must come before a new stream so that no carried bytes leak
 * into it.
 */
#include "Support/WideStreamBlitter.h"

#include "Support/EncodingInfo.h"
#include "Support/ErrorException.h"
#include "Support/orvex_wstring.h"

#include <algorithm>
#include <cstring>

namespace Orvex {
namespace Support {

namespace {

[[noreturn]] void ThrowBadPosition()
{
    throw ErrorException(
        DIAG_HY000,
        SUPPORT_COMPONENT_ID,
        "InvalidBuffPos");
}

bool IsLeadSurrogate(unsigned unit)
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool IsTrailSurrogate(unsigned unit)
{
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// The length a UTF-8 lead byte announces; 0 for a byte that leads nothing.
int Utf8SequenceLength(unsigned char lead)
{
    // Bytes 0x80 to 0xBF only continue a character and bytes from 0xF8 up are not valid leads, so
    // both give 0; 0xE2 gives 3.
    return lead < 0x80 ? 1 : lead < 0xC0 ? 0 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : lead < 0xF8 ? 4 : 0;
}

} // namespace

// The substitute stays empty here, and that is what makes Copy take the plain path.
WideStreamBlitter::WideStreamBlitter(EncodingType encoding, bool nulTerminated)
    : AbstractWideStreamConverter(encoding, encoding, nulTerminated),
      m_carriedCount(0)
{
}

WideStreamBlitter::WideStreamBlitter(bool nulTerminated, EncodingType asciiTarget)
    : AbstractWideStreamConverter(ENC_US_ASCII, ENC_US_ASCII, nulTerminated),
      m_substitute(orvex_wstring(std::wstring(1, L'\uFFFD')).GetAsAnsiString(asciiTarget)),
      m_carriedCount(0)
{
    // An empty substitute would switch ASCII mode off in Copy, and one above the capacity could
    // leave a rest too long for m_carried.
    if (m_substitute.empty() || m_substitute.size() > SUBSTITUTE_CAPACITY)
    {
        throw ErrorException(DIAG_HY000, SUPPORT_COMPONENT_ID, "ICUCreateUConverterErr");
    }
}

void WideStreamBlitter::ReInitialize()
{
    AbstractWideStreamConverter::ReInitialize();
    m_carriedCount = 0;
}

bool WideStreamBlitter::KnowsBoundaries(EncodingType encoding)
{
    // For these encodings WholeCodePointBytes can find the cut; for others it is right only if a
    // character is a single byte.
    switch (encoding)
    {
        case ENC_UTF_8:
        case ENC_UTF_16LE:
        case ENC_UTF_16BE:
        case ENC_UTF_32LE:
        case ENC_UTF_32BE:
            return true;
        default:
            return EncodingInfo::GetMaxBytesInCodePoint(encoding) == 1;
    }
}

void WideStreamBlitter::DoConvert()
{
    Copy(TargetRoom(), false);
}

void WideStreamBlitter::DoConvertWithNul()
{
    const int room = TargetRoom();
    if (room < 0)
    {
        ThrowBadPosition();
    }
    // Not even the terminator fits, so nothing is written or consumed and the data is reported as
    // pending.
    if (room < m_targetCodeUnitSize)
    {
        m_isTargetFull = true;
        m_isDataPending = true;
        return;
    }
    // With 10 bytes of room and 2-byte units, 8 are left for text. The terminator follows the copy
    // because the copy moves the target position.
    Copy(room - m_targetCodeUnitSize, true);
    WriteTerminator();
}

void WideStreamBlitter::Copy(int room, bool wholeCodePoints)
{
    const int left = SourceBytesLeft();
    if (room < 0 || left < 0)
    {
        ThrowBadPosition();
    }
    if (!m_substitute.empty())
    {
        CopyAscii(room, wholeCodePoints);
        return;
    }
    int count = left;
    // An exact fit takes the other branch: the target is full, yet nothing is pending.
    if (left > room)
    {
        // The count can be 0, as when a 3-byte UTF-8 character meets 2 bytes of room; the source
        // then stays where it is.
        count = wholeCodePoints ? WholeCodePointBytes(room) : room;
        m_isTargetFull = true;
        m_isDataPending = true;
    }
    else
    {
        m_isSourceConsumed = true;
        m_isDataPending = false;
        m_isTargetFull = (left == room);
    }
    if (count > 0)
    {
        std::memcpy(m_targetPos, m_sourcePos, static_cast<std::size_t>(count));
    }
    m_sourcePos += count;
    m_targetPos += count;
    m_bytesWritten += count;
}

void WideStreamBlitter::CopyAscii(int room, bool wholeCodePoints)
{
    // The rest of a substitute cut by the previous target comes first.
    int written = std::min(room, m_carriedCount);
    std::memcpy(m_targetPos, m_carried, static_cast<std::size_t>(written));
    // The ranges may overlap, hence memmove. With EF BF BD cut after EF, a target of one byte
    // takes BF and moves BD to the front.
    std::memmove(m_carried, m_carried + written, static_cast<std::size_t>(m_carriedCount - written));
    m_carriedCount -= written;
    const unsigned char* const sourceEnd = m_sourceStart + m_sourceLength;
    const int substituteSize = static_cast<int>(m_substitute.size());
    // A non-empty carry ends the loop, since its bytes must go out before any later source byte.
    while (m_carriedCount == 0 && m_sourcePos < sourceEnd && written < room)
    {
        if (*m_sourcePos < 0x80)
        {
            // The run stops at whichever comes first, the end of the source or of the room, so the
            // scan needs one bound only.
            const unsigned char* const runEnd = std::min(sourceEnd, m_sourcePos + (room - written));
            const unsigned char* run = m_sourcePos;
            while (run < runEnd && *run < 0x80)
            {
                ++run;
            }
            std::memcpy(m_targetPos + written, m_sourcePos, static_cast<std::size_t>(run - m_sourcePos));
            written += static_cast<int>(run - m_sourcePos);
            m_sourcePos = run;
            continue;
        }
        const int fits = std::min(substituteSize, room - written);
        // With a terminator, a substitute that does not fit is left out whole and its source byte
        // is retried next time. Otherwise one byte of room takes the first of three, two are
        // carried, and the source byte counts as consumed.
        if (fits < substituteSize && wholeCodePoints)
        {
            break;
        }
        std::memcpy(m_targetPos + written, m_substitute.data(), static_cast<std::size_t>(fits));
        std::memcpy(m_carried, m_substitute.data() + fits, static_cast<std::size_t>(substituteSize - fits));
        m_carriedCount = substituteSize - fits;
        written += fits;
        ++m_sourcePos;
    }
    m_targetPos += written;
    m_bytesWritten += written;
    m_isSourceConsumed = (m_sourcePos == sourceEnd);
    // The source can be finished while part of a substitute still waits, so the carry counts as
    // pending data too.
    m_isDataPending = !m_isSourceConsumed || m_carriedCount > 0;
    m_isTargetFull = m_isDataPending || written == room;
}

// Copy calls this only when more than n source bytes are left, so the byte at n can be read.
int WideStreamBlitter::WholeCodePointBytes(int n) const
{
    const unsigned char* p = m_sourcePos;
    switch (m_sourceEncoding)
    {
        case ENC_UTF_8:
        {
            // Back up to the lead byte of the character that the cut falls in
            // (the byte at n is where the next character would begin). Stray
            // continuation bytes belong to no character: they are cut
            // anywhere, so that invalid input still moves on.
            int cut = n;
            while (cut > 0 && n - cut < 3 && (p[cut] & 0xC0) == 0x80)
            {
                --cut;
            }
            // For 61 E2 82 AC and n = 2, the loop backs up to E2 at 1; 1 + 3 is beyond 2, so only
            // the first byte is copied.
            return (cut < n && cut + Utf8SequenceLength(p[cut]) > n) ? cut : n;
        }
        case ENC_UTF_16LE:
        case ENC_UTF_16BE:
        {
            // Only a lead surrogate whose trail follows the cut is held back;
            // a lone one is cut like any unit.
            const auto unitAt = [this, p](int at) {
                return (m_sourceEncoding == ENC_UTF_16LE) ? static_cast<unsigned>(p[at] | (p[at + 1] << 8))
                                                          : static_cast<unsigned>((p[at] << 8) | p[at + 1]);
            };
            // Clearing the low bit rounds down to a whole unit: 7 becomes 6.
            int cut = n & ~1;
            // The two size tests keep both unit reads inside the source bytes.
            if (cut >= 2 && cut + 2 <= SourceBytesLeft() && IsLeadSurrogate(unitAt(cut - 2)) &&
                IsTrailSurrogate(unitAt(cut)))
            {
                cut -= 2;
            }
            return cut;
        }
        case ENC_UTF_32LE:
        case ENC_UTF_32BE:
            // Units are 4 bytes and each is a full character, so 11 becomes 8.
            return n & ~3;
        default:
            return n;
    }
}

} // namespace Support
} // namespace Orvex
