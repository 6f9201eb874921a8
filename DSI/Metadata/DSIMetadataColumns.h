#pragma once

#include "DSI/IColumns.h"

#include <vector>

namespace Orvex::DSI {

class DSICustomMetadataColumn;
class DSIOutputMetadataColumn;

// The columns of a filtered metadata result: its standard output columns, then
// the source's custom columns. Owns nothing; must not outlive the result.
class DSIMetadataColumns : public IColumns
{
public:
    DSIMetadataColumns(
        std::vector<DSIOutputMetadataColumn*>& outputColumns, std::vector<DSICustomMetadataColumn*>& customColumns) :
        m_outputColumns(outputColumns),
        m_customColumns(customColumns)
    {
    }

    virtual ~DSIMetadataColumns() {}

    // Throws "InvalidColumnNum" past the last custom column.
    virtual IColumn* GetColumn(std::uint16_t column) override;

    virtual std::uint16_t GetColumnCount() override;

    virtual void LogColumns(Support::ILogger* log) override;

private:
    std::vector<DSIOutputMetadataColumn*>& m_outputColumns;
    std::vector<DSICustomMetadataColumn*>& m_customColumns;
};

} // namespace Orvex::DSI
