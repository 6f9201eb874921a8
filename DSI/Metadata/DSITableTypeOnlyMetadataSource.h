#pragma once

#include "DSI/Metadata/DSIMetadataSource.h"

#include <cstddef>

namespace Orvex::DSI {

// A source whose rows are table types, one per row, in list order. The
// restriction map is not consulted: a filter on TABLE_TYPE narrows the rows.
class DSITableTypeOnlyMetadataSource : public DSIMetadataSource
{
public:
    // The table types "TABLE", "SYSTEM TABLE" and "VIEW".
    explicit DSITableTypeOnlyMetadataSource(const DSIMetadataRestrictionMap& restrictions);

    DSITableTypeOnlyMetadataSource(
        const DSIMetadataRestrictionMap& restrictions, const std::vector<Support::orvex_wstring>& tableTypes);

    virtual ~DSITableTypeOnlyMetadataSource() {}

    // The next Move starts again at the first table type.
    virtual void CloseCursor() override;

    // Only tag 3 (TABLE_TYPE); any other throws "InvalidColumnNum".
    virtual bool GetMetadata(
        DSIOutputMetadataColumnTag tag, Support::SqlData* out, std::intptr_t offset, std::intptr_t maxSize) override;

    // Only direction 2 (next); the offset is not used.
    virtual bool Move(DSIDirection direction, std::intptr_t offset) override;

private:
    std::vector<Support::orvex_wstring> m_tableTypes;
    bool m_started;
    std::size_t m_position;
};

} // namespace Orvex::DSI
