#pragma once

#include <cstdint>

namespace Orvex {
namespace SQLEngine {

// What an index predicate states about its column.
enum IndexablePredicateType : std::int32_t
{
    INDEXABLE_EQUALITY = 1,
    INDEXABLE_RANGE = 2,
    INDEXABLE_IS_NULL = 4,
    INDEXABLE_IS_NOT_NULL = 8,
};

} // namespace SQLEngine
} // namespace Orvex
