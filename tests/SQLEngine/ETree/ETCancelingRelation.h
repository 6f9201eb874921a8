#pragma once

#include "ETScriptedRelation.h"

#include <atomic>
#include <cstddef>

namespace ETTestSupport {

// A scripted row source that sets a cancel flag when it is moved onto its n-th row (counted over
// its whole life), as a cancel from another thread would arrive in the middle of a copy.
class ETCancelingRelation : public ETScriptedRelation
{
public:
    ETCancelingRelation(std::uint16_t columnCount, std::atomic<bool>& cancel, std::size_t cancelAtRow)
        : ETScriptedRelation("ETCancelingRelation", Orvex::SQLEngine::ET_NT_TABLE, columnCount), m_cancel(cancel),
          m_cancelAtRow(cancelAtRow)
    {
    }

protected:
    bool DoMove(const Orvex::SQLEngine::ETMoveRequest& request) override
    {
        const bool moved = ETScriptedRelation::DoMove(request);
        if (moved && (++m_moves == m_cancelAtRow))
        {
            m_cancel.store(true);
        }
        return moved;
    }

private:
    std::atomic<bool>& m_cancel;
    std::size_t m_cancelAtRow;
    std::size_t m_moves = 0;
};

} // namespace ETTestSupport
