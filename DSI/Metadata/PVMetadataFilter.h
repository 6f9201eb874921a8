#pragma once

#include "DSI/Metadata/StringMetadataFilter.h"
#include "Support/orvex_wstring.h"

namespace Orvex::DSI {

// A pattern value argument: a case-sensitive LIKE pattern on the UTF-8 bytes
// of the cell, with the search-pattern escape.
class PVMetadataFilter : public StringMetadataFilter
{
public:
    PVMetadataFilter(
        const Support::orvex_wstring& value,
        const Support::orvex_wstring& escape,
        DSIOutputMetadataColumnTag tag,
        bool wide);

    virtual ~PVMetadataFilter() {}

    using DSIMetadataFilter::Filter;

    virtual bool Filter() const override;

    virtual void LogFilter(Support::ILogger* log) const override;

    virtual void Accept(DSIMetadataRestrictionGenerator* generator) const override;

    // Whether the pattern may match more than one name: it holds '_' or '%',
    // or the escape (an empty escape counts as held). False when NULL.
    bool HasSearchPattern() const;

    // The pattern; out is left unchanged for a NULL argument.
    void GetStringFilterValue(Support::orvex_wstring& out) const;

    bool IsNull() const
    {
        return m_isNull;
    }

private:
    bool m_isNull;
    std::string m_pattern;
    std::string m_escape;
};

} // namespace Orvex::DSI
