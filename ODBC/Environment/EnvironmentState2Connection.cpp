/*
 * Implements the environment's behaviour while it has at least one connection. Further connections
 * are added without a change of state, transactions are ended across the whole list, and freeing
 * the last connection leads back to E1.
 */
#include "ODBC/Environment/EnvironmentState2Connection.h"

#include "ODBC/Connection/Connection.h"
#include "ODBC/Driver/Driver.h"
#include "ODBC/Environment/Environment.h"
#include "ODBC/Environment/EnvironmentState1Allocated.h"
#include "ODBC/Exceptions/ODBCInternalException.h"
#include "ODBC/Utilities/ErrorPoster.h"
#include "ODBC/Utilities/ODBCLog.h"

#include <sqlext.h>

using namespace Orvex::ODBC;
using Orvex::Support::orvex_wstring;

namespace
{
const char* const CLASS_NAME = "EnvironmentState2Connection";
}

EnvironmentState2Connection::EnvironmentState2Connection(Environment* environment, Connection* firstConnection) :
    EnvironmentState(environment)
{
    // Listing the first connection here hands it to the environment as E2 is built.
    m_environment->AddConnection(firstConnection);
}

EnvironmentStateResult EnvironmentState2Connection::SQLAllocHandle(SQLSMALLINT handleType, void*, void** outputHandle)
{
    ODBCLog::Entrance(m_environment->GetLog(), CLASS_NAME, "SQLAllocHandle");
    // The returned pointer can be dropped because true has already put the connection on the
    // environment's list.
    AllocateConnection(handleType, outputHandle, true);
    return EnvironmentStateResult{nullptr, SQL_SUCCESS};
}

EnvironmentStateResult EnvironmentState2Connection::SQLEndTran(SQLSMALLINT, void* handle, SQLSMALLINT completionType)
{
    ODBCLog::Entrance(m_environment->GetLog(), CLASS_NAME, "SQLEndTran");
    // Checked outside the try block, so a bad type is posted by Run and no connection is touched.
    if ((SQL_COMMIT != completionType) && (SQL_ROLLBACK != completionType))
    {
        throw Support::ErrorException(Support::DIAG_HY012, Support::ODBC_COMPONENT_ID, "InvalidTransType");
    }
    try
    {
        return EnvironmentStateResult{
            nullptr,
            (SQL_COMMIT == completionType) ? m_environment->CommitAllTransactions(handle)
                                           : m_environment->RollbackAllTransactions(handle)};
    }
    catch (...)
    {
        // A failed end of transaction is reported on the handle it was asked for.
        ErrorPoster::PostCurrent(&m_environment->GetDiagManager(), m_environment->GetLog(), CLASS_NAME, "SQLEndTran");
        // The exception stops here, so Run sees an ordinary error code and does not post the
        // failure again.
        return EnvironmentStateResult{nullptr, SQL_ERROR};
    }
}

std::unique_ptr<EnvironmentState> EnvironmentState2Connection::SQLFreeHandle(SQLSMALLINT, void* handle)
{
    Driver* driver = Driver::GetDriver();
    Connection* connection = driver->GetConnection(handle);
    // An unknown handle is refused before the list or the map changes.
    if (nullptr == connection)
    {
        throw ODBCInternalException(orvex_wstring(L"InvalidConn"));
    }
    m_environment->DeleteConnection(connection);
    driver->UnregisterConnection(handle);
    // Counted after the deletion: one connection leaves 0 and gives E1, while two leave 1 and the
    // null below keeps E2.
    if (0 == m_environment->NumAssociatedConnections())
    {
        return std::make_unique<EnvironmentState1Allocated>(m_environment);
    }
    return nullptr;
}

void EnvironmentState2Connection::SQLSetEnvAttr(SQLINTEGER, void*, SQLINTEGER)
{
    // Attributes are fixed while a connection exists; they can be set again once the last one is
    // freed.
    throw Support::ErrorException(Support::DIAG_HY010, Support::ODBC_COMPONENT_ID, "FuncSeqErr");
}
