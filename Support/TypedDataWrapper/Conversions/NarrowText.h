#pragma once

#include "Support/EncodingInfo.h"
#include "Support/TypedDataWrapper/Conversions/ScratchBuffer.h"
#include "Support/WideStringConverter.h"

#include <sqltypes.h>

namespace Orvex {
namespace Support {

// Wide text narrowed to one byte per code unit for the text parsers: each
// unit must be below 256. A trailing partial code unit is dropped.
class NarrowText
{
public:
    NarrowText(const void* bytes, SQLULEN lengthInBytes, EncodingType encoding)
        : m_length(static_cast<unsigned int>(lengthInBytes / EncodingInfo::GetNumBytesInCodeUnit(encoding))),
          m_buffer(m_length + 1)
    {
        m_valid = WideStringConverter::GetProcessConverter().ConvertToASCIIString(
            bytes,
            static_cast<int>(m_length * EncodingInfo::GetNumBytesInCodeUnit(encoding)),
            encoding,
            m_buffer.Get(),
            static_cast<int>(m_length + 1));
    }

    // False when a code unit was 256 or above.
    bool IsValid() const { return m_valid; }
    const char* Text() { return m_buffer.Get(); }
    unsigned int Length() const { return m_length; }

private:
    unsigned int m_length;
    ScratchBuffer m_buffer;
    bool m_valid;
};

} // namespace Support
} // namespace Orvex
