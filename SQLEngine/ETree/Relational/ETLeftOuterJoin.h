#pragma once

#include "SQLEngine/ETree/Relational/ETJoin.h"

namespace Orvex {
namespace SQLEngine {

// The pairs for which the join condition is TRUE, plus each left row that met no right row,
// completed with NULLs.
class ETLeftOuterJoin : public ETJoin
{
public:
    // A null operand or condition is "InvalidArgument".
    ETLeftOuterJoin(Support::AutoPtr<ETRelationalExpr> left, Support::AutoPtr<ETRelationalExpr> right,
        Support::AutoPtr<ETBooleanExpr> condition);

    void AcceptVisitor(ETNodeVisitor* visitor) override;
    ETNodeType GetNodeType() const override { return ET_NT_LEFT_OUTER_JOIN; }
    Support::orvex_wstring GetLogString() const override { return Support::orvex_wstring("ETLeftOuterJoin"); }

    void Open(DSI::DSICursorType cursorType) override;
    void Close() override;
    void Reset() override;
    bool IsOpen() override;

    bool RetrieveData(std::uint16_t column, ETDataRequest& request) override;
    std::uint16_t GetColumnCount() override;
    DSI::IColumn* GetColumn(std::uint16_t column) override;

    ETBooleanExpr* GetJoinCond() const { return m_condition.Get(); }
    void ResetThisOnly()
    {
        m_matched = false;
        m_needLeftRow = true;
    }

protected:
    bool DoMove(const ETMoveRequest& request) override;

    // The current row of child 0 has met a row of child 1, which child 1 stands on.
    bool IsMatched() const { return m_matched; }

    // For a join that moves its operands its own way.
    void SetMatched(bool matched) { m_matched = matched; }
    bool NeedsLeftRow() const { return m_needLeftRow; }
    void SetNeedLeftRow(bool needLeftRow) { m_needLeftRow = needLeftRow; }

    RowSides GetRowSides() const override { return m_matched ? BOTH_CHILDREN : CHILD_0_ONLY; }
    void RestoreRowSides(RowSides sides) override;

private:
    std::uint16_t m_leftColumnCount;
    Support::AutoPtr<ETBooleanExpr> m_condition;
    bool m_needLeftRow = true;
    bool m_matched = false;
};

} // namespace SQLEngine
} // namespace Orvex
