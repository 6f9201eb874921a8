/*
 * Deletes matching rows in a single forward pass over the table. The cursor position is the shared
 * state: Move sets it, and Evaluate and DeleteRow take no row argument, so both depend on the Move
 * before them.
 */
#include "SQLEngine/ETree/Statement/ETSearchedDelete.h"

#include "SQLEngine/ETree/ETMoveRequest.h"
#include "SQLEngine/ETree/ETNodeVisitor.h"
#include "SQLEngine/ETree/Statement/ETOpenedNodes.h"
#include "SQLEngine/SEErrorPlace.h"

#include <utility>

namespace Orvex {
namespace SQLEngine {

namespace {

constexpr const char* STATEMENT_PATH = "ETree/Statement/ETSearchedDelete";
const ETMoveRequest NEXT_ROW{DSI::DIR_NEXT, 1};

} // namespace

ETSearchedDelete::ETSearchedDelete(Support::AutoPtr<ETTable> table, Support::AutoPtr<ETBooleanExpr> condition)
    : ETUnaryExprT(std::move(table)), m_condition(std::move(condition))
{
    if (m_condition.IsNull())
    {
        SE_THROW_INVALID_ARG(STATEMENT_PATH);
    }
}

void ETSearchedDelete::AcceptVisitor(ETNodeVisitor* visitor)
{
    visitor->VisitSearchedDelete(this);
}

ETNode* ETSearchedDelete::GetChild(unsigned int index)
{
    switch (index)
    {
        case 0:
            return GetOperand();
        case 1:
            return m_condition.Get();
        default:
            SE_THROW_INVALID_ARG(STATEMENT_PATH);
    }
}

void ETSearchedDelete::Execute()
{
    ETTable* table = GetOperand();
    ETBooleanExpr* condition = m_condition.Get();
    ETOpenedNodes opened;
    table->Open(DSI::CURSOR_FORWARD_ONLY);
    opened.Opened([table] { table->Close(); });
    // Opened once for the whole pass, not per row. If this open fails, the table is already
    // registered and still gets closed.
    condition->Open();
    opened.Opened([condition] { condition->Close(); });
    m_rowCount = 0;
    while (table->Move(NEXT_ROW))
    {
        // SQL conditions have three outcomes, so the test is for TRUE rather than for not FALSE.
        // Of 5 rows giving 2 TRUE, 2 FALSE and 1 UNKNOWN, 2 are deleted and counted.
        if (ET_TRUE == condition->Evaluate())
        {
            table->DeleteRow();
            ++m_rowCount;
        }
    }
    opened.CloseInOrder();
}

} // namespace SQLEngine
} // namespace Orvex
