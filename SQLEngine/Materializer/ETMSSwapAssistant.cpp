/*
 * Keeps track of which row blocks are in memory and picks the one to give up when room is needed.
 * A block enters through AddBlock, becomes releasable when the store finishes appending or
 * reading, and loses that mark when it is looked up again. ReleaseBlock removes a marked block
 * from the map and hands it back. The map holds plain pointers, and no block is deleted here.
 */
#include "SQLEngine/Materializer/ETMSSwapAssistant.h"

#include "DSI/MemoryManager.h"
#include "DSI/TemporaryTable/RowBlock.h"
#include "DSI/TemporaryTable/RowBlockProperties.h"
#include "SQLEngine/Materializer/ETMSBlockIterator.h"
#include "SQLEngine/SEErrorPlace.h"

namespace Orvex {
namespace SQLEngine {

namespace {

const char* const SOURCE_PATH = "TemporaryTable/ETMSSwapAssistant";

// The memory manager charges a block's object beside its data.
const std::size_t BLOCK_OVERHEAD = 40;

} // namespace

ETMSSwapAssistant::ETMSSwapAssistant(std::uint64_t limit) : m_limit(limit), m_releaseCandidate(NO_CANDIDATE)
{
    if (1 == limit)
    {
        SE_THROW_INVALID_ARG(SOURCE_PATH);
    }
}

// The resident blocks are not copied, since two assistants would otherwise both offer the same
// blocks for release.
ETMSSwapAssistant::ETMSSwapAssistant(const ETMSSwapAssistant& other) :
    DSI::ISwapAssistant(), m_limit(other.m_limit), m_releaseCandidate(NO_CANDIDATE)
{
}

void ETMSSwapAssistant::AddBlock(DSI::RowBlock* block)
{
    if (nullptr != GetResidentBlock(block->GetBlockNumber()))
    {
        SE_THROW_INVALID_OPR("AddBlock", SOURCE_PATH);
    }
    m_residentBlocks[block->GetBlockNumber()] = RowBlockStatus{block, false};
}

bool ETMSSwapAssistant::CanAllocNewBlock(const DSI::RowBlockProperties& layout) const
{
    if (!DSI::MemoryManager::GetInstance()->IsMemoryAvailable(static_cast<std::size_t>(layout.m_blockSize) + BLOCK_OVERHEAD))
    {
        return false;
    }
    // With a limit of 3, a new block is allowed while two are resident and refused once there are
    // three.
    return (0 == m_limit) || (m_residentBlocks.size() < m_limit);
}

Support::AutoPtr<DSI::ISwapAssistant> ETMSSwapAssistant::Clone() const
{
    return Support::AutoPtr<DSI::ISwapAssistant>(new ETMSSwapAssistant(*this));
}

unsigned long long ETMSSwapAssistant::GetResidentBlockCount() const
{
    return m_residentBlocks.size();
}

Support::AutoPtr<DSI::IResidentBlockIterator> ETMSSwapAssistant::GetResidentBlocks()
{
    return Support::AutoPtr<DSI::IResidentBlockIterator>(new ETMSBlockIterator(m_residentBlocks));
}

DSI::RowBlock* ETMSSwapAssistant::GetResidentBlock(unsigned long long blockNumber)
{
    const ResidentMap::iterator found = m_residentBlocks.find(blockNumber);
    if (found == m_residentBlocks.end())
    {
        return nullptr;
    }
    // A lookup counts as renewed use: the block cannot be given up until it is marked finished
    // again. Clearing the candidate as well keeps the invariant that a candidate is resident and
    // releasable.
    found->second.m_isReleasable = false;
    if (m_releaseCandidate == blockNumber)
    {
        m_releaseCandidate = NO_CANDIDATE;
    }
    return found->second.m_block;
}

void ETMSSwapAssistant::MarkReleasable(DSI::RowBlock* block)
{
    const ResidentMap::iterator found = m_residentBlocks.find(block->GetBlockNumber());
    // A block that is already releasable does not become the candidate again. If blocks 5, 7 and
    // then 5 finish, with no lookup between, the candidate stays 7.
    if ((found != m_residentBlocks.end()) && !found->second.m_isReleasable)
    {
        found->second.m_isReleasable = true;
        m_releaseCandidate = found->first;
    }
}

void ETMSSwapAssistant::OnFinishAppending(DSI::RowBlock* block)
{
    MarkReleasable(block);
}

void ETMSSwapAssistant::OnFinishRetrieving(DSI::RowBlock* block)
{
    MarkReleasable(block);
}

DSI::RowBlock* ETMSSwapAssistant::ReleaseBlock(unsigned long long blockNumber)
{
    // Room is made for a block that is not in memory, so asking on behalf of a resident one is an
    // error.
    if (nullptr != GetResidentBlock(blockNumber))
    {
        SE_THROW_INVALID_OPR("ReleaseBlock", SOURCE_PATH);
    }
    ResidentMap::iterator victim = m_residentBlocks.end();
    if (NO_CANDIDATE != m_releaseCandidate)
    {
        victim = m_residentBlocks.find(m_releaseCandidate);
        // The candidate serves for one release. If blocks 2, 5 and 9 finish in that order, the
        // releases give 9 first, then 2 and 5 through the scan below.
        m_releaseCandidate = NO_CANDIDATE;
    }
    else
    {
        for (victim = m_residentBlocks.begin(); victim != m_residentBlocks.end(); ++victim)
        {
            if (victim->second.m_isReleasable)
            {
                break;
            }
        }
    }
    if (victim == m_residentBlocks.end())
    {
        // Null means that every resident block is still in use, or that there is none.
        return nullptr;
    }
    DSI::RowBlock* block = victim->second.m_block;
    m_residentBlocks.erase(victim);
    return block;
}

void ETMSSwapAssistant::Reset()
{
    // Only the bookkeeping goes; the blocks themselves are left to their owner.
    m_residentBlocks.clear();
    m_releaseCandidate = NO_CANDIDATE;
}

} // namespace SQLEngine
} // namespace Orvex
