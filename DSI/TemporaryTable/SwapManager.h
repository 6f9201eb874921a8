#pragma once

#include "DSI/TemporaryTable/ISwapAssistant.h"
#include "DSI/TemporaryTable/ISwapDevice.h"
#include "DSI/TemporaryTable/RowBlockProperties.h"
#include "Support/AutoPtr.h"

#include <vector>

namespace Orvex::DSI {

class IColumn;
class IColumns;
class RowBlock;

// The row store of a temporary table: an append-only sequence of fixed-layout rows in
// equal blocks, of which only some are resident. Blocks come from the memory manager;
// when no more may be allocated a resident block is evicted to a swap device and its
// buffer reused. Used by one statement at a time; takes no locks.
class SwapManager
{
public:
    // Takes ownership of assistant, also when it throws. Throws "DSIMemAllocErr" when the
    // minimum blocks cannot be had.
    SwapManager(
        unsigned int blockSize,
        IColumns* columns,
        IColumn* extraColumn,
        unsigned int longDataSize,
        unsigned char charWidth,
        unsigned long long minBlocks,
        ISwapAssistant* assistant);

    // An empty store with the layout of source and a clone of its assistant; blocks the
    // budget cannot give are taken from source.
    SwapManager(SwapManager& source, unsigned long long minBlocks);

    ~SwapManager();

    SwapManager(const SwapManager&) = delete;
    SwapManager& operator=(const SwapManager&) = delete;

    // Appends an empty (all-NULL) row; its block is returned positioned on it.
    RowBlock* AppendRow();

    // Positions on a row, replacing block when the row lies elsewhere (then true).
    // A row at or beyond the row count throws "SwapInvalidRowNum".
    bool MoveToRow(RowBlock*& block, unsigned long long rowNumber);

    void MarkFinishAppending();

    void MarkFinishRetrieving(RowBlock* block);

    // Empties the store, keeping its blocks pooled, and empties the swap file.
    void Reset();

    // Gives pooled blocks back to the memory manager down to the minimum.
    void FreePool();

    bool TransferBlocksUntilDestinationReachesNumber(SwapManager& destination, unsigned long long count);

    bool AllocateToMinimumNumberOfOwnedBlocks();

    unsigned long long GetRowCount() const { return m_rowCount; }
    unsigned long long GetBlockCount() const { return m_blockCount; }
    unsigned long long GetRowSize() const { return m_layout.m_rowSize; }
    unsigned long long GetRowsPerBlock() const { return m_layout.m_rowsPerBlock; }
    unsigned long long GetResidentBlockCount() const { return m_swapAssistant->GetResidentBlockCount(); }

    // The slot offset of a column within a row; throws "SwapInvalidColumnNum" beyond the layout.
    unsigned long long GetColumnOffset(unsigned short column) const;

    const RowBlockProperties& GetLayout() const { return m_layout; }
    unsigned long long GetOwnedBlockCount() const { return m_ownedBlocks.size(); }
    unsigned long long GetPooledBlockCount() const { return m_pool.size(); }

    // The blocks the store keeps owning when it lends or frees blocks.
    unsigned long long GetMinimumBlockCount() const { return m_minBlocks; }
    void SetMinimumBlockCount(unsigned long long count) { m_minBlocks = count; }
    bool HasSwapDevice() const { return !m_swapDevice.IsNull(); }

private:
    RowBlock* GetFreeBlock(unsigned long long blockNumber);

    RowBlock* GetBlock(unsigned long long blockNumber);

    // Chooses, writes out and empties a resident block; null when none can be evicted.
    RowBlock* EvictBlock(unsigned long long blockNumber, unsigned long long newNumber);

    bool TransferBlock(SwapManager& destination);

    void ReleaseAllBlocks();

    unsigned long long GetHeldBlockCount() const { return m_ownedBlocks.size() + m_pool.size(); }

    Support::AutoPtr<ISwapAssistant> m_swapAssistant;
    Support::AutoPtr<ISwapDevice> m_swapDevice;
    unsigned long long m_rowCount;
    unsigned long long m_blockCount;
    RowBlock* m_appendBlock;
    RowBlock* m_readBlock;
    RowBlockProperties m_layout;
    std::vector<RowBlock*> m_ownedBlocks;
    std::vector<RowBlock*> m_pool;
    unsigned long long m_minBlocks;
};

} // namespace Orvex::DSI
