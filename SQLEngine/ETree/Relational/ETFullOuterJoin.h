#pragma once

#include "SQLEngine/ETree/Relational/ETJoin.h"

#include <cstdint>
#include <vector>

namespace Orvex {
namespace SQLEngine {

// The pairs for which the join condition is TRUE, each left row that met no right row (right
// part NULL), then each right row that met no left row (left part NULL). The left operand drives;
// one flag per right row remembers which right rows met a partner.
class ETFullOuterJoin : public ETJoin
{
public:
    // A null operand or condition is "InvalidArgument".
    ETFullOuterJoin(Support::AutoPtr<ETRelationalExpr> left, Support::AutoPtr<ETRelationalExpr> right,
        Support::AutoPtr<ETBooleanExpr> condition);

    void AcceptVisitor(ETNodeVisitor* visitor) override;
    ETNodeType GetNodeType() const override { return ET_NT_FULL_OUTER_JOIN; }
    Support::orvex_wstring GetLogString() const override { return Support::orvex_wstring("ETFullOuterJoin"); }

    // Sizes the flags by the right operand's row count (1000 when it has none).
    void Open(DSI::DSICursorType cursorType) override;
    void Close() override;
    void Reset() override;
    bool IsOpen() override;

    bool RetrieveData(std::uint16_t column, ETDataRequest& request) override;
    std::uint16_t GetColumnCount() override;
    DSI::IColumn* GetColumn(std::uint16_t column) override;

    ETBooleanExpr* GetJoinCond() const { return m_condition.Get(); }
    // Every scan starts again with no right row matched.
    void ResetThisOnly();

protected:
    bool DoMove(const ETMoveRequest& request) override;

    RowSides GetRowSides() const override
    {
        return m_leftExhausted ? CHILD_1_ONLY : (m_matched ? BOTH_CHILDREN : CHILD_0_ONLY);
    }
    // The sides only: the right ordinal and the flags stay as the scan left them.
    void RestoreRowSides(RowSides sides) override;

private:
    // After the left operand ran out: the right rows whose flag is not set.
    bool MoveRightNonMatches(const ETMoveRequest& request);
    // Grows the flags, new ones cleared, so that `ordinal` has one.
    void CoverOrdinal(std::int64_t ordinal);

    std::uint16_t m_leftColumnCount;
    Support::AutoPtr<ETBooleanExpr> m_condition;
    // 64 bits wide, so that right operands past 2^31 rows are counted without wrapping.
    std::int64_t m_rightOrdinal = -1;
    std::vector<std::uint8_t> m_matchedFlags;
    bool m_matched = false;
    bool m_needLeftRow = true;
    bool m_leftExhausted = false;
};

} // namespace SQLEngine
} // namespace Orvex
