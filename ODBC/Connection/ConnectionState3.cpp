/*
 * Continues a browse that an earlier call began, adding each new string to the settings held in
 * the state. While something is missing or the login is rejected, the connection stays here with
 * SQL_NEED_DATA. A successful Connect leads to C4, and error records left by Connect lead back to
 * C2. Statement, descriptor and attribute calls are refused meanwhile.
 */
#include "ODBC/Connection/ConnectionState3.h"

#include "DSI/IConnection.h"
#include "ODBC/Connection/Connection.h"
#include "ODBC/Connection/ConnectionSettings.h"
#include "ODBC/Connection/ConnectionState2.h"
#include "ODBC/Connection/ConnectionState4.h"
#include "ODBC/Exceptions/ODBCInternalException.h"

#include <sqlext.h>

using namespace Orvex::ODBC;

ConnectionState3::ConnectionState3(Connection* connection, ConnectionSettings* settings) :
    ConnectionStateConnected(connection),
    m_settings(settings)
{
}

// Defined here, where ConnectionSettings is a complete type, because unique_ptr needs that to
// delete it.
ConnectionState3::~ConnectionState3() = default;

ConnectionStateResult ConnectionState3::SQLAllocHandle(SQLSMALLINT handleType, void*, void**)
{
    if ((SQL_HANDLE_STMT == handleType) || (SQL_HANDLE_DESC == handleType))
    {
        Throw(Support::DIAG_08003, "NoEstConn");
    }
    throw ODBCInternalException(Support::orvex_wstring(L"AllocNonStmtDescInConn"));
}

ConnectionStateResult ConnectionState3::SQLBrowseConnectW(SQLWCHAR* inString, SQLSMALLINT inLength, SQLWCHAR* outString, SQLSMALLINT outBufferLength, SQLSMALLINT* outLength)
{
    const Support::orvex_wstring text = ToWString(inString, inLength);
    // Copied before the new text is added, so a rejected login can be undone. If this call adds a
    // wrong password, the settings go back to what they were without it, and the application is
    // asked again.
    std::unique_ptr<ConnectionSettings> backup(m_settings->Clone());
    bool truncated = false;
    // When the text is not accepted, the string is written out again from the held settings and
    // the browse goes on.
    if (!m_settings->AddAdditionalSettings(m_connection, text))
    {
        m_settings->GetResultConnectionString(truncated, outString, outBufferLength, outLength);
        return Stay(SQL_NEED_DATA);
    }
    m_settings->UpdateSettings(m_connection);
    const bool isComplete = m_settings->GetResultConnectionString(truncated, outString, outBufferLength, outLength);
    if (!isComplete)
    {
        // Incomplete and truncated are separate answers: the return value says whether settings
        // are missing, the flag whether the buffer was too small.
        if (truncated)
        {
            PostWarning(Support::DIAG_01004, "StrRightTruncWarn");
        }
        return Stay(SQL_NEED_DATA);
    }
    DiagManager& diagnostics = m_connection->GetDiagManager();
    try
    {
        m_connection->GetDSIConnection()->Connect(m_settings->RetrieveAllSettings());
    }
    catch (Support::ErrorException& error)
    {
        // A rejected login, 28000, keeps the browse alive; other errors are passed on to the
        // caller.
        if (Support::DIAG_28000 != error.GetStateKey())
        {
            throw;
        }
        *m_settings = *backup;
        m_settings->GetResultConnectionString(truncated, outString, outBufferLength, outLength);
        diagnostics.PostError(error);
        if (truncated)
        {
            PostWarning(Support::DIAG_01004, "StrRightTruncWarn");
        }
        return Stay(SQL_NEED_DATA);
    }
    if (truncated)
    {
        PostWarning(Support::DIAG_01004, "StrRightTruncWarn");
    }
    if (diagnostics.HasError())
    {
        // An error that Connect posted without throwing ends the browse. The settings go with this
        // state, so the application has to start again from C2.
        return MoveTo<ConnectionState2>(SQL_ERROR);
    }
    return MoveTo<ConnectionState4>(truncated ? SQL_SUCCESS_WITH_INFO : SQL_SUCCESS);
}

void ConnectionState3::SQLNativeSqlW(SQLWCHAR*, SQLINTEGER, SQLWCHAR*, SQLINTEGER, SQLINTEGER*)
{
    Throw(Support::DIAG_08003, "NoEstConn");
}

void ConnectionState3::SQLGetConnectAttr(SQLINTEGER, SQLPOINTER, SQLINTEGER, SQLINTEGER*)
{
    Throw(Support::DIAG_HY010, "FuncSeqErr");
}

std::unique_ptr<ConnectionState> ConnectionState3::SQLSetConnectAttr(SQLINTEGER, SQLPOINTER, SQLINTEGER)
{
    Throw(Support::DIAG_HY010, "FuncSeqErr");
}
