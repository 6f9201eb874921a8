/*
 * Passes both cells, bytes and lengths, straight to the collator and returns its answer. The
 * constructor refuses an empty collator, which is why Compare can use it without a test.
 */
#include "SQLEngine/Materializer/ETCharCellComparator.h"

#include "SQLEngine/SEErrorPlace.h"

namespace Orvex {
namespace SQLEngine {

ETCharCellComparator::ETCharCellComparator(Support::SharedPtr<ICollator> collator) : m_collator(collator)
{
    if (m_collator.IsNull())
    {
        SE_THROW_INVALID_ARG("TemporaryTable/ETCharCellComparator");
    }
}

int ETCharCellComparator::Compare(
    const unsigned char* left, unsigned int leftLength, const unsigned char* right, unsigned int rightLength) const
{
    return m_collator->Compare(left, leftLength, right, rightLength);
}

} // namespace SQLEngine
} // namespace Orvex
