#pragma once

#include "SQLEngine/Materializer/ETColumnKey.h"
#include "SQLEngine/Materializer/ETColumnKeyInfo.h"

#include <vector>

namespace Orvex {
namespace SQLEngine {

class DSIExtCustomBehaviorProvider;
class ICellComparator;

// The sort keys of rows in priority order, each with the comparator chosen once for its type.
class ETKeySet
{
public:
    // provider may be null; nullCollation is an SQL_NULL_COLLATION value (0, 1, 2 or 4).
    // Throws "InvalidArgument" for no keys, a key without metadata or another null
    // collation, "InvalidSqlDataType" for a type the engine cannot order.
    ETKeySet(const std::vector<ETColumnKeyInfo>& keys, DSIExtCustomBehaviorProvider* provider, unsigned int nullCollation);

    // One ascending key over a bookmark cell; the comparator is not owned.
    ETKeySet(const ICellComparator* bookmarkComparator, std::uintptr_t columnOffset);

    ~ETKeySet();

    ETKeySet(const ETKeySet&) = delete;
    ETKeySet& operator=(const ETKeySet&) = delete;

    const std::vector<ETColumnKey>& GetKeySet() const { return m_keys; }

private:
    void DeleteOwnedComparators();

    void PrepareCellComparators(
        const std::vector<ETColumnKeyInfo>& keys, DSIExtCustomBehaviorProvider* provider, unsigned int nullCollation);

    std::vector<ETColumnKey> m_keys;
};

} // namespace SQLEngine
} // namespace Orvex
