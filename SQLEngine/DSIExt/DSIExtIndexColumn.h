/*
 * Presents a table column as an index key column by forwarding each IColumn call to the borrowed
 * column and adding only a sort order of its own. Nothing is cached here, so a question is put to
 * the table column anew each time, and pointers or references in the answers are passed on just as
 * the table column gives them.
 */
#pragma once

#include "DSI/IColumn.h"
#include "SQLEngine/DSIExt/ColumnSortOrder.h"

namespace Orvex {
namespace SQLEngine {

// One key column of an index: a table column, borrowed, with its sort order. Every column
// question is the table column's answer.
class DSIExtIndexColumn : public DSI::IColumn
{
public:
    // The table column must outlive the index column.
    DSIExtIndexColumn(DSI::IColumn* column, ColumnSortOrder sortOrder) : m_column(column), m_sortOrder(sortOrder) {}

    // Copies are shallow: a copy refers to the same table column, which must outlive it too, and
    // assignment rebinds the target to the other column.
    DSIExtIndexColumn(const DSIExtIndexColumn&) = default;
    DSIExtIndexColumn& operator=(const DSIExtIndexColumn&) = default;

    // The forwarders dereference the pointer without a test, so the constructor must be given a
    // non-null column.
    std::uintptr_t GetColumnSize() override { return m_column->GetColumnSize(); }
    std::int32_t GetSearchable() override { return m_column->GetSearchable(); }
    void GetLabel(Support::orvex_wstring& out) override { m_column->GetLabel(out); }
    void GetName(Support::orvex_wstring& out) override { m_column->GetName(out); }
    void GetTableName(Support::orvex_wstring& out) override { m_column->GetTableName(out); }
    void GetCatalogName(Support::orvex_wstring& out) override { m_column->GetCatalogName(out); }
    void GetSchemaName(Support::orvex_wstring& out) override { m_column->GetSchemaName(out); }
    Support::SqlTypeMetadata* GetMetadata() override { return m_column->GetMetadata(); }
    DSI::DSIColumnMetadata* GetColumnMetadata() override { return m_column->GetColumnMetadata(); }
    std::int32_t GetUpdatable() override { return m_column->GetUpdatable(); }
    void LogColumn(Support::ILogger* log) override { m_column->LogColumn(log); }
    bool IsAutoUnique() override { return m_column->IsAutoUnique(); }
    bool IsCaseSensitive() override { return m_column->IsCaseSensitive(); }
    DSI::DSINullable IsNullable() override { return m_column->IsNullable(); }
    bool IsUnnamed() override { return m_column->IsUnnamed(); }
    bool IsSortable() override { return m_column->IsSortable(); }
    std::int32_t GetCollatingCoercibility() override { return m_column->GetCollatingCoercibility(); }
    DSI::DSICollatingSequence& GetCollatingSequence() override { return m_column->GetCollatingSequence(); }

    // Belongs to the index, so two indexes can order the same table column differently.
    ColumnSortOrder GetSortOrder() const { return m_sortOrder; }

private:
    DSI::IColumn* m_column;
    ColumnSortOrder m_sortOrder;
};

} // namespace SQLEngine
} // namespace Orvex
