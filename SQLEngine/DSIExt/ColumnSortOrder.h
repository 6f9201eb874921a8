#pragma once

namespace Orvex {
namespace SQLEngine {

// The order of an index column; the statistics catalog reports NULL for unspecified.
enum ColumnSortOrder
{
    SORT_ASCENDING = 0,
    SORT_DESCENDING = 1,
    SORT_UNSPECIFIED = 2
};

} // namespace SQLEngine
} // namespace Orvex
