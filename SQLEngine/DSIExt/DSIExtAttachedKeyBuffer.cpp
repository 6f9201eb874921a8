/*
 * Keeps a key value as a pointer and length into bytes held elsewhere, and copies them only when
 * cloned.
 */
#include "SQLEngine/DSIExt/DSIExtAttachedKeyBuffer.h"

#include "SQLEngine/DSIExt/DSIExtVarLengthKeyBuffer.h"

namespace Orvex {
namespace SQLEngine {

Support::AutoPtr<DSIExtKeyBuffer> DSIExtAttachedKeyBuffer::Clone() const
{
    return Support::AutoPtr<DSIExtKeyBuffer>(new DSIExtVarLengthKeyBuffer(m_segment.m_data, m_segment.m_length));
}

// Replaces the previous pointer and length; no bytes move.
void DSIExtAttachedKeyBuffer::SetValue(const DSIExtKeySegment& segment)
{
    m_segment = DSIExtKeySegment(segment.m_data, segment.m_length);
}

} // namespace SQLEngine
} // namespace Orvex
