/*
 * Derives a list of schemas from a list of tables. Each Move pulls tables from the helper until
 * one passes the catalog restriction and brings a schema not returned before, and GetMetadata then
 * reads the name from the identifier that Move filled. Nothing is collected ahead, so Move has to
 * return true before a value is read.
 */
#include "SQLEngine/DSIExt/DSIExtSchemasOnlyMetadataSource.h"

#include "DSI/BadColumnException.h"
#include "DSI/DSIException.h"
#include "DSI/DSITypeUtilities.h"
#include "SQLEngine/DSIExt/DSIExtPartiallyFilteredMetadataSource.h"
#include "SQLEngine/SEErrorPlace.h"
#include "SQLEngine/SEInvalidArgumentException.h"

#include <string>

namespace Orvex {
namespace SQLEngine {

namespace {
const char* const SOURCE_PATH = "DSIExt/DSIExtSchemasOnlyMetadataSource";
}

DSIExtSchemasOnlyMetadataSource::DSIExtSchemasOnlyMetadataSource(
    const DSI::DSIMetadataRestrictionMap& restrictions, Support::AutoPtr<DSIExtMetadataHelper> helper)
    : DSIMetadataSource(restrictions),
      m_helper(std::move(helper)),
      m_catalogRestriction(
          DSIExtPartiallyFilteredMetadataSource::GetRestriction(restrictions, DSI::DSI_TABLE_CAT_TAG))
{
    if (!m_helper)
    {
        SE_THROW_INVALID_ARG(SOURCE_PATH);
    }
}

DSIExtSchemasOnlyMetadataSource::~DSIExtSchemasOnlyMetadataSource() = default;

// Resets nothing: the helper's position and the set of returned names both stay.
void DSIExtSchemasOnlyMetadataSource::CloseCursor() {}

bool DSIExtSchemasOnlyMetadataSource::GetMetadata(
    DSI::DSIOutputMetadataColumnTag tag, Support::SqlData* out, std::intptr_t offset, std::intptr_t maxSize)
{
    if (DSI::DSI_TABLE_SCHEM_TAG != tag)
    {
        throw DSI::BadColumnException(
            Support::orvex_wstring(L"InvalidColumnNum"), {Support::orvex_wstring(std::to_string(tag))});
    }
    return DSI::DSITypeUtilities::OutputWVarCharStringData(m_identifier.m_schema, out, offset, maxSize);
}

bool DSIExtSchemasOnlyMetadataSource::Move(DSI::DSIDirection direction, std::intptr_t)
{
    if (DSI::DIR_NEXT != direction)
    {
        throw DSI::DSIException(Support::orvex_wstring(L"ResultSetTraverseDirNotSupported"),
            {Support::orvex_wstring(std::to_string(direction))});
    }
    while (m_helper->GetNextTable(m_identifier))
    {
        // The catalog is tested first, so a schema is recorded only for a table that passes. Under
        // a restriction to A, the tables B.dbo and A.dbo yield dbo from the second; with the tests
        // swapped, B.dbo would record the name and A.dbo would be skipped as a duplicate.
        if (DSIExtPartiallyFilteredMetadataSource::MatchesRestriction(m_catalogRestriction, m_identifier.m_catalog) &&
            m_returned.insert(m_identifier.m_schema).second)
        {
            return true;
        }
    }
    return false;
}

} // namespace SQLEngine
} // namespace Orvex
