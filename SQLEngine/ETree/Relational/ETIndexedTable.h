#pragma once

#include "SQLEngine/ETree/ETBookmarkSource.h"
#include "SQLEngine/ETree/Relational/ETTable.h"
#include "Support/AutoPtr.h"
#include "Support/SharedPtr.h"

namespace Orvex {
namespace SQLEngine {

// A table read through a bookmark source (index scans or their intersection): the first move of
// an opening sets the open source on the table, which then visits the rows of its bookmarks.
// Forward only and read only.
class ETIndexedTable : public ETTable
{
public:
    // "InvalidArgument" for a null table or source.
    ETIndexedTable(Support::SharedPtr<DSIExtResultSet> table, Support::AutoPtr<ETBookmarkSource> source,
        bool nullWhenNotOnRow);

    void AcceptVisitor(ETNodeVisitor* visitor) override;
    ETNodeType GetNodeType() const override { return ET_NT_INDEXED_TABLE; }
    Support::orvex_wstring GetLogString() const override { return Support::orvex_wstring("ETIndexedTable"); }
    // The bookmark source.
    unsigned int GetChildCount() const override { return 1; }
    ETNode* GetChild(unsigned int index) override;

    // Only the forward-only cursor.
    void Open(DSI::DSICursorType cursorType) override;
    // Takes the source off the table and closes it.
    void Close() override;
    // Not known: all bits set.
    std::size_t GetRowCount() override { return ~std::size_t(0); }
    bool IsOffsetSupported() override { return false; }
    // Always "InvalidOperation": rows are not added through an index.
    void AppendRow() override;

protected:
    // Only the next row.
    bool DoMove(const ETMoveRequest& request) override;

private:
    Support::SharedPtr<DSIExtResultSet> m_resultSet;
    Support::AutoPtr<ETBookmarkSource> m_source;
    bool m_isSourceAttached = false;
};

} // namespace SQLEngine
} // namespace Orvex
