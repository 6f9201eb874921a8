#pragma once

#include "SQLEngine/DSIExt/DSIExtIndex.h"
#include "SQLEngine/DSIExt/DSIExtResultSet.h"
#include "SQLEngine/ETree/ETRelationalExpr.h"
#include "SQLEngine/ETree/ETSeekConditionGenerator.h"
#include "Support/AutoPtr.h"
#include "Support/SharedPtr.h"

#include <cstdint>
#include <vector>

namespace Orvex {
namespace SQLEngine {

// A scan of one opened index of a table, positioned by the seek condition its generator builds
// from the current probe values (the whole index without a generator). A reset seeks again only
// when a probe changed; otherwise it rewinds to the start of the same range. Forward only.
class ETIndex : public ETRelationalExpr
{
public:
    // The generator may be null. On the null-supplying side of an outer join (`nullWhenNotOnRow`)
    // every column reads NULL while the scan stands on no entry. "InvalidArgument" for a null
    // table or index.
    ETIndex(Support::SharedPtr<DSIExtResultSet> table, Support::AutoPtr<DSIExtIndex> index,
        Support::AutoPtr<ETSeekConditionGenerator> generator, bool nullWhenNotOnRow);

    void AcceptVisitor(ETNodeVisitor* visitor) override;
    ETNodeType GetNodeType() const override { return ET_NT_INDEX; }
    Support::orvex_wstring GetLogString() const override { return Support::orvex_wstring("ETIndex"); }
    // The generator, when there is one.
    unsigned int GetChildCount() const override { return m_generator.IsNull() ? 0 : 1; }
    ETNode* GetChild(unsigned int index) override;

    // Only the forward-only cursor.
    void Open(DSI::DSICursorType cursorType) override;
    // The next opening seeks again.
    void Close() override;
    bool IsOpen() override { return m_isOpen; }
    void Reset() override { SeekAndReset(); }

    DSI::IColumn* GetColumn(std::uint16_t column) override;
    DSI::IColumns* GetColumns() override;
    std::uint16_t GetColumnCount() override;
    bool GetDataNeeded(std::uint16_t column) override;
    // Not known: all bits set.
    std::size_t GetRowCount() override { return ~std::size_t(0); }
    bool IsOffsetSupported() override { return false; }
    // The index column that delivers the table column.
    bool RetrieveData(std::uint16_t column, ETDataRequest& request) override;

    // No bookmarks of its own: the table's come through the index.
    unsigned short GetBookmarkSize() override { return 0; }
    void GetBookmark(unsigned char* out) override;
    bool GotoBookmark(const unsigned char* bookmark) override;

    // Positions the index for the current probes; true when the rows to visit may have changed.
    bool Seek();
    // Seeks first when the current opening has not; false at the end of the range.
    bool MoveToNextRow();
    // Regenerates and seeks (or rewinds without a generator); true as for Seek.
    bool SeekAndReset();

    DSIExtIndex* GetIndex() const { return m_index.Get(); }

protected:
    // Only the next row.
    bool DoMove(const ETMoveRequest& request) override;

private:
    bool m_isOpen = false;
    bool m_isSeeked = false;
    bool m_nullWhenNotOnRow;
    bool m_isOnRow = false;
    bool m_isEmpty = false;
    Support::SharedPtr<DSIExtResultSet> m_table;
    Support::AutoPtr<DSIExtIndex> m_index;
    Support::AutoPtr<ETSeekConditionGenerator> m_generator;
    // By table column: the index column that delivers it, NO_INDEX_COLUMN for none.
    std::vector<std::uint16_t> m_columnMap;
};

} // namespace SQLEngine
} // namespace Orvex
