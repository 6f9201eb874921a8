#pragma once

#include "SQLEngine/ETree/ETBinaryLeftRelationalExpr.h"
#include "SQLEngine/ETree/Relational/ETDuplicatedRowListener.h"
#include "SQLEngine/ETree/Value/ETValueList.h"
#include "Support/AutoPtr.h"

#include <atomic>

namespace Orvex {
namespace SQLEngine {

class AEValueList;

// Evaluates the aggregation list over its input: ungrouped, the whole input is one group and one
// row comes out; grouped, the input is a distinct move that reports every row of a group to this
// operator's row listener, and one row comes out per group.
class ETAggregation : public ETBinaryLeftRelationalExpr<ETValueList>
{
public:
    // Item i of the algebraic list describes output column i and stays the algebraic tree's; a null
    // one is "InvalidArgument", as is a null operand or list. The cancel flag may be set by another
    // thread at any time.
    ETAggregation(Support::AutoPtr<ETRelationalExpr> operand,
        Support::AutoPtr<ETValueList> aggregationList,
        AEValueList* algebraicList,
        std::atomic<bool>& cancel,
        bool grouped);

    void AcceptVisitor(ETNodeVisitor* visitor) override;
    ETNodeType GetNodeType() const override { return ET_NT_AGGREGATION; }
    Support::orvex_wstring GetLogString() const override { return Support::orvex_wstring("ETAggregation"); }

    // The operand is read forward only, whatever cursor is asked for.
    void Open(DSI::DSICursorType cursorType) override;
    void Close() override;
    // The next move starts again from the operand's first row.
    void Reset() override;
    bool IsOpen() override;

    bool RetrieveData(std::uint16_t column, ETDataRequest& request) override;
    std::uint16_t GetColumnCount() override;
    // "InvalidArgument" at or past the column count.
    DSI::IColumn* GetColumn(std::uint16_t column) override;
    // Every output column is computed here.
    bool GetDataNeeded(std::uint16_t) override { return true; }
    // Not known.
    std::size_t GetRowCount() override;
    bool IsOffsetSupported() override;

    // The listener a grouping distinct move reports its rows to; it lives as long as this operator.
    ETRowListener* GetRowListener() { return &m_rowListener; }
    ETValueList* GetProjectList() const { return GetRight(); }

protected:
    // "OperationCanceled" once the cancel flag is set: on entry, and ungrouped before every input row.
    bool DoMove(const ETMoveRequest& request) override;

private:
    void ThrowIfCanceled() const;

    AEValueList* m_algebraicList;
    ETDuplicatedRowListener m_rowListener;
    bool m_isGrouped;
    std::atomic<bool>& m_cancel;
    // Ungrouped: the single row has been produced.
    bool m_isDelivered;
};

} // namespace SQLEngine
} // namespace Orvex
