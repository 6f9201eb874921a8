#pragma once

#include "SQLEngine/DSIExt/DSIExtKeyBuffer.h"
#include "SQLEngine/SEErrorPlace.h"

#include <cstring>
#include <type_traits>

namespace Orvex {
namespace SQLEngine {

// One value of a fixed-size type, held inline: refilling it never allocates.
template <typename T>
class DSIExtFixedLengthKeyBuffer : public DSIExtKeyBuffer
{
public:
    DSIExtFixedLengthKeyBuffer() : DSIExtKeyBuffer(true), m_value() {}

    explicit DSIExtFixedLengthKeyBuffer(const T& value) : DSIExtKeyBuffer(true), m_value(value)
    {
        m_segment = DSIExtKeySegment(&m_value, sizeof(T));
    }

    Support::AutoPtr<DSIExtKeyBuffer> Clone() const override
    {
        if (m_segment.IsNull())
        {
            return Support::AutoPtr<DSIExtKeyBuffer>(new DSIExtFixedLengthKeyBuffer());
        }
        return Support::AutoPtr<DSIExtKeyBuffer>(new DSIExtFixedLengthKeyBuffer(m_value));
    }

    // A segment of any other length than the value's would be read past its end or cut short.
    void SetValue(const DSIExtKeySegment& segment) override
    {
        if (segment.IsNull())
        {
            m_segment = DSIExtKeySegment();
            return;
        }
        if (sizeof(T) != segment.m_length)
        {
            SE_THROW_INVALID_ARG("DSIExt/DSIExtFixedLengthKeyBuffer");
        }
        if constexpr (std::is_trivially_copyable<T>::value)
        {
            std::memcpy(&m_value, segment.m_data, sizeof(T));
        }
        else
        {
            m_value = *static_cast<const T*>(segment.m_data);
        }
        m_segment = DSIExtKeySegment(&m_value, sizeof(T));
    }

    // Read only while the buffer holds a value.
    const T& GetValue() const { return m_value; }

private:
    T m_value;
};

} // namespace SQLEngine
} // namespace Orvex
