/*
 * Filters rows on a 16-bit cell that the caller has the source write into the holder from
 * GetSqlData. The tag picks the comparison: a minimum for the scope column, equality for any
 * other.
 */
#include "DSI/Metadata/SmallIntMetadataFilter.h"

#include "DSI/Metadata/DSIMetadataRestrictionGenerator.h"
#include "Support/ILogger.h"
#include "Support/TypedDataWrapper/SingletonWrapperT.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlDataFactory.h"
#include "Support/TypedDataWrapper/SqlTypeMetadataFactory.h"

#include <sql.h>

#include <cstring>

namespace Orvex::DSI {

using Support::SingletonWrapperT;

// m_data is created from m_metadata, so the header must keep m_metadata declared first; members
// are initialised in declaration order.
SmallIntMetadataFilter::SmallIntMetadataFilter(DSIOutputMetadataColumnTag tag, std::int16_t value) :
    DSIMetadataFilter(tag),
    m_value(value),
    m_metadata(SingletonWrapperT<Support::SqlTypeMetadataFactory>::s_instance->CreateNewSqlTypeMetadata(
        SQL_SMALLINT, false, Support::TDWBufferOwnership(0))),
    m_data(SingletonWrapperT<Support::SqlDataFactory>::s_instance->CreateNewSqlData(m_metadata.get()))
{
}

// Defined here because the header only forward declares SqlTypeMetadata, and unique_ptr needs the
// complete type to delete it.
SmallIntMetadataFilter::~SmallIntMetadataFilter()
{
}

bool SmallIntMetadataFilter::Filter() const
{
    if (m_data->IsNull())
    {
        // A row with no scope is kept; a NULL is no data type, whatever the
        // holder still holds from an earlier row.
        return DSI_SCOPE_TAG == GetTag();
    }
    // Copying the bytes avoids assuming that the buffer is aligned for a 16-bit read.
    std::int16_t cell = 0;
    std::memcpy(&cell, m_data->GetBuffer(), sizeof(cell));
    // For a requested scope of 1 (transaction), cells 1 and 2 (session) pass and 0 (current row)
    // fails. For a data type of 4, only 4 passes.
    return (DSI_SCOPE_TAG == GetTag()) ? (cell >= m_value) : (cell == m_value);
}

Support::SqlData* SmallIntMetadataFilter::GetSqlData() const
{
    return m_data.get();
}

void SmallIntMetadataFilter::LogFilter(Support::ILogger* log) const
{
    if (log->GetLogLevel() > Support::LOG_DEBUG)
    {
        log->LogFunctionEntrance("Orvex::DSI", "SmallIntMetadataFilter", "LogFilter");
    }
    log->LogTrace("Orvex::DSI", "SmallIntMetadataFilter", "LogFilter", "Filter value is %d", static_cast<int>(m_value));
}

void SmallIntMetadataFilter::Accept(DSIMetadataRestrictionGenerator* generator) const
{
    generator->Visit(this);
}

} // namespace Orvex::DSI
