/*
 * Reads the rows of one server operation block by block. The constructor fetches the columns and
 * notes their types, the first MoveToNextRow starts the fetch thread, and later moves step through
 * the current block before they ask the thread for another. RetrieveData reads whatever row m_row
 * points at. The thread works on the same context as this object, so closing the cursor and
 * destroying the object both stop it before they close the operation.
 */
#include "ImpalaODBC/ImpalaResultSet.h"

#include "DSI/IColumn.h"
#include "ImpalaODBC/ImpalaClient.h"
#include "ImpalaODBC/ImpalaFetchThread.h"
#include "Support/ILogger.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

#include <algorithm>
#include <climits>

namespace Orvex {
namespace ImpalaODBC {

namespace {

constexpr const char* LOG_NAMESPACE = "Orvex::ImpalaODBC";
constexpr const char* LOG_CLASS = "ImpalaResultSet";

// The client takes int offsets and sizes. Clamping turns 3000000000 into 2147483647, where a plain
// cast would give a negative number.
int ClampToInt(std::intptr_t in_value)
{
    return static_cast<int>(std::clamp<std::intptr_t>(in_value, INT_MIN, INT_MAX));
}

} // namespace

ImpalaResultSet::ImpalaResultSet(
    ImpalaExecutionContext& in_context,
    ImpalaClient& in_client,
    Support::ILogger* in_log,
    bool in_isRowCount) :
    m_context(in_context),
    m_client(in_client),
    m_log(in_log),
    m_rowCount(~std::uintptr_t(0)),
    m_hasOpenCursor(false),
    m_isRowCount(in_isRowCount)
{
    m_log->LogFunctionEntrance(LOG_NAMESPACE, LOG_CLASS, "ImpalaResultSet");
    if (m_isRowCount)
    {
        return;
    }
    try
    {
        m_client.GetResultSetMetadata(m_context, m_columns);
        const std::uint16_t count = m_columns.GetColumnCount();
        // RetrieveData passes only m_row to the client, so the type of each column has to be in
        // it, in column order.
        m_row.m_columnTypes.reserve(count);
        for (std::uint16_t i = 0; i < count; ++i)
        {
            m_row.m_columnTypes.push_back(m_columns.GetColumn(i)->GetMetadata()->GetTDWType());
        }
    }
    catch (...)
    {
        // No destructor runs for a result set that was never made: nothing else would
        // close the operation that already runs on the server.
        try
        {
            m_client.CloseOperation(m_context);
        }
        catch (...)
        {
            // The columns' error is what the caller must see.
        }
        throw;
    }
}

ImpalaResultSet::~ImpalaResultSet()
{
    try
    {
        // A thread waiting for a free slot would otherwise never end, nor the join with it.
        StopFetchThread();
        m_client.CloseOperation(m_context);
    }
    catch (...)
    {
        // A destructor cannot report a failed wait or the server's refusal.
    }
}

DSI::IColumns* ImpalaResultSet::GetSelectColumns()
{
    m_log->LogFunctionEntrance(LOG_NAMESPACE, LOG_CLASS, "GetSelectColumns");
    return &m_columns;
}

DSI::DSIResultType ImpalaResultSet::GetResultType()
{
    return m_isRowCount ? DSI::RESULT_ROW_COUNT : DSI::RESULT_RESULT_SET;
}

bool ImpalaResultSet::HasRowCount()
{
    m_log->LogFunctionEntrance(LOG_NAMESPACE, LOG_CLASS, "HasRowCount");
    return m_isRowCount;
}

std::uintptr_t ImpalaResultSet::GetRowCount()
{
    m_log->LogFunctionEntrance(LOG_NAMESPACE, LOG_CLASS, "GetRowCount");
    return (0 == m_rowCount) ? ~std::uintptr_t(0) : m_rowCount;
}

bool ImpalaResultSet::RetrieveData(
    std::uint16_t in_column,
    Support::SqlData* io_value,
    std::intptr_t in_offset,
    std::intptr_t in_maxSize)
{
    return ImpalaClient::RetrieveData(in_column, io_value, ClampToInt(in_offset), ClampToInt(in_maxSize), m_row);
}

void ImpalaResultSet::DoCloseCursor()
{
    m_log->LogFunctionEntrance(LOG_NAMESPACE, LOG_CLASS, "DoCloseCursor");
    // The thread must be gone before the operation it fetches from is cancelled and closed.
    StopFetchThread();
    m_client.CancelOperation(m_context);
    m_client.CloseOperation(m_context);
    // Tells the executor that these rows are used up, so its next Execute sends the statement
    // again.
    m_hasOpenCursor = false;
}

bool ImpalaResultSet::MoveToNextRow()
{
    m_log->LogFunctionEntrance(LOG_NAMESPACE, LOG_CLASS, "MoveToNextRow");
    if (m_fetchError)
    {
        throw *m_fetchError;
    }
    try
    {
        if (!m_fetchThread)
        {
            m_fetchThread.reset(new ImpalaFetchThread(m_context, m_client, m_log));
            m_fetchThread->Start();
            // The first block arrives with row 0 already current, so this move does not count up;
            // false means that there is no row at all.
            m_row.m_currentRow = 0;
            return m_fetchThread->GetNextBuffer(m_row.m_currentBuffer);
        }
        // In a block of 3 rows the moves reach rows 1 and 2; the next one makes 3, equal to
        // m_rowCount, and asks for another block.
        ++m_row.m_currentRow;
        if (m_row.m_currentRow < m_row.m_currentBuffer->m_rowCount)
        {
            return true;
        }
        if (m_fetchThread->GetNextBuffer(m_row.m_currentBuffer))
        {
            m_row.m_currentRow = 0;
            return true;
        }
        return false;
    }
    catch (const Support::ErrorException& e)
    {
        // A copy is kept because the caught exception ends with its handler.
        m_fetchError.reset(new Support::ErrorException(e));
        throw;
    }
}

void ImpalaResultSet::StopFetchThread()
{
    if (!m_fetchThread)
    {
        // Nothing runs before the first move, nor in the destructor once DoCloseCursor has been
        // here.
        return;
    }
    // Stop has to come first: Join alone would wait for a thread that nobody has told to end.
    m_fetchThread->Stop();
    m_fetchThread->Join();
    m_fetchThread.reset();
    m_row.m_currentBuffer = nullptr;
}

} // namespace ImpalaODBC
} // namespace Orvex
