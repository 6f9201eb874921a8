/*
 * Walks the assistant's own vector by index rather than a copy of it; the end is fixed at
 * construction, so a block added later is not visited.
 */
#include "DSI/TemporaryTable/RoundRobinBlockIterator.h"

#include "DSI/TemporaryTable/StorageErrors.h"

namespace Orvex::DSI {

RoundRobinBlockIterator::RoundRobinBlockIterator(const std::vector<RowBlock*>& blocks) :
    m_blocks(blocks),
    m_current(0),
    m_end(blocks.size())
{
}

bool RoundRobinBlockIterator::HasMore()
{
    return m_current < m_end;
}

RowBlock* RoundRobinBlockIterator::Next()
{
    if (m_current >= m_end)
    {
        StorageErrors::ThrowInvalidOperation("Next", "TemporaryTable/RoundRobinSwapAssistant", __LINE__);
    }
    return m_blocks[m_current++];
}

} // namespace Orvex::DSI
