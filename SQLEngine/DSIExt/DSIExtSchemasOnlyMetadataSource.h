#pragma once

#include "DSI/Metadata/DSIMetadataSource.h"
#include "SQLEngine/DSIExt/DSIExtMetadataHelper.h"
#include "SQLEngine/DSIExt/_Identifier.h"
#include "Support/AutoPtr.h"

#include <set>

namespace Orvex {
namespace SQLEngine {

// The distinct schema names of the helper's tables, in the order each first appears, within the
// catalog restriction when there is one (matched without regard to letter case).
class DSIExtSchemasOnlyMetadataSource : public DSI::DSIMetadataSource
{
public:
    // Takes the helper over; a null helper is an internal error.
    DSIExtSchemasOnlyMetadataSource(
        const DSI::DSIMetadataRestrictionMap& restrictions, Support::AutoPtr<DSIExtMetadataHelper> helper);

    ~DSIExtSchemasOnlyMetadataSource() override;

    void CloseCursor() override;

    // Only TABLE_SCHEM; any other tag raises "InvalidColumnNum".
    bool GetMetadata(DSI::DSIOutputMetadataColumnTag tag, Support::SqlData* out, std::intptr_t offset,
        std::intptr_t maxSize) override;

    bool Move(DSI::DSIDirection direction, std::intptr_t offset) override;

private:
    Support::AutoPtr<DSIExtMetadataHelper> m_helper;
    _Identifier m_identifier;
    std::set<Support::orvex_wstring> m_returned;
    Support::orvex_wstring m_catalogRestriction;
};

} // namespace SQLEngine
} // namespace Orvex
