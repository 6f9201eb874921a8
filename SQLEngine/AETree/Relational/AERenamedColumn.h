/*
 * Answers questions about its name from its own state and passes those about type, size, origin
 * and collation to the base column at each call. Nothing forwarded is cached, so a later change in
 * the base column shows through here. The base pointer must be non-null and outlive this object,
 * since the forwarding calls dereference it directly.
 */
#pragma once

#include "DSI/DSIColumnMetadata.h"
#include "DSI/IColumn.h"

namespace Orvex {
namespace SQLEngine {

// A relation's column under the name a FROM-clause column list gives it; everything but the
// names comes from the base column.
class AERenamedColumn : public DSI::IColumn
{
public:
    // The base column is not owned; metadata is this column's own copy.
    AERenamedColumn(DSI::IColumn* baseColumn, const Support::orvex_wstring& name, const DSI::DSIColumnMetadata& metadata);

    void GetLabel(Support::orvex_wstring& out) override { out = m_name; }
    void GetName(Support::orvex_wstring& out) override { out = m_name; }
    // Points at this object's own copy, so a write through it reaches neither the base column nor
    // the name GetName returns.
    DSI::DSIColumnMetadata* GetColumnMetadata() override { return &m_metadata; }
    // A renamed column counts as named even when its base column is unnamed.
    bool IsUnnamed() override { return false; }

    std::uintptr_t GetColumnSize() override { return m_baseColumn->GetColumnSize(); }
    std::int32_t GetSearchable() override { return m_baseColumn->GetSearchable(); }
    void GetTableName(Support::orvex_wstring& out) override { m_baseColumn->GetTableName(out); }
    void GetCatalogName(Support::orvex_wstring& out) override { m_baseColumn->GetCatalogName(out); }
    void GetSchemaName(Support::orvex_wstring& out) override { m_baseColumn->GetSchemaName(out); }
    // Hands on the base column's pointer without a copy, unlike GetColumnMetadata.
    Support::SqlTypeMetadata* GetMetadata() override { return m_baseColumn->GetMetadata(); }
    std::int32_t GetUpdatable() override { return m_baseColumn->GetUpdatable(); }
    void LogColumn(Support::ILogger* log) override { m_baseColumn->LogColumn(log); }
    bool IsAutoUnique() override { return m_baseColumn->IsAutoUnique(); }
    bool IsCaseSensitive() override { return m_baseColumn->IsCaseSensitive(); }
    DSI::DSINullable IsNullable() override { return m_baseColumn->IsNullable(); }
    bool IsSortable() override { return m_baseColumn->IsSortable(); }
    std::int32_t GetCollatingCoercibility() override { return m_baseColumn->GetCollatingCoercibility(); }
    DSI::DSICollatingSequence& GetCollatingSequence() override { return m_baseColumn->GetCollatingSequence(); }

private:
    DSI::IColumn* m_baseColumn;
    Support::orvex_wstring m_name;
    DSI::DSIColumnMetadata m_metadata;
};

} // namespace SQLEngine
} // namespace Orvex
