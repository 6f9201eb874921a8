#include "SQLEngine/DSIExt/DSIExtCollator.h"

#include <algorithm>
#include <cstring>

namespace Orvex {
namespace SQLEngine {

int DSIExtCollator::Compare(
    const unsigned char* left, unsigned int leftLength, const unsigned char* right, unsigned int rightLength) const
{
    return CompareBytes(left, leftLength, right, rightLength);
}

int DSIExtCollator::CompareBytes(
    const unsigned char* left, unsigned int leftLength, const unsigned char* right, unsigned int rightLength)
{
    const unsigned int common = std::min(leftLength, rightLength);
    // memcmp compares as unsigned char; an empty prefix may come with null pointers.
    const int prefix = (0 == common) ? 0 : std::memcmp(left, right, common);
    if (0 != prefix)
    {
        return (prefix < 0) ? -1 : 1;
    }
    if (leftLength == rightLength)
    {
        return 0;
    }
    return (leftLength < rightLength) ? -1 : 1;
}

} // namespace SQLEngine
} // namespace Orvex
