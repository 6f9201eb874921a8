/*
 * Copies the child's rows into a temporary table at the first open and answers moves, data and row
 * counts from that table. The filled flag decides whether Open has to copy and doubles as the open
 * state. The rewind flag defers positioning to the next move. A shared cancel flag can stop both
 * the copy and later moves.
 */
#include "SQLEngine/ETree/Relational/ETRelationalCache.h"

#include "DSI/IColumns.h"
#include "SQLEngine/ETree/ETDataRequest.h"
#include "SQLEngine/ETree/ETMoveRequest.h"
#include "SQLEngine/ETree/ETNodeVisitor.h"
#include "SQLEngine/ETree/Relational/ETRelationalRetriever.h"
#include "SQLEngine/Materializer/ETTemporaryTable.h"
#include "SQLEngine/SEErrorPlace.h"
#include "SQLEngine/SESqlEngineException.h"

#include <utility>

namespace Orvex {
namespace SQLEngine {

namespace {
constexpr const char* RELATIONAL_CACHE_SOURCE_PATH = "ETree/Relational/ETRelationalCache";

// The child is copied with next moves only.
const DSI::DSICursorType COPY_CURSOR_TYPE = DSI::DSICursorType(0);
} // namespace

ETRelationalCache::ETRelationalCache(
    Support::AutoPtr<ETRelationalExpr> child, Support::AutoPtr<DSI::IColumns> columns, std::atomic<bool>& cancel)
    : ETUnaryRelationalExpr(std::move(child)), m_columns(std::move(columns)), m_cancel(cancel), m_isFilled(false),
      m_rewind(true)
{
    if (m_columns.IsNull())
    {
        SE_THROW_INVALID_ARG(RELATIONAL_CACHE_SOURCE_PATH);
    }
    // Open resets the child after copying it, so the child is told beforehand.
    GetOperand()->SetCanBeReset(true);
    const ETRelationalRetriever::TableSizes& sizes = ETRelationalRetriever::RELATIONAL_CACHE_SIZES;
    m_table = ETRelationalRetriever::CreateTable(m_columns.Get(), GetOperand(), sizes.m_blockSize,
        sizes.m_swapBlocks, sizes.m_initialBlocks, sizes.m_longDataFromSource);
    SetCachesSubtree();
}

ETRelationalCache::~ETRelationalCache() = default;

void ETRelationalCache::AcceptVisitor(ETNodeVisitor* visitor)
{
    visitor->VisitRelationalCache(this);
}

void ETRelationalCache::Open(DSI::DSICursorType cursorType)
{
    if (!m_isFilled)
    {
        GetOperand()->Open(COPY_CURSOR_TYPE);
        try
        {
            ETRelationalRetriever::RetrieveAll(m_columns.Get(), GetOperand(), m_table.Get(), m_cancel);
        }
        catch (...)
        {
            // A partial copy would pass for the whole child at the next open of a kept tree.
            m_table->CloseCursor();
            GetOperand()->Close();
            throw;
        }
        // Reached only after a complete copy, so the flag never vouches for part of the child's
        // rows.
        m_isFilled = true;
    }
    // The child stays open until Close; this takes it back from where the copy left it.
    GetOperand()->Reset();
    m_table->SetCursorType(cursorType);
    Reset();
}

void ETRelationalCache::Close()
{
    GetOperand()->Close();
    // An unfilled table needs no closing here: a failed copy has already closed its cursor in
    // Open.
    if (m_isFilled)
    {
        m_isFilled = false;
        m_table->CloseCursor();
    }
    m_rewind = true;
}

void ETRelationalCache::Reset()
{
    m_rewind = true;
}

bool ETRelationalCache::IsOpen()
{
    return m_isFilled;
}

bool ETRelationalCache::DoMove(const ETMoveRequest& request)
{
    // Relaxed order is enough because no other data is read on the strength of this flag; a late
    // view of it only postpones the stop to a later move.
    if (m_cancel.load(std::memory_order_relaxed))
    {
        throw SESqlEngineException(Support::DIAG_HY008, Support::ErrorException::AsciiKey("OperationCanceled"));
    }
    if (m_rewind)
    {
        // Cleared before the move, so the rewind applies to one move only: after Reset, a request
        // for the next row becomes DIR_FIRST, and the one after it keeps its own direction.
        m_rewind = false;
        return m_table->Move(DSI::DIR_FIRST, request.m_offset);
    }
    return m_table->Move(request.m_direction, request.m_offset);
}

bool ETRelationalCache::RetrieveData(std::uint16_t column, ETDataRequest& request)
{
    return m_table->RetrieveData(column, request.GetSqlData(), request.GetOffset(), request.GetMaxSize());
}

std::uint16_t ETRelationalCache::GetColumnCount()
{
    return m_columns->GetColumnCount();
}

std::size_t ETRelationalCache::GetRowCount()
{
    // Counts the copied rows, so the answer depends on Open having filled the table.
    return m_table->GetRowCount();
}

bool ETRelationalCache::IsOffsetSupported()
{
    return GetOperand()->IsOffsetSupported();
}

} // namespace SQLEngine
} // namespace Orvex
