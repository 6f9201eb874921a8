#include "Support/TypedDataWrapper/Conversions/IntervalText.h"

#include <cstring>

namespace Orvex {
namespace Support {

char* IntervalText::AppendField(char* end, char separator, unsigned int field, std::size_t digits)
{
    *end = separator;
    char* start = end + 1;
    char* first = NumberConverter::ConvertUInt32ToString(field, static_cast<std::uint16_t>(digits + 1), start);
    std::memset(start, '0', static_cast<std::size_t>(first - start));
    return start + digits;
}

} // namespace Support
} // namespace Orvex
