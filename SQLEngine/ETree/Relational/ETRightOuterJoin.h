#pragma once

#include "SQLEngine/ETree/Relational/ETLeftOuterJoin.h"

namespace Orvex {
namespace SQLEngine {

// The pairs for which the join condition is TRUE, plus each right row that met no left row, its
// left part NULL. It runs as a left outer join driven by its right operand (child 0; its left
// operand is child 1) and delivers the left operand's columns first.
class ETRightOuterJoin : public ETLeftOuterJoin
{
public:
    // A null operand or condition is "InvalidArgument".
    ETRightOuterJoin(Support::AutoPtr<ETRelationalExpr> left, Support::AutoPtr<ETRelationalExpr> right,
        Support::AutoPtr<ETBooleanExpr> condition);

    void AcceptVisitor(ETNodeVisitor* visitor) override;
    ETNodeType GetNodeType() const override { return ET_NT_RIGHT_OUTER_JOIN; }
    Support::orvex_wstring GetLogString() const override { return Support::orvex_wstring("ETRightOuterJoin"); }

    bool RetrieveData(std::uint16_t column, ETDataRequest& request) override;
    DSI::IColumn* GetColumn(std::uint16_t column) override;

protected:
    ETRelationalExpr* GetOutputFirst() override { return GetRight(); }
    ETRelationalExpr* GetOutputSecond() override { return GetLeft(); }

private:
    // The column count of the join's left operand.
    std::uint16_t m_outputSplit;
};

} // namespace SQLEngine
} // namespace Orvex
