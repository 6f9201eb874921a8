#pragma once

#include <cstdint>

namespace Orvex {
namespace SQLEngine {

class ICellComparator;

// One key of a key set: the cell's place in a stored row, its comparator, direction and
// where NULL goes.
class ETColumnKey
{
public:
    ETColumnKey() = default;

    // Throws "InvalidArgument" for a null comparator.
    ETColumnKey(
        std::uintptr_t columnOffset,
        const ICellComparator* comparator,
        bool ownsComparator,
        bool variableLength,
        bool ascending,
        bool nullsFirst);

    std::uintptr_t m_columnOffset = 0;
    const ICellComparator* m_comparator = nullptr;
    // The cell holds a length and bytes (character and binary types).
    bool m_isVariableLength = false;
    bool m_ownsComparator = false;
    bool m_isAscending = true;
    bool m_isNullsFirst = true;
};

} // namespace SQLEngine
} // namespace Orvex
