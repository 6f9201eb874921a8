#pragma once

#include "DSI/Metadata/StringMetadataFilter.h"
#include "Support/orvex_wstring.h"

namespace Orvex::DSI {

// An identifier argument (SQL_ATTR_METADATA_ID on): matched without regard to
// letter case; quotes keep blanks and are removed, otherwise trailing blanks go.
class IDMetadataFilter : public StringMetadataFilter
{
public:
    IDMetadataFilter(
        const Support::orvex_wstring& value,
        const Support::orvex_wstring& quote,
        DSIOutputMetadataColumnTag tag,
        bool wide);

    virtual ~IDMetadataFilter() {}

    using DSIMetadataFilter::Filter;

    // True for a NULL argument; else whether the upper-cased cell equals the
    // processed value.
    virtual bool Filter() const override;

    virtual void LogFilter(Support::ILogger* log) const override;

    virtual void Accept(DSIMetadataRestrictionGenerator* generator) const override;

    // The processed value; out is left unchanged for a NULL argument.
    void GetStringFilterValue(Support::orvex_wstring& out) const;

    bool IsNull() const
    {
        return m_isNull;
    }

private:
    bool m_isNull;
    std::string m_value;  // upper-cased UTF-8, quotes or trailing blanks removed
};

} // namespace Orvex::DSI
