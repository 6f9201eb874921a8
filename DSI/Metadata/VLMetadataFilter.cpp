/*
 * Accepts a cell when it equals one entry of a comma-separated list. The constructor splits the
 * list, then upper-cases, unquotes and trims each item into m_values, which Filter searches for
 * every row. The untouched list is kept beside it for GetStringFilterValue.
 */
#include "DSI/Metadata/VLMetadataFilter.h"

#include "DSI/Metadata/DSIMetadataRestrictionGenerator.h"
#include "Support/ILogger.h"
#include "Support/orvex_string.h"

#include <algorithm>

namespace Orvex::DSI {

namespace {

// The text between the first two occurrences of mark, when there are two.
bool TakeBetween(std::string& item, const std::string& mark)
{
    const std::size_t first = item.find(mark);
    if (std::string::npos == first)
    {
        return false;
    }
    // The item changes only once both marks are found: 'VIEW' becomes VIEW, while 'VIEW without
    // its closing mark is left whole.
    const std::size_t start = first + mark.size();
    const std::size_t second = item.find(mark, start);
    if (std::string::npos == second)
    {
        return false;
    }
    item = item.substr(start, second - start);
    return true;
}

} // namespace

VLMetadataFilter::VLMetadataFilter(
    const Support::orvex_wstring& list,
    const Support::orvex_wstring& quote,
    DSIOutputMetadataColumnTag tag,
    bool wide) :
    StringMetadataFilter(tag, wide),
    m_list(list)
{
    std::vector<std::string> items;
    TrimBlanksAndParseCommaSeperatedStringForTableType(list, items);
    const std::string mark = quote.GetAsUTF8();
    for (std::string& item : items)
    {
        Support::StrToUpper(item);
        // An empty mark must be skipped, because find would match it twice at position 0 and cut
        // every item to nothing. The single quote is tried only when the given mark encloses
        // nothing.
        if (mark.empty() || !TakeBetween(item, mark))
        {
            TakeBetween(item, "'");
        }
        // Trimming follows unquoting, so blanks inside the quotes go as well: the list table,
        // 'view ' ends up as TABLE and VIEW.
        Support::LTrim(Support::RTrim(item));
        m_values.push_back(item);
    }
}

void VLMetadataFilter::TrimBlanksAndParseCommaSeperatedStringForTableType(
    const Support::orvex_wstring& list, std::vector<std::string>& items)
{
    if (list.IsNull() || (list == Support::orvex_wstring(L"%")))
    {
        return;
    }
    // Only the ends of the whole list are trimmed here; blanks around inner commas stay in the
    // items.
    std::string text = list.GetAsUTF8();
    Support::LTrim(Support::RTrim(text));
    std::size_t start = 0;
    while (true)
    {
        const std::size_t comma = text.find(',', start);
        if (std::string::npos == comma)
        {
            items.push_back(text.substr(start));
            return;
        }
        items.push_back(text.substr(start, comma - start));
        // After a trailing comma, start equals the text length, which substr accepts, so "TABLE,"
        // gives TABLE and an empty item.
        start = comma + 1;
    }
}

bool VLMetadataFilter::Filter() const
{
    // No values means no restriction. An empty list differs: it stores one empty value, which only
    // an empty or NULL cell equals.
    if (m_values.empty())
    {
        return true;
    }
    const std::string cell = GetUpperCellAsUTF8();
    return m_values.end() != std::find(m_values.begin(), m_values.end(), cell);
}

void VLMetadataFilter::LogFilter(Support::ILogger* log) const
{
    if (log->GetLogLevel() > Support::LOG_DEBUG)
    {
        log->LogFunctionEntrance("Orvex::DSI", "VLMetadataFilter", "LogFilter");
    }
    std::string line = "Filter strings are (in UTF-8): ";
    for (const std::string& value : m_values)
    {
        line += value + ", ";
    }
    log->LogTrace("Orvex::DSI", "VLMetadataFilter", "LogFilter", "%s", line.c_str());
}

void VLMetadataFilter::Accept(DSIMetadataRestrictionGenerator* generator) const
{
    generator->Visit(this);
}

void VLMetadataFilter::GetStringFilterValue(Support::orvex_wstring& out) const
{
    // Assigned even for a NULL list, so whatever out held before is replaced.
    out = m_list;
}

} // namespace Orvex::DSI
