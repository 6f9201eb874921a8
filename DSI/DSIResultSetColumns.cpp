/*
 * Keeps an ordered list of columns and deletes those still in it when destroyed. Lookups and
 * removals, by number or by name, go through FindColumn, which gives a valid index or throws, so
 * the code that follows needs no range check. Narrow names are converted to orvex_wstring first
 * and take the same path. Inserting or removing shifts the later columns, so a column number holds
 * only until then.
 */
#include "DSI/DSIResultSetColumns.h"

#include "DSI/BadColumnException.h"
#include "DSI/IColumn.h"
#include "Support/ILogger.h"

#include <memory>

namespace Orvex::DSI {

using Support::orvex_wstring;

DSIResultSetColumns::DSIResultSetColumns()
{
    m_columns.reserve(10);
}

DSIResultSetColumns::~DSIResultSetColumns()
{
    for (IColumn* column : m_columns)
    {
        delete column;
    }
}

std::size_t DSIResultSetColumns::FindColumn(std::uint16_t column)
{
    // Numbers start at 0: with three columns, 2 is the last valid one and 3 throws.
    if (column >= m_columns.size())
    {
        throw BadColumnException(orvex_wstring(L"InvalidColumnNum"), { orvex_wstring(std::to_string(column)) });
    }
    return column;
}

std::size_t DSIResultSetColumns::FindColumn(const orvex_wstring& name)
{
    orvex_wstring columnName;
    for (std::size_t index = 0; index < m_columns.size(); ++index)
    {
        m_columns[index]->GetName(columnName);
        if (columnName == name)
        {
            return index;
        }
    }
    throw BadColumnException(orvex_wstring(L"InvalidColumnName"), { name });
}

IColumn* DSIResultSetColumns::GetColumn(std::uint16_t column)
{
    return m_columns[FindColumn(column)];
}

std::uint16_t DSIResultSetColumns::GetColumnCount()
{
    return static_cast<std::uint16_t>(m_columns.size());
}

void DSIResultSetColumns::LogColumns(Support::ILogger* log)
{
    // Only the entrance line depends on the log level; the columns are asked to log in any case.
    if (log->GetLogLevel() > Support::LOG_DEBUG)
    {
        log->LogFunctionEntrance("Orvex::DSI", "DSIResultSetColumns", "LogColumns");
    }
    for (IColumn* column : m_columns)
    {
        column->LogColumn(log);
    }
}

IColumn* DSIResultSetColumns::GetColumn(const std::string& name)
{
    return GetColumn(orvex_wstring(name));
}

IColumn* DSIResultSetColumns::GetColumn(const orvex_wstring& name)
{
    return m_columns[FindColumn(name)];
}

void DSIResultSetColumns::AddColumn(IColumn* column)
{
    // Growing the vector can throw; until release, the unique_ptr deletes the column in that case,
    // so nothing leaks.
    std::unique_ptr<IColumn> owned(column);
    m_columns.push_back(column);
    owned.release();
}

void DSIResultSetColumns::InsertColumn(IColumn* column, std::uint16_t position)
{
    std::unique_ptr<IColumn> owned(column);
    // Clamps to the end: with three columns, position 7 becomes 3 and the column is appended.
    const std::size_t at = (position < m_columns.size()) ? position : m_columns.size();
    m_columns.insert(m_columns.begin() + at, column);
    owned.release();
}

IColumn* DSIResultSetColumns::RemoveColumn(std::uint16_t column)
{
    const std::size_t index = FindColumn(column);
    IColumn* removed = m_columns[index];
    // Erasing drops only the pointer and does not delete the column, which is how it passes to the
    // caller.
    m_columns.erase(m_columns.begin() + index);
    return removed;
}

IColumn* DSIResultSetColumns::RemoveColumn(const orvex_wstring& name)
{
    const std::size_t index = FindColumn(name);
    IColumn* removed = m_columns[index];
    m_columns.erase(m_columns.begin() + index);
    return removed;
}

IColumn* DSIResultSetColumns::RemoveColumn(const std::string& name)
{
    return RemoveColumn(orvex_wstring(name));
}

} // namespace Orvex::DSI
