#pragma once

namespace Orvex {
namespace SQLEngine {

// The kind of a condition on the last column of an index seek.
enum DSIExtColumnConditionType
{
    COLUMN_CONDITION_NOT_NULL = 0,
    COLUMN_CONDITION_RANGE = 1,
    COLUMN_CONDITION_NONE = 4
};

} // namespace SQLEngine
} // namespace Orvex
