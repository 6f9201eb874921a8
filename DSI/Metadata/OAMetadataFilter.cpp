/*
 * Compares cells with the argument as raw bytes. The constructor encodes the argument once in the
 * holder's encoding, so Filter needs no conversion per row.
 */
#include "DSI/Metadata/OAMetadataFilter.h"

#include "DSI/Metadata/DSIMetadataRestrictionGenerator.h"
#include "Support/ILogger.h"
#include "Support/TypedDataWrapper/SqlData.h"

#include <cstring>

namespace Orvex::DSI {

OAMetadataFilter::OAMetadataFilter(const Support::orvex_wstring& value, DSIOutputMetadataColumnTag tag, bool wide) :
    StringMetadataFilter(tag, wide),
    m_value(value)
{
    if (!m_value.IsNull())
    {
        // Relies on m_encoding, which the StringMetadataFilter constructor has already set by the
        // time this body runs.
        m_encodedValue = m_value.GetAsAnsiString(m_encoding);
    }
}

bool OAMetadataFilter::Filter() const
{
    if (m_value.IsNull())
    {
        return true;
    }
    const Support::SqlData* cell = GetSqlData();
    if (cell->IsNull())
    {
        // A NULL cell has no bytes to compare; it matches only the empty argument.
        return m_encodedValue.empty();
    }
    // The length test comes first, so memcmp reads no further than the cell's length, and a value
    // that is a mere prefix fails: ab does not match abc.
    return (cell->GetLength() == m_encodedValue.size()) &&
        (0 == std::memcmp(GetSqlData()->GetBuffer(), m_encodedValue.data(), m_encodedValue.size()));
}

void OAMetadataFilter::LogFilter(Support::ILogger* log) const
{
    if (log->GetLogLevel() > Support::LOG_DEBUG)
    {
        log->LogFunctionEntrance("Orvex::DSI", "OAMetadataFilter", "LogFilter");
    }
    // The log text is encoded afresh for the platform, since m_encodedValue follows the holder's
    // type instead.
    const std::string line = "Filter string (in platform encoding) is " +
        (m_value.IsNull() ? std::string("NULL") : m_value.GetAsAnsiString(Support::orvex_wstring::s_appCharEncoding));
    log->LogTrace("Orvex::DSI", "OAMetadataFilter", "LogFilter", "%s", line.c_str());
}

void OAMetadataFilter::Accept(DSIMetadataRestrictionGenerator* generator) const
{
    generator->Visit(this);
}

void OAMetadataFilter::GetStringFilterValue(Support::orvex_wstring& out) const
{
    if (!m_value.IsNull())
    {
        out = m_value;
    }
}

} // namespace Orvex::DSI
