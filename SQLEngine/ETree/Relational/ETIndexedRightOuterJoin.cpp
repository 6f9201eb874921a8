/*
 * Runs a right outer join on the left outer join's move logic by swapping the operands, then
 * undoes the swap in the column order. Only column access differs from the base; moving and
 * matching are inherited.
 */
#include "SQLEngine/ETree/Relational/ETIndexedRightOuterJoin.h"

#include "SQLEngine/ETree/ETNodeVisitor.h"

#include <utility>

namespace Orvex {
namespace SQLEngine {

// The operands are passed on swapped, so GetLeft() here is the join's right operand. With 3
// columns on the left and 2 on the right, the split is 5 - 2 = 3: columns 0 to 2 come from child
// 1, and 3 and 4 from child 0.
ETIndexedRightOuterJoin::ETIndexedRightOuterJoin(Support::AutoPtr<ETRelationalExpr> left,
    Support::AutoPtr<ETRelationalExpr> right, Support::AutoPtr<ETBooleanExpr> condition,
    const std::vector<ETValueExpr*>& keyExpressions, const std::vector<Support::SqlTypeMetadata*>& keyTypes,
    DSIExtSeekType seekType)
    : ETIndexedLeftOuterJoin(std::move(right), std::move(left), std::move(condition), keyExpressions, keyTypes, seekType),
      m_outputSplit(static_cast<std::uint16_t>(GetColumnCount() - GetLeft()->GetColumnCount()))
{
}

void ETIndexedRightOuterJoin::AcceptVisitor(ETNodeVisitor* visitor)
{
    visitor->VisitIndexedRightOuterJoin(this);
}

bool ETIndexedRightOuterJoin::RetrieveData(std::uint16_t column, ETDataRequest& request)
{
    // The null first part stands for the missing partner of an unmatched driving row.
    return RetrieveSplit(IsMatched() ? GetRight() : nullptr, GetLeft(), m_outputSplit, column, request);
}

DSI::IColumn* ETIndexedRightOuterJoin::GetColumn(std::uint16_t column)
{
    return GetSplitColumn(GetRight(), GetLeft(), m_outputSplit, column);
}

} // namespace SQLEngine
} // namespace Orvex
