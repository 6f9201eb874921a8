#pragma once

#include "DSI/TemporaryTable/ITemporaryTable.h"
#include "DSI/TemporaryTable/TemporaryTableInfo.h"
#include "Support/AutoPtr.h"

#include <cstdint>

namespace Orvex::DSI {

class ISwapAssistant;
class RowBlock;
class SwapManager;

// A temporary table over a row store that can spill to a swap file. A long-data cell
// keeps its first GetMaxCachedLOBSize() bytes in the row; the rest is reached through
// the row's bookmark, in the chained long-data cache or from the table's source.
class TemporaryTable : public ITemporaryTable
{
public:
    // Takes info; when the row store cannot be built, info is destroyed and the error propagates.
    TemporaryTable(
        Support::AutoPtr<TemporaryTableInfo> info,
        unsigned int longDataSize,
        unsigned char charWidth,
        unsigned int blockSize,
        unsigned long long minBlocks,
        ISwapAssistant* assistant);

    virtual ~TemporaryTable();

    TemporaryTable(const TemporaryTable&) = delete;
    TemporaryTable& operator=(const TemporaryTable&) = delete;

    // Discards the rows and gives the blocks back down to the store's minimum.
    void CloseCursor() override;

    void SetDataNeeded(std::uint16_t column, bool needed) override;

    bool GetDataNeeded(std::uint16_t column) override;

    // Throws "CannotAccessDataWithCursor" without a current row.
    bool RetrieveData(std::uint16_t column, Support::SqlData* out, std::intptr_t offset, std::intptr_t maxSize) override;

    void MarkCell(std::uint16_t column) override;

    DSIResultType GetResultType() override;

    bool HasRowCount() override;

    std::uintptr_t GetRowCount() override;

    IColumns* GetSelectColumns() override;

    void SetCursorType(DSICursorType type) override;

    void SetFetchRowsetSize(std::uintptr_t size) override;

    // Directions first, last, next, prior, absolute and relative; others throw
    // "TempTableTraverseDirNotSupported".
    bool Move(DSIDirection direction, std::intptr_t offset) override;

    void AppendRow(bool makeCurrent) override;

    // A long-data value is reported as truncated only when the part beyond the row
    // cannot be reached again (no bookmark in the description).
    bool WriteData(unsigned short column, Support::SqlData* value, unsigned int offset) override;

    // Re-reads a long-data value of the current row from the table's source, after the
    // row's bookmark was read into the bookmark holder. The base delivers nothing.
    virtual bool RetrieveDataFromSource(unsigned short column, Support::SqlData* out, int offset, int maxLength);

    // Called after a long-data cell of the current row was written; a subclass copies the
    // whole value from its source and stores the row's bookmark. The base does nothing.
    virtual void WriteDataToCacheFromSource(
        unsigned short column, unsigned short sourceColumn, Support::SqlData* value, unsigned int offset);

    std::uintptr_t GetCurrentRow() const { return static_cast<std::uintptr_t>(m_currentRow); }

    static unsigned int GetMaxCachedLOBSize();

    bool MoveFirst();
    bool MoveLast();
    bool MoveNext(int count);
    bool MovePrior(int count);

protected:
    TemporaryTableInfo* GetInfo() const { return m_info.Get(); }
    SwapManager* GetRowStore() const { return m_rowStore.Get(); }
    RowBlock* GetCurrentBlock() const { return m_currentBlock; }

    // A subclass that reorders the rows may replace the row store; it then forgets the
    // current block, as it does when it keeps a block held for itself.
    Support::AutoPtr<SwapManager>& GetRowStoreHolder() { return m_rowStore; }
    void ForgetCurrentBlock();

    // Makes a row current; a current block that does not hold it is finished with.
    void PositionOn(unsigned long long row);

    // Subclasses record the row whose long data they last copied.
    std::uint32_t m_lastCachedRow;

private:
    // Checks the arguments of a cell operation and positions the current block on the
    // current row again when an append may have moved or reused it.
    void PrepareCellAccess(unsigned short column, int line);

    bool IsLongDataColumn(unsigned short column) const;

    Support::AutoPtr<TemporaryTableInfo> m_info;
    Support::AutoPtr<SwapManager> m_rowStore;
    RowBlock* m_currentBlock;
    unsigned long long m_currentRow;

    // The row that cell operations address: the row moved to, or the row appended as current.
    unsigned long long m_cellRow;

    // An append that left the cursor where it was may have moved the current block's own
    // position to the new row, or evicted and reused the block for other rows.
    bool m_cellRowToRestore;

    static const unsigned int s_maxCachedLOBSize;
};

} // namespace Orvex::DSI
