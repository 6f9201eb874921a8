#pragma once

#include <vector>

namespace Orvex {
namespace DSI {
class DSIColumnMetadata;
}
namespace Support {
class SqlTypeMetadata;
}
namespace SQLEngine {

class DSIExtCustomBehaviorProvider;
class DSIExtIndexKey;
class ICellComparator;

// Orders the keys of a temporary index segment by segment, ascending, NULL lowest;
// character segments compare without their trailing blanks.
class ETIndexComparator
{
public:
    // One comparator per key segment, for the types and, for character types, the
    // collating sequences of the columns at the same positions. The provider must not be
    // null. Throws "InvalidSqlDataType" for a type the engine cannot order.
    ETIndexComparator(const std::vector<Support::SqlTypeMetadata*>& types,
        const std::vector<DSI::DSIColumnMetadata*>& columns,
        DSIExtCustomBehaviorProvider* provider);

    ~ETIndexComparator();

    ETIndexComparator(const ETIndexComparator&) = delete;
    ETIndexComparator& operator=(const ETIndexComparator&) = delete;

    // -1, 0 or 1; both keys have one segment per key column.
    int Compare(const DSIExtIndexKey* left, const DSIExtIndexKey* right) const;

    std::size_t GetCellComparatorCount() const { return m_comparators.size(); }

private:
    void DeleteComparators();

    std::vector<ICellComparator*> m_comparators;
};

} // namespace SQLEngine
} // namespace Orvex
