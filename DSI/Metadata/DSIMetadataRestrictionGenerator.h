#pragma once

#include "DSI/Metadata/DSIMetadataRestrictionMap.h"
#include "DSI/Metadata/DSIMetadataTableID.h"

#include <vector>

namespace Orvex::Support {
class Variant;
}

namespace Orvex::DSI {

class DSIMetadataFilter;
class IDMetadataFilter;
class OAMetadataFilter;
class PVMetadataFilter;
class SmallIntMetadataFilter;
class VLMetadataFilter;

// Fills the restriction map a metadata source receives. While the DSI filters
// the rows itself only values that name one exact thing are handed down;
// otherwise every filter value is, and the source applies them all.
class DSIMetadataRestrictionGenerator
{
public:
    DSIMetadataRestrictionGenerator(DSIMetadataRestrictionMap& restrictions, bool filtering) :
        m_restrictions(restrictions),
        m_filtering(filtering)
    {
    }

    // A null filter throws "InvalidFilterInMetadataRestrictionGenerator".
    void Visit(const DSIMetadataFilter* filter);
    void Visit(const IDMetadataFilter* filter);
    void Visit(const OAMetadataFilter* filter);
    void Visit(const PVMetadataFilter* filter);
    void Visit(const VLMetadataFilter* filter);
    void Visit(const SmallIntMetadataFilter* filter);

    // The filters' values, then the arguments that make no filter.
    void PopulateDSIInputFilterMap(
        DSIMetadataTableID tableId,
        const std::vector<Support::Variant>& restrictions,
        const std::vector<DSIMetadataFilter*>& filters);

private:
    DSIMetadataRestrictionMap& m_restrictions;
    bool m_filtering;
};

} // namespace Orvex::DSI
