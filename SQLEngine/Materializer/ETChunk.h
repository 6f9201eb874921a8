#pragma once

#include <cstdint>

namespace Orvex {
namespace DSI {
class RowBlock;
}
namespace SQLEngine {

// One run being merged: where it starts, the row it is at and the block holding that row.
struct ETChunk
{
    std::uintptr_t m_startRow;
    std::uintptr_t m_currentRow;
    DSI::RowBlock* m_block;
};

} // namespace SQLEngine
} // namespace Orvex
