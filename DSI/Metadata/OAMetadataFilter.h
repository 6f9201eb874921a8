#pragma once

#include "DSI/Metadata/StringMetadataFilter.h"
#include "Support/orvex_wstring.h"

namespace Orvex::DSI {

// An ordinary argument: the cell must equal it exactly, byte for byte in the
// holder's encoding (case-sensitive, no trimming, no wildcards).
class OAMetadataFilter : public StringMetadataFilter
{
public:
    OAMetadataFilter(const Support::orvex_wstring& value, DSIOutputMetadataColumnTag tag, bool wide);

    virtual ~OAMetadataFilter() {}

    using DSIMetadataFilter::Filter;

    virtual bool Filter() const override;

    virtual void LogFilter(Support::ILogger* log) const override;

    virtual void Accept(DSIMetadataRestrictionGenerator* generator) const override;

    // The value as the application passed it; out is left unchanged when NULL.
    void GetStringFilterValue(Support::orvex_wstring& out) const;

    bool IsNull() const
    {
        return m_value.IsNull();
    }

private:
    Support::orvex_wstring m_value;
    std::string m_encodedValue;  // m_value in the holder's encoding
};

} // namespace Orvex::DSI
