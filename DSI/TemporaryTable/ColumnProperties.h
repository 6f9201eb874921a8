#pragma once

#include <cstdint>

namespace Orvex::DSI {

// Where one column's slot lies in a row record and what it holds.
struct ColumnProperties
{
    // Byte offset of the slot from the start of the row.
    std::uint64_t m_offset = 0;

    // Header (4 bytes fixed, 8 bytes variable) plus the value capacity, before rounding.
    std::uint32_t m_size = 0;

    bool m_isVariable = false;
};

} // namespace Orvex::DSI
