#pragma once

#include "SQLEngine/Materializer/ETKeySet.h"
#include "SQLEngine/Materializer/ETMoveMode.h"
#include "SQLEngine/Materializer/ETRowComparator.h"
#include "SQLEngine/Materializer/ETTemporaryTable.h"
#include "SQLEngine/SESortSpec.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

namespace Orvex {
namespace SQLEngine {

class DSIExtCustomBehaviorProvider;

// A temporary table that is filled, sorted once on its keys by the external merge sort,
// and read like any temporary table or forward in a duplicate-aware mode.
class ETSortedTemporaryTable : public ETTemporaryTable
{
public:
    // blockCount is both the resident-block request and the merge's fan-in. The cancel
    // flag may be set by another thread at any time; provider may be null; nullCollation
    // is an SQL_NULL_COLLATION value. Key-set errors surface here.
    ETSortedTemporaryTable(
        const std::vector<SESortSpec>& keys,
        Support::AutoPtr<DSI::TemporaryTableInfo> info,
        ETRelationalExpr* source,
        unsigned char charWidth,
        unsigned int blockSize,
        std::uintptr_t blockCount,
        std::atomic<bool>& cancel,
        DSIExtCustomBehaviorProvider* provider,
        unsigned int nullCollation);

    // Sorts the rows appended so far. A cancel raises "OperationCanceled"; after any
    // failure the table keeps all its rows, in no particular order, and stays unsorted.
    void Sort();

    bool IsSorted() const { return m_isSorted; }

    // The distinct modes move only to the next row and only once sorted.
    bool Move(DSI::DSIDirection direction, std::intptr_t offset) override;

    // A distinct mode starts again from the first row at the next move.
    void SetMoveMode(ETMoveMode mode);
    ETMoveMode GetMoveMode() const { return m_moveMode; }

    // Whether the current row's keys equal the previous row's; ET_MOVE_DISTINCT_SEQ only.
    bool IsDuplicateRow();

    void CloseCursor() override;

private:
    void PrepareRowComparator(
        const std::vector<SESortSpec>& keys, DSIExtCustomBehaviorProvider* provider, unsigned int nullCollation);

    // Checks a distinct-mode move and makes the first one; false when that is not the case.
    bool StartDistinctMove(DSI::DSIDirection direction, int argumentLine, int stateLine, bool& moved);

    // One row forward, holding the block of the row left behind.
    bool MoveToNextRow();

    bool IsDuplicateOfPrevious();

    DSI::RowBlock* m_previousBlock;
    ETMoveMode m_moveMode;
    std::uintptr_t m_blockCount;
    std::unique_ptr<ETKeySet> m_keySet;
    ETRowComparator m_rowComparator;
    std::atomic<bool>& m_cancel;
    bool m_isStarted;
    bool m_isSorted;
};

} // namespace SQLEngine
} // namespace Orvex
