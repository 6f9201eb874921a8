/*
 * Stands in for a column by passing each call straight to the column it currently points at,
 * without caching any answer. Because nothing is cached, SetColumn takes effect on the next call,
 * and whoever holds the holder's address need not be told. The one pointer is the whole state.
 */
#pragma once

#include "DSI/IColumn.h"

namespace Orvex {
namespace SQLEngine {

// A column that forwards every request to another one, which can be replaced in place: a result
// description built from holders follows its operation's columns without being rebuilt.
class AEColumnHolder : public DSI::IColumn
{
public:
    // The column is not owned.
    explicit AEColumnHolder(DSI::IColumn* column) : m_column(column) {}

    // Metadata pointers and collating-sequence references obtained before the switch still belong
    // to the former column, so callers should ask again afterwards.
    void SetColumn(DSI::IColumn* column) { m_column = column; }
    DSI::IColumn* GetColumn() const { return m_column; }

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

private:
    // Must be non-null and still alive whenever a request arrives, since the forwarding methods
    // dereference it unchecked. The holder never deletes it, so its owner has to outlive the
    // holder or replace the pointer first.
    DSI::IColumn* m_column;
};

} // namespace SQLEngine
} // namespace Orvex
