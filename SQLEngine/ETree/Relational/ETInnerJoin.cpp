/*
 * Joins two operands with a nested loop: each left row is held while the right operand is read
 * through, and a pair is delivered when the condition is true. One flag, telling whether a new
 * left row is due, carries the loop's state between moves. Closing and resetting set it again, so
 * the next move begins with a fresh left row.
 */
#include "SQLEngine/ETree/Relational/ETInnerJoin.h"

#include "SQLEngine/ETree/ETNodeVisitor.h"

#include <utility>

namespace Orvex {
namespace SQLEngine {

namespace {
constexpr const char* INNER_JOIN_SOURCE_PATH = "ETree/Relational/ETInnerJoin";
// The place this error reports is fixed, so that diagnostics stay the same across builds.
constexpr int NULL_CONDITION_LINE = 32;
} // namespace

ETInnerJoin::ETInnerJoin(Support::AutoPtr<ETRelationalExpr> left, Support::AutoPtr<ETRelationalExpr> right,
    Support::AutoPtr<ETBooleanExpr> condition)
    : ETJoin(std::move(left), std::move(right)),
      m_condition(TakeCondition(std::move(condition), INNER_JOIN_SOURCE_PATH, NULL_CONDITION_LINE))
{
}

void ETInnerJoin::AcceptVisitor(ETNodeVisitor* visitor)
{
    visitor->VisitInnerJoin(this);
}

void ETInnerJoin::Open(DSI::DSICursorType cursorType)
{
    OpenOperands(m_condition.Get(), cursorType);
    // Kept for RetrieveData, which runs for each value; it is therefore valid only after Open.
    // GetColumn asks the operand itself and does not depend on it.
    m_leftColumnCount = GetLeft()->GetColumnCount();
}

void ETInnerJoin::Close()
{
    CloseOperands(m_condition.Get());
    ResetThisOnly();
}

void ETInnerJoin::Reset()
{
    ResetDrivingOperand(m_condition.Get());
    ResetThisOnly();
}

bool ETInnerJoin::IsOpen()
{
    return AreOperandsOpen(m_condition.Get());
}

// After a match the flag stays false, so the next call continues with the right row after it. With
// 2 left and 3 right rows, up to 6 pairs are tested, and the right operand is reset twice.
bool ETInnerJoin::DoMove(const ETMoveRequest& request)
{
    for (;;)
    {
        if (m_needLeftRow)
        {
            if (!GetLeft()->Move(request))
            {
                return false;
            }
            // The previous left row ran the right operand to its end; without the reset the new
            // one would meet no rows.
            GetRight()->Reset();
            m_needLeftRow = false;
        }
        while (GetRight()->Move(request))
        {
            // FALSE and UNKNOWN both reject the pair.
            if (ET_TRUE == m_condition->Evaluate())
            {
                return true;
            }
        }
        m_needLeftRow = true;
    }
}

bool ETInnerJoin::RetrieveData(std::uint16_t column, ETDataRequest& request)
{
    return RetrieveSplit(GetLeft(), GetRight(), m_leftColumnCount, column, request);
}

std::uint16_t ETInnerJoin::GetColumnCount()
{
    return static_cast<std::uint16_t>(GetLeft()->GetColumnCount() + GetRight()->GetColumnCount());
}

DSI::IColumn* ETInnerJoin::GetColumn(std::uint16_t column)
{
    return GetSplitColumn(GetLeft(), GetRight(), GetLeft()->GetColumnCount(), column);
}

} // namespace SQLEngine
} // namespace Orvex
