#pragma once

#include "DSI/DSIColumn.h"

namespace Orvex::DSI {

// A catalog column beyond the standard ones, delivered by a metadata source under its tag.
class DSICustomMetadataColumn : public DSIColumn
{
public:
    DSICustomMetadataColumn(Support::SqlTypeMetadata* metadata, DSIColumnMetadata* columnMetadata, std::uint16_t tag) :
        DSIColumn(metadata, columnMetadata),
        m_tag(tag)
    {
    }

    virtual ~DSICustomMetadataColumn() {}

    std::uint16_t GetCustomMetadataColumnTag() const
    {
        return m_tag;
    }

private:
    std::uint16_t m_tag;
};

} // namespace Orvex::DSI
