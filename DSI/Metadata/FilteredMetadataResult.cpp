/*
 * Serves a catalog result straight from an owned source, without buffering rows here. Move steps
 * the source until CheckRow accepts its current row, and RetrieveData then reads cells of that
 * same row on demand. Each filter brings its own holder: CheckRow has the source write a cell into
 * it, then asks the filter for a verdict. The column, filter and custom column vectors hold raw
 * owning pointers, so the constructor's failure path and the destructor both delete their
 * elements.
 */
#include "DSI/Metadata/FilteredMetadataResult.h"

#include "DSI/BadColumnException.h"
#include "DSI/DSICustomMetadataColumn.h"
#include "DSI/Metadata/DSIMetadataColumns.h"
#include "DSI/Metadata/DSIMetadataFilter.h"
#include "DSI/Metadata/DSIMetadataSource.h"
#include "DSI/Metadata/DSIOutputMetadataColumn.h"
#include "Support/TypedDataWrapper/SqlData.h"

#include <string>

namespace Orvex::DSI {

using Support::orvex_wstring;

FilteredMetadataResult::FilteredMetadataResult(
    DSIMetadataSource* source,
    std::vector<DSIOutputMetadataColumn*>& columns,
    std::vector<DSIMetadataFilter*>& filters,
    Support::ILogger* log,
    bool filtering) :
    m_log(log),
    m_rowCount(-1),
    m_isSqlStatistics(false),
    m_filtering(filtering)
{
    // This check comes before anything is taken over, so on this throw the caller still owns both
    // vectors' contents.
    if (nullptr == source)
    {
        throw DSIException(orvex_wstring(L"MetadataSourceNotFound"));
    }
    m_source.reset(source);
    try
    {
        if (m_filtering)
        {
            // The source sees the caller's vector here, before the swap. If this call throws, the
            // filters and columns are still the caller's, while the source is already owned and is
            // freed with m_source.
            m_source->PassdownFilters(filters);
        }
        m_columns.swap(columns);
        m_filters.swap(filters);
        m_source->GetCustomColumns(m_customColumns);
        // Built last because it needs both the requested columns and the custom ones the source
        // has just supplied.
        m_selectColumns.reset(new DSIMetadataColumns(m_columns, m_customColumns));
    }
    catch (...)
    {
        // The destructor does not run for a constructor that throws.
        for (DSICustomMetadataColumn* column : m_customColumns)
        {
            delete column;
        }
        for (DSIMetadataFilter* filter : m_filters)
        {
            delete filter;
        }
        for (DSIOutputMetadataColumn* column : m_columns)
        {
            delete column;
        }
        throw;
    }
}

FilteredMetadataResult::~FilteredMetadataResult()
{
    // The select columns were built from m_columns and m_customColumns, so they go before the
    // elements of either vector are deleted.
    m_selectColumns.reset();
    for (DSIMetadataFilter* filter : m_filters)
    {
        delete filter;
    }
    for (DSIOutputMetadataColumn* column : m_columns)
    {
        delete column;
    }
    m_source.reset();
    for (DSICustomMetadataColumn* column : m_customColumns)
    {
        delete column;
    }
}

void FilteredMetadataResult::CloseCursor()
{
    m_source->CloseCursor();
}

void FilteredMetadataResult::SetDataNeeded(std::uint16_t column, bool needed)
{
    // The flags grow on demand: marking column 4 in an empty vector makes five entries, with 0 to
    // 3 false. GetDataNeeded reads a column beyond the end as not needed.
    if (column >= m_dataNeeded.size())
    {
        m_dataNeeded.resize(static_cast<std::size_t>(column) + 1, false);
    }
    m_dataNeeded[column] = needed;
}

bool FilteredMetadataResult::GetDataNeeded(std::uint16_t column)
{
    return (column < m_dataNeeded.size()) && m_dataNeeded[column];
}

bool FilteredMetadataResult::RetrieveData(
    std::uint16_t column, Support::SqlData* out, std::intptr_t offset, std::intptr_t maxSize)
{
    // Tested before the column lookup, so neither the source nor GetDerivedMetadata is asked for
    // this cell.
    if (m_isSqlStatistics && (9 == column))
    {
        out->SetNull(true);
        return false;
    }
    if (column < m_columns.size())
    {
        DSIOutputMetadataColumn* outputColumn = m_columns[column];
        if (DSI_NOT_DERIVED_COLUMN != outputColumn->GetDerivedColumnID())
        {
            return GetDerivedMetadata(outputColumn->GetDerivedColumnID(), out, offset, maxSize);
        }
        return m_source->GetMetadata(outputColumn->GetColumnTag(), out, offset, maxSize);
    }
    // Custom columns are numbered after the regular ones: with 13 regular columns, column 14 is
    // custom index 1. The subtraction cannot wrap, since column is at least m_columns.size() here.
    const std::size_t custom = column - m_columns.size();
    if (custom < m_customColumns.size())
    {
        return m_source->GetCustomMetadata(m_customColumns[custom]->GetCustomMetadataColumnTag(), out, offset, maxSize);
    }
    throw BadColumnException(orvex_wstring(L"InvalidColumnNum"), { orvex_wstring(std::to_string(column)) });
}

void FilteredMetadataResult::MarkCell(std::uint16_t)
{
    throw DSIException(orvex_wstring(L"CellmarkingNotSupported"));
}

DSIResultType FilteredMetadataResult::GetResultType()
{
    return RESULT_RESULT_SET;
}

bool FilteredMetadataResult::HasRowCount()
{
    return false;
}

std::uintptr_t FilteredMetadataResult::GetRowCount()
{
    return static_cast<std::uintptr_t>(static_cast<std::intptr_t>(m_rowCount));
}

IColumns* FilteredMetadataResult::GetSelectColumns()
{
    return m_selectColumns.get();
}

void FilteredMetadataResult::SetCursorType(DSICursorType type)
{
    if (CURSOR_FORWARD_ONLY != type)
    {
        throw DSIException(orvex_wstring(L"CursorTypeNotSupported"), { orvex_wstring(std::to_string(type)) });
    }
}

void FilteredMetadataResult::SetFetchRowsetSize(std::uintptr_t)
{
}

bool FilteredMetadataResult::Move(DSIDirection direction, std::intptr_t offset)
{
    if (!m_filtering)
    {
        return m_source->Move(direction, offset);
    }
    // A rejected row repeats the same direction and offset, so the loop ends only at an accepted
    // row or when the source has no more.
    while (m_source->Move(direction, offset))
    {
        if (CheckRow())
        {
            return true;
        }
    }
    return false;
}

void FilteredMetadataResult::SetIsSqlStatistics(bool isSqlStatistics)
{
    m_isSqlStatistics = isSqlStatistics;
}

bool FilteredMetadataResult::CheckRow()
{
    // The first failing filter ends the check, so the holders of later filters may still contain
    // cells of an earlier row.
    for (DSIMetadataFilter* filter : m_filters)
    {
        Support::SqlData* holder = filter->GetSqlData();
        // The source marks NULL cells; a mark left by an earlier row must not
        // hide a value the source writes without touching the flag.
        holder->SetNull(false);
        m_source->GetMetadata(filter->GetTag(), holder, 0, -1);
        if (!filter->Filter())
        {
            return false;
        }
    }
    return true;
}

} // namespace Orvex::DSI
