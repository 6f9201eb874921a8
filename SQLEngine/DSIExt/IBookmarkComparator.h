#pragma once

#include "SQLEngine/Materializer/ICellComparator.h"

#include <cstdint>

namespace Orvex {
namespace SQLEngine {

// Orders the bookmarks of one table; a data store with indexes supplies it with each index.
// Bookmarks of one comparator all have its one size, so callers may pass 0 for both lengths.
class IBookmarkComparator : public ICellComparator
{
public:
    virtual std::uint16_t GetBookmarkSize() const = 0;
};

} // namespace SQLEngine
} // namespace Orvex
