/*
 * Builds a comparator from the sort specifications, has the external merge sort reorder the row
 * store, and then steps through the rows in one of three move modes. Rows are appended first, then
 * Sort runs, and only then do the distinct modes accept a move. Those modes keep the block of the
 * row left behind in m_previousBlock, so that neighbouring rows can be compared even across a
 * block boundary. m_isStarted separates the first distinct move, which goes to the first row, from
 * the later ones, which step forward.
 */
#include "SQLEngine/Materializer/ETSortedTemporaryTable.h"

#include "DSI/IColumn.h"
#include "DSI/IColumns.h"
#include "DSI/MemoryManager.h"
#include "DSI/TemporaryTable/RowBlock.h"
#include "DSI/TemporaryTable/RowBlockProperties.h"
#include "DSI/TemporaryTable/SwapManager.h"
#include "SQLEngine/Materializer/ETMSSwapAssistant.h"
#include "SQLEngine/Materializer/ETMergeSort.h"
#include "SQLEngine/SEErrorPlace.h"
#include "SQLEngine/SELogicErrorException.h"

#include <cstring>

namespace Orvex {
namespace SQLEngine {

namespace {

const char* const SOURCE_PATH = "TemporaryTable/ETSortedTemporaryTable";
const char* const MOVE_FUNCTION = "Move";

// The sorted table keeps three blocks for reading its rows back.
const unsigned long long MINIMUM_BLOCKS = 3;

// The byte offset of a row inside its block's data, from the block's row index.
std::uintptr_t RowOffset(DSI::RowBlock* block, std::uint64_t row)
{
    // The row index sits at the start of the block's data, and the row number counts through the
    // whole store. In a block whose first row is 100, row 105 uses entry 5; the low 32 bits of
    // that entry are the offset. The row must lie in this block.
    std::uint64_t entry = 0;
    std::memcpy(&entry,
        block->GetBuffer() + (row - block->GetFirstRow()) * DSI::RowBlockProperties::ROW_OFFSET_ENTRY_SIZE,
        sizeof(entry));
    return static_cast<std::uintptr_t>(entry & 0xFFFFFFFFu);
}

} // namespace

ETSortedTemporaryTable::ETSortedTemporaryTable(
    const std::vector<SESortSpec>& keys,
    Support::AutoPtr<DSI::TemporaryTableInfo> info,
    ETRelationalExpr* source,
    unsigned char charWidth,
    unsigned int blockSize,
    std::uintptr_t blockCount,
    std::atomic<bool>& cancel,
    DSIExtCustomBehaviorProvider* provider,
    unsigned int nullCollation) :
    ETTemporaryTable(info,
        source,
        charWidth,
        blockSize,
        MINIMUM_BLOCKS,
        new ETMSSwapAssistant(DSI::MemoryManager::GetInstance()->ChooseRowBlockCount(blockCount))),
    m_previousBlock(nullptr),
    m_moveMode(ET_MOVE_PLAIN),
    m_blockCount(blockCount),
    m_cancel(cancel),
    m_isStarted(false),
    m_isSorted(false)
{
    // This needs the base class constructed first, because the column offsets come from its row
    // store.
    PrepareRowComparator(keys, provider, nullCollation);
}

void ETSortedTemporaryTable::PrepareRowComparator(
    const std::vector<SESortSpec>& keys, DSIExtCustomBehaviorProvider* provider, unsigned int nullCollation)
{
    std::vector<ETColumnKeyInfo> keyInfos;
    keyInfos.reserve(keys.size());
    for (const SESortSpec& spec : keys)
    {
        const std::uintptr_t offset = static_cast<std::uintptr_t>(GetRowStore()->GetColumnOffset(spec.m_column));
        DSI::IColumn* column = GetInfo()->m_columns->GetColumn(spec.m_column);
        keyInfos.emplace_back(offset, column->GetMetadata(), column->GetCollatingSequence(), spec.m_isAscending);
    }
    // The table owns the key set because the comparator only keeps a pointer into it.
    m_keySet.reset(new ETKeySet(keyInfos, provider, nullCollation));
    m_rowComparator.SetKeySet(*m_keySet);
}

void ETSortedTemporaryTable::Sort()
{
    // The sort may replace the row store; no block of the old one may be kept.
    m_previousBlock = nullptr;
    ForgetCurrentBlock();
    // Cleared before the sort, so that an exception leaves the table marked unsorted.
    m_isSorted = false;
    ETMergeSort(m_blockCount, m_rowComparator).Sort(GetRowStoreHolder(), m_cancel);
    m_isSorted = true;
}

// A false return means the scan is already under way and the caller has to step by itself; on
// true, `moved` holds the result of going to the first row. The direction and the sorted state are
// checked on every call, not just the first. The line numbers serve only the exceptions.
bool ETSortedTemporaryTable::StartDistinctMove(DSI::DSIDirection direction, int argumentLine, int stateLine, bool& moved)
{
    if (DSI::DIR_NEXT != direction)
    {
        throw SEInvalidArgumentException(SE_EK_INVALID_ARG, SEErrorPlace(SOURCE_PATH, argumentLine));
    }
    if (!m_isSorted)
    {
        throw SEInvalidOperationException(SE_EK_INVALID_OPR, SEErrorPlace(MOVE_FUNCTION, SOURCE_PATH, stateLine));
    }
    if (m_isStarted)
    {
        return false;
    }
    // A previous block that differs from the current one is held separately and has to be given
    // back before its pointer is dropped. If both are the same block, it is still in use as the
    // current one.
    if ((nullptr != m_previousBlock) && (m_previousBlock != GetCurrentBlock()))
    {
        GetRowStore()->MarkFinishRetrieving(m_previousBlock);
    }
    m_previousBlock = nullptr;
    m_isStarted = true;
    moved = MoveFirst();
    return true;
}

bool ETSortedTemporaryTable::Move(DSI::DSIDirection direction, std::intptr_t offset)
{
    bool moved = false;
    switch (m_moveMode)
    {
        case ET_MOVE_PLAIN:
            return ETTemporaryTable::Move(direction, offset);
        // The distinct modes do not use `offset`; each call goes forward from the current row.
        case ET_MOVE_DISTINCT:
            if (StartDistinctMove(direction, __LINE__, __LINE__, moved))
            {
                return moved;
            }
            // Sorting has put equal keys side by side, so comparing neighbours is enough. For keys
            // 1, 1, 2, 2, 3 the moves stop on rows 0, 2 and 4, and the next one returns false.
            while (MoveToNextRow())
            {
                if (!IsDuplicateOfPrevious())
                {
                    return true;
                }
            }
            return false;
        case ET_MOVE_DISTINCT_SEQ:
            if (StartDistinctMove(direction, __LINE__, __LINE__, moved))
            {
                return moved;
            }
            // Duplicates are returned too; the caller can ask IsDuplicateRow about each row.
            return MoveToNextRow();
        default:
            throw SELogicErrorException(SE_EK_LOGIC_ERROR, SEErrorPlace(SOURCE_PATH, __LINE__));
    }
}

bool ETSortedTemporaryTable::MoveToNextRow()
{
    DSI::SwapManager* store = GetRowStore();
    const std::uint64_t next = static_cast<std::uint64_t>(GetCurrentRow()) + 1;
    // Checked before any block is released or forgotten, so a move past the last row changes
    // nothing and can be repeated.
    if ((nullptr == GetCurrentBlock()) || (next >= store->GetRowCount()))
    {
        return false;
    }
    // With 100 rows per block, the step from row 99 to 100 leaves the first block held as previous
    // and the second as current. The step to 101 finds them different, releases the first and
    // makes the second both previous and current.
    if (m_previousBlock != GetCurrentBlock())
    {
        if (nullptr != m_previousBlock)
        {
            store->MarkFinishRetrieving(m_previousBlock);
        }
        m_previousBlock = GetCurrentBlock();
    }
    // The next row lies in another block: keep this one held as the previous block.
    if (0 == next % store->GetRowsPerBlock())
    {
        ForgetCurrentBlock();
    }
    PositionOn(next);
    return true;
}

bool ETSortedTemporaryTable::IsDuplicateOfPrevious()
{
    // After the first distinct move there is no earlier row, so the first row does not count as a
    // duplicate.
    if (nullptr == m_previousBlock)
    {
        return false;
    }
    DSI::RowBlock* current = GetCurrentBlock();
    const std::uint64_t row = static_cast<std::uint64_t>(GetCurrentRow());
    // The two rows may lie in different blocks, so each side gets its own base. MoveToNextRow
    // guarantees that the previous block contains row - 1.
    m_rowComparator.SetLeftBase(m_previousBlock->GetBuffer());
    m_rowComparator.SetRightBase(current->GetBuffer());
    return m_rowComparator.AreEqual(RowOffset(m_previousBlock, row - 1), RowOffset(current, row));
}

bool ETSortedTemporaryTable::IsDuplicateRow()
{
    if (ET_MOVE_DISTINCT_SEQ != m_moveMode)
    {
        SE_THROW_INVALID_OPR("IsDuplicateRow", SOURCE_PATH);
    }
    // Before the first move in this mode there is no row of the scan to judge.
    if (!m_isStarted)
    {
        SE_THROW_INVALID_OPR("IsDuplicateRow", SOURCE_PATH);
    }
    return IsDuplicateOfPrevious();
}

void ETSortedTemporaryTable::SetMoveMode(ETMoveMode mode)
{
    m_moveMode = mode;
    // Setting a distinct mode restarts the scan even if that mode was already active. A block
    // still held from the old scan is released by StartDistinctMove.
    if (ET_MOVE_PLAIN != mode)
    {
        m_isStarted = false;
    }
}

void ETSortedTemporaryTable::CloseCursor()
{
    m_previousBlock = nullptr;
    m_isStarted = false;
    // The distinct modes refuse to move again until another Sort has succeeded.
    m_isSorted = false;
    ETTemporaryTable::CloseCursor();
}

} // namespace SQLEngine
} // namespace Orvex
