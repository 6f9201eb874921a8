#pragma once

#include "SQLEngine/Materializer/ETChunkComparator.h"
#include "SQLEngine/Materializer/ETMergeInfo.h"
#include "Support/AutoPtr.h"

#include <atomic>
#include <cstdint>
#include <vector>

namespace Orvex {
namespace DSI {
class RowBlock;
class SwapManager;
} // namespace DSI
namespace SQLEngine {

class ETRowComparator;
struct ETChunk;

// Sorts the rows of a row store whose blocks may be swapped out: each block's row index
// is sorted in place, then the sorted blocks are merged up to `fanIn` runs at a time,
// pass after pass, between the store and a second one, until one run is left.
// Equal rows come out in no particular order.
class ETMergeSort
{
public:
    // A fan-in below 2 throws "InvalidArgument".
    ETMergeSort(std::uintptr_t fanIn, ETRowComparator& comparator);

    ~ETMergeSort();

    ETMergeSort(const ETMergeSort&) = delete;
    ETMergeSort& operator=(const ETMergeSort&) = delete;

    // Rows must be appended completely. On return `store` holds the sorted rows: it may
    // then be another store, the one given being freed. A cancel seen at any poll raises
    // "OperationCanceled" and too little memory "DSIMemAllocErr"; `store` then holds
    // every row, in no particular order.
    void Sort(Support::AutoPtr<DSI::SwapManager>& store, const std::atomic<bool>& cancel);

    // Merge passes made by the last Sort.
    unsigned int GetPassCount() const { return m_passCount; }

private:
    // Afterwards m_input holds the rows.
    void MergeBlocks(const std::atomic<bool>& cancel);

    void MergeChunks(const ETMergeInfo& info);

    void MakeChunks(const ETMergeInfo& info);

    // True when the row lay outside `block`, which then holds the row's block.
    bool MoveToRow(DSI::RowBlock*& block, std::uintptr_t row, bool sortBlock);

    void CopyRow(DSI::RowBlock* outputBlock, ETChunk* chunk);

    void SortBlockIndex(DSI::RowBlock* block);

    void FreeChunks();

    DSI::SwapManager* m_input;
    DSI::SwapManager* m_output;
    std::uintptr_t m_fanIn;
    ETRowComparator* m_comparator;
    std::vector<ETChunk*> m_chunks;
    ETChunkComparator m_chunkComparator;
    unsigned int m_passCount;
};

} // namespace SQLEngine
} // namespace Orvex
