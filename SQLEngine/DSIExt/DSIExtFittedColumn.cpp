/*
 * Wraps a column and overrides its size with one fitted to the widest value actually held. The
 * size is worked out once, at construction, and every other question is passed to the wrapped
 * column.
 */
#include "SQLEngine/DSIExt/DSIExtFittedColumn.h"

#include "Support/EncodingInfo.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

namespace Orvex {
namespace SQLEngine {

namespace {

// Only variable-length character, wide character and binary columns are fitted. With no non-NULL
// value the width is 0 and so is the result.
std::uintptr_t FitColumnSize(DSI::IColumn* column, std::uint32_t widestValueBytes)
{
    Support::SqlTypeMetadata* metadata = column->GetMetadata();
    // Long data keeps a slot of its own fixed size, and fixed-size types have no width to fit.
    if (metadata->IsLOBType() ||
        !(metadata->IsCharacterType() || metadata->IsWideCharacterType() || metadata->IsBinaryType()))
    {
        return column->GetColumnSize();
    }
    if (metadata->IsWideCharacterType())
    {
        const std::uintptr_t unit = Support::EncodingInfo::GetNumBytesInCodeUnit(metadata->GetEncoding());
        // Rounds up so that a partial unit still gets room: with 2-byte units, 10 bytes give (10 +
        // 1) / 2 = 5 and 11 bytes give 6.
        return (widestValueBytes + unit - 1) / unit;
    }
    return widestValueBytes;
}

} // namespace

// The size is computed from the argument, not from m_column, so it does not depend on the order of
// the members. The column is read at once and must not be null.
DSIExtFittedColumn::DSIExtFittedColumn(DSI::IColumn* column, std::uint32_t widestValueBytes)
    : m_column(column), m_columnSize(FitColumnSize(column, widestValueBytes))
{
}

std::uintptr_t DSIExtFittedColumn::GetColumnSize()
{
    return m_columnSize;
}

std::int32_t DSIExtFittedColumn::GetSearchable()
{
    return m_column->GetSearchable();
}

void DSIExtFittedColumn::GetLabel(Support::orvex_wstring& out)
{
    m_column->GetLabel(out);
}

void DSIExtFittedColumn::GetName(Support::orvex_wstring& out)
{
    m_column->GetName(out);
}

void DSIExtFittedColumn::GetTableName(Support::orvex_wstring& out)
{
    m_column->GetTableName(out);
}

void DSIExtFittedColumn::GetCatalogName(Support::orvex_wstring& out)
{
    m_column->GetCatalogName(out);
}

void DSIExtFittedColumn::GetSchemaName(Support::orvex_wstring& out)
{
    m_column->GetSchemaName(out);
}

// This is the wrapped column's own metadata object, not a copy, so a change made through it
// changes that column too.
Support::SqlTypeMetadata* DSIExtFittedColumn::GetMetadata()
{
    return m_column->GetMetadata();
}

DSI::DSIColumnMetadata* DSIExtFittedColumn::GetColumnMetadata()
{
    return m_column->GetColumnMetadata();
}

std::int32_t DSIExtFittedColumn::GetUpdatable()
{
    return m_column->GetUpdatable();
}

// The wrapped column does the logging and knows nothing of the fitted size.
void DSIExtFittedColumn::LogColumn(Support::ILogger* log)
{
    m_column->LogColumn(log);
}

bool DSIExtFittedColumn::IsAutoUnique()
{
    return m_column->IsAutoUnique();
}

bool DSIExtFittedColumn::IsCaseSensitive()
{
    return m_column->IsCaseSensitive();
}

DSI::DSINullable DSIExtFittedColumn::IsNullable()
{
    return m_column->IsNullable();
}

bool DSIExtFittedColumn::IsUnnamed()
{
    return m_column->IsUnnamed();
}

bool DSIExtFittedColumn::IsSortable()
{
    return m_column->IsSortable();
}

std::int32_t DSIExtFittedColumn::GetCollatingCoercibility()
{
    return m_column->GetCollatingCoercibility();
}

DSI::DSICollatingSequence& DSIExtFittedColumn::GetCollatingSequence()
{
    return m_column->GetCollatingSequence();
}

} // namespace SQLEngine
} // namespace Orvex
