#pragma once

#include <atomic>
#include <cstdint>

namespace Orvex {
namespace SQLEngine {

// One group of runs merged into one.
struct ETMergeInfo
{
    std::uintptr_t m_firstRun;
    std::uintptr_t m_runLength;
    std::uintptr_t m_runCount;
    // Sort a block's row index when the block is brought in (the first pass).
    bool m_sortBlocks;
    const std::atomic<bool>* m_cancel;
};

} // namespace SQLEngine
} // namespace Orvex
