/*
 * Joins every left row with every right row as a nested loop. DoMove holds a left row while it
 * walks the right operand, and m_needLeftRow carries that state between moves; Close and Reset set
 * it again, so the next move starts with a fresh left row.
 */
#include "SQLEngine/ETree/Relational/ETCrossJoin.h"

#include "SQLEngine/ETree/ETNodeVisitor.h"

#include <utility>

namespace Orvex {
namespace SQLEngine {

namespace {
constexpr std::size_t UNKNOWN_ROW_COUNT = ~std::size_t(0);
}

ETCrossJoin::ETCrossJoin(Support::AutoPtr<ETRelationalExpr> left, Support::AutoPtr<ETRelationalExpr> right)
    : ETJoin(std::move(left), std::move(right)), m_leftColumnCount(GetLeft()->GetColumnCount())
{
}

void ETCrossJoin::AcceptVisitor(ETNodeVisitor* visitor)
{
    visitor->VisitCrossJoin(this);
}

void ETCrossJoin::Open(DSI::DSICursorType cursorType)
{
    OpenOperands(nullptr, cursorType);
}

void ETCrossJoin::Close()
{
    CloseOperands(nullptr);
    ResetThisOnly();
}

void ETCrossJoin::Reset()
{
    ResetDrivingOperand(nullptr);
    ResetThisOnly();
}

bool ETCrossJoin::IsOpen()
{
    return AreOperandsOpen(nullptr);
}

bool ETCrossJoin::DoMove(const ETMoveRequest& request)
{
    for (;;)
    {
        if (m_needLeftRow)
        {
            if (!GetLeft()->Move(request))
            {
                return false;
            }
            // The right operand starts over for each left row. With 2 left and 3 right rows, six
            // moves succeed and the seventh fails; with an empty right operand the loop runs
            // through the whole left one and finds nothing.
            GetRight()->Reset();
            m_needLeftRow = false;
        }
        if (GetRight()->Move(request))
        {
            return true;
        }
        m_needLeftRow = true;
    }
}

bool ETCrossJoin::RetrieveData(std::uint16_t column, ETDataRequest& request)
{
    return RetrieveSplit(GetLeft(), GetRight(), m_leftColumnCount, column, request);
}

std::uint16_t ETCrossJoin::GetColumnCount()
{
    return static_cast<std::uint16_t>(m_leftColumnCount + GetRight()->GetColumnCount());
}

std::size_t ETCrossJoin::GetRowCount()
{
    const std::size_t left = GetLeft()->GetRowCount();
    const std::size_t right = GetRight()->GetRowCount();
    if (UNKNOWN_ROW_COUNT == left || UNKNOWN_ROW_COUNT == right)
    {
        return UNKNOWN_ROW_COUNT;
    }
    // A product that does not fit, or lands on the not-known value itself, is no count.
    if (0 != left && right > (UNKNOWN_ROW_COUNT - 1) / left)
    {
        // With a 32-bit size, 65537 by 65535 gives exactly the not-known value; the limit for the
        // right count is then 65534, so the product is refused.
        return UNKNOWN_ROW_COUNT;
    }
    return left * right;
}

} // namespace SQLEngine
} // namespace Orvex
