/*
 * Runs a left outer join as a loop that can stop and resume between rows. Two flags carry its
 * state from one move to the next: whether a new left row is due, and whether the current left row
 * has met a right one. The second also decides if the right columns are read or given as NULL, and
 * which sides a bookmark records.
 */
#include "SQLEngine/ETree/Relational/ETLeftOuterJoin.h"

#include "SQLEngine/ETree/ETNodeVisitor.h"

#include <utility>

namespace Orvex {
namespace SQLEngine {

namespace {
constexpr const char* LEFT_OUTER_JOIN_SOURCE_PATH = "ETree/Relational/ETLeftOuterJoin";
// The place this error reports is fixed, so that diagnostics stay the same across builds.
constexpr int NULL_CONDITION_LINE = 33;
} // namespace

// The base is built first and has taken over the left operand by then, so the column count is read
// through GetLeft() and not from the moved-from parameter.
ETLeftOuterJoin::ETLeftOuterJoin(Support::AutoPtr<ETRelationalExpr> left, Support::AutoPtr<ETRelationalExpr> right,
    Support::AutoPtr<ETBooleanExpr> condition)
    : ETJoin(std::move(left), std::move(right), true), m_leftColumnCount(GetLeft()->GetColumnCount()),
      m_condition(TakeCondition(std::move(condition), LEFT_OUTER_JOIN_SOURCE_PATH, NULL_CONDITION_LINE))
{
}

void ETLeftOuterJoin::AcceptVisitor(ETNodeVisitor* visitor)
{
    visitor->VisitLeftOuterJoin(this);
}

void ETLeftOuterJoin::Open(DSI::DSICursorType cursorType)
{
    OpenOperands(m_condition.Get(), cursorType);
}

void ETLeftOuterJoin::Close()
{
    CloseOperands(m_condition.Get());
    ResetThisOnly();
}

void ETLeftOuterJoin::Reset()
{
    ResetDrivingOperand(m_condition.Get());
    ResetThisOnly();
}

bool ETLeftOuterJoin::IsOpen()
{
    return AreOperandsOpen(m_condition.Get());
}

bool ETLeftOuterJoin::DoMove(const ETMoveRequest& request)
{
    for (;;)
    {
        if (m_needLeftRow)
        {
            if (!GetLeft()->Move(request))
            {
                return false;
            }
            // The previous scan left the right operand at its end; without this reset, later left
            // rows would find no partner.
            GetRight()->Reset();
            m_matched = false;
            m_needLeftRow = false;
        }
        while (GetRight()->Move(request))
        {
            // Only TRUE pairs rows; an unknown result, as from comparing with NULL, counts as no
            // match.
            if (ET_TRUE == m_condition->Evaluate())
            {
                m_matched = true;
                return true;
            }
        }
        // Set for both outcomes: a matched left row makes the loop go round to the next one, an
        // unmatched row is delivered first and the next call moves on.
        m_needLeftRow = true;
        if (!m_matched)
        {
            // The left row alone, its right part NULL.
            return true;
        }
    }
}

void ETLeftOuterJoin::RestoreRowSides(RowSides sides)
{
    // As the loop stood when it delivered the row: a NULL-extended row ends its left row's scan.
    m_matched = (BOTH_CHILDREN == sides);
    // After a matched row the right scan is still under way, so the next move goes on to the
    // following right row.
    m_needLeftRow = !m_matched;
}

bool ETLeftOuterJoin::RetrieveData(std::uint16_t column, ETDataRequest& request)
{
    return RetrieveSplit(GetLeft(), m_matched ? GetRight() : nullptr, m_leftColumnCount, column, request);
}

std::uint16_t ETLeftOuterJoin::GetColumnCount()
{
    return static_cast<std::uint16_t>(m_leftColumnCount + GetRight()->GetColumnCount());
}

DSI::IColumn* ETLeftOuterJoin::GetColumn(std::uint16_t column)
{
    return GetSplitColumn(GetLeft(), GetRight(), m_leftColumnCount, column);
}

} // namespace SQLEngine
} // namespace Orvex
