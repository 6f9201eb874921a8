/*
 * Reuses the left outer join with its operands exchanged and puts the columns back in their
 * written order on delivery.
 */
#include "SQLEngine/ETree/Relational/ETRightOuterJoin.h"

#include "SQLEngine/ETree/ETNodeVisitor.h"

#include <utility>

namespace Orvex {
namespace SQLEngine {

// GetLeft() is the written right operand here: with 3 left and 2 right columns, the split is 5 - 2
// = 3.
ETRightOuterJoin::ETRightOuterJoin(Support::AutoPtr<ETRelationalExpr> left, Support::AutoPtr<ETRelationalExpr> right,
    Support::AutoPtr<ETBooleanExpr> condition)
    : ETLeftOuterJoin(std::move(right), std::move(left), std::move(condition)),
      m_outputSplit(static_cast<std::uint16_t>(GetColumnCount() - GetLeft()->GetColumnCount()))
{
}

void ETRightOuterJoin::AcceptVisitor(ETNodeVisitor* visitor)
{
    visitor->VisitRightOuterJoin(this);
}

bool ETRightOuterJoin::RetrieveData(std::uint16_t column, ETDataRequest& request)
{
    // A null first source makes the left columns NULL for an unmatched right row.
    return RetrieveSplit(IsMatched() ? GetRight() : nullptr, GetLeft(), m_outputSplit, column, request);
}

DSI::IColumn* ETRightOuterJoin::GetColumn(std::uint16_t column)
{
    return GetSplitColumn(GetRight(), GetLeft(), m_outputSplit, column);
}

} // namespace SQLEngine
} // namespace Orvex
