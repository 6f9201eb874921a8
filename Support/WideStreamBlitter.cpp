#include "Support/WideStreamBlitter.h"

#include "Support/EncodingInfo.h"
#include "Support/ErrorException.h"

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

} // namespace

WideStreamBlitter::WideStreamBlitter(EncodingType encoding, bool nulTerminated)
    : AbstractWideStreamConverter(encoding, encoding, nulTerminated)
{
}

bool WideStreamBlitter::KnowsBoundaries(EncodingType encoding)
{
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
    if (room < m_targetCodeUnitSize)
    {
        m_isTargetFull = true;
        m_isDataPending = true;
        return;
    }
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
    int count = left;
    if (left > room)
    {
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

int WideStreamBlitter::WholeCodePointBytes(int n) const
{
    const unsigned char* p = m_sourcePos;
    switch (m_sourceEncoding)
    {
        case ENC_UTF_8:
        {
            // Back up to the lead byte of the character that the cut falls in
            // (the byte at n is where the next character would begin).
            int cut = n;
            while (cut > 0 && (p[cut] & 0xC0) == 0x80)
            {
                --cut;
            }
            return cut;
        }
        case ENC_UTF_16LE:
        case ENC_UTF_16BE:
        {
            int cut = n & ~1;
            if (cut >= 2)
            {
                const unsigned last = (m_sourceEncoding == ENC_UTF_16LE) ? (p[cut - 2] | (p[cut - 1] << 8))
                                                                       : ((p[cut - 2] << 8) | p[cut - 1]);
                if (IsLeadSurrogate(last))
                {
                    cut -= 2;
                }
            }
            return cut;
        }
        case ENC_UTF_32LE:
        case ENC_UTF_32BE:
            return n & ~3;
        default:
            return n;
    }
}

} // namespace Support
} // namespace Orvex
