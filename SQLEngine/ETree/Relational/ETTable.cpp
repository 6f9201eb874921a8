/*
 * Forwards cursor, metadata, bookmark and row-editing calls to a shared result set and keeps two
 * flags of its own beside it: open or not, and whether the last move found a row. DoMove records
 * the row flag and Reset clears it. RetrieveData consults it through ServeNullRow before touching
 * the result set, so an outer join reads NULL where no row matched.
 */
#include "SQLEngine/ETree/Relational/ETTable.h"

#include "DSI/IColumns.h"
#include "SQLEngine/ETree/ETDataRequest.h"
#include "SQLEngine/ETree/ETMoveRequest.h"
#include "SQLEngine/ETree/ETNodeVisitor.h"
#include "SQLEngine/SEErrorPlace.h"
#include "Support/TypedDataWrapper/SqlData.h"

#include <utility>

namespace Orvex {
namespace SQLEngine {

namespace {
constexpr const char* TABLE_SOURCE_PATH = "ETree/Relational/ETTable";
} // namespace

ETTable::ETTable(Support::SharedPtr<DSIExtResultSet> table, bool nullWhenNotOnRow)
    : m_table(std::move(table)), m_outerJoin(nullWhenNotOnRow)
{
    // Tests the member, since the parameter has already been emptied by the move.
    if (m_table.IsNull())
    {
        SE_THROW_INVALID_ARG(TABLE_SOURCE_PATH);
    }
}

void ETTable::AcceptVisitor(ETNodeVisitor* visitor)
{
    visitor->VisitTable(this);
}

// With an empty catalog, schema S and table T the result is "ETTable: .S.T".
Support::orvex_wstring ETTable::GetLogString() const
{
    Support::orvex_wstring catalog;
    Support::orvex_wstring schema;
    Support::orvex_wstring name;
    m_table->GetCatalogName(catalog);
    m_table->GetSchemaName(schema);
    m_table->GetTableName(name);
    Support::orvex_wstring line("ETTable: ");
    line += catalog;
    line += Support::orvex_wstring(".");
    line += schema;
    line += Support::orvex_wstring(".");
    line += name;
    return line;
}

ETNode* ETTable::GetChild(unsigned int)
{
    SE_THROW_INVALID_OPR("GetChild", TABLE_SOURCE_PATH);
}

void ETTable::Open(DSI::DSICursorType cursorType)
{
    // The flag follows the call, so a throw from the result set leaves the table marked as not
    // open.
    m_table->SetCursorType(cursorType);
    m_isOpen = true;
}

void ETTable::Close()
{
    m_table->CloseCursor();
    m_isOpen = false;
}

void ETTable::Reset()
{
    m_table->Reset();
    m_hasRow = false;
}

bool ETTable::DoMove(const ETMoveRequest& request)
{
    // Kept for ServeNullRow, which must know at read time how this move ended.
    m_hasRow = m_table->Move(request.m_direction, request.m_offset);
    return m_hasRow;
}

bool ETTable::ServeNullRow(std::uint16_t column, ETDataRequest& request, const char* sourcePath, int line)
{
    // Without the outer-join flag the read goes to the result set even when no row was found.
    if (!m_outerJoin || m_hasRow)
    {
        return false;
    }
    // The result set is not asked for a NULL row, so the column range has to be checked here. With
    // 3 columns, 0 to 2 pass and 3 throws.
    if (column >= GetColumnCount())
    {
        throw SEInvalidArgumentException(SE_EK_INVALID_ARG, SEErrorPlace(sourcePath, line));
    }
    request.GetSqlData()->SetNull(true);
    return true;
}

bool ETTable::RetrieveData(std::uint16_t column, ETDataRequest& request)
{
    // False means no further piece follows: a NULL is complete after one read. Passing __LINE__
    // makes a bad column report this place rather than the helper's.
    if (ServeNullRow(column, request, TABLE_SOURCE_PATH, __LINE__))
    {
        return false;
    }
    return m_table->RetrieveData(column, request.GetSqlData(), request.GetOffset(), request.GetMaxSize());
}

DSI::IColumn* ETTable::GetColumn(std::uint16_t column)
{
    return m_table->GetSelectColumns()->GetColumn(column);
}

DSI::IColumns* ETTable::GetColumns()
{
    return m_table->GetSelectColumns();
}

std::uint16_t ETTable::GetColumnCount()
{
    return m_table->GetSelectColumns()->GetColumnCount();
}

bool ETTable::GetDataNeeded(std::uint16_t column)
{
    return m_table->GetDataNeeded(column);
}

std::size_t ETTable::GetRowCount()
{
    // A signed -1 becomes all bits set here, the value ETTop and ETUnionAll test for as an unknown
    // count.
    return static_cast<std::size_t>(m_table->GetRowCount());
}

bool ETTable::IsOffsetSupported()
{
    return m_table->IsOffsetSupported();
}

void ETTable::AppendRow()
{
    m_table->AppendRow();
}

void ETTable::DeleteRow()
{
    m_table->DeleteRow();
}

void ETTable::GetBookmark(unsigned char* out)
{
    m_table->GetBookmark(out);
}

unsigned short ETTable::GetBookmarkSize()
{
    return m_table->GetBookmarkSize();
}

bool ETTable::GotoBookmark(const unsigned char* bookmark)
{
    return m_table->GotoBookmark(bookmark);
}

bool ETTable::WriteData(std::uint16_t column, Support::SqlData* value, std::intptr_t offset, bool useDefault)
{
    return m_table->WriteData(column, value, offset, useDefault);
}

void ETTable::OnStartRowUpdate()
{
    m_table->OnStartRowUpdate();
}

void ETTable::OnFinishRowUpdate()
{
    m_table->OnFinishRowUpdate();
}

} // namespace SQLEngine
} // namespace Orvex
