#pragma once

#include "Support/EncodingInfo.h"
#include "Support/WideStringConverter.h"

#include <memory>
#include <sqltypes.h>

namespace Orvex {
namespace Support {

// Wide text narrowed to one byte per code unit for the text parsers: each
// unit must be below 256. Short texts stay on the stack.
class NarrowText
{
public:
    NarrowText(const void* bytes, SQLULEN lengthInBytes, EncodingType encoding)
    {
        const unsigned int unit = EncodingInfo::GetNumBytesInCodeUnit(encoding);
        m_length = static_cast<unsigned int>(lengthInBytes / unit);
        char* buffer = m_local;
        if (m_length + 1 > sizeof(m_local))
        {
            m_heap.reset(new char[m_length + 1]);
            buffer = m_heap.get();
        }
        m_valid = WideStringConverter::GetProcessConverter().ConvertToASCIIString(
            bytes, static_cast<int>(m_length * unit), encoding, buffer, static_cast<int>(m_length + 1));
        m_text = buffer;
    }

    NarrowText(const NarrowText&) = delete;
    NarrowText& operator=(const NarrowText&) = delete;

    // False when a code unit was 256 or above.
    bool IsValid() const { return m_valid; }
    const char* Text() const { return m_text; }
    unsigned int Length() const { return m_length; }

private:
    char m_local[128];
    std::unique_ptr<char[]> m_heap;
    const char* m_text;
    unsigned int m_length;
    bool m_valid;
};

} // namespace Support
} // namespace Orvex
