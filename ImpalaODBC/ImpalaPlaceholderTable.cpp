/*
 * Serves a table's column list to the engine while answering every request for rows with none. It
 * keeps no names itself, so the catalog, schema and table name are read from the first column.
 */
#include "ImpalaODBC/ImpalaPlaceholderTable.h"

#include "DSI/IColumn.h"

namespace Orvex {
namespace ImpalaODBC {

ImpalaPlaceholderTable::ImpalaPlaceholderTable(ImpalaClient& in_client, DSI::DSIResultSetColumns* in_columns) :
    m_client(in_client),
    m_columns(in_columns)
{
}

ImpalaPlaceholderTable::~ImpalaPlaceholderTable() = default;

bool ImpalaPlaceholderTable::RetrieveData(std::uint16_t, Support::SqlData*, std::intptr_t, std::intptr_t)
{
    return false;
}

bool ImpalaPlaceholderTable::HasRowCount()
{
    return false;
}

std::uintptr_t ImpalaPlaceholderTable::GetRowCount()
{
    return static_cast<std::uintptr_t>(-1);
}

DSI::IColumns* ImpalaPlaceholderTable::GetSelectColumns()
{
    // Lent only: m_columns keeps ownership, so the pointer is good no longer than this table.
    return m_columns.Get();
}

void ImpalaPlaceholderTable::GetCatalogName(Support::orvex_wstring& out_name)
{
    m_columns->GetColumn(0)->GetCatalogName(out_name);
}

void ImpalaPlaceholderTable::GetSchemaName(Support::orvex_wstring& out_name)
{
    m_columns->GetColumn(0)->GetSchemaName(out_name);
}

void ImpalaPlaceholderTable::GetTableName(Support::orvex_wstring& out_name)
{
    m_columns->GetColumn(0)->GetTableName(out_name);
}

void ImpalaPlaceholderTable::DoCloseCursor()
{
}

void ImpalaPlaceholderTable::MoveToBeforeFirstRow()
{
}

bool ImpalaPlaceholderTable::MoveToNextRow()
{
    // False from the very first move, so no row ever becomes current and RetrieveData has nothing
    // to deliver.
    return false;
}

} // namespace ImpalaODBC
} // namespace Orvex
