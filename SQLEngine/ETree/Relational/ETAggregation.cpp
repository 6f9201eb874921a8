/*
 * Computes aggregate rows: the left child supplies input rows, and the value list on the right
 * accumulates them and delivers the results. In the grouped form one move of the left child covers
 * a whole group; otherwise DoMove drains the left child itself and yields a single row. The value
 * list is reset at each move, so a row's columns must be retrieved before the next one.
 */
#include "SQLEngine/ETree/Relational/ETAggregation.h"

#include "SQLEngine/AETree/Value/AEValueExpr.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/ETree/ETNodeVisitor.h"
#include "SQLEngine/SEErrorPlace.h"
#include "SQLEngine/SESqlEngineException.h"
#include "Support/ErrorException.h"

#include <utility>

namespace Orvex {
namespace SQLEngine {

namespace {
// The places these errors report are fixed, so that diagnostics stay the same across builds.
constexpr const char* AGGREGATION_SOURCE_PATH = "ETree/Relational/ETAggregation";
constexpr int NULL_LIST_LINE = 70;
constexpr int GET_COLUMN_LINE = 96;
} // namespace

// The row listener takes the list from GetRight(), since the parameter has already been moved into
// the base.
ETAggregation::ETAggregation(Support::AutoPtr<ETRelationalExpr> operand,
    Support::AutoPtr<ETValueList> aggregationList,
    AEValueList* algebraicList,
    std::atomic<bool>& cancel,
    bool grouped)
    : ETBinaryLeftRelationalExpr(std::move(operand), std::move(aggregationList)),
      m_algebraicList(algebraicList),
      m_rowListener(GetRight()),
      m_isGrouped(grouped),
      m_cancel(cancel),
      m_isDelivered(false)
{
    if (nullptr == m_algebraicList)
    {
        throw SEInvalidArgumentException(SE_EK_INVALID_ARG, SEErrorPlace(AGGREGATION_SOURCE_PATH, NULL_LIST_LINE));
    }
}

void ETAggregation::AcceptVisitor(ETNodeVisitor* visitor)
{
    visitor->VisitAggregation(this);
}

// The requested cursor type is ignored: the left child is read forward only.
void ETAggregation::Open(DSI::DSICursorType)
{
    m_isDelivered = false;
    GetLeft()->Open(DSI::CURSOR_FORWARD_ONLY);
    GetRight()->Open();
}

void ETAggregation::Close()
{
    GetLeft()->Close();
    GetRight()->Close();
}

void ETAggregation::Reset()
{
    GetRight()->Reset();
    GetLeft()->Reset();
    m_isDelivered = false;
}

bool ETAggregation::IsOpen()
{
    return GetLeft()->IsOpen();
}

void ETAggregation::ThrowIfCanceled() const
{
    // Relaxed order is enough, as the flag only says to stop and no other data is read on the
    // strength of it.
    if (m_cancel.load(std::memory_order_relaxed))
    {
        throw SESqlEngineException(Support::DIAG_HY008, Support::ErrorException::AsciiKey("OperationCanceled"));
    }
}

bool ETAggregation::DoMove(const ETMoveRequest& request)
{
    ThrowIfCanceled();
    // Clears the last row's results. This has to come before the left child moves, because a
    // grouped move already feeds the new group's rows.
    GetRight()->Reset();
    if (m_isGrouped)
    {
        // The distinct move reports every row of the next group to the listener before it returns.
        return GetLeft()->Move(request);
    }
    // Without groups there is one row per pass; Open or Reset makes it available again.
    if (m_isDelivered)
    {
        return false;
    }
    while (true)
    {
        ThrowIfCanceled();
        if (!GetLeft()->Move(request))
        {
            // The end of the input completes the row, so the answer is true. Three input rows give
            // three updates, then true, and false on the next call; an empty input still gives one
            // row, from the freshly reset list.
            m_isDelivered = true;
            return true;
        }
        GetRight()->Update();
    }
}

bool ETAggregation::RetrieveData(std::uint16_t column, ETDataRequest& request)
{
    return GetRight()->RetrieveData(column, request);
}

std::uint16_t ETAggregation::GetColumnCount()
{
    return static_cast<std::uint16_t>(GetRight()->GetChildCount());
}

DSI::IColumn* ETAggregation::GetColumn(std::uint16_t column)
{
    if (column >= GetColumnCount())
    {
        throw SEInvalidArgumentException(SE_EK_INVALID_ARG, SEErrorPlace(AGGREGATION_SOURCE_PATH, GET_COLUMN_LINE));
    }
    // The index was checked against the value list, so the algebraic list must have a matching
    // entry at the same position.
    return m_algebraicList->GetChild(column)->GetAsValueExpr();
}

std::size_t ETAggregation::GetRowCount()
{
    // No count is worked out: the cast turns -1 into the largest size_t value, which must not be
    // used as a real number of rows.
    return static_cast<std::size_t>(-1);
}

bool ETAggregation::IsOffsetSupported()
{
    return GetLeft()->IsOffsetSupported();
}

} // namespace SQLEngine
} // namespace Orvex
