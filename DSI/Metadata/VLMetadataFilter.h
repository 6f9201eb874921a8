#pragma once

#include "DSI/Metadata/StringMetadataFilter.h"
#include "Support/orvex_wstring.h"

#include <vector>

namespace Orvex::DSI {

// A value list argument (the table types of SQLTables): the upper-cased cell
// must equal one of the listed values; "%" or a NULL list accepts every cell.
class VLMetadataFilter : public StringMetadataFilter
{
public:
    VLMetadataFilter(
        const Support::orvex_wstring& list,
        const Support::orvex_wstring& quote,
        DSIOutputMetadataColumnTag tag,
        bool wide);

    virtual ~VLMetadataFilter() {}

    using DSIMetadataFilter::Filter;

    virtual bool Filter() const override;

    virtual void LogFilter(Support::ILogger* log) const override;

    virtual void Accept(DSIMetadataRestrictionGenerator* generator) const override;

    // The list as the application passed it (the null string when NULL).
    void GetStringFilterValue(Support::orvex_wstring& out) const;

    const std::vector<std::string>& GetValues() const
    {
        return m_values;
    }

    // Cuts the UTF-8 list, trimmed at both ends, at every comma; a NULL list
    // and the exact list "%" give no items, an empty one a single empty item.
    static void TrimBlanksAndParseCommaSeperatedStringForTableType(
        const Support::orvex_wstring& list, std::vector<std::string>& items);

private:
    Support::orvex_wstring m_list;
    std::vector<std::string> m_values;  // upper-cased UTF-8, unquoted, trimmed
};

} // namespace Orvex::DSI
