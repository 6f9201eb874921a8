/*
 * Matches an identifier by normalising the argument once, in the constructor, and comparing each
 * upper-cased cell with the stored result. A NULL argument skips the normalising and lets every
 * row through.
 */
#include "DSI/Metadata/IDMetadataFilter.h"

#include "DSI/Metadata/DSIMetadataRestrictionGenerator.h"
#include "Support/ILogger.h"
#include "Support/orvex_string.h"

namespace Orvex::DSI {

IDMetadataFilter::IDMetadataFilter(
    const Support::orvex_wstring& value,
    const Support::orvex_wstring& quote,
    DSIOutputMetadataColumnTag tag,
    bool wide) :
    StringMetadataFilter(tag, wide),
    m_isNull(value.IsNull())
{
    if (m_isNull)
    {
        return;
    }
    std::string text = value.GetAsUTF8();
    // Upper-casing uses the same StrToUpper as GetUpperCellAsUTF8, so both sides of the comparison
    // in Filter are folded alike.
    Support::StrToUpper(text);
    if (quote.GetLength() > 0)
    {
        const std::string mark = quote.GetAsUTF8();
        const std::size_t first = text.find(mark);
        if (std::string::npos != first)
        {
            const std::size_t start = first + mark.size();
            const std::size_t second = text.find(mark, start);
            if (std::string::npos != second)
            {
                // With the quote ", the argument "My Tab " becomes MY TAB with its trailing blank
                // kept; text outside the pair is dropped.
                m_value = text.substr(start, second - start);
                return;
            }
        }
    }
    // Reached without a complete quote pair: abc followed by blanks becomes ABC, and a lone quote
    // mark stays in the value.
    m_value = Support::RTrim(text);
}

bool IDMetadataFilter::Filter() const
{
    // A NULL cell reads as empty text, so it matches only an empty processed value or a NULL
    // argument.
    return m_isNull || (GetUpperCellAsUTF8() == m_value);
}

void IDMetadataFilter::LogFilter(Support::ILogger* log) const
{
    if (log->GetLogLevel() > Support::LOG_DEBUG)
    {
        log->LogFunctionEntrance("Orvex::DSI", "IDMetadataFilter", "LogFilter");
    }
    const std::string line = "Filter string (in UTF-8) is " + (m_isNull ? std::string("NULL") : m_value);
    log->LogTrace("Orvex::DSI", "IDMetadataFilter", "LogFilter", "%s", line.c_str());
}

void IDMetadataFilter::Accept(DSIMetadataRestrictionGenerator* generator) const
{
    generator->Visit(this);
}

void IDMetadataFilter::GetStringFilterValue(Support::orvex_wstring& out) const
{
    if (!m_isNull)
    {
        out = Support::orvex_wstring(
            reinterpret_cast<const unsigned char*>(m_value.data()), static_cast<int>(m_value.size()), Support::ENC_UTF_8);
    }
}

} // namespace Orvex::DSI
