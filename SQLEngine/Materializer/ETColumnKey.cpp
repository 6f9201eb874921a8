/*
 * Records how one key column is read and ordered, and refuses a null comparator. The ownership
 * flag is only stored: the class deletes nothing itself, and copies of a key share one comparator.
 */
#include "SQLEngine/Materializer/ETColumnKey.h"

#include "SQLEngine/SEErrorPlace.h"

namespace Orvex {
namespace SQLEngine {

ETColumnKey::ETColumnKey(
    std::uintptr_t columnOffset,
    const ICellComparator* comparator,
    bool ownsComparator,
    bool variableLength,
    bool ascending,
    bool nullsFirst) :
    m_columnOffset(columnOffset),
    m_comparator(comparator),
    m_isVariableLength(variableLength),
    m_ownsComparator(ownsComparator),
    m_isAscending(ascending),
    m_isNullsFirst(nullsFirst)
{
    if (nullptr == m_comparator)
    {
        SE_THROW_INVALID_ARG("TemporaryTable/ETKeySet");
    }
}

} // namespace SQLEngine
} // namespace Orvex
