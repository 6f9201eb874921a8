#pragma once

#include "Support/TypedDataWrapper/Conversions/IntervalFoldTable.h"

namespace Orvex {
namespace Support {

// The kind row whose member `key` equals `value`; the table's last row for
// a value it lacks, which the callers' checks of the row then refuse.
template <typename Key>
constexpr const IntervalFoldRule& IntervalKindWhere(Key IntervalFoldRule::* key, Key value)
{
    std::size_t i = 0;
    while ((i + 1 < INTERVAL_FOLD_TABLE_SIZE) && (INTERVAL_FOLD_TABLE[i].*key != value))
    {
        ++i;
    }
    return INTERVAL_FOLD_TABLE[i];
}

// The kind row of an interval code.
constexpr const IntervalFoldRule& IntervalKindOf(SQLINTERVAL code)
{
    return IntervalKindWhere(&IntervalFoldRule::m_intervalCode, code);
}

// The kind row of an SQL interval type.
constexpr const IntervalFoldRule& SqlIntervalKindOf(TDWType sqlType)
{
    return IntervalKindWhere(&IntervalFoldRule::m_sqlType, sqlType);
}

} // namespace Support
} // namespace Orvex
