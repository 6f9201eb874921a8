/*
 * Writes the digits of an interval's later fields and copies the finished text into an SQL
 * character holder, narrow or in the holder's own encoding.
 */
#include "Support/TypedDataWrapper/Conversions/IntervalText.h"

#include "Support/EncodingInfo.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/WideStringConverter.h"

#include <cstring>

namespace Orvex {
namespace Support {

char* IntervalText::AppendField(char* end, char separator, unsigned int field, std::size_t digits)
{
    *end = separator;
    char* start = end + 1;
    char* first = NumberConverter::ConvertUInt32ToString(field, static_cast<std::uint16_t>(digits + 1), start);
    // The digits sit at the right end of the room, so the gap before them is filled with zeros:
    // field 7 with 2 digits has its 7 at start + 1 and becomes "07".
    std::memset(start, '0', static_cast<std::size_t>(first - start));
    return start + digits;
}

void IntervalText::StoreInto(SqlData& target, bool isWide) const
{
    if (!isWide)
    {
        target.SetConvertedLength(m_length);
        // The buffer is fetched only after this call, which makes room for the NUL as well.
        target.SetLength(static_cast<unsigned int>(m_length + 1));
        std::memcpy(target.GetBuffer(), m_first, m_length);
        static_cast<char*>(target.GetBuffer())[m_length] = '\0';
        return;
    }
    const EncodingType encoding = target.GetMetadata()->GetEncoding();
    const std::size_t unit = EncodingInfo::GetNumBytesInCodeUnit(encoding);
    target.SetConvertedLength(m_length * unit);
    target.SetLength(static_cast<unsigned int>((m_length + 1) * unit));
    WideStringConverter::GetProcessConverter().ConvertFromASCIIString(
        m_first, static_cast<int>(m_length), target.GetBuffer(), static_cast<int>((m_length + 1) * unit), encoding);
}

} // namespace Support
} // namespace Orvex
