/*
 * Hands out one externally supplied holder as a source that can be read once: GetData returns the
 * whole value and clears m_hasMore.
 */
#include "ODBC/DataConversion/OutputParamAdaptor.h"

#include "ODBC/Exceptions/ODBCInternalException.h"
#include "Support/TypedDataWrapper/SqlData.h"

using namespace Orvex::ODBC;

Orvex::Support::SqlData* OutputParamAdaptor::GetData(SQLLEN, SQLLEN)
{
    if (!m_hasMore)
    {
        throw ODBCInternalException(Support::ErrorException::AsciiKey("NoMoreDataToGet"));
    }
    // Cleared before returning, so another call throws unless the flag is set again.
    m_hasMore = false;
    return m_data;
}

void OutputParamAdaptor::ResetSqlData(Support::SqlData* data)
{
    m_data = data;
    m_metadata = (nullptr == data) ? nullptr : data->GetMetadata();
}
