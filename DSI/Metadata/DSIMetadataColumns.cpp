/*
 * Presents two vectors as one zero-based column list, output columns first. Both are held by
 * reference, so the count and the lookups follow any later change to them.
 */
#include "DSI/Metadata/DSIMetadataColumns.h"

#include "DSI/BadColumnException.h"
#include "DSI/DSICustomMetadataColumn.h"
#include "DSI/Metadata/DSIOutputMetadataColumn.h"
#include "Support/ILogger.h"

#include <string>

namespace Orvex::DSI {

IColumn* DSIMetadataColumns::GetColumn(std::uint16_t column)
{
    if (column < m_outputColumns.size())
    {
        return m_outputColumns[column];
    }
    // Cannot underflow, because column is at least the output count here. With 5 output and 2
    // custom columns, column 6 gives custom index 1, and column 7 gives 2 and throws.
    const std::size_t custom = column - m_outputColumns.size();
    if (custom < m_customColumns.size())
    {
        return m_customColumns[custom];
    }
    throw BadColumnException(Support::orvex_wstring(L"InvalidColumnNum"), { Support::orvex_wstring(std::to_string(column)) });
}

std::uint16_t DSIMetadataColumns::GetColumnCount()
{
    return static_cast<std::uint16_t>(m_outputColumns.size() + m_customColumns.size());
}

void DSIMetadataColumns::LogColumns(Support::ILogger* log)
{
    if (log->GetLogLevel() > Support::LOG_DEBUG)
    {
        log->LogFunctionEntrance("Orvex::DSI", "DSIMetadataColumns", "LogColumns");
    }
    for (DSIOutputMetadataColumn* column : m_outputColumns)
    {
        column->LogColumn(log);
    }
    for (DSICustomMetadataColumn* column : m_customColumns)
    {
        column->LogColumn(log);
    }
}

} // namespace Orvex::DSI
