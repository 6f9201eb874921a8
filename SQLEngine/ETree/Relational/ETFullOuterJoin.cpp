/*
 * Joins by nested loops: the right operand is read through for each left row, then once more for
 * the right rows whose flag stayed 0. DoMove keeps its place between calls in m_needLeftRow,
 * m_rightOrdinal and m_leftExhausted, and RetrieveData uses m_leftExhausted and m_matched to pick
 * the sides that supply values. Flags are tied to right rows only by position, so the right
 * operand must deliver its rows in the same order after each Reset.
 */
#include "SQLEngine/ETree/Relational/ETFullOuterJoin.h"

#include "SQLEngine/ETree/ETNodeVisitor.h"

#include <algorithm>
#include <utility>

namespace Orvex {
namespace SQLEngine {

namespace {
constexpr const char* FULL_OUTER_JOIN_SOURCE_PATH = "ETree/Relational/ETFullOuterJoin";
// The place this error reports is fixed, so that diagnostics stay the same across builds.
constexpr int NULL_CONDITION_LINE = 35;
constexpr std::size_t UNKNOWN_ROW_COUNT = ~std::size_t(0);
// The flags made up front for a right operand that does not know its row count.
constexpr std::size_t DEFAULT_FLAG_COUNT = 1000;
} // namespace

ETFullOuterJoin::ETFullOuterJoin(Support::AutoPtr<ETRelationalExpr> left, Support::AutoPtr<ETRelationalExpr> right,
    Support::AutoPtr<ETBooleanExpr> condition)
    : ETJoin(std::move(left), std::move(right), true), m_leftColumnCount(GetLeft()->GetColumnCount()),
      m_condition(TakeCondition(std::move(condition), FULL_OUTER_JOIN_SOURCE_PATH, NULL_CONDITION_LINE))
{
}

void ETFullOuterJoin::AcceptVisitor(ETNodeVisitor* visitor)
{
    visitor->VisitFullOuterJoin(this);
}

void ETFullOuterJoin::Open(DSI::DSICursorType cursorType)
{
    OpenOperands(m_condition.Get(), cursorType);
    const std::size_t rightRows = GetRight()->GetRowCount();
    m_matchedFlags.assign((UNKNOWN_ROW_COUNT == rightRows) ? DEFAULT_FLAG_COUNT : rightRows, 0);
}

void ETFullOuterJoin::Close()
{
    CloseOperands(m_condition.Get());
    ResetThisOnly();
}

void ETFullOuterJoin::Reset()
{
    // The right operand needs no rewind here: ResetThisOnly sets m_needLeftRow, and DoMove then
    // resets the right side before it reads a left row.
    ResetDrivingOperand(m_condition.Get());
    ResetThisOnly();
}

bool ETFullOuterJoin::IsOpen()
{
    return AreOperandsOpen(m_condition.Get());
}

void ETFullOuterJoin::ResetThisOnly()
{
    m_matched = false;
    m_needLeftRow = true;
    m_leftExhausted = false;
    m_rightOrdinal = -1;
    std::fill(m_matchedFlags.begin(), m_matchedFlags.end(), std::uint8_t(0));
}

void ETFullOuterJoin::CoverOrdinal(std::int64_t ordinal)
{
    // An ordinal of -1 means no right row was read and needs no flag. With 1000 flags, ordinal 999
    // changes nothing, while ordinal 1000 grows the vector to 1001.
    if (ordinal >= 0 && m_matchedFlags.size() <= static_cast<std::uint64_t>(ordinal))
    {
        m_matchedFlags.resize(static_cast<std::size_t>(ordinal) + 1, 0);
    }
}

bool ETFullOuterJoin::DoMove(const ETMoveRequest& request)
{
    while (!m_leftExhausted)
    {
        if (m_needLeftRow)
        {
            // Rewinding before the left move matters at the end too: when no left row remains, the
            // right operand already stands at its start for MoveRightNonMatches, with ordinals
            // counted from 0 again.
            GetRight()->Reset();
            m_rightOrdinal = -1;
            if (!GetLeft()->Move(request))
            {
                // From here on the right part is read and the left part is NULL.
                m_leftExhausted = true;
                // No pair was found here; the flag is set so that RetrieveData reads the right
                // operand.
                m_matched = true;
                break;
            }
            m_matched = false;
            m_needLeftRow = false;
        }
        // Resumes behind the last pair returned, so one left row can yield several pairs over
        // successive calls.
        while (GetRight()->Move(request))
        {
            ++m_rightOrdinal;
            if (ET_TRUE == m_condition->Evaluate())
            {
                CoverOrdinal(m_rightOrdinal);
                m_matched = true;
                m_matchedFlags[static_cast<std::size_t>(m_rightOrdinal)] = 1;
                return true;
            }
        }
        CoverOrdinal(m_rightOrdinal);
        m_needLeftRow = true;
        // The right operand is used up without a partner, so the left row itself is the result.
        // Suppose left rows A, B and right rows x, y, z, where only A and y match: the output is
        // (A, y), (B, NULL), (NULL, x), (NULL, z).
        if (!m_matched)
        {
            return true;
        }
    }
    return MoveRightNonMatches(request);
}

bool ETFullOuterJoin::MoveRightNonMatches(const ETMoveRequest& request)
{
    while (GetRight()->Move(request))
    {
        ++m_rightOrdinal;
        const std::uint64_t ordinal = static_cast<std::uint64_t>(m_rightOrdinal);
        // A position beyond the flags was never marked, so it counts as unmatched.
        if (ordinal >= m_matchedFlags.size() || 0 == m_matchedFlags[static_cast<std::size_t>(ordinal)])
        {
            return true;
        }
    }
    return false;
}

void ETFullOuterJoin::RestoreRowSides(RowSides sides)
{
    m_leftExhausted = (CHILD_1_ONLY == sides);
    m_matched = (CHILD_0_ONLY != sides);
    // A left-only row is returned only after the right operand has been read through, so the next
    // move must fetch a new left row.
    m_needLeftRow = (CHILD_0_ONLY == sides);
}

bool ETFullOuterJoin::RetrieveData(std::uint16_t column, ETDataRequest& request)
{
    return RetrieveSplit(m_leftExhausted ? nullptr : GetLeft(), m_matched ? GetRight() : nullptr, m_leftColumnCount,
        column, request);
}

std::uint16_t ETFullOuterJoin::GetColumnCount()
{
    return static_cast<std::uint16_t>(m_leftColumnCount + GetRight()->GetColumnCount());
}

DSI::IColumn* ETFullOuterJoin::GetColumn(std::uint16_t column)
{
    return GetSplitColumn(GetLeft(), GetRight(), m_leftColumnCount, column);
}

} // namespace SQLEngine
} // namespace Orvex
