#pragma once

#include "Support/TypedDataWrapper/Conversions/IntervalFoldTable.h"

namespace Orvex {
namespace Support {

// The kind row of an interval code; the table's end for a code it lacks.
constexpr const IntervalFoldRule& IntervalKindOf(SQLINTERVAL code)
{
    std::size_t i = 0;
    while ((i + 1 < INTERVAL_FOLD_TABLE_SIZE) && (INTERVAL_FOLD_TABLE[i].m_intervalCode != code))
    {
        ++i;
    }
    return INTERVAL_FOLD_TABLE[i];
}

} // namespace Support
} // namespace Orvex
