#pragma once

#include "DSI/Metadata/FilteredMetadataResult.h"

namespace Orvex::DSI {

// A filtered result (always filtering) whose derived columns are NULL: one
// SQLTables column list serves the catalog, schema and table-type lists.
class NullColumnsMetadataResult : public FilteredMetadataResult
{
public:
    NullColumnsMetadataResult(
        DSIMetadataSource* source,
        std::vector<DSIOutputMetadataColumn*>& columns,
        std::vector<DSIMetadataFilter*>& filters,
        Support::ILogger* log) :
        FilteredMetadataResult(source, columns, filters, log, true)
    {
    }

    virtual ~NullColumnsMetadataResult() {}

    // Id 201 is NULL; any other throws "InvalidDerivedColumnID".
    virtual bool GetDerivedMetadata(
        DSIDerivedMetadataColumnID id, Support::SqlData* out, std::intptr_t offset, std::intptr_t maxSize) override;
};

} // namespace Orvex::DSI
