/*
 * Walks the tables or procedures supplied by a helper and stops at those that satisfy both the
 * exact restrictions and the filters taken over. The constructor copies the three restrictions out
 * of the map, and PassdownFilters may then claim filters for the same three columns. Each
 * GetNextProcedureOrTable call overwrites the shared m_identifier and tests it with Matches, so a
 * derived source should read m_identifier only after a true result.
 */
#include "SQLEngine/DSIExt/DSIExtPartiallyFilteredMetadataSource.h"

#include "DSI/DSITypeUtilities.h"
#include "DSI/Metadata/DSIMetadataFilter.h"
#include "SQLEngine/SEErrorPlace.h"
#include "SQLEngine/SEInvalidArgumentException.h"

namespace Orvex {
namespace SQLEngine {

namespace {

const char* const SOURCE_PATH = "DSIExt/DSIExtPartiallyFilteredMetadataSource";

// These values index m_filters, which has three entries, and must follow the order of the names
// array in Matches.
enum FilterSlot
{
    CATALOG_SLOT = 0,
    SCHEMA_SLOT = 1,
    OBJECT_NAME_SLOT = 2
};

} // namespace

DSIExtPartiallyFilteredMetadataSource::DSIExtPartiallyFilteredMetadataSource(
    const DSI::DSIMetadataRestrictionMap& restrictions, Support::AutoPtr<DSIExtMetadataHelper> helper,
    DSI::DSIOutputMetadataColumnTag objectNameTag)
    : DSIMetadataSource(restrictions),
      m_catalogRestriction(GetRestriction(restrictions, DSI::DSI_TABLE_CAT_TAG)),
      m_schemaRestriction(GetRestriction(restrictions, DSI::DSI_TABLE_SCHEM_TAG)),
      m_objectNameRestriction(GetRestriction(restrictions, objectNameTag)),
      m_helper(std::move(helper)),
      m_filters(3, nullptr),
      m_objectNameTag(objectNameTag)
{
    // Tested after the move into m_helper, because the parameter has given up its pointer by then.
    if (!m_helper)
    {
        SE_THROW_INVALID_ARG(SOURCE_PATH);
    }
}

DSIExtPartiallyFilteredMetadataSource::~DSIExtPartiallyFilteredMetadataSource()
{
    for (DSI::DSIMetadataFilter* filter : m_filters)
    {
        delete filter;
    }
}

Support::orvex_wstring DSIExtPartiallyFilteredMetadataSource::GetRestriction(
    const DSI::DSIMetadataRestrictionMap& restrictions, DSI::DSIOutputMetadataColumnTag tag)
{
    const auto found = restrictions.find(tag);
    return (restrictions.end() == found) ? Support::orvex_wstring() : found->second;
}

bool DSIExtPartiallyFilteredMetadataSource::MatchesRestriction(
    const Support::orvex_wstring& restriction, const Support::orvex_wstring& name)
{
    if (restriction.IsNull())
    {
        return true;
    }
    // This is plain equality, not a pattern: "sales" admits "SALES", but a restriction of "S%"
    // admits only an object with that very name.
    return !name.IsNull() && restriction.IsEqual(name, false);
}

void DSIExtPartiallyFilteredMetadataSource::PassdownFilters(std::vector<DSI::DSIMetadataFilter*>& filters)
{
    std::vector<DSI::DSIMetadataFilter*> kept;
    for (DSI::DSIMetadataFilter* filter : filters)
    {
        const DSI::DSIOutputMetadataColumnTag tag = filter->GetTag();
        if (DSI::DSI_TABLE_CAT_TAG == tag)
        {
            // Storing the pointer takes ownership: the filter is left out of the kept list and the
            // destructor deletes it.
            m_filters[CATALOG_SLOT] = filter;
        }
        else if (DSI::DSI_TABLE_SCHEM_TAG == tag)
        {
            m_filters[SCHEMA_SLOT] = filter;
        }
        else if (m_objectNameTag == tag)
        {
            m_filters[OBJECT_NAME_SLOT] = filter;
        }
        else
        {
            kept.push_back(filter);
        }
    }
    // The caller's list now has only the filters this source does not evaluate, which remain the
    // caller's to apply and to free.
    filters.swap(kept);
}

bool DSIExtPartiallyFilteredMetadataSource::GetNextProcedureOrTable()
{
    while (true)
    {
        // Stays false for a tag that names neither procedures nor tables, so such a source is
        // empty instead of looping forever.
        bool found = false;
        if (DSI::DSI_PROCEDURE_NAME_TAG == m_objectNameTag)
        {
            found = m_helper->GetNextProcedure(m_identifier);
        }
        else if (DSI::DSI_TABLE_NAME_TAG == m_objectNameTag)
        {
            found = m_helper->GetNextTable(m_identifier);
        }
        if (!found)
        {
            return false;
        }
        // A rejected object is skipped by going round again, so one call may consume many helper
        // entries.
        if (Matches())
        {
            return true;
        }
    }
}

bool DSIExtPartiallyFilteredMetadataSource::Matches()
{
    // Restrictions first: they cost one comparison each, a filter a LIKE evaluation.
    if (!MatchesRestriction(m_catalogRestriction, m_identifier.m_catalog) ||
        !MatchesRestriction(m_schemaRestriction, m_identifier.m_schema) ||
        !MatchesRestriction(m_objectNameRestriction, m_identifier.m_name))
    {
        return false;
    }
    // Pointers avoid copying the strings; the order is that of FilterSlot.
    const Support::orvex_wstring* names[] = {&m_identifier.m_catalog, &m_identifier.m_schema, &m_identifier.m_name};
    for (int slot = CATALOG_SLOT; slot <= OBJECT_NAME_SLOT; ++slot)
    {
        DSI::DSIMetadataFilter* filter = m_filters[slot];
        if (nullptr == filter)
        {
            continue;
        }
        // The filter compares whatever its own data holder has, so the candidate name must be
        // written there before Filter is called.
        DSI::DSITypeUtilities::OutputWVarCharStringData(*names[slot], filter->GetSqlData(), 0, -1);
        if (!filter->Filter())
        {
            return false;
        }
    }
    return true;
}

} // namespace SQLEngine
} // namespace Orvex
