/*
 * Produces a one-column result of distinct catalog names by stepping through the helper's tables.
 * Move leaves the current table in `m_identifier`, and GetMetadata reads the catalog from it, so a
 * successful Move must come before a read.
 */
#include "SQLEngine/DSIExt/DSIExtCatalogsOnlyMetadataSource.h"

#include "DSI/BadColumnException.h"
#include "DSI/DSIException.h"
#include "DSI/DSITypeUtilities.h"
#include "SQLEngine/SEErrorPlace.h"
#include "SQLEngine/SEInvalidArgumentException.h"

#include <string>

namespace Orvex {
namespace SQLEngine {

namespace {
const char* const SOURCE_PATH = "DSIExt/DSIExtCatalogsOnlyMetadataSource";
}

DSIExtCatalogsOnlyMetadataSource::DSIExtCatalogsOnlyMetadataSource(
    const DSI::DSIMetadataRestrictionMap& restrictions, Support::AutoPtr<DSIExtMetadataHelper> helper)
    : DSIMetadataSource(restrictions), m_helper(std::move(helper))
{
    // Tests the member, since the parameter was emptied by the move.
    if (!m_helper)
    {
        SE_THROW_INVALID_ARG(SOURCE_PATH);
    }
}

DSIExtCatalogsOnlyMetadataSource::~DSIExtCatalogsOnlyMetadataSource() = default;

void DSIExtCatalogsOnlyMetadataSource::CloseCursor() {}

bool DSIExtCatalogsOnlyMetadataSource::GetMetadata(
    DSI::DSIOutputMetadataColumnTag tag, Support::SqlData* out, std::intptr_t offset, std::intptr_t maxSize)
{
    if (DSI::DSI_TABLE_CAT_TAG != tag)
    {
        throw DSI::BadColumnException(
            Support::orvex_wstring(L"InvalidColumnNum"), {Support::orvex_wstring(std::to_string(tag))});
    }
    // Offset and size limit are passed through, and the utility's answer is returned unchanged.
    return DSI::DSITypeUtilities::OutputWVarCharStringData(m_identifier.m_catalog, out, offset, maxSize);
}

bool DSIExtCatalogsOnlyMetadataSource::Move(DSI::DSIDirection direction, std::intptr_t)
{
    if (DSI::DIR_NEXT != direction)
    {
        throw DSI::DSIException(Support::orvex_wstring(L"ResultSetTraverseDirNotSupported"),
            {Support::orvex_wstring(std::to_string(direction))});
    }
    while (m_helper->GetNextTable(m_identifier))
    {
        // Insertion succeeds only for a catalog not seen before, so tables need not arrive
        // grouped: catalogs A, B, A give two rows, and the third table is skipped.
        if (m_returned.insert(m_identifier.m_catalog).second)
        {
            return true;
        }
    }
    return false;
}

} // namespace SQLEngine
} // namespace Orvex
