/*
 * Collects one group's values in a one-column table and hands them back sorted, without
 * duplicates. Each value goes in through AppendCell and then WriteData; MoveNext ends the writing,
 * sorts if rows were added since the last sort, and steps to the row that RetrieveValue reads.
 * m_state enforces this order, and m_isSorted keeps later moves from sorting again. After 3, 1 and
 * 3 are appended, MoveNext visits 1, then 3, then returns false.
 */
#include "SQLEngine/ETree/Aggregates/ETDistinctValueStore.h"

#include "DSI/DSIColumnMetadata.h"
#include "DSI/DSIResultEnums.h"
#include "DSI/DSIResultSetColumn.h"
#include "DSI/DSIResultSetColumns.h"
#include "SQLEngine/ETree/ETDataRequest.h"
#include "SQLEngine/ETree/Relational/ETRelationalRetriever.h"
#include "SQLEngine/Materializer/ETSortedTemporaryTable.h"
#include "SQLEngine/SEErrorPlace.h"
#include "SQLEngine/SESqlEngineException.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

#include <memory>

namespace Orvex {
namespace SQLEngine {

namespace {
constexpr const char* STORE_SOURCE_PATH = "ETree/Value/ETDistinctValueStore";
constexpr const char* WRITE_DATA_FUNCTION = "WriteData";
constexpr const char* RETRIEVE_VALUE_FUNCTION = "RetrieveValue";
constexpr int WRITE_DATA_LINE = 91;
constexpr int RETRIEVE_VALUE_LINE = 114;
constexpr const char* OPERATION_CANCELED_KEY = "OperationCanceled";
} // namespace

ETDistinctValueStore::ETDistinctValueStore(Support::SqlTypeMetadata* metadata, unsigned int columnSize,
    unsigned char /* characterWidth: every engine table lays out rows alike */, unsigned int blockSize,
    unsigned int swapBlocks, std::atomic<bool>& isCanceled, DSIExtDataEngineContext* context)
    : m_state(STATE_IDLE), m_isSorted(false), m_isCanceled(isCanceled)
{
    PrepareColumn(metadata, columnSize);
    // The column and this sort key, column 0 ascending, must both be ready before CreateTable
    // receives them.
    m_sortSpec.push_back(SESortSpec{0, true});
    m_table = ETRelationalRetriever::CreateTable(
        m_sortSpec, m_columns.Get(), nullptr, blockSize, swapBlocks, m_isCanceled, context);
    // Duplicates are skipped by the way the table moves, so appending does not look for them.
    m_table->SetMoveMode(ET_MOVE_DISTINCT);
}

ETDistinctValueStore::~ETDistinctValueStore()
{
    // The table refers to the columns.
    m_table.Reset();
    m_columns.Reset();
}

void ETDistinctValueStore::PrepareColumn(Support::SqlTypeMetadata* metadata, unsigned int columnSize)
{
    std::unique_ptr<Support::SqlTypeMetadata> type(new Support::SqlTypeMetadata(*metadata));
    type->SetBufferOwnership(Support::TDWBufferOwnership(0));
    std::unique_ptr<DSI::DSIColumnMetadata> columnMetadata(new DSI::DSIColumnMetadata());
    columnMetadata->m_columnLength = columnSize;
    // The unique_ptrs give up the type and metadata only once the column exists; if its
    // construction throws, they still free both.
    std::unique_ptr<DSI::DSIResultSetColumn> column(
        new DSI::DSIResultSetColumn(type.get(), columnMetadata.get()));
    type.release();
    columnMetadata.release();
    m_columns = Support::AutoPtr<DSI::DSIResultSetColumns>(new DSI::DSIResultSetColumns());
    m_columns->AddColumn(column.release());
}

void ETDistinctValueStore::AppendCell()
{
    // A row added after a sort has no place in the order yet, so the next MoveNext must sort
    // again.
    m_isSorted = false;
    m_table->AppendRow(true);
    m_state = STATE_WRITING;
}

bool ETDistinctValueStore::WriteData(Support::SqlData* value, unsigned int offset)
{
    if (STATE_WRITING != m_state)
    {
        throw SEInvalidOperationException(
            SE_EK_INVALID_OPR, SEErrorPlace(WRITE_DATA_FUNCTION, STORE_SOURCE_PATH, WRITE_DATA_LINE));
    }
    return m_table->WriteData(0, value, offset);
}

bool ETDistinctValueStore::MoveNext()
{
    // Tested before the sort, so a query already canceled does not start one.
    if (m_isCanceled.load(std::memory_order_relaxed))
    {
        throw SESqlEngineException(Support::DIAG_HY008, Support::ErrorException::AsciiKey(OPERATION_CANCELED_KEY));
    }
    if (!m_isSorted)
    {
        m_table->Sort();
        m_isSorted = true;
    }
    // The state stays READING even when the move finds no row, so callers must go by the returned
    // bool before they call RetrieveValue.
    m_state = STATE_READING;
    return m_table->Move(DSI::DIR_NEXT, 0);
}

bool ETDistinctValueStore::RetrieveValue(ETDataRequest& request)
{
    if (STATE_READING != m_state)
    {
        throw SEInvalidOperationException(
            SE_EK_INVALID_OPR, SEErrorPlace(RETRIEVE_VALUE_FUNCTION, STORE_SOURCE_PATH, RETRIEVE_VALUE_LINE));
    }
    return m_table->RetrieveData(0, request.GetSqlData(), request.GetOffset(), request.GetMaxSize());
}

void ETDistinctValueStore::Reset()
{
    // From here WriteData throws until AppendCell is called, and RetrieveValue until MoveNext is.
    m_state = STATE_IDLE;
    m_isSorted = false;
    m_table->CloseCursor();
}

} // namespace SQLEngine
} // namespace Orvex
