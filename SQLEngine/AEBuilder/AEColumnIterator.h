#pragma once

#include "SQLEngine/AETree/AEColumnInfo.h"

#include <cstdint>
#include <vector>

namespace Orvex {
namespace SQLEngine {

class AENamedRelationalExpr;

// Walks every column of a range of table symbols, relation by relation: the columns a star
// in the select list stands for.
class AEColumnIterator
{
public:
    using Iterator = std::vector<AENamedRelationalExpr*>::const_iterator;

    // An empty range raises "InvalidArgument" (a query without tables has nothing to expand).
    AEColumnIterator(Iterator first, Iterator last);

    bool HasNext() const;

    // Past the end raises "InvalidOperation"; the info has no scope and no outer reference.
    AEColumnInfo Next();

private:
    Iterator m_current;
    Iterator m_last;
    std::uint16_t m_column = 0;
};

} // namespace SQLEngine
} // namespace Orvex
