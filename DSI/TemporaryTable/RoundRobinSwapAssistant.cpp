/*
 * Tracks which blocks are in memory and picks the one to evict with a cursor that moves through
 * the list. The store asks CanAllocNewBlock first, reports a resident block with AddBlock and
 * calls ReleaseBlock when room is needed. The list holds plain pointers: nothing here deletes a
 * block.
 */
#include "DSI/TemporaryTable/RoundRobinSwapAssistant.h"

#include "DSI/MemoryManager.h"
#include "DSI/TemporaryTable/RoundRobinBlockIterator.h"
#include "DSI/TemporaryTable/RowBlock.h"
#include "DSI/TemporaryTable/RowBlockProperties.h"
#include "DSI/TemporaryTable/StorageErrors.h"

namespace Orvex::DSI {

namespace {

const char* const SOURCE_NAME = "TemporaryTable/RoundRobinSwapAssistant";

const unsigned long long CURSOR_START = ~0ULL;

} // namespace

RoundRobinSwapAssistant::RoundRobinSwapAssistant(unsigned long long maxResidentBlocks) :
    m_maxResidentBlocks(maxResidentBlocks),
    m_cursor(CURSOR_START)
{
    // With one resident block, reading one block while appending to another would thrash.
    if (1 == maxResidentBlocks)
    {
        StorageErrors::ThrowInvalidArgument(SOURCE_NAME, __LINE__);
    }
}

// The limit is copied, but the list and cursor start afresh, because the resident blocks belong to
// the other assistant's store. Clone relies on this.
RoundRobinSwapAssistant::RoundRobinSwapAssistant(const RoundRobinSwapAssistant& other) :
    ISwapAssistant(),
    m_maxResidentBlocks(other.m_maxResidentBlocks),
    m_cursor(CURSOR_START)
{
}

void RoundRobinSwapAssistant::AddBlock(RowBlock* block)
{
    // Nothing checks for duplicates, so the caller must add a block once per stay in memory.
    m_residentBlocks.push_back(block);
}

bool RoundRobinSwapAssistant::CanAllocNewBlock(const RowBlockProperties& layout) const
{
    // Memory is checked first, so it can refuse a block even when the maximum is 0 and no count
    // limit applies.
    if (!MemoryManager::GetInstance()->IsMemoryAvailable(MemoryManager::GetRowBlockCharge(layout)))
    {
        return false;
    }
    return (0 == m_maxResidentBlocks) || (m_residentBlocks.size() < m_maxResidentBlocks);
}

Support::AutoPtr<ISwapAssistant> RoundRobinSwapAssistant::Clone() const
{
    return Support::AutoPtr<ISwapAssistant>(new RoundRobinSwapAssistant(*this));
}

unsigned long long RoundRobinSwapAssistant::GetResidentBlockCount() const
{
    return m_residentBlocks.size();
}

Support::AutoPtr<IResidentBlockIterator> RoundRobinSwapAssistant::GetResidentBlocks()
{
    return Support::AutoPtr<IResidentBlockIterator>(new RoundRobinBlockIterator(m_residentBlocks));
}

RowBlock* RoundRobinSwapAssistant::GetResidentBlock(unsigned long long blockNumber)
{
    // A linear search by number, so a block's number must be up to date while it is in the list.
    for (RowBlock* block : m_residentBlocks)
    {
        if (block->GetBlockNumber() == blockNumber)
        {
            return block;
        }
    }
    return nullptr;
}

// Use of a block does not affect the choice of what to evict, so this and the next method do
// nothing.
void RoundRobinSwapAssistant::OnFinishAppending(RowBlock*)
{
}

void RoundRobinSwapAssistant::OnFinishRetrieving(RowBlock*)
{
}

RowBlock* RoundRobinSwapAssistant::ReleaseBlock(unsigned long long)
{
    if (m_residentBlocks.empty())
    {
        return nullptr;
    }
    // The cursor starts at all ones, so the first eviction takes index 0.
    m_cursor = (m_cursor + 1) % m_residentBlocks.size();
    RowBlock* block = m_residentBlocks[m_cursor];
    // Later blocks move down one index. The modulo above uses the current size, so the cursor
    // stays in range when the list has shrunk: from 3, with three blocks left, it goes to (3 + 1)
    // % 3 = 1.
    m_residentBlocks.erase(m_residentBlocks.begin() + static_cast<std::ptrdiff_t>(m_cursor));
    return block;
}

void RoundRobinSwapAssistant::Reset()
{
    m_cursor = CURSOR_START;
    // Drops the pointers but leaves the blocks themselves alone.
    m_residentBlocks.clear();
}

} // namespace Orvex::DSI
