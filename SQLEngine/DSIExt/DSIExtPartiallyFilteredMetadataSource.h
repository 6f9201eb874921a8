#pragma once

#include "DSI/Metadata/DSIMetadataSource.h"
#include "DSI/Metadata/DSIOutputMetadataColumnTag.h"
#include "SQLEngine/DSIExt/DSIExtMetadataHelper.h"
#include "SQLEngine/DSIExt/_Identifier.h"
#include "Support/AutoPtr.h"

#include <vector>

namespace Orvex {
namespace SQLEngine {

// The base of the catalog sources that walk the helper's tables or procedures: it keeps the
// objects whose catalog, schema and name match the request's exact restrictions (letter case
// ignored) and the filters of those three columns it took over (their own comparison).
class DSIExtPartiallyFilteredMetadataSource : public DSI::DSIMetadataSource
{
public:
    // Takes the helper over; a null helper is an internal error. The object-name tag is 2 for a
    // walk over tables and 5 for one over procedures.
    DSIExtPartiallyFilteredMetadataSource(const DSI::DSIMetadataRestrictionMap& restrictions,
        Support::AutoPtr<DSIExtMetadataHelper> helper, DSI::DSIOutputMetadataColumnTag objectNameTag);

    ~DSIExtPartiallyFilteredMetadataSource() override;

    DSIExtPartiallyFilteredMetadataSource(const DSIExtPartiallyFilteredMetadataSource&) = delete;
    DSIExtPartiallyFilteredMetadataSource& operator=(const DSIExtPartiallyFilteredMetadataSource&) = delete;

    // Takes the catalog, schema and object-name filters; the others stay, in their order.
    void PassdownFilters(std::vector<DSI::DSIMetadataFilter*>& filters) override;

    // The map's value for the tag, or the null string when it has none.
    static Support::orvex_wstring GetRestriction(
        const DSI::DSIMetadataRestrictionMap& restrictions, DSI::DSIOutputMetadataColumnTag tag);

    // Whether the name equals a present restriction without regard to letter case; a null name
    // never does. A null restriction admits every name.
    static bool MatchesRestriction(const Support::orvex_wstring& restriction, const Support::orvex_wstring& name);

protected:
    // Moves to the next matching object; true when one is current.
    bool GetNextProcedureOrTable();

    _Identifier m_identifier;

private:
    bool Matches();

    Support::orvex_wstring m_catalogRestriction;
    Support::orvex_wstring m_schemaRestriction;
    Support::orvex_wstring m_objectNameRestriction;
    Support::AutoPtr<DSIExtMetadataHelper> m_helper;
    // Catalog, schema and object-name filter, each null until taken; owned.
    std::vector<DSI::DSIMetadataFilter*> m_filters;
    DSI::DSIOutputMetadataColumnTag m_objectNameTag;
};

} // namespace SQLEngine
} // namespace Orvex
