/*
 * Keeps a growing sequence of rows in numbered blocks and moves blocks between memory and a swap
 * device as needed. AppendRow and MoveToRow turn a row number into a block number, and GetBlock
 * finds that block resident or reads it back into a buffer from GetFreeBlock. The swap assistant
 * tracks resident blocks and picks victims, while m_ownedBlocks and m_pool list the buffers this
 * store must release. Appending and reading exclude each other: starting one tells the assistant
 * that the other has finished.
 */
#include "DSI/TemporaryTable/SwapManager.h"

#include "DSI/MemoryManager.h"
#include "DSI/TemporaryTable/RowBlock.h"
#include "DSI/TemporaryTable/StorageErrors.h"
#include "DSI/TemporaryTable/SwapDeviceFactory.h"

#include <algorithm>
#include <stdexcept>
#include <new>

namespace Orvex::DSI {

SwapManager::SwapManager(
    unsigned int blockSize,
    IColumns* columns,
    IColumn* extraColumn,
    unsigned int longDataSize,
    unsigned char charWidth,
    unsigned long long minBlocks,
    ISwapAssistant* assistant) :
    m_swapAssistant(assistant),
    m_rowCount(0),
    m_blockCount(0),
    m_appendBlock(nullptr),
    m_readBlock(nullptr),
    m_layout(columns, extraColumn, longDataSize, charWidth, blockSize),
    m_minBlocks(minBlocks)
{
    try
    {
        if (!MemoryManager::GetInstance()->AllocateBlocksForNew(minBlocks, m_layout, m_pool))
        {
            StorageErrors::ThrowStorageError("DSIMemAllocErr");
        }
    }
    catch (...)
    {
        // The destructor does not run when a constructor throws, so blocks already placed in the
        // pool must be given back here.
        ReleaseAllBlocks();
        throw;
    }
}

SwapManager::SwapManager(SwapManager& source, unsigned long long minBlocks) :
    m_swapAssistant(source.m_swapAssistant->Clone()),
    m_rowCount(0),
    m_blockCount(0),
    m_appendBlock(nullptr),
    m_readBlock(nullptr),
    m_layout(source.m_layout),
    m_minBlocks(minBlocks)
{
    try
    {
        // The source lends blocks only after the memory manager fell short, and only for the
        // shortfall: with 2 of 5 blocks in the pool it is asked for 3. If it cannot lend enough,
        // the blocks already lent go to the memory manager and not back to the source.
        if (!MemoryManager::GetInstance()->AllocateBlocksForNew(minBlocks, m_layout, m_pool) &&
            !source.TransferBlocksUntilDestinationReachesNumber(*this, minBlocks))
        {
            StorageErrors::ThrowStorageError("DSIMemAllocErr");
        }
    }
    catch (...)
    {
        ReleaseAllBlocks();
        throw;
    }
}

SwapManager::~SwapManager()
{
    ReleaseAllBlocks();
}

void SwapManager::ReleaseAllBlocks()
{
    MemoryManager* manager = MemoryManager::GetInstance();
    for (RowBlock* block : m_ownedBlocks)
    {
        manager->ReleaseBlock(block);
    }
    for (RowBlock* block : m_pool)
    {
        manager->ReleaseBlock(block);
    }
    // Emptying both lists keeps a later call from releasing the same blocks again.
    m_ownedBlocks.clear();
    m_pool.clear();
    m_appendBlock = nullptr;
    m_readBlock = nullptr;
}

RowBlock* SwapManager::EvictBlock(unsigned long long blockNumber, unsigned long long newNumber)
{
    // The device is created at the first eviction, so a store that fits in memory never has one.
    if (m_swapDevice.IsNull())
    {
        m_swapDevice = SwapDeviceFactory::CreateSwapDevice(this, m_layout);
        if (m_swapDevice.IsNull())
        {
            return nullptr;
        }
    }
    RowBlock* victim = m_swapAssistant->ReleaseBlock(blockNumber);
    if (nullptr == victim)
    {
        return nullptr;
    }
    // The store must not keep using a buffer that now holds another block.
    if (victim == m_appendBlock)
    {
        m_appendBlock = nullptr;
    }
    if (victim == m_readBlock)
    {
        m_readBlock = nullptr;
    }
    // The flush must come before Reset, which drops the block number and row count that describe
    // the image. The victim stays in m_ownedBlocks, so a caller that reuses it here must not add
    // it again.
    m_swapDevice->FlushBlock(victim);
    victim->Reset(newNumber);
    return victim;
}

// Tries a pooled block, then a new allocation, then eviction, so that disk writes come last. The
// block returned is empty, numbered and owned, but the caller still has to register it with the
// assistant.
RowBlock* SwapManager::GetFreeBlock(unsigned long long blockNumber)
{
    MemoryManager* manager = MemoryManager::GetInstance();
    if (!m_pool.empty())
    {
        // Room is made before the block leaves the pool; otherwise a failed push_back would leave
        // it in neither list and it would not be released.
        m_ownedBlocks.reserve(m_ownedBlocks.size() + 1);
        RowBlock* block = m_pool.back();
        m_pool.pop_back();
        block->Reset(blockNumber);
        m_ownedBlocks.push_back(block);
        return block;
    }
    if (m_swapAssistant->CanAllocNewBlock(m_layout))
    {
        RowBlock* block = manager->AllocateBlock(blockNumber, m_layout);
        if (nullptr != block)
        {
            try
            {
                m_ownedBlocks.push_back(block);
            }
            catch (const std::bad_alloc&)
            {
                manager->ReleaseBlock(block);
                StorageErrors::ThrowStorageError("DSIMemAllocErr");
            }
            return block;
        }
    }
    if (m_ownedBlocks.empty() || !manager->CanSwap())
    {
        StorageErrors::ThrowStorageError("DSIMemAllocErr");
    }
    RowBlock* victim = EvictBlock(blockNumber, blockNumber);
    if (nullptr == victim)
    {
        StorageErrors::ThrowStorageError("DSIMemAllocErr");
    }
    return victim;
}

RowBlock* SwapManager::GetBlock(unsigned long long blockNumber)
{
    RowBlock* resident = m_swapAssistant->GetResidentBlock(blockNumber);
    if (nullptr != resident)
    {
        return resident;
    }
    if (m_swapDevice.IsNull())
    {
        // A block that is not resident must have been written out.
        StorageErrors::ThrowStorageError("SwapReadError");
    }
    RowBlock* block = GetFreeBlock(blockNumber);
    // The block is registered after the read, so a read that throws does not leave it listed as
    // resident with incomplete contents.
    m_swapDevice->ReadBlock(blockNumber, block);
    m_swapAssistant->AddBlock(block);
    return block;
}

RowBlock* SwapManager::AppendRow()
{
    if (nullptr != m_readBlock)
    {
        m_swapAssistant->OnFinishRetrieving(m_readBlock);
        m_readBlock = nullptr;
    }
    const unsigned long long rowsPerBlock = m_layout.m_rowsPerBlock;
    // A multiple of the block's row count means that the last block is full or the store is empty.
    // With 20 rows per block, row 20 opens block 1.
    if (0 == m_rowCount % rowsPerBlock)
    {
        if (nullptr != m_appendBlock)
        {
            m_swapAssistant->OnFinishAppending(m_appendBlock);
            m_appendBlock = nullptr;
        }
        RowBlock* block = GetFreeBlock(m_blockCount);
        block->AppendRow(m_rowCount);
        // The counts rise only once a block has been obtained, so an allocation error leaves the
        // store at its former size.
        ++m_rowCount;
        ++m_blockCount;
        m_appendBlock = block;
        m_swapAssistant->AddBlock(block);
        return block;
    }
    if (nullptr == m_appendBlock)
    {
        // The append block is forgotten after a read or an eviction and may have to come back from
        // disk. With 25 rows at 20 per block, (25 - 1) / 20 finds block 1.
        m_appendBlock = GetBlock((m_rowCount - 1) / rowsPerBlock);
    }
    m_appendBlock->AppendRow(m_rowCount);
    ++m_rowCount;
    return m_appendBlock;
}

bool SwapManager::MoveToRow(RowBlock*& block, unsigned long long rowNumber)
{
    // Valid rows run from 0 to one below the count, so an empty store refuses them all; the check
    // precedes any change of state.
    if (rowNumber >= m_rowCount)
    {
        StorageErrors::ThrowStorageError("SwapInvalidRowNum");
    }
    if (nullptr != m_appendBlock)
    {
        m_swapAssistant->OnFinishAppending(m_appendBlock);
        m_appendBlock = nullptr;
    }
    // A row in the block the caller already holds needs no lookup, and false tells the caller that
    // its pointer still stands.
    if ((nullptr != block) && block->MoveToRow(rowNumber))
    {
        m_readBlock = block;
        return false;
    }
    if (nullptr != block)
    {
        m_swapAssistant->OnFinishRetrieving(block);
    }
    m_readBlock = nullptr;
    // With 20 rows per block, row 45 lies in block 45 / 20 = 2. The lookup may evict another block
    // to make room.
    block = GetBlock(rowNumber / m_layout.m_rowsPerBlock);
    block->MoveToRow(rowNumber);
    m_readBlock = block;
    return true;
}

void SwapManager::MarkFinishAppending()
{
    if (nullptr != m_appendBlock)
    {
        m_swapAssistant->OnFinishAppending(m_appendBlock);
        m_appendBlock = nullptr;
    }
}

void SwapManager::MarkFinishRetrieving(RowBlock* block)
{
    // A block other than the current read block is reported by itself and leaves m_readBlock in
    // place. Null, or the read block itself, ends the current read.
    if ((nullptr != block) && (block != m_readBlock))
    {
        m_swapAssistant->OnFinishRetrieving(block);
        return;
    }
    if (nullptr != m_readBlock)
    {
        m_swapAssistant->OnFinishRetrieving(m_readBlock);
        m_readBlock = nullptr;
    }
}

void SwapManager::Reset()
{
    if (!m_swapDevice.IsNull())
    {
        m_swapDevice->Reset();
    }
    m_rowCount = 0;
    m_blockCount = 0;
    // The assistant hears that both uses have ended before its own Reset makes it forget the
    // blocks.
    MarkFinishAppending();
    MarkFinishRetrieving(nullptr);
    m_swapAssistant->Reset();
    // Reserving first keeps the loop from failing halfway. The blocks keep their old numbers and
    // rows until GetFreeBlock or TransferBlock resets them.
    m_pool.reserve(m_pool.size() + m_ownedBlocks.size());
    while (!m_ownedBlocks.empty())
    {
        m_pool.push_back(m_ownedBlocks.back());
        m_ownedBlocks.pop_back();
    }
}

void SwapManager::FreePool()
{
    MemoryManager* manager = MemoryManager::GetInstance();
    // Owned blocks count toward the minimum but are not freed here. With 3 owned, 4 pooled and a
    // minimum of 5, two pooled blocks go back.
    while ((GetHeldBlockCount() > m_minBlocks) && !m_pool.empty())
    {
        manager->ReleaseBlock(m_pool.back());
        m_pool.pop_back();
    }
}

bool SwapManager::TransferBlock(SwapManager& destination)
{
    if (GetHeldBlockCount() <= m_minBlocks)
    {
        return false;
    }
    try
    {
        // The destination gets its room first, so the push_back at the end cannot fail once the
        // block has left this store.
        destination.m_pool.reserve(destination.m_pool.size() + 1);
    }
    catch (const std::bad_alloc&)
    {
        return false;
    }
    RowBlock* block = nullptr;
    if (!m_pool.empty())
    {
        block = m_pool.back();
        m_pool.pop_back();
        block->Reset(0);
    }
    else if (!m_ownedBlocks.empty() && MemoryManager::GetInstance()->CanSwap())
    {
        // m_blockCount is one past the last block, so the request names no existing block. The 0
        // is a placeholder, since GetFreeBlock renumbers a pooled block when it is used.
        block = EvictBlock(m_blockCount, 0);
        if (nullptr == block)
        {
            return false;
        }
        // The victim must leave this list before the handover, or both stores would release it.
        m_ownedBlocks.erase(std::find(m_ownedBlocks.begin(), m_ownedBlocks.end(), block));
    }
    else
    {
        return false;
    }
    // The block refers to its layout by pointer, so it must not keep pointing into this store,
    // which may end before the destination does.
    block->SetLayout(destination.m_layout);
    destination.m_pool.push_back(block);
    return true;
}

// The count includes blocks the destination already holds. On false, blocks moved so far stay with
// the destination.
bool SwapManager::TransferBlocksUntilDestinationReachesNumber(SwapManager& destination, unsigned long long count)
{
    while (destination.GetHeldBlockCount() < count)
    {
        if (!TransferBlock(destination))
        {
            return false;
        }
    }
    return true;
}

bool SwapManager::AllocateToMinimumNumberOfOwnedBlocks()
{
    try
    {
        // The pool stays below m_minBlocks while the loop runs, so this reservation covers each
        // push_back and no allocated block can be lost. A count beyond what a vector can hold
        // raises length_error.
        m_pool.reserve(m_minBlocks);
    }
    catch (const std::bad_alloc&)
    {
        return false;
    }
    catch (const std::length_error&)
    {
        return false;
    }
    MemoryManager* manager = MemoryManager::GetInstance();
    while (GetHeldBlockCount() < m_minBlocks)
    {
        if (!m_swapAssistant->CanAllocNewBlock(m_layout))
        {
            return false;
        }
        RowBlock* block = manager->AllocateBlock(0, m_layout);
        if (nullptr == block)
        {
            // Blocks obtained before a failure stay in the pool, so a later call continues from
            // there.
            return false;
        }
        m_pool.push_back(block);
    }
    return true;
}

unsigned long long SwapManager::GetColumnOffset(unsigned short column) const
{
    if (column >= m_layout.m_columns.size())
    {
        StorageErrors::ThrowStorageError("SwapInvalidColumnNum");
    }
    // The offset is that of the slot's header, counted from the start of the row record; the value
    // itself lies behind the header.
    return m_layout.m_columns[column].m_offset;
}

} // namespace Orvex::DSI
