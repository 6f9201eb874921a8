#pragma once

#include "DSI/IResult.h"
#include "DSI/Metadata/DSIDerivedMetadataColumnID.h"

#include <memory>
#include <vector>

namespace Orvex::Support {
class ILogger;
}

namespace Orvex::DSI {

class DSICustomMetadataColumn;
class DSIMetadataColumns;
class DSIMetadataFilter;
class DSIMetadataSource;
class DSIOutputMetadataColumn;

// The result of one catalog function over a metadata source: it skips the
// rows that fail a filter and maps result columns to source cells by tag,
// to derived values or to the source's custom columns. Forward only.
class FilteredMetadataResult : public IResult
{
public:
    // Takes over the source and the contents of both vectors (the caller is
    // left with empty vectors). A null source throws "MetadataSourceNotFound"
    // and leaves the vectors with the caller. With filtering on, the source
    // is first offered the filters it can apply itself.
    FilteredMetadataResult(
        DSIMetadataSource* source,
        std::vector<DSIOutputMetadataColumn*>& columns,
        std::vector<DSIMetadataFilter*>& filters,
        Support::ILogger* log,
        bool filtering);

    virtual ~FilteredMetadataResult();

    virtual void CloseCursor() override;

    virtual void SetDataNeeded(std::uint16_t column, bool needed) override;

    virtual bool GetDataNeeded(std::uint16_t column) override;

    virtual bool RetrieveData(
        std::uint16_t column, Support::SqlData* out, std::intptr_t offset, std::intptr_t maxSize) override;

    virtual void MarkCell(std::uint16_t column) override;

    virtual DSIResultType GetResultType() override;

    virtual bool HasRowCount() override;

    // The number of rows is not known: all bits set.
    virtual std::uintptr_t GetRowCount() override;

    virtual IColumns* GetSelectColumns() override;

    virtual void SetCursorType(DSICursorType type) override;

    virtual void SetFetchRowsetSize(std::uintptr_t size) override;

    // The next row that passes every filter.
    virtual bool Move(DSIDirection direction, std::intptr_t offset) override;

    // The value of a derived column (one whose derived id is not 200).
    virtual bool GetDerivedMetadata(
        DSIDerivedMetadataColumnID id, Support::SqlData* out, std::intptr_t offset, std::intptr_t maxSize) = 0;

    // Makes result column 9 (ASC_OR_DESC of SQLStatistics) read as NULL.
    void SetIsSqlStatistics(bool isSqlStatistics);

protected:
    // Whether the source's current row passes every filter, in order.
    bool CheckRow();

private:
    std::unique_ptr<DSIMetadataSource> m_source;
    std::vector<DSIOutputMetadataColumn*> m_columns;
    std::vector<DSICustomMetadataColumn*> m_customColumns;
    std::vector<DSIMetadataFilter*> m_filters;
    Support::ILogger* m_log;
    std::vector<bool> m_dataNeeded;
    std::unique_ptr<DSIMetadataColumns> m_selectColumns;
    std::int32_t m_rowCount;
    bool m_isSqlStatistics;
    bool m_filtering;
};

} // namespace Orvex::DSI
