/*
 * Answers questions about a result column by reading two description objects that it owns. Most
 * getters copy or return one field of the column description; the size and the type name come from
 * the type description. Nothing is cached, so a change made through the returned pointers or the
 * collation reference shows up in the next call. Neither pointer is checked for null.
 */
#include "DSI/DSIColumn.h"

#include "Support/ILogger.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

namespace Orvex::DSI {

using Support::orvex_wstring;

// Takes ownership of both objects; the caller must not delete them afterwards.
DSIColumn::DSIColumn(Support::SqlTypeMetadata* metadata, DSIColumnMetadata* columnMetadata) :
    m_metadata(metadata),
    m_columnMetadata(columnMetadata)
{
}

DSIColumn::~DSIColumn()
{
}

std::uintptr_t DSIColumn::GetColumnSize()
{
    // The type computes the size, with the column's declared length as its input.
    return m_metadata->GetColumnSize(m_columnMetadata->m_columnLength);
}

std::int32_t DSIColumn::GetSearchable()
{
    return m_columnMetadata->m_searchable;
}

void DSIColumn::GetLabel(orvex_wstring& out)
{
    out = m_columnMetadata->m_label;
}

void DSIColumn::GetName(orvex_wstring& out)
{
    out = m_columnMetadata->m_name;
}

void DSIColumn::GetTableName(orvex_wstring& out)
{
    out = m_columnMetadata->m_tableName;
}

void DSIColumn::GetCatalogName(orvex_wstring& out)
{
    out = m_columnMetadata->m_catalogName;
}

void DSIColumn::GetSchemaName(orvex_wstring& out)
{
    out = m_columnMetadata->m_schemaName;
}

// The pointer stays owned by this column and is invalid once the column is destroyed.
Support::SqlTypeMetadata* DSIColumn::GetMetadata()
{
    return m_metadata.get();
}

DSIColumnMetadata* DSIColumn::GetColumnMetadata()
{
    return m_columnMetadata.get();
}

std::int32_t DSIColumn::GetUpdatable()
{
    return m_columnMetadata->m_updatable;
}

void DSIColumn::LogColumn(Support::ILogger* log)
{
    // This check guards the entrance message only. The two traces below are called at any level,
    // and their string conversions run each time.
    if (log->GetLogLevel() > Support::LOG_DEBUG)
    {
        log->LogFunctionEntrance("Orvex::DSI", "DSIColumn", "LogColumn");
    }
    log->LogTrace(
        "Orvex::DSI", "DSIColumn", "LogColumn", "\tName: %s",
        m_columnMetadata->m_name.GetAsAnsiString(Support::ENC_UTF_8).c_str());
    log->LogTrace(
        "Orvex::DSI", "DSIColumn", "LogColumn", "\tType: %s",
        m_metadata->GetTypeName().GetAsAnsiString(Support::ENC_UTF_8).c_str());
}

bool DSIColumn::IsAutoUnique()
{
    return m_columnMetadata->m_autoUnique;
}

bool DSIColumn::IsCaseSensitive()
{
    return m_columnMetadata->m_caseSensitive;
}

DSINullable DSIColumn::IsNullable()
{
    return m_columnMetadata->m_nullable;
}

bool DSIColumn::IsUnnamed()
{
    return m_columnMetadata->m_unnamed;
}

bool DSIColumn::IsSortable()
{
    return m_columnMetadata->m_sortable;
}

std::int32_t DSIColumn::GetCollatingCoercibility()
{
    return m_columnMetadata->m_collatingCoercibility;
}

DSICollatingSequence& DSIColumn::GetCollatingSequence()
{
    return m_columnMetadata->m_collatingSequence;
}

} // namespace Orvex::DSI
