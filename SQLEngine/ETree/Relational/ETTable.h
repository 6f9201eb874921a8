#pragma once

#include "SQLEngine/DSIExt/DSIExtResultSet.h"
#include "SQLEngine/ETree/ETRelationalExpr.h"
#include "Support/SharedPtr.h"

namespace Orvex {
namespace SQLEngine {

// A data-source table: moves and reads go straight to the data engine's result set. On the
// null-supplying side of an outer join it answers NULL for every column while its last move found
// no row, so that the join can deliver the missing partner.
class ETTable : public ETRelationalExpr
{
public:
    // A null result set is "InvalidArgument".
    ETTable(Support::SharedPtr<DSIExtResultSet> table, bool nullWhenNotOnRow);

    void AcceptVisitor(ETNodeVisitor* visitor) override;
    ETNodeType GetNodeType() const override { return ET_NT_TABLE; }
    // "ETTable: catalog.schema.table"; empty names leave their dot behind.
    Support::orvex_wstring GetLogString() const override;
    unsigned int GetChildCount() const override { return 0; }
    // A table has no children: always "InvalidOperation".
    ETNode* GetChild(unsigned int index) override;

    void Open(DSI::DSICursorType cursorType) override;
    void Close() override;
    bool IsOpen() override { return m_isOpen; }
    void Reset() override;

    bool RetrieveData(std::uint16_t column, ETDataRequest& request) override;
    DSI::IColumn* GetColumn(std::uint16_t column) override;
    DSI::IColumns* GetColumns() override;
    std::uint16_t GetColumnCount() override;
    bool GetDataNeeded(std::uint16_t column) override;
    std::size_t GetRowCount() override;
    bool IsOffsetSupported() override;
    ETTable* GetAsTable() override { return this; }

    virtual void AppendRow();
    virtual void DeleteRow();
    void GetBookmark(unsigned char* out) override;
    unsigned short GetBookmarkSize() override;
    // Leaves the outer-join row state as the last move set it.
    bool GotoBookmark(const unsigned char* bookmark) override;
    // True when the value did not fit.
    virtual bool WriteData(std::uint16_t column, Support::SqlData* value, std::intptr_t offset, bool useDefault);

    void OnStartRowUpdate();
    void OnFinishRowUpdate();

    DSIExtResultSet* GetResultSet() const { return m_table.Get(); }

protected:
    bool DoMove(const ETMoveRequest& request) override;

    bool IsOuterJoin() const { return m_outerJoin; }
    bool HasRow() const { return m_hasRow; }
    void SetHasRow(bool hasRow) { m_hasRow = hasRow; }
    void SetOpen(bool isOpen) { m_isOpen = isOpen; }

    // The outer-join NULL row: true (and the holder marked NULL) when the table stands on no row
    // and answers for its missing partner; "InvalidArgument", reported at `sourcePath` and `line`,
    // for a column past the table's.
    bool ServeNullRow(std::uint16_t column, ETDataRequest& request, const char* sourcePath, int line);

private:
    Support::SharedPtr<DSIExtResultSet> m_table;
    bool m_outerJoin;
    bool m_hasRow = false;
    bool m_isOpen = false;
};

} // namespace SQLEngine
} // namespace Orvex
