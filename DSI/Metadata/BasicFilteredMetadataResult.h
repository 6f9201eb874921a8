/*
 * Specialises the filtered result without adding state: the constructor passes its arguments
 * unchanged to FilteredMetadataResult, and the one override rejects derived columns. A column list
 * used with this class must therefore hold no column that needs a derived value.
 */
#pragma once

#include "DSI/Metadata/FilteredMetadataResult.h"

namespace Orvex::DSI {

// A filtered result whose every column comes from the source.
class BasicFilteredMetadataResult : public FilteredMetadataResult
{
public:
    BasicFilteredMetadataResult(
        DSIMetadataSource* source,
        std::vector<DSIOutputMetadataColumn*>& columns,
        std::vector<DSIMetadataFilter*>& filters,
        Support::ILogger* log,
        bool filtering) :
        FilteredMetadataResult(source, columns, filters, log, filtering)
    {
    }

    virtual ~BasicFilteredMetadataResult() {}

    // Throws "CannotGetDerivedDataOnBasicResult".
    virtual bool GetDerivedMetadata(
        DSIDerivedMetadataColumnID id, Support::SqlData* out, std::intptr_t offset, std::intptr_t maxSize) override;
};

} // namespace Orvex::DSI
