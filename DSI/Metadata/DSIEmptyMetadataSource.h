#pragma once

#include "DSI/Metadata/DSIMetadataSource.h"

namespace Orvex::DSI {

// A source with no rows: answers a request the data source has nothing for.
class DSIEmptyMetadataSource : public DSIMetadataSource
{
public:
    explicit DSIEmptyMetadataSource(const DSIMetadataRestrictionMap& restrictions) : DSIMetadataSource(restrictions) {}

    virtual ~DSIEmptyMetadataSource() {}

    virtual void CloseCursor() override;

    // Every cell is NULL.
    virtual bool GetMetadata(
        DSIOutputMetadataColumnTag tag, Support::SqlData* out, std::intptr_t offset, std::intptr_t maxSize) override;

    virtual bool Move(DSIDirection direction, std::intptr_t offset) override;
};

} // namespace Orvex::DSI
