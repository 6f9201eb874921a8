/*
 * Updates matching rows in a single forward pass over the table. The constructor prepares one data
 * request for each assigned column, and Execute moves through the rows, tests the condition and
 * calls UpdateRow on a match. UpdateRow goes through the set clauses and finds the prepared
 * request by the clause's column. The clause list must therefore keep the columns it had at
 * construction.
 */
#include "SQLEngine/ETree/Statement/ETSearchedUpdate.h"

#include "SQLEngine/ETree/ETMoveRequest.h"
#include "SQLEngine/ETree/ETNodeVisitor.h"
#include "SQLEngine/ETree/Statement/ETColumnWriter.h"
#include "SQLEngine/ETree/Statement/ETOpenedNodes.h"
#include "SQLEngine/SEErrorPlace.h"

#include <utility>

namespace Orvex {
namespace SQLEngine {

namespace {

constexpr const char* STATEMENT_PATH = "ETree/Statement/ETSearchedUpdate";
const ETMoveRequest NEXT_ROW{DSI::DIR_NEXT, 1};

} // namespace

ETSearchedUpdate::ETSearchedUpdate(Support::AutoPtr<ETTable> table, Support::AutoPtr<DSI::IColumns> columns,
    Support::AutoPtr<ETSetClauseList> setClauses, Support::AutoPtr<ETBooleanExpr> condition)
    : ETBinaryExprT(std::move(table), std::move(setClauses)), m_condition(std::move(condition))
{
    if (m_condition.IsNull() || columns.IsNull())
    {
        SE_THROW_INVALID_ARG(STATEMENT_PATH);
    }
    const std::uint16_t count = columns->GetColumnCount();
    // The slots go by table column while the clauses keep statement order. With 4 columns and
    // assignments to column 3, then column 1, slots 3 and 1 are filled, and 0 and 2 stay empty.
    m_requests.resize(count);
    ETSetClauseList* clauses = GetRight();
    for (unsigned int clause = 0; clause < clauses->GetChildCount(); ++clause)
    {
        const std::uint16_t column = clauses->GetColumnIndex(static_cast<std::uint16_t>(clause));
        // A filled slot means that an earlier clause already assigns this column. As accepted
        // columns are distinct and below a 16-bit count, the number of clauses fits 16 bits too,
        // which the loop in UpdateRow relies on.
        if ((column >= count) || (nullptr != m_requests[column]))
        {
            SE_THROW_INVALID_ARG(STATEMENT_PATH);
        }
        Support::SqlTypeMetadata* type = columns->GetColumn(column)->GetMetadata();
        m_requests[column].reset(new ETDataRequest(type, true));
        m_requests[column]->SetMaxSize(ETColumnWriter::MaxSizeFor(*type));
    }
}

void ETSearchedUpdate::AcceptVisitor(ETNodeVisitor* visitor)
{
    visitor->VisitSearchedUpdate(this);
}

ETNode* ETSearchedUpdate::GetChild(unsigned int index)
{
    switch (index)
    {
        case 0:
            return GetLeft();
        case 1:
            return GetRight();
        case 2:
            return m_condition.Get();
        default:
            SE_THROW_INVALID_ARG(STATEMENT_PATH);
    }
}

void ETSearchedUpdate::Execute()
{
    ETTable* table = GetLeft();
    ETSetClauseList* clauses = GetRight();
    ETBooleanExpr* condition = m_condition.Get();
    ETOpenedNodes opened;
    table->Open(DSI::CURSOR_FORWARD_ONLY);
    opened.Opened([table] { table->Close(); });
    clauses->Open();
    opened.Opened([clauses] { clauses->Close(); });
    condition->Open();
    opened.Opened([condition] { condition->Close(); });
    m_rowCount = 0;
    while (table->Move(NEXT_ROW))
    {
        // FALSE and UNKNOWN both leave the row as it is. The count is of rows matched, so a row
        // assigned the values it already had is counted as well.
        if (ET_TRUE == condition->Evaluate())
        {
            UpdateRow();
            ++m_rowCount;
        }
    }
    opened.CloseInOrder();
}

void ETSearchedUpdate::UpdateRow()
{
    ETTable* table = GetLeft();
    ETSetClauseList* clauses = GetRight();
    // The column writes stand between this call and OnFinishRowUpdate. If a transfer throws, the
    // finishing call is skipped and the row is not counted.
    table->OnStartRowUpdate();
    for (std::uint16_t clause = 0; clause < clauses->GetChildCount(); ++clause)
    {
        const std::uint16_t column = clauses->GetColumnIndex(clause);
        // The slot is used without a null test because the constructor filled it for this clause.
        // If clause 0 assigns column 3, the request is in slot 3, the value comes from clause 0
        // and the position passed for errors is 1.
        ETColumnWriter::Transfer(*table, column, *m_requests[column],
            [clauses, clause](ETDataRequest& request) { return clauses->RetrieveData(clause, request); }, -2,
            static_cast<std::int32_t>(clause) + 1);
    }
    table->OnFinishRowUpdate();
}

} // namespace SQLEngine
} // namespace Orvex
