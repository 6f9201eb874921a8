#pragma once

#include "SQLEngine/ETree/Relational/ETUnaryRelationalExpr.h"
#include "Support/AutoPtr.h"

#include <atomic>

namespace Orvex {
namespace DSI {
class IColumns;
} // namespace DSI
namespace SQLEngine {

class ETTemporaryTable;

// Reads its child once into a temporary table and serves every later pass from there. It stands
// only over subtrees that depend on no outer row, so its rows never go stale while it is open.
class ETRelationalCache : public ETUnaryRelationalExpr
{
public:
    // The columns describe the child's rows; the cancel flag is the executor's and is polled by the
    // copy and by every move. "InvalidArgument" for a null child or columns.
    ETRelationalCache(Support::AutoPtr<ETRelationalExpr> child, Support::AutoPtr<DSI::IColumns> columns,
        std::atomic<bool>& cancel);
    ~ETRelationalCache() override;

    void AcceptVisitor(ETNodeVisitor* visitor) override;
    ETNodeType GetNodeType() const override { return ET_NT_RELATIONAL_CACHE; }
    Support::orvex_wstring GetLogString() const override { return Support::orvex_wstring("ETRelationalCache"); }

    // Copies the child on the first open after construction or Close; a copy that fails or is
    // cancelled leaves the cache empty and unfilled, so the next open copies again. Every open
    // rewinds.
    void Open(DSI::DSICursorType cursorType) override;
    // Empties the cache: the next open reads the child again.
    void Close() override;
    // Only rewinds: the next move lands on the first row whatever it asks for.
    void Reset() override;
    // Whether the child has been copied.
    bool IsOpen() override;

    bool RetrieveData(std::uint16_t column, ETDataRequest& request) override;
    std::uint16_t GetColumnCount() override;
    std::size_t GetRowCount() override;
    bool IsOffsetSupported() override;

protected:
    // "OperationCanceled" once the flag is set.
    bool DoMove(const ETMoveRequest& request) override;

private:
    // Declared before the table, which refers to them and goes first.
    Support::AutoPtr<DSI::IColumns> m_columns;
    Support::AutoPtr<ETTemporaryTable> m_table;
    std::atomic<bool>& m_cancel;
    bool m_isFilled;
    bool m_rewind;
};

} // namespace SQLEngine
} // namespace Orvex
