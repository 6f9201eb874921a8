#include "SQLEngine/ETree/Relational/ETSelect.h"

#include "SQLEngine/ETree/ETMoveRequest.h"
#include "SQLEngine/ETree/ETNodeVisitor.h"

#include <utility>

namespace Orvex {
namespace SQLEngine {

namespace {
constexpr std::size_t UNKNOWN_ROW_COUNT = ~std::size_t(0);

// The move that goes on from a row that did not qualify. Next and prior repeat; the directions
// that name a row would reach the same row again and never end, so they go on one row at a time
// away from where they started.
ETMoveRequest FollowingMove(const ETMoveRequest& request)
{
    switch (request.m_direction)
    {
        case DSI::DIR_NEXT:
        case DSI::DIR_PRIOR:
            return request;
        case DSI::DIR_LAST:
            return ETMoveRequest{DSI::DIR_PRIOR, 0};
        case DSI::DIR_ABSOLUTE:
        case DSI::DIR_RELATIVE:
            return ETMoveRequest{(request.m_offset < 0) ? DSI::DIR_PRIOR : DSI::DIR_NEXT, 0};
        case DSI::DIR_FIRST:
        default:
            return ETMoveRequest{DSI::DIR_NEXT, 0};
    }
}
} // namespace

ETSelect::ETSelect(Support::AutoPtr<ETRelationalExpr> input, Support::AutoPtr<ETBooleanExpr> condition)
    : ETBinaryLeftRelationalExpr(std::move(input), std::move(condition))
{
}

void ETSelect::AcceptVisitor(ETNodeVisitor* visitor)
{
    visitor->VisitSelect(this);
}

void ETSelect::Open(DSI::DSICursorType cursorType)
{
    GetRight()->Open();
    GetLeft()->Open(cursorType);
}

void ETSelect::Close()
{
    GetLeft()->Close();
    GetRight()->Close();
}

void ETSelect::Reset()
{
    GetLeft()->Reset();
    GetRight()->Reset();
}

bool ETSelect::IsOpen()
{
    return GetLeft()->IsOpen() && GetRight()->IsOpen();
}

bool ETSelect::DoMove(const ETMoveRequest& request)
{
    // FALSE and UNKNOWN both reject the row.
    if (!GetLeft()->Move(request))
    {
        return false;
    }
    const ETMoveRequest following = FollowingMove(request);
    while (ET_TRUE != GetRight()->Evaluate())
    {
        if (!GetLeft()->Move(following))
        {
            return false;
        }
    }
    return true;
}

bool ETSelect::RetrieveData(std::uint16_t column, ETDataRequest& request)
{
    return GetLeft()->RetrieveData(column, request);
}

std::uint16_t ETSelect::GetColumnCount()
{
    return GetLeft()->GetColumnCount();
}

DSI::IColumn* ETSelect::GetColumn(std::uint16_t column)
{
    return GetLeft()->GetColumn(column);
}

std::size_t ETSelect::GetRowCount()
{
    return UNKNOWN_ROW_COUNT;
}

bool ETSelect::IsOffsetSupported()
{
    return GetLeft()->IsOffsetSupported();
}

} // namespace SQLEngine
} // namespace Orvex
