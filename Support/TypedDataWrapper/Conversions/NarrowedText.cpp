/*
 * Narrows wide text into a member buffer, using the heap only when the text and its NUL do not fit
 * in the local array.
 */
#include "Support/TypedDataWrapper/Conversions/NarrowedText.h"

#include "Support/EncodingInfo.h"
#include "Support/IWStringConverter.h"
#include "Support/orvex_wstring.h"

namespace Orvex
{
namespace Support
{
bool NarrowedText::Narrow(const void* in_text, SQLULEN in_lengthInBytes, EncodingType in_encoding)
{
    // Values of 2 GiB and more are not text anyone binds; the converter counts in int.
    const SQLULEN bytes = (in_lengthInBytes > 0x7FFFFFF0) ? 0x7FFFFFF0 : in_lengthInBytes;
    m_length = static_cast<unsigned int>(bytes / EncodingInfo::GetNumBytesInCodeUnit(in_encoding));
    char* buffer = m_local.data();
    // The NUL needs a place too: 127 characters still fit in the 128 bytes, 128 go to the heap.
    if (m_local.size() <= m_length)
    {
        m_large = std::make_unique<char[]>(m_length + 1);
        buffer = m_large.get();
    }
    return orvex_wstring::GetStringConverter()->ConvertToASCIIString(
        in_text, static_cast<int>(bytes), in_encoding, buffer, static_cast<int>(m_length + 1));
}
}
}
