/*
 * Tests cells against a LIKE pattern kept in UTF-8 together with its escape. Filter leaves the
 * matching to DSIPatternUtilities, and HasSearchPattern tells callers whether the pattern could be
 * more than a plain name.
 */
#include "DSI/Metadata/PVMetadataFilter.h"

#include "DSI/DSIPatternUtilities.h"
#include "DSI/Metadata/DSIMetadataRestrictionGenerator.h"
#include "Support/ILogger.h"

namespace Orvex::DSI {

PVMetadataFilter::PVMetadataFilter(
    const Support::orvex_wstring& value,
    const Support::orvex_wstring& escape,
    DSIOutputMetadataColumnTag tag,
    bool wide) :
    StringMetadataFilter(tag, wide),
    m_isNull(value.IsNull()),
    m_escape(escape.GetAsUTF8())
{
    if (!m_isNull)
    {
        m_pattern = value.GetAsUTF8();
    }
}

bool PVMetadataFilter::Filter() const
{
    if (m_isNull)
    {
        return true;
    }
    const std::string cell = GetCellAsUTF8();
    // An empty escape is passed as a null pointer rather than as an empty string.
    return DSIPatternUtilities::LikeCompare(cell.c_str(), m_pattern.c_str(), m_escape.empty() ? nullptr : m_escape.c_str());
}

bool PVMetadataFilter::HasSearchPattern() const
{
    if (m_isNull)
    {
        return false;
    }
    // An escaped wildcard counts too: with the escape \, the pattern MY\_TAB returns true here
    // because it contains an underscore.
    if (std::string::npos != m_pattern.find_first_of("_%"))
    {
        return true;
    }
    // With the escape \, ORDERS gives false and A\B gives true. The empty test stands first; with
    // no escape, even ORDERS gives true.
    return m_escape.empty() || (std::string::npos != m_pattern.find(m_escape));
}

void PVMetadataFilter::LogFilter(Support::ILogger* log) const
{
    if (log->GetLogLevel() > Support::LOG_DEBUG)
    {
        log->LogFunctionEntrance("Orvex::DSI", "PVMetadataFilter", "LogFilter");
    }
    const std::string line = "Filter string (in UTF-8) is " + (m_isNull ? std::string("NULL") : m_pattern);
    // The pattern is passed as an argument to %s, never as the format itself, because it may well
    // contain percent signs.
    log->LogTrace("Orvex::DSI", "PVMetadataFilter", "LogFilter", "%s", line.c_str());
}

void PVMetadataFilter::Accept(DSIMetadataRestrictionGenerator* generator) const
{
    generator->Visit(this);
}

void PVMetadataFilter::GetStringFilterValue(Support::orvex_wstring& out) const
{
    if (!m_isNull)
    {
        out = Support::orvex_wstring(
            reinterpret_cast<const unsigned char*>(m_pattern.data()), static_cast<int>(m_pattern.size()), Support::ENC_UTF_8);
    }
}

} // namespace Orvex::DSI
