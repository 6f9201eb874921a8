#pragma once

#include "SQLEngine/ETree/Relational/ETJoin.h"

namespace Orvex {
namespace SQLEngine {

// The pairs of rows for which the join condition is TRUE.
class ETInnerJoin : public ETJoin
{
public:
    // A null operand or condition is "InvalidArgument".
    ETInnerJoin(Support::AutoPtr<ETRelationalExpr> left, Support::AutoPtr<ETRelationalExpr> right,
        Support::AutoPtr<ETBooleanExpr> condition);

    void AcceptVisitor(ETNodeVisitor* visitor) override;
    ETNodeType GetNodeType() const override { return ET_NT_INNER_JOIN; }
    Support::orvex_wstring GetLogString() const override { return Support::orvex_wstring("ETInnerJoin"); }

    void Open(DSI::DSICursorType cursorType) override;
    void Close() override;
    void Reset() override;
    bool IsOpen() override;

    bool RetrieveData(std::uint16_t column, ETDataRequest& request) override;
    std::uint16_t GetColumnCount() override;
    DSI::IColumn* GetColumn(std::uint16_t column) override;

    ETBooleanExpr* GetJoinCond() const { return m_condition.Get(); }
    void ResetThisOnly() { m_needLeftRow = true; }

protected:
    bool DoMove(const ETMoveRequest& request) override;

    // For a join that moves its operands its own way.
    bool NeedsLeftRow() const { return m_needLeftRow; }
    void SetNeedLeftRow(bool needLeftRow) { m_needLeftRow = needLeftRow; }

private:
    Support::AutoPtr<ETBooleanExpr> m_condition;
    std::uint16_t m_leftColumnCount = 0;
    bool m_needLeftRow = true;
};

} // namespace SQLEngine
} // namespace Orvex
