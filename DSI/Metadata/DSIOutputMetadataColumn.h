#pragma once

#include "DSI/DSIColumn.h"
#include "DSI/Metadata/DSIDerivedMetadataColumnID.h"
#include "DSI/Metadata/DSIOutputMetadataColumnTag.h"

namespace Orvex::DSI {

// A standard catalog result column: which source cell (tag) it shows, or that
// its value is derived.
class DSIOutputMetadataColumn : public DSIColumn
{
public:
    DSIOutputMetadataColumn(
        Support::SqlTypeMetadata* metadata,
        DSIColumnMetadata* columnMetadata,
        DSIOutputMetadataColumnTag tag,
        DSIDerivedMetadataColumnID derivedId) :
        DSIColumn(metadata, columnMetadata),
        m_tag(tag),
        m_derivedId(derivedId)
    {
    }

    virtual ~DSIOutputMetadataColumn() {}

    DSIOutputMetadataColumnTag GetColumnTag() const
    {
        return m_tag;
    }

    DSIDerivedMetadataColumnID GetDerivedColumnID() const
    {
        return m_derivedId;
    }

private:
    DSIOutputMetadataColumnTag m_tag;
    DSIDerivedMetadataColumnID m_derivedId;
};

} // namespace Orvex::DSI
