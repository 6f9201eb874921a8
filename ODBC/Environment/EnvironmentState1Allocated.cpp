/*
 * Implements the environment's behaviour while it has no connections. Attributes can be set, and
 * allocating the first connection leads to E2; ending a transaction or freeing a connection fails.
 */
#include "ODBC/Environment/EnvironmentState1Allocated.h"

#include "ODBC/Attributes/EnvironmentAttributes.h"
#include "ODBC/Environment/Environment.h"
#include "ODBC/Environment/EnvironmentState2Connection.h"
#include "ODBC/Exceptions/ODBCInternalException.h"
#include "ODBC/Utilities/ODBCLog.h"

using namespace Orvex::ODBC;
using Orvex::Support::orvex_wstring;

EnvironmentStateResult EnvironmentState1Allocated::SQLAllocHandle(SQLSMALLINT handleType, void*, void** outputHandle)
{
    ODBCLog::Entrance(m_environment->GetLog(), "EnvironmentState1Allocated", "SQLAllocHandle");
    // False keeps the connection off the environment's list, because the constructor of the E2
    // state adds it; listing it here too would make the environment's destructor delete it twice.
    Connection* connection = AllocateConnection(handleType, outputHandle, false);
    return EnvironmentStateResult{std::make_unique<EnvironmentState2Connection>(m_environment, connection), SQL_SUCCESS};
}

EnvironmentStateResult EnvironmentState1Allocated::SQLEndTran(SQLSMALLINT, void*, SQLSMALLINT)
{
    return EnvironmentStateResult{nullptr, SQL_ERROR};
}

std::unique_ptr<EnvironmentState> EnvironmentState1Allocated::SQLFreeHandle(SQLSMALLINT, void*)
{
    // Run turns this exception into a diagnostic and SQL_ERROR, and the environment stays in E1.
    throw ODBCInternalException(orvex_wstring(L"InvalidFreeHandleOperationInEnvAllocState"));
}

void EnvironmentState1Allocated::SQLSetEnvAttr(SQLINTEGER attribute, void* value, SQLINTEGER stringLength)
{
    ODBCLog::Entrance(m_environment->GetLog(), "EnvironmentState1Allocated", "SQLSetEnvAttr");
    m_environment->GetAttributes()->SetAttribute(attribute, value, stringLength);
}
