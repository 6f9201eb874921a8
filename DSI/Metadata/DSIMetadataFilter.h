#pragma once

#include "DSI/Metadata/DSIOutputMetadataColumnTag.h"

namespace Orvex::Support {
class ILogger;
class orvex_wstring;
class SqlData;
} // namespace Orvex::Support

namespace Orvex::DSI {

class DSIMetadataRestrictionGenerator;

// One catalog argument turned into a test on the cells of one output column
// tag. The cell is written into the filter's own holder, then Filter() judges it.
class DSIMetadataFilter
{
public:
    explicit DSIMetadataFilter(DSIOutputMetadataColumnTag tag) : m_tag(tag) {}

    virtual ~DSIMetadataFilter() {}

    // Whether the cell now in the holder passes.
    virtual bool Filter() const = 0;

    // The holder the cell is written into; owned by the filter.
    virtual Support::SqlData* GetSqlData() const = 0;

    virtual void LogFilter(Support::ILogger* log) const = 0;

    // Calls the generator's Visit for this filter's own kind.
    virtual void Accept(DSIMetadataRestrictionGenerator* generator) const = 0;

    // Judges a value given as text: it is written into the holder in the
    // holder's own form (the null string as a NULL cell), then Filter() decides.
    bool Filter(const Support::orvex_wstring& value) const;

    DSIOutputMetadataColumnTag GetTag() const
    {
        return m_tag;
    }

private:
    DSIOutputMetadataColumnTag m_tag;
};

} // namespace Orvex::DSI
