#pragma once

#include "DSI/IColumns.h"
#include "SQLEngine/ETree/ETCacheInvalidationListener.h"
#include "SQLEngine/ETree/Relational/ETUnaryRelationalExpr.h"
#include "SQLEngine/Materializer/ETSortedTemporaryTable.h"
#include "SQLEngine/SESortSpec.h"
#include "Support/AutoPtr.h"

#include <atomic>
#include <cstdint>
#include <vector>

namespace Orvex {
namespace SQLEngine {

class DSIExtDataEngineContext;

// ORDER BY: copies its child whole into a sorted temporary table at Open and serves the sorted
// rows from there. Over a correlated subtree it listens to the outer relations and re-reads its
// child at the next Reset after one of them has moved.
class ETSort : public ETUnaryRelationalExpr, public ETCacheInvalidationListener
{
public:
    // The columns describe the child's columns as sorted and delivered; null is "InvalidArgument".
    // The context gives the table its custom behaviour and the null collation. The cancel flag
    // may be set by another thread at any time.
    ETSort(Support::AutoPtr<ETRelationalExpr> child,
        Support::AutoPtr<DSI::IColumns> columns,
        const std::vector<SESortSpec>& specs,
        std::atomic<bool>& cancel,
        DSIExtDataEngineContext* context);

    void AcceptVisitor(ETNodeVisitor* visitor) override;
    ETNodeType GetNodeType() const override { return ET_NT_SORT; }
    Support::orvex_wstring GetLogString() const override { return Support::orvex_wstring("ETSort"); }

    // Reads the child forward only and sorts it; a cancel during the copy is "OperationCanceled"
    // and leaves no rows behind.
    void Open(DSI::DSICursorType cursorType) override;
    // Re-reads the child only when an outer relation has moved since the last copy; rewinds always.
    void Reset() override;
    void Close() override;
    bool IsOpen() override { return true; }

    bool RetrieveData(std::uint16_t column, ETDataRequest& request) override;
    std::size_t GetRowCount() override;
    std::uint16_t GetColumnCount() override;
    DSI::IColumn* GetColumn(std::uint16_t column) override;
    DSI::IColumns* GetColumns() override { return m_columns.Get(); }
    bool IsOffsetSupported() override { return true; }

    // The 0-based number of the sorted row.
    unsigned short GetBookmarkSize() override { return sizeof(std::uintptr_t); }
    void GetBookmark(unsigned char* out) override;
    bool GotoBookmark(const unsigned char* bookmark) override;

    const std::vector<SESortSpec>& GetSortSpecs() const { return m_sortSpecs; }

protected:
    // The first move after Open, Reset or Close lands on the first sorted row, whatever it asks.
    bool DoMove(const ETMoveRequest& request) override;

private:
    void RetrieveAndSort();
    void ResetThisOnly() { m_hasMoved = false; }
    void ThrowIfCanceled() const;

    Support::AutoPtr<DSI::IColumns> m_columns;
    std::vector<SESortSpec> m_sortSpecs;
    std::atomic<bool>& m_cancel;
    Support::AutoPtr<ETSortedTemporaryTable> m_table;
    bool m_hasMoved;
    DSI::DSICursorType m_cursorType;
};

} // namespace SQLEngine
} // namespace Orvex
