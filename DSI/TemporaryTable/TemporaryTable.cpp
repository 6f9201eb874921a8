/*
 * Gives access to rows kept in a SwapManager, working on cells through the row block that holds
 * the current row. The moves reach a row through PositionOn, which fetches its block; RetrieveData
 * and WriteData first pass through PrepareCellAccess, which refuses access without one. A long
 * value is split at a fixed offset: its start lives in the row, and the rest is found through a
 * bookmark in the same row, in the chained cache table or by a subclass hook. An append that
 * leaves the cursor alone marks the block for repositioning at the next cell access.
 */
#include "DSI/TemporaryTable/TemporaryTable.h"

#include "DSI/IColumns.h"
#include "DSI/TemporaryTable/LongDataCacheTable.h"
#include "DSI/TemporaryTable/RowBlock.h"
#include "DSI/TemporaryTable/StorageErrors.h"
#include "DSI/TemporaryTable/SwapManager.h"
#include "Support/TypedDataWrapper/SqlData.h"

#include <climits>

namespace Orvex::DSI {

namespace {

const char* const SOURCE_NAME = "TemporaryTable/TemporaryTable";

const std::int32_t DIRECTION_FIRST = 0;
const std::int32_t DIRECTION_LAST = 1;
const std::int32_t DIRECTION_NEXT = 2;
const std::int32_t DIRECTION_PRIOR = 3;
const std::int32_t DIRECTION_ABSOLUTE = 4;
const std::int32_t DIRECTION_RELATIVE = 6;

[[noreturn]] void ThrowTraverseDirNotSupported()
{
    StorageErrors::ThrowStorageError("TempTableTraverseDirNotSupported");
}

// Offsets and sizes of the native width, narrowed for the row store: an offset beyond
// 32 bits lies beyond every cell, a size beyond 32 bits means no limit.
int NarrowOffset(std::intptr_t offset)
{
    return ((offset < 0) || (offset > INT_MAX)) ? -1 : static_cast<int>(offset);
}

int NarrowMaxSize(std::intptr_t maxSize)
{
    return ((maxSize < 0) || (maxSize > INT_MAX)) ? -1 : static_cast<int>(maxSize);
}

} // namespace

// The boundary shared by RetrieveData and WriteData: for long data, offsets 0 to 255 concern the
// row, 256 and above only the cache or the source.
const unsigned int TemporaryTable::s_maxCachedLOBSize = 256;

// Members are initialised in declaration order, so m_info already owns the description when
// m_rowStore reads the columns from it; keep m_info declared first. UINT32_MAX in m_lastCachedRow
// stands for no row.
TemporaryTable::TemporaryTable(
    Support::AutoPtr<TemporaryTableInfo> info,
    unsigned int longDataSize,
    unsigned char charWidth,
    unsigned int blockSize,
    unsigned long long minBlocks,
    ISwapAssistant* assistant) :
    m_lastCachedRow(UINT32_MAX),
    m_info(info),
    m_rowStore(new SwapManager(
        blockSize, m_info->m_columns, m_info->m_extraColumn, longDataSize, charWidth, minBlocks, assistant)),
    m_currentBlock(nullptr),
    m_currentRow(0),
    m_cellRow(0),
    m_cellRowToRestore(false)
{
}

TemporaryTable::~TemporaryTable()
{
    // The row store goes first (its swap file with it), then the description.
    m_rowStore.Reset();
}

unsigned int TemporaryTable::GetMaxCachedLOBSize()
{
    return s_maxCachedLOBSize;
}

void TemporaryTable::CloseCursor()
{
    // Dropped before the store discards its rows, so that a later cell access throws instead of
    // using a block of the old fill. MoveNext then starts at row 0 again.
    m_currentBlock = nullptr;
    m_cellRowToRestore = false;
    m_currentRow = 0;
    // Row numbers start over with the next fill: the last row's stored bookmark is no longer there.
    m_lastCachedRow = UINT32_MAX;
    m_rowStore->Reset();
    m_rowStore->FreePool();
}

void TemporaryTable::SetDataNeeded(std::uint16_t, bool)
{
}

bool TemporaryTable::GetDataNeeded(std::uint16_t)
{
    return true;
}

void TemporaryTable::MarkCell(std::uint16_t)
{
}

DSIResultType TemporaryTable::GetResultType()
{
    return RESULT_RESULT_SET;
}

bool TemporaryTable::HasRowCount()
{
    return true;
}

std::uintptr_t TemporaryTable::GetRowCount()
{
    return static_cast<std::uintptr_t>(m_rowStore->GetRowCount());
}

IColumns* TemporaryTable::GetSelectColumns()
{
    return m_info->m_columns;
}

void TemporaryTable::SetCursorType(DSICursorType)
{
}

void TemporaryTable::SetFetchRowsetSize(std::uintptr_t)
{
}

void TemporaryTable::PrepareCellAccess(unsigned short column, int line)
{
    if (nullptr == m_currentBlock)
    {
        StorageErrors::ThrowStorageError("CannotAccessDataWithCursor");
    }
    if (column >= m_info->m_columns->GetColumnCount())
    {
        StorageErrors::ThrowInvalidArgument(SOURCE_NAME, line);
    }
    // m_cellRow is used, not m_currentRow, because after an append as current m_currentRow is one
    // past the row being addressed.
    if (m_cellRowToRestore)
    {
        // The store keeps the block while it still holds the row, else reads the row back.
        m_rowStore->MoveToRow(m_currentBlock, m_cellRow);
        m_cellRowToRestore = false;
    }
}

bool TemporaryTable::IsLongDataColumn(unsigned short column) const
{
    return (column < m_info->m_longDataFlags.size()) && (0 != m_info->m_longDataFlags[column]);
}

// Tries the row first and follows the bookmark only when a long value may go on past it. A read at
// offset 0 that ends with 100 bytes stops here, as 0 + 100 is below 256; one that yields 256 goes
// on to the cache or source, which is asked for the same offset again.
bool TemporaryTable::RetrieveData(
    std::uint16_t column, Support::SqlData* out, std::intptr_t offset, std::intptr_t maxSize)
{
    PrepareCellAccess(column, __LINE__);
    const int narrowOffset = NarrowOffset(offset);
    const int maxLength = NarrowMaxSize(maxSize);
    if (!IsLongDataColumn(column))
    {
        return m_currentBlock->RetrieveData(column, out, narrowOffset, maxLength);
    }

    bool delivered = false;
    if ((offset >= 0) && (static_cast<std::uintptr_t>(offset) < s_maxCachedLOBSize))
    {
        if (m_currentBlock->RetrieveData(column, out, narrowOffset, maxLength))
        {
            return true;
        }
        if (out->IsNull())
        {
            return false;
        }
        if (static_cast<std::uintptr_t>(offset) + out->GetLength() < s_maxCachedLOBSize)
        {
            // The whole value was in the row.
            return false;
        }
        // Remembered so that a missing bookmark leaves these bytes in place instead of turning the
        // result into a null.
        delivered = true;
    }

    Support::SqlData* bookmark = m_info->m_bookmarkHolder;
    if (nullptr != bookmark)
    {
        // The holder serves row after row, so a null left by an earlier one is cleared before this
        // row's bookmark is read.
        bookmark->SetNull(false);
        m_currentBlock->RetrieveData(
            static_cast<unsigned short>(m_info->m_bookmarkColumn), bookmark, 0, m_info->m_bookmarkSize);
    }
    // A row without a stored bookmark has nothing beyond the row; the holder's bytes are
    // then another row's bookmark and must not be followed.
    if ((nullptr == bookmark) || bookmark->IsNull())
    {
        if (!delivered)
        {
            out->SetNull(true);
        }
        return false;
    }
    if (nullptr == m_info->m_longDataCache)
    {
        // The hook takes an int, so an offset beyond 32 bits reaches it as -1, while the cache
        // below gets the full width.
        return RetrieveDataFromSource(column, out, narrowOffset, maxLength);
    }
    m_info->m_longDataCache->GotoBookmark(static_cast<const unsigned char*>(bookmark->GetBuffer()));
    return m_info->m_longDataCache->RetrieveData(column, out, offset, maxSize);
}

bool TemporaryTable::WriteData(unsigned short column, Support::SqlData* value, unsigned int offset)
{
    PrepareCellAccess(column, __LINE__);
    if (!IsLongDataColumn(column) || (nullptr == value) || value->IsNull())
    {
        return m_currentBlock->WriteData(column, value, offset);
    }
    // Stays true for a piece that starts at 256 or later, since none of it enters the row: at
    // offset 300 the result is true without a bookmark holder and false with one.
    bool truncated = true;
    if (offset < s_maxCachedLOBSize)
    {
        truncated = m_currentBlock->WriteData(column, value, offset);
    }
    WriteDataToCacheFromSource(column, column, value, offset);
    // Without a bookmark the part beyond the row is lost: say so rather than report success.
    return (nullptr == m_info->m_bookmarkHolder) && truncated;
}

bool TemporaryTable::RetrieveDataFromSource(unsigned short, Support::SqlData*, int, int)
{
    return false;
}

void TemporaryTable::WriteDataToCacheFromSource(unsigned short, unsigned short, Support::SqlData*, unsigned int)
{
}

void TemporaryTable::AppendRow(bool makeCurrent)
{
    RowBlock* block = m_rowStore->AppendRow();
    if (makeCurrent)
    {
        // m_currentRow takes the count after the append, m_cellRow the row itself: appending a
        // fifth row as current gives 5 and 4. MovePrior(1) from there lands on row 4, the appended
        // row.
        m_currentBlock = block;
        m_currentRow = m_rowStore->GetRowCount();
        m_cellRow = m_currentRow - 1;
        m_cellRowToRestore = false;
    }
    else if (nullptr != m_currentBlock)
    {
        m_cellRowToRestore = true;
    }
    if (nullptr != m_info->m_longDataCache)
    {
        m_info->m_longDataCache->AppendRow(makeCurrent);
    }
}

void TemporaryTable::ForgetCurrentBlock()
{
    m_currentBlock = nullptr;
    m_cellRowToRestore = false;
}

// Does no range check itself; the moves settle the range first. A pending restore is dropped, as
// the block now stands on the requested row.
void TemporaryTable::PositionOn(unsigned long long row)
{
    m_currentRow = row;
    m_rowStore->MoveToRow(m_currentBlock, row);
    m_cellRow = row;
    m_cellRowToRestore = false;
}

bool TemporaryTable::MoveFirst()
{
    m_currentRow = 0;
    if (0 == m_rowStore->GetRowCount())
    {
        m_currentBlock = nullptr;
        m_cellRowToRestore = false;
        return false;
    }
    PositionOn(0);
    return true;
}

bool TemporaryTable::MoveLast()
{
    const unsigned long long rowCount = m_rowStore->GetRowCount();
    if (0 == rowCount)
    {
        m_currentRow = 0;
        m_currentBlock = nullptr;
        m_cellRowToRestore = false;
        return false;
    }
    PositionOn(rowCount - 1);
    return true;
}

// Steps row by row and stays on the last row reached when rows run out: with 5 rows, MoveNext(3)
// from row 3 lands on row 4 and returns false. Without a current block the first step goes to row
// 0. A count of 0 returns true and moves nothing.
bool TemporaryTable::MoveNext(int count)
{
    if (count < 0)
    {
        ThrowTraverseDirNotSupported();
    }
    const unsigned long long rowCount = m_rowStore->GetRowCount();
    for (int i = 0; i < count; ++i)
    {
        const unsigned long long next = ((nullptr == m_currentBlock) && (0 != rowCount)) ? 0 : m_currentRow + 1;
        if (next >= rowCount)
        {
            return false;
        }
        PositionOn(next);
    }
    return true;
}

// Needs a current block unless count is 0. Running out of rows leaves the cursor on row 0:
// MovePrior(5) from row 2 visits 1 and 0, then returns false.
bool TemporaryTable::MovePrior(int count)
{
    if (count < 0)
    {
        ThrowTraverseDirNotSupported();
    }
    if (0 == count)
    {
        return true;
    }
    if (nullptr == m_currentBlock)
    {
        return false;
    }
    for (int i = 0; i < count; ++i)
    {
        if (0 == m_currentRow)
        {
            return false;
        }
        PositionOn(m_currentRow - 1);
    }
    return true;
}

bool TemporaryTable::Move(DSIDirection direction, std::intptr_t offset)
{
    switch (static_cast<std::int32_t>(direction))
    {
        case DIRECTION_FIRST:
            return MoveFirst();
        case DIRECTION_LAST:
            return MoveLast();
        case DIRECTION_NEXT:
            return MoveNext(1);
        case DIRECTION_PRIOR:
            return MovePrior(1);
        case DIRECTION_ABSOLUTE:
            if (offset < 0)
            {
                ThrowTraverseDirNotSupported();
            }
            // Rows are numbered from 0. Past the end the cursor is left on the last row: with 5
            // rows, offset 9 goes to row 4, and MoveNext(1) then returns false.
            if (static_cast<unsigned long long>(offset) < m_rowStore->GetRowCount())
            {
                PositionOn(static_cast<unsigned long long>(offset));
                return true;
            }
            MoveLast();
            return MoveNext(1);
        case DIRECTION_RELATIVE:
            if (offset < 0)
            {
                // The clamp is decided before the negation, because -offset has to fit the int
                // that MovePrior takes.
                return MovePrior((offset < -INT_MAX) ? INT_MAX : static_cast<int>(-offset));
            }
            return MoveNext((offset > INT_MAX) ? INT_MAX : static_cast<int>(offset));
        default:
            ThrowTraverseDirNotSupported();
    }
}

} // namespace Orvex::DSI
