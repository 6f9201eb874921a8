/*
 * Collects restriction texts by double dispatch: PopulateDSIInputFilterMap calls Accept on each
 * filter, which calls back the Visit for its kind, and that Visit decides whether the value enters
 * the map. Arguments that have no filter are added afterwards, straight from the argument list.
 * Entries are assigned by tag, so a later value replaces an earlier one with the same tag.
 */
#include "DSI/Metadata/DSIMetadataRestrictionGenerator.h"

#include "DSI/DSIException.h"
#include "DSI/Metadata/IDMetadataFilter.h"
#include "DSI/Metadata/OAMetadataFilter.h"
#include "DSI/Metadata/PVMetadataFilter.h"
#include "DSI/Metadata/SmallIntMetadataFilter.h"
#include "DSI/Metadata/VLMetadataFilter.h"
#include "Support/NumberConverter.h"
#include "Support/Variant.h"

namespace Orvex::DSI {

using Support::orvex_wstring;

namespace {

void CheckFilter(const DSIMetadataFilter* filter)
{
    if (nullptr == filter)
    {
        throw DSIException(orvex_wstring(L"InvalidFilterInMetadataRestrictionGenerator"));
    }
}

} // namespace

// Records nothing, so a filter dispatched to this overload leaves its tag unrestricted.
void DSIMetadataRestrictionGenerator::Visit(const DSIMetadataFilter* filter)
{
    CheckFilter(filter);
}

void DSIMetadataRestrictionGenerator::Visit(const IDMetadataFilter* filter)
{
    CheckFilter(filter);
    // A null filter value leaves the tag out of the map, which a source reads as unrestricted.
    if (!filter->IsNull())
    {
        orvex_wstring value;
        filter->GetStringFilterValue(value);
        m_restrictions[filter->GetTag()] = value;
    }
}

void DSIMetadataRestrictionGenerator::Visit(const OAMetadataFilter* filter)
{
    CheckFilter(filter);
    if (!filter->IsNull())
    {
        orvex_wstring value;
        filter->GetStringFilterValue(value);
        m_restrictions[filter->GetTag()] = value;
    }
}

void DSIMetadataRestrictionGenerator::Visit(const PVMetadataFilter* filter)
{
    CheckFilter(filter);
    // While the DSI filters, SALES is handed down but S% is not, because the source could take it
    // for an exact name. Otherwise both are.
    if (!filter->IsNull() && (!m_filtering || !filter->HasSearchPattern()))
    {
        orvex_wstring value;
        filter->GetStringFilterValue(value);
        m_restrictions[filter->GetTag()] = value;
    }
}

void DSIMetadataRestrictionGenerator::Visit(const VLMetadataFilter* filter)
{
    CheckFilter(filter);
    orvex_wstring list;
    filter->GetStringFilterValue(list);
    // A list can name several values, so it is handed down only when the source does the
    // filtering.
    if (!m_filtering && !list.IsNull())
    {
        m_restrictions[filter->GetTag()] = list;
    }
}

void DSIMetadataRestrictionGenerator::Visit(const SmallIntMetadataFilter* filter)
{
    CheckFilter(filter);
    // Needs no test of m_filtering, since a number names one exact value.
    m_restrictions[filter->GetTag()] = Support::NumberConverter::ConvertInt16ToWString(filter->GetInt16FilterValue());
}

void DSIMetadataRestrictionGenerator::PopulateDSIInputFilterMap(
    DSIMetadataTableID tableId,
    const std::vector<Support::Variant>& restrictions,
    const std::vector<DSIMetadataFilter*>& filters)
{
    for (const DSIMetadataFilter* filter : filters)
    {
        // Checked before Accept, which would otherwise be called through a null pointer.
        CheckFilter(filter);
        filter->Accept(this);
    }
    // An argument the ODBC layer did not supply restricts nothing.
    const auto number = [&](std::size_t position, DSIOutputMetadataColumnTag tag) {
        if (position < restrictions.size())
        {
            m_restrictions[tag] = Support::NumberConverter::ConvertUInt16ToWString(restrictions[position].GetUInt16Value());
        }
    };
    switch (tableId)
    {
        case DSI_STATISTICS_METADATA:
            number(3, DSI_UNIQUE_ARGUMENT_TAG);
            number(4, DSI_RESERVED_ARGUMENT_TAG);
            break;
        case DSI_SPECIAL_COLUMNS_METADATA:
            number(0, DSI_IDENTIFIER_TYPE_TAG);
            number(5, DSI_NULLABLE_ARGUMENT_TAG);
            break;
        case DSI_SCHEMAONLY_METADATA:
            if (!restrictions.empty())
            {
                // A NULL catalog still creates an entry holding the null string, which
                // DSIIdentifierQuoter::QuoteRestriction treats as unrestricted.
                m_restrictions[DSI_TABLE_CAT_TAG] = restrictions[0].GetWStringValue();
            }
            break;
        default:
            break;
    }
}

} // namespace Orvex::DSI
