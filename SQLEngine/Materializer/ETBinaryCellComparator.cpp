/*
 * Forwards binary cells with their lengths to the collator's static byte comparison and returns
 * its result unchanged, without needing a collator object.
 */
#include "SQLEngine/Materializer/ETBinaryCellComparator.h"

#include "SQLEngine/DSIExt/DSIExtCollator.h"

namespace Orvex {
namespace SQLEngine {

int ETBinaryCellComparator::Compare(
    const unsigned char* left, unsigned int leftLength, const unsigned char* right, unsigned int rightLength) const
{
    return DSIExtCollator::CompareBytes(left, leftLength, right, rightLength);
}

} // namespace SQLEngine
} // namespace Orvex
