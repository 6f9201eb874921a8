/*
 * Recodes a byte stream piece by piece through UTF-16. Fill decodes source bytes into m_buffer,
 * and ConvertUpTo or FinishByCodePoints encodes the units between m_readPos and m_endPos into the
 * target. Output that finds no room waits in m_heldBack or inside the target converter, and goes
 * out before anything else when the next target is converted into. m_isTargetFull, m_isDataPending
 * and m_isSourceConsumed record why a call stopped. NUL mode keeps each code point whole within a
 * piece, while the other mode may split one between pieces.
 */
#include "Support/WideStreamConverter.h"

#include "Support/EncodingInfo.h"
#include "Support/ErrorException.h"

#include <unicode/ucnv.h>
#include <unicode/utf16.h>

#include <cstring>

namespace Orvex {
namespace Support {

namespace {

[[noreturn]] void Throw(const char* key)
{
    throw ErrorException(
        DIAG_HY000, SUPPORT_COMPONENT_ID, key);
}

UConverter* Open(EncodingType encoding)
{
    // The range is tested before the name lookup, so a value outside the enumeration ends in the
    // same error as an encoding ICU cannot open.
    if (encoding < 0 || encoding >= ENC_COUNT)
    {
        Throw("ICUCreateUConverterErr");
    }
    UErrorCode status = U_ZERO_ERROR;
    UConverter* converter = ucnv_open(EncodingInfo::GetEncodingName(encoding), &status);
    if (U_FAILURE(status) || !converter)
    {
        ucnv_close(converter);
        Throw("ICUCreateUConverterErr");
    }
    return converter;
}

} // namespace

WideStreamConverter::WideStreamConverter(EncodingType source, EncodingType target, bool nulTerminated)
    : AbstractWideStreamConverter(source, target, nulTerminated),
      m_sourceConverter(Open(source)),
      m_targetConverter(nullptr),
      m_buffer(BUFFER_UNITS),
      m_readPos(0),
      m_endPos(0),
      m_heldBackCount(0),
      m_hasUnfinishedOutput(false)
{
    // A constructor that throws does not run its own destructor, so the source converter opened
    // above must be closed here when the target cannot be opened.
    try
    {
        m_targetConverter = Open(target);
    }
    catch (...)
    {
        ucnv_close(m_sourceConverter);
        throw;
    }
}

WideStreamConverter::~WideStreamConverter()
{
    ucnv_close(m_sourceConverter);
    ucnv_close(m_targetConverter);
}

void WideStreamConverter::ReInitialize()
{
    // Both converters may keep part of a character even when everything was
    // taken in: a value cut inside a sequence or after a lead surrogate.
    ucnv_resetToUnicode(m_sourceConverter);
    ucnv_resetFromUnicode(m_targetConverter);
    AbstractWideStreamConverter::ReInitialize();
    // Held-back bytes and buffered units belong to the value being abandoned; left in place, they
    // would appear at the start of the next value.
    m_heldBackCount = 0;
    m_hasUnfinishedOutput = false;
    m_readPos = 0;
    m_endPos = 0;
}

void WideStreamConverter::OnSourceSet()
{
    Fill();
}

void WideStreamConverter::Fill()
{
    // Keep what is not yet converted (a lead surrogate waiting for its trail).
    if (m_readPos > 0)
    {
        // The ranges may overlap, hence memmove. The factor 2 turns UTF-16 units into bytes.
        std::memmove(m_buffer.data(), m_buffer.data() + m_readPos, static_cast<std::size_t>(m_endPos - m_readPos) * 2);
        m_endPos -= m_readPos;
        m_readPos = 0;
    }
    const char* source = reinterpret_cast<const char*>(m_sourcePos);
    const char* sourceEnd = reinterpret_cast<const char*>(m_sourceStart + m_sourceLength);
    UChar* target = m_buffer.data() + m_endPos;
    UErrorCode status = U_ZERO_ERROR;
    // Flush is false, so a sequence cut at the end of the piece stays in the converter instead of
    // being reported as ill-formed. Writing starts behind the units kept above: with one lead
    // surrogate kept, 65,534 new units fit.
    ucnv_toUnicode(
        m_sourceConverter, &target, m_buffer.data() + FILL_UNITS, &source, sourceEnd, nullptr, false, &status);
    m_sourcePos = reinterpret_cast<const unsigned char*>(source);
    m_endPos = static_cast<int>(target - m_buffer.data());
    m_isDataPending = true;
    // A plain success means that all source bytes were taken in. Overflow means the buffer filled
    // first and another Fill is due: 100,000 ASCII bytes give 65,535 units now and 34,465 on the
    // second call.
    if (status == U_ZERO_ERROR)
    {
        m_isSourceConsumed = true;
    }
    else if (status != U_BUFFER_OVERFLOW_ERROR)
    {
        Throw("ICUConvErrNotRecog");
    }
}

bool WideStreamConverter::ConvertUpTo(unsigned char* limit)
{
    for (;;)
    {
        // A converter that took no input since it was reset is not called:
        // ISO-2022-KR would write its header for nothing.
        if (m_readPos == m_endPos && !m_hasUnfinishedOutput)
        {
            if (m_isSourceConsumed)
            {
                return false;
            }
            Fill();
            continue;
        }
        char* target = reinterpret_cast<char*>(m_targetPos);
        const UChar* source = m_buffer.data() + m_readPos;
        UErrorCode status = U_ZERO_ERROR;
        ucnv_fromUnicode(
            m_targetConverter,
            &target,
            reinterpret_cast<char*>(limit),
            &source,
            m_buffer.data() + m_endPos,
            nullptr,
            false,
            &status);
        // The count needs the old target position, so it is taken before m_targetPos moves.
        m_bytesWritten += static_cast<int>(reinterpret_cast<unsigned char*>(target) - m_targetPos);
        m_targetPos = reinterpret_cast<unsigned char*>(target);
        // Once set, the flag stays set until DoFinish or ReInitialize. It also keeps the loop
        // calling the converter when the buffer is empty, because ICU may still hold bytes that
        // overflowed an earlier target.
        m_hasUnfinishedOutput = m_hasUnfinishedOutput || (m_buffer.data() + m_readPos != source);
        m_readPos = static_cast<int>(source - m_buffer.data());
        if (status == U_BUFFER_OVERFLOW_ERROR)
        {
            return true;
        }
        if (U_FAILURE(status))
        {
            Throw("ICUConvErrNotRecog");
        }
        if (m_readPos < m_endPos)
        {
            return true;
        }
        // The buffer is empty and nothing overflowed, so the value is done for this piece unless
        // source bytes remain to be decoded.
        if (m_isSourceConsumed)
        {
            return false;
        }
        Fill();
    }
}

void WideStreamConverter::DoConvert()
{
    unsigned char* const end = m_targetStart + m_targetCapacity;
    // Bytes held back here are the closing bytes left by DoFinish. They may be split, as no piece
    // has to end on a code point in this mode.
    if (!WriteHeldBack(end, true))
    {
        return;
    }
    if (ConvertUpTo(end))
    {
        m_isTargetFull = true;
        m_isDataPending = true;
    }
    else
    {
        m_isDataPending = false;
        // A target filled to its last byte counts as full even though nothing is pending.
        m_isTargetFull = (m_targetPos == m_targetStart + m_targetCapacity);
    }
}

void WideStreamConverter::DoConvertWithNul()
{
    // Without room for even the terminator nothing is written, and both flags ask for another
    // target.
    if (TargetRoom() < m_targetCodeUnitSize)
    {
        m_isTargetFull = true;
        m_isDataPending = true;
        return;
    }
    // Room for the terminator is set aside first. With a capacity of 100, 2-byte units and 4-byte
    // code points, the limit is 98 and the bulk conversion stops at 94.
    unsigned char* const limit = m_targetStart + m_targetCapacity - m_targetCodeUnitSize;
    if (WriteHeldBack(limit, false))
    {
        // The bulk runs up to one code point short of the limit; the tail is
        // converted code point by code point so that no piece ends inside one.
        const int room = static_cast<int>(limit - m_targetPos) - m_targetCodePointSize;
        if (room <= 0 || ConvertUpTo(m_targetPos + room))
        {
            FinishByCodePoints(limit);
        }
        else
        {
            // The bulk ended at or before its own stop, so at least one code point's room is left
            // and the target is not full.
            m_isDataPending = false;
            m_isTargetFull = false;
        }
    }
    // Runs on each path that got past the first test, so a piece whose held-back bytes did not fit
    // consists of the terminator alone.
    WriteTerminator();
}

bool WideStreamConverter::WriteHeldBack(unsigned char* limit, bool in_canSplit)
{
    if (m_heldBackCount == 0)
    {
        return true;
    }
    const int room = static_cast<int>(limit - m_targetPos);
    // With 5 bytes held and room for 3, splitting writes 3 and moves the other 2 to the front;
    // without splitting nothing is written and all 5 wait.
    const int count = (room < m_heldBackCount) ? (in_canSplit ? room : 0) : m_heldBackCount;
    if (count > 0)
    {
        std::memcpy(m_targetPos, m_heldBack, static_cast<std::size_t>(count));
        std::memmove(m_heldBack, m_heldBack + count, static_cast<std::size_t>(m_heldBackCount - count));
        m_targetPos += count;
        m_bytesWritten += count;
        m_heldBackCount -= count;
    }
    if (m_heldBackCount > 0)
    {
        m_isTargetFull = true;
        m_isDataPending = true;
        return false;
    }
    return true;
}

int WideStreamConverter::ConvertFew(unsigned char* out_bytes, int in_units, bool in_flush)
{
    char* target = reinterpret_cast<char*>(out_bytes);
    const UChar* source = m_buffer.data() + m_readPos;
    UErrorCode status = U_ZERO_ERROR;
    ucnv_fromUnicode(
        m_targetConverter,
        &target,
        reinterpret_cast<char*>(out_bytes) + HELD_BACK_CAPACITY,
        &source,
        source + in_units,
        nullptr,
        in_flush,
        &status);
    // The output array has room for HELD_BACK_CAPACITY bytes, so an overflow here is an error and
    // not a full target. The read position is left alone; the caller advances it.
    if (status == U_BUFFER_OVERFLOW_ERROR)
    {
        Throw("InvalidNumCodePtInBuffer");
    }
    if (U_FAILURE(status))
    {
        Throw("ICUConvErrNotRecog");
    }
    return static_cast<int>(reinterpret_cast<unsigned char*>(target) - out_bytes);
}

void WideStreamConverter::DoFinish()
{
    if (!m_hasUnfinishedOutput)
    {
        return;
    }
    m_hasUnfinishedOutput = false;
    // Flushing with no input resets the target converter and yields the bytes
    // that close the value, such as the return to ASCII of ISO-2022.
    unsigned char produced[HELD_BACK_CAPACITY];
    const int count = ConvertFew(produced, 0, true);
    // A character may still be held back from the last piece, and the closing bytes are appended
    // behind it, so the sum has to be checked.
    if (m_heldBackCount + count > HELD_BACK_CAPACITY)
    {
        Throw("InvalidNumCodePtInBuffer");
    }
    if (count == 0)
    {
        return;
    }
    std::memcpy(m_heldBack + m_heldBackCount, produced, static_cast<std::size_t>(count));
    m_heldBackCount += count;
    if (!m_isNulTerminated)
    {
        WriteHeldBack(m_targetStart + m_targetCapacity, true);
        return;
    }
    // The closing bytes and the terminator must fit, else both go into the next piece.
    if (TargetRoom() >= m_targetCodeUnitSize &&
        WriteHeldBack(m_targetStart + m_targetCapacity - m_targetCodeUnitSize, false))
    {
        WriteTerminator();
    }
    else
    {
        // WriteHeldBack sets these flags itself when it fails, but the room test before it does
        // not.
        m_isTargetFull = true;
        m_isDataPending = true;
    }
}

void WideStreamConverter::FinishByCodePoints(unsigned char* limit)
{
    // The first pass gives no input, so the converter emits what it kept
    // from an interrupted bulk conversion.
    bool first = true;
    for (;;)
    {
        int units = 0;
        if (!first)
        {
            // A lead surrogate in last place needs its trail, so more source is decoded first.
            // Once the source is consumed, the lone lead is passed on and the target converter
            // keeps it for the next piece.
            if (m_readPos == m_endPos || (m_readPos + 1 == m_endPos && U16_IS_LEAD(m_buffer[m_readPos])))
            {
                if (m_isSourceConsumed)
                {
                    if (m_readPos == m_endPos)
                    {
                        break;
                    }
                }
                else
                {
                    Fill();
                    continue;
                }
            }
            units = (U16_IS_LEAD(m_buffer[m_readPos]) && m_readPos + 1 < m_endPos &&
                     U16_IS_TRAIL(m_buffer[m_readPos + 1]))
                        ? 2
                        : 1;
        }
        first = false;
        if (units == 0 && !m_hasUnfinishedOutput)
        {
            continue;
        }

        unsigned char produced[HELD_BACK_CAPACITY];
        const int count = ConvertFew(produced, units, false);
        m_readPos += units;
        m_hasUnfinishedOutput = m_hasUnfinishedOutput || (units > 0);
        // The units are already taken from the buffer, so bytes that do not fit must be kept.
        // m_heldBack is empty at this point, because DoConvertWithNul gets here only after
        // WriteHeldBack succeeded.
        if (m_targetPos + count > limit)
        {
            std::memcpy(m_heldBack, produced, static_cast<std::size_t>(count));
            m_heldBackCount = count;
            m_isTargetFull = true;
            m_isDataPending = true;
            return;
        }
        std::memcpy(m_targetPos, produced, static_cast<std::size_t>(count));
        m_targetPos += count;
        m_bytesWritten += count;
    }
    m_isDataPending = false;
    m_isTargetFull = (m_targetPos == limit);
}

} // namespace Support
} // namespace Orvex
