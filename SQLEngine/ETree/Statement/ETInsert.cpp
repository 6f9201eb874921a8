/*
 * Copies rows from a source relation into a table, one at a time. The constructor turns the insert
 * column list into one slot per table column, each filled slot telling which source column feeds
 * it. Execute opens the nodes and pulls source rows, and InsertRow walks the slots for each of
 * them. The slots are reused from row to row, so the layout is settled before any row moves.
 */
#include "SQLEngine/ETree/Statement/ETInsert.h"

#include "SQLEngine/ETree/ETMoveRequest.h"
#include "SQLEngine/ETree/ETNodeVisitor.h"
#include "SQLEngine/ETree/Statement/ETColumnWriter.h"
#include "SQLEngine/ETree/Statement/ETOpenedNodes.h"
#include "SQLEngine/ETree/Value/ETColumnRef.h"
#include "SQLEngine/SEErrorPlace.h"
#include "SQLEngine/SESqlEngineException.h"

#include <utility>

namespace Orvex {
namespace SQLEngine {

namespace {

constexpr const char* STATEMENT_PATH = "ETree/Statement/ETInsert";
const ETMoveRequest NEXT_ROW{DSI::DIR_NEXT, 1};

} // namespace

ETInsert::ETInsert(Support::AutoPtr<ETTable> table, Support::AutoPtr<DSI::IColumns> columns,
    Support::AutoPtr<ETValueList> insertColumns, Support::AutoPtr<ETRelationalExpr> source,
    std::atomic<bool>& cancel)
    : ETBinaryExprT(std::move(table), std::move(source)), m_insertColumns(std::move(insertColumns)),
      m_columns(std::move(columns)), m_cancel(cancel)
{
    // The members are tested because the moves above have already emptied the parameters.
    if (m_insertColumns.IsNull() || m_columns.IsNull())
    {
        SE_THROW_INVALID_ARG(STATEMENT_PATH);
    }
    const std::uint16_t count = GetLeft()->GetColumnCount();
    m_requests.resize(count);
    const unsigned int named = m_insertColumns->GetChildCount();
    // No list means all columns in table order. With 3 table columns and the list (column 2,
    // column 0), slot 2 gets source column 0, slot 0 gets source column 1, and slot 1 stays empty.
    const unsigned int inserted = (0 == named) ? count : named;
    for (unsigned int position = 0; position < inserted; ++position)
    {
        std::uint16_t column = static_cast<std::uint16_t>(position);
        if (0 != named)
        {
            // Anything but a column reference refuses the question.
            column = m_insertColumns->GetItem(position)->GetAsColumnRef()->GetColumnNumber();
        }
        // Both counts are bounds: the slots are sized by the table, while the type is read from
        // the column descriptions. A filled slot means the column was named twice, which would
        // give one target two source values.
        if ((column >= count) || (column >= m_columns->GetColumnCount()) || (nullptr != m_requests[column]))
        {
            SE_THROW_INVALID_ARG(STATEMENT_PATH);
        }
        Support::SqlTypeMetadata* type = m_columns->GetColumn(column)->GetMetadata();
        m_requests[column].reset(
            new ColumnRequest{ETDataRequest(type, false), static_cast<std::uint16_t>(position)});
        m_requests[column]->m_request.SetMaxSize(ETColumnWriter::MaxSizeFor(*type));
    }
}

void ETInsert::AcceptVisitor(ETNodeVisitor* visitor)
{
    visitor->VisitInsert(this);
}

ETNode* ETInsert::GetChild(unsigned int index)
{
    switch (index)
    {
        case 0:
            return GetLeft();
        case 1:
            return GetRight();
        case 2:
            return m_insertColumns.Get();
        default:
            SE_THROW_INVALID_ARG(STATEMENT_PATH);
    }
}

void ETInsert::Execute()
{
    m_rowCount = 0;
    ETTable* table = GetLeft();
    ETRelationalExpr* source = GetRight();
    ETOpenedNodes opened;
    m_insertColumns->Open();
    // Registered only once the open has succeeded, so a node whose own open failed is not closed.
    opened.Opened([this] { m_insertColumns->Close(); });
    table->Open(DSI::CURSOR_FORWARD_ONLY);
    opened.Opened([table] { table->Close(); });
    source->Open(DSI::CURSOR_FORWARD_ONLY);
    opened.Opened([source] { source->Close(); });
    while (true)
    {
        // Read before each fetch, so a cancel seen here falls between rows, after the previous one
        // was finished and counted.
        if (m_cancel.load(std::memory_order_relaxed))
        {
            throw SESqlEngineException(Support::DIAG_HY008, Support::ErrorException::AsciiKey("OperationCanceled"));
        }
        if (!source->Move(NEXT_ROW))
        {
            break;
        }
        InsertRow();
        ++m_rowCount;
    }
    opened.CloseInOrder();
}

void ETInsert::InsertRow()
{
    ETTable* table = GetLeft();
    ETRelationalExpr* source = GetRight();
    table->AppendRow();
    const std::uint16_t count = static_cast<std::uint16_t>(m_requests.size());
    // Goes in table order, not statement order: for the list (column 2, column 0), column 0 is
    // written first, from source column 1.
    for (std::uint16_t column = 0; column < count; ++column)
    {
        ColumnRequest* entry = m_requests[column].get();
        if (nullptr == entry)
        {
            // A column the statement does not name takes its default, whatever the table answers.
            table->WriteData(column, nullptr, 0, true);
            continue;
        }
        const std::uint16_t sourceColumn = entry->m_sourceColumn;
        // The request is the slot's own, used again for the next row. The last argument counts
        // from 1, so source column 0 is passed as 1.
        ETColumnWriter::Transfer(*table, column, entry->m_request,
            [source, sourceColumn](ETDataRequest& request) { return source->RetrieveData(sourceColumn, request); },
            -1, static_cast<std::int32_t>(sourceColumn) + 1);
    }
    table->OnFinishRowUpdate();
}

} // namespace SQLEngine
} // namespace Orvex
