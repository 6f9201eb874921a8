#pragma once

#include "Support/EncodingInfo.h"
#include "Support/TypedDataWrapper/ConversionResult.h"
#include "Support/TypedDataWrapper/Conversions/ConvertHelpers.h"
#include "Support/TypedDataWrapper/Conversions/ScratchBuffer.h"
#include "Support/WideStringConverter.h"

#include <sqltypes.h>

#include <type_traits>

namespace Orvex
{
namespace Support
{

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
            bytes, static_cast<int>(m_length * EncodingInfo::GetNumBytesInCodeUnit(encoding)), encoding,
            m_buffer.Get(), static_cast<int>(m_length + 1));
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

// Runs a text parser on the source's text: one-byte text (`T` char*) in
// place, wide text (`T` wchar_t*) narrowed first; a wide text that is not
// within U+0000 to U+00FF is an invalid character value.
template <typename T, typename Source, typename Parser>
ConversionResult* ParseText(Source& source, Parser&& parse)
{
    static_assert(std::is_same<T, char*>::value || std::is_same<T, wchar_t*>::value, "narrow or wide text");
    if (std::is_same<T, char*>::value)
    {
        return parse(reinterpret_cast<const char*>(ValueBytes(source)),
                     static_cast<unsigned int>(ValueLength(source)));
    }
    NarrowText text(ValueBytes(source), ValueLength(source), EncodingOf(source));
    if (!text.IsValid())
    {
        return ConversionResult::INVALID_CHAR_VAL_FOR_CAST();
    }
    return parse(text.Text(), text.Length());
}

} // namespace Support
} // namespace Orvex
