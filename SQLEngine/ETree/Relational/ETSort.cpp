#include "SQLEngine/ETree/Relational/ETSort.h"

#include "SQLEngine/ETree/ETDataRequest.h"
#include "SQLEngine/ETree/ETMoveRequest.h"
#include "SQLEngine/ETree/ETNodeVisitor.h"
#include "SQLEngine/ETree/Relational/ETRelationalRetriever.h"
#include "SQLEngine/SEErrorPlace.h"
#include "SQLEngine/SESqlEngineException.h"
#include "Support/ErrorException.h"

#include <cstring>
#include <utility>

namespace Orvex {
namespace SQLEngine {

namespace {
constexpr const char* SORT_SOURCE_PATH = "ETree/Relational/ETSort";

DSI::IColumns* CheckedColumns(const Support::AutoPtr<DSI::IColumns>& columns)
{
    if (columns.IsNull())
    {
        SE_THROW_INVALID_ARG(SORT_SOURCE_PATH);
    }
    return columns.Get();
}
} // namespace

ETSort::ETSort(Support::AutoPtr<ETRelationalExpr> child,
    Support::AutoPtr<DSI::IColumns> columns,
    const std::vector<SESortSpec>& specs,
    std::atomic<bool>& cancel,
    DSIExtDataEngineContext* context)
    : ETUnaryRelationalExpr(std::move(child)),
      m_columns(std::move(columns)),
      m_cancel(cancel),
      m_table(ETRelationalRetriever::CreateTable(
          specs, CheckedColumns(m_columns), GetOperand(), ETRelationalRetriever::SORT_SIZES.m_blockSize,
          ETRelationalRetriever::SORT_SIZES.m_swapBlocks, cancel, context)),
      m_hasMoved(false),
      m_cursorType(DSI::CURSOR_FORWARD_ONLY)
{
    CopySortSpecs(specs, m_sortSpecs);
    SetCachesSubtree();
}

void ETSort::AcceptVisitor(ETNodeVisitor* visitor)
{
    visitor->VisitSort(this);
}

void ETSort::Open(DSI::DSICursorType cursorType)
{
    m_cursorType = cursorType;
    GetOperand()->Open(DSI::CURSOR_FORWARD_ONLY);
    RetrieveAndSort();
}

void ETSort::RetrieveAndSort()
{
    // Rows of an earlier copy, complete or not, never mix with this one.
    m_table->CloseCursor();
    try
    {
        // A cancel raises there or in the sort.
        ETRelationalRetriever::RetrieveAll(m_columns.Get(), GetOperand(), m_table.Get(), m_cancel);
        m_table->Sort();
    }
    catch (...)
    {
        // A partial copy is never served: the sort is invalid, also after an earlier complete
        // copy, so the next Reset copies again.
        m_table->CloseCursor();
        SetCacheInvalid(true);
        throw;
    }
    m_table->SetCursorType(m_cursorType);
    SetCacheInvalid(false);
    ResetThisOnly();
}

void ETSort::Reset()
{
    if (IsCacheInvalid())
    {
        GetOperand()->Reset();
        RetrieveAndSort();
    }
    ResetThisOnly();
}

void ETSort::Close()
{
    GetOperand()->Close();
    m_table->CloseCursor();
    ResetThisOnly();
}

void ETSort::ThrowIfCanceled() const
{
    if (m_cancel.load(std::memory_order_relaxed))
    {
        throw SESqlEngineException(Support::DIAG_HY008, Support::ErrorException::AsciiKey("OperationCanceled"));
    }
}

bool ETSort::DoMove(const ETMoveRequest& request)
{
    ThrowIfCanceled();
    if (!m_hasMoved)
    {
        m_hasMoved = true;
        return m_table->Move(DSI::DIR_FIRST, 0);
    }
    // The table refuses the directions it does not serve, and negative row numbers.
    return m_table->Move(request.m_direction, request.m_offset);
}

bool ETSort::RetrieveData(std::uint16_t column, ETDataRequest& request)
{
    return m_table->RetrieveData(column, request.GetSqlData(), request.GetOffset(), request.GetMaxSize());
}

std::size_t ETSort::GetRowCount()
{
    return static_cast<std::size_t>(m_table->GetRowCount());
}

std::uint16_t ETSort::GetColumnCount()
{
    return m_columns->GetColumnCount();
}

DSI::IColumn* ETSort::GetColumn(std::uint16_t column)
{
    return m_columns->GetColumn(column);
}

void ETSort::GetBookmark(unsigned char* out)
{
    const std::uintptr_t row = m_table->GetCurrentRow();
    std::memcpy(out, &row, sizeof(row));
}

bool ETSort::GotoBookmark(const unsigned char* bookmark)
{
    std::uintptr_t row = 0;
    std::memcpy(&row, bookmark, sizeof(row));
    // Later moves go on from the bookmarked row rather than start again from the first.
    m_hasMoved = true;
    return m_table->Move(DSI::DIR_ABSOLUTE, static_cast<std::intptr_t>(row));
}

} // namespace SQLEngine
} // namespace Orvex
