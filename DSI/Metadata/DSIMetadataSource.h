#pragma once

#include "DSI/DSIResultEnums.h"
#include "DSI/Metadata/DSIMetadataRestrictionMap.h"

#include <cstdint>
#include <vector>

namespace Orvex::Support {
class SqlData;
}

namespace Orvex::DSI {

class DSICustomMetadataColumn;
class DSIMetadataFilter;

// A data source's rows for one catalog request: a forward cursor that answers
// each cell by output column tag. The filtered result that owns the source
// decides which tags form the result and which rows survive the filters.
class DSIMetadataSource
{
public:
    // Keeps a copy of the request's restriction map.
    explicit DSIMetadataSource(const DSIMetadataRestrictionMap& restrictions) : m_restrictions(restrictions) {}

    virtual ~DSIMetadataSource() {}

    // Ends the current pass over the rows.
    virtual void CloseCursor() = 0;

    // Appends extra result columns that follow the standard ones; the result
    // takes them over. Appends nothing by default.
    virtual void GetCustomColumns(std::vector<DSICustomMetadataColumn*>& out);

    // Writes the current row's cell of the tag into out, from byte offset, at
    // most maxSize bytes (-1: all). A NULL cell sets the holder's null flag.
    // True while bytes of the cell remain.
    virtual bool GetMetadata(
        DSIOutputMetadataColumnTag tag, Support::SqlData* out, std::intptr_t offset, std::intptr_t maxSize) = 0;

    // The value of a custom column; throws "FuncNotSupported" by default.
    virtual bool GetCustomMetadata(
        std::uint16_t customTag, Support::SqlData* out, std::intptr_t offset, std::intptr_t maxSize);

    // A source may remove the filters it applies itself; it then owns them.
    // Leaves the vector unchanged by default.
    virtual void PassdownFilters(std::vector<DSIMetadataFilter*>& filters);

    // With direction 2 (next), advances and answers whether a row is current.
    virtual bool Move(DSIDirection direction, std::intptr_t offset) = 0;

protected:
    const DSIMetadataRestrictionMap m_restrictions;
};

} // namespace Orvex::DSI
