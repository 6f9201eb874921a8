/*
 * Drives a conversion between encodings piece by piece, while derived classes do the actual
 * character work. The caller sets a source and a target, calls Convert, and then supplies
 * whichever side ran out. Three flags carry the state between calls: source consumed, target full
 * and data pending.
 */
#include "Support/AbstractWideStreamConverter.h"

#include "Support/EncodingInfo.h"
#include "Support/InternalErrorHelpers.h"
#include "Support/WideStringConverter.h"

#include <cstring>

namespace Orvex {
namespace Support {

namespace {

// As a source length, this asks for the length to be measured up to the terminator.
constexpr int NTS = -3;

} // namespace

AbstractWideStreamConverter::AbstractWideStreamConverter(EncodingType source, EncodingType target, bool nulTerminated)
    : m_sourceEncoding(source),
      m_targetEncoding(target),
      m_isNulTerminated(nulTerminated),
      m_isSourceConsumed(true),
      m_isTargetFull(false),
      m_isDataPending(false),
      m_sourceStart(nullptr),
      m_sourcePos(nullptr),
      m_sourceLength(0),
      m_targetStart(nullptr),
      m_targetPos(nullptr),
      m_targetCapacity(0),
      m_bytesWritten(0),
      m_targetCodeUnitSize(EncodingInfo::GetNumBytesInCodeUnit(target)),
      m_targetCodePointSize(static_cast<unsigned char>(EncodingInfo::GetMaxBytesInCodePoint(target)))
{
}

void AbstractWideStreamConverter::SetSource(const unsigned char* source, int lengthInBytes)
{
    if (lengthInBytes == NTS)
    {
        lengthInBytes = source ? WideStringConverter::MeasureNulTerminated(source, m_sourceEncoding) : 0;
    }
    if (lengthInBytes < 0)
    {
        ORVEX_THROW_INVALID_ARG_PARAM("in_lengthInBytes", "Support/AbstractWideStreamConverter");
    }
    m_sourceStart = source;
    m_sourcePos = source;
    // A null source counts as empty whatever length was given.
    m_sourceLength = source ? lengthInBytes : 0;
    m_isSourceConsumed = false;
    OnSourceSet();
}

void AbstractWideStreamConverter::SetTarget(unsigned char* target, int capacityInBytes)
{
    // The capacity of an output buffer cannot be read from what it happens to
    // hold, so NUL-terminated (-3) and other negative capacities are refused.
    if (capacityInBytes < 0 || (!target && capacityInBytes > 0))
    {
        ORVEX_THROW_INVALID_ARG_PARAM("in_capacityInBytes", "Support/AbstractWideStreamConverter");
    }
    m_targetStart = target;
    m_targetPos = target;
    m_targetCapacity = capacityInBytes;
    m_bytesWritten = 0;
    // Clearing this flag lets Convert work again after a full target.
    m_isTargetFull = false;
}

bool AbstractWideStreamConverter::CanConvert(EncodingType source, EncodingType target) const
{
    return source == m_sourceEncoding && target == m_targetEncoding;
}

// Without flush, -1 means that the target still has room and more source is wanted; a byte count
// means that the target is full. With flush the result is the byte count in either case.
int AbstractWideStreamConverter::Convert(bool flush)
{
    if (m_isTargetFull)
    {
        // Nothing more is written until SetTarget supplies a new buffer.
        return m_bytesWritten;
    }
    if (!m_isSourceConsumed || m_isDataPending)
    {
        if (m_isNulTerminated)
        {
            DoConvertWithNul();
        }
        else
        {
            DoConvert();
        }
    }
    if (!flush)
    {
        return m_isTargetFull ? m_bytesWritten : -1;
    }
    // The value ends here, even when its last character just filled the target.
    if (m_isSourceConsumed && !m_isDataPending)
    {
        DoFinish();
    }
    return m_bytesWritten;
}

bool AbstractWideStreamConverter::HasTargetDataLeft() const
{
    return !m_isSourceConsumed || m_isDataPending;
}

// Drops unread source and pending data; the target and its byte count stay.
void AbstractWideStreamConverter::ReInitialize()
{
    m_isDataPending = false;
    m_isSourceConsumed = true;
}

// Needs room for one code unit at the write position, which does not move: a two-byte unit writes
// two zero bytes.
void AbstractWideStreamConverter::WriteTerminator()
{
    std::memset(m_targetPos, 0, m_targetCodeUnitSize);
}

} // namespace Support
} // namespace Orvex
