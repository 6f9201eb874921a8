/*
 * Forwards moves and reads to its operand, while the correlated flag decides when that operand is
 * opened and how it is rewound. DoMove records whether a row was reached, and RetrieveData uses
 * that to supply NULLs for an outer join.
 */
#include "SQLEngine/ETree/Relational/ETSubQuery.h"

#include "SQLEngine/ETree/ETDataRequest.h"
#include "SQLEngine/ETree/ETNodeVisitor.h"
#include "SQLEngine/SEErrorPlace.h"
#include "Support/TypedDataWrapper/SqlData.h"

#include <utility>

namespace Orvex {
namespace SQLEngine {

namespace {
constexpr const char* SUBQUERY_SOURCE_PATH = "ETree/Relational/ETSubQuery";
}

ETSubQuery::ETSubQuery(Support::AutoPtr<ETRelationalExpr> child, bool correlated, bool outerJoin, bool inFromClause)
    : ETUnaryRelationalExpr(std::move(child)), m_correlated(correlated), m_outerJoin(outerJoin),
      m_inFromClause(inFromClause)
{
    if (m_correlated)
    {
        // Every Reset closes and reopens the whole subtree.
        GetOperand()->SetCanReopenAfterClose();
    }
}

void ETSubQuery::AcceptVisitor(ETNodeVisitor* visitor)
{
    visitor->VisitSubQuery(this);
}

void ETSubQuery::Open(DSI::DSICursorType cursorType)
{
    // Opening waits for Reset, which the owner calls once the outer row is in place.
    if (m_correlated && !m_inFromClause)
    {
        return;
    }
    GetOperand()->Open(cursorType);
}

bool ETSubQuery::IsOpen()
{
    return m_correlated || GetOperand()->IsOpen();
}

void ETSubQuery::Reset()
{
    if (m_correlated)
    {
        // The first Reset may close an operand that Open skipped. Reopening is forward only,
        // whatever cursor type Open was given.
        GetOperand()->Close();
        GetOperand()->Open(DSI::CURSOR_FORWARD_ONLY);
        return;
    }
    GetOperand()->Reset();
}

void ETSubQuery::Close()
{
    GetOperand()->Close();
}

bool ETSubQuery::DoMove(const ETMoveRequest& request)
{
    m_hasRow = GetOperand()->Move(request);
    return m_hasRow;
}

bool ETSubQuery::RetrieveData(std::uint16_t column, ETDataRequest& request)
{
    if (!m_outerJoin || m_hasRow)
    {
        return GetOperand()->RetrieveData(column, request);
    }
    // The operand is not asked on this path, so the column range is checked here.
    if (column >= GetOperand()->GetColumnCount())
    {
        SE_THROW_INVALID_ARG(SUBQUERY_SOURCE_PATH);
    }
    request.GetSqlData()->SetNull(true);
    // A NULL has no further pieces to fetch.
    return false;
}

std::size_t ETSubQuery::GetRowCount()
{
    return GetOperand()->GetRowCount();
}

std::uint16_t ETSubQuery::GetColumnCount()
{
    return GetOperand()->GetColumnCount();
}

DSI::IColumn* ETSubQuery::GetColumn(std::uint16_t column)
{
    return GetOperand()->GetColumn(column);
}

} // namespace SQLEngine
} // namespace Orvex
