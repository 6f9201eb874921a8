/*
 * Reads one result column into a single holder that is created at construction and refilled by
 * each Retrieve. The result reports whether more of the cell remains, and that answer is kept in
 * m_hasMore for the caller's next read.
 */
#include "ODBC/DataConversion/ResultSetAdaptor.h"

#include "DSI/IColumn.h"
#include "DSI/IColumns.h"
#include "DSI/IResult.h"
#include "ODBC/Exceptions/ODBCInternalException.h"
#include "Support/TypedDataWrapper/SingletonWrapperT.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlDataFactory.h"

using namespace Orvex::ODBC;

namespace
{
Orvex::Support::SqlData* MakeHolder(Orvex::DSI::IResult* result, SQLUSMALLINT column)
{
    // Columns count from 1 here and from 0 in the result, so column 1 reads index 0; column 0
    // would wrap to 65535.
    Orvex::Support::SqlTypeMetadata* metadata =
        result->GetSelectColumns()->GetColumn(static_cast<std::uint16_t>(column - 1))->GetMetadata();
    return Orvex::Support::SingletonWrapperT<Orvex::Support::SqlDataFactory>::s_instance->CreateNewSqlData(metadata);
}
}

ResultSetAdaptor::ResultSetAdaptor(DSI::IResult* result, SQLUSMALLINT column) :
    OutputDataSourceAdaptor(MakeHolder(result, column), column),
    m_result(result),
    m_columnIndex(static_cast<std::uint16_t>(column - 1)),
    m_ownedData(m_data)
{
}

// Defined here, where SqlData is a complete type, because the unique_ptr has to delete it.
ResultSetAdaptor::~ResultSetAdaptor() = default;

void ResultSetAdaptor::ResetSqlData(Support::SqlData*)
{
    throw ODBCInternalException(Support::ErrorException::AsciiKey("InvalidSrcData"));
}

Orvex::Support::SqlData* ResultSetAdaptor::Retrieve(SQLLEN offset, SQLLEN maxSize)
{
    // The holder is reused, so a null left by an earlier cell must be cleared first.
    m_data->SetNull(false);
    m_hasMore = m_result->RetrieveData(m_columnIndex, m_data, offset, maxSize);
    return m_data;
}
