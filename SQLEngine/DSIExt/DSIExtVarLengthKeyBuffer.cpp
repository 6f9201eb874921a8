#include "SQLEngine/DSIExt/DSIExtVarLengthKeyBuffer.h"

#include <cstring>

namespace Orvex {
namespace SQLEngine {

DSIExtVarLengthKeyBuffer::DSIExtVarLengthKeyBuffer() : DSIExtKeyBuffer(true) {}

DSIExtVarLengthKeyBuffer::DSIExtVarLengthKeyBuffer(const void* data, std::uint32_t length) : DSIExtKeyBuffer(true)
{
    Store(DSIExtKeySegment(data, length));
}

Support::AutoPtr<DSIExtKeyBuffer> DSIExtVarLengthKeyBuffer::Clone() const
{
    return Support::AutoPtr<DSIExtKeyBuffer>(new DSIExtVarLengthKeyBuffer(m_segment.m_data, m_segment.m_length));
}

void DSIExtVarLengthKeyBuffer::SetValue(const DSIExtKeySegment& segment)
{
    Store(segment);
}

void DSIExtVarLengthKeyBuffer::Store(const DSIExtKeySegment& segment)
{
    if (segment.IsNull())
    {
        // The array stays for later values.
        m_segment = DSIExtKeySegment();
        return;
    }
    if (m_array.IsNull() || (m_capacity < segment.m_length))
    {
        // Allocated before anything changes, so a failure keeps the previous value. A zero-length
        // value still gets an array, so that it stays distinct from NULL.
        Support::AutoArrayPtr<std::uint8_t> grown(new std::uint8_t[segment.m_length > 0 ? segment.m_length : 1],
            segment.m_length);
        m_array = std::move(grown);
        m_capacity = segment.m_length;
    }
    if (segment.m_length > 0)
    {
        std::memmove(m_array.Get(), segment.m_data, segment.m_length);
    }
    m_segment.m_data = m_array.Get();
    m_segment.m_length = segment.m_length;
}

} // namespace SQLEngine
} // namespace Orvex
