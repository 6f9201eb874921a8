/*
 * Takes an allocated connection to a connected one by any of the three ODBC connect calls. Each
 * path collects settings from the application's strings, lets the connection update them, checks
 * that nothing required is missing, then hands them to Connect on the DSI connection. Success
 * moves to C4. Browsing can instead end in C3, which receives the collected settings so that the
 * next call can add to them. Attribute calls and SQL translation that need an open connection are
 * refused with 08003.
 */
#include "ODBC/Connection/ConnectionState2.h"

#include "DSI/IConnection.h"
#include "ODBC/Connection/Connection.h"
#include "ODBC/Connection/ConnectionSettings.h"
#include "ODBC/Connection/ConnectionState3.h"
#include "ODBC/Connection/ConnectionState4.h"
#include "ODBC/Exceptions/NoDataException.h"
#include "ODBC/Exceptions/ODBCInternalException.h"
#include "Support/SQLState.h"

#include <sqlext.h>

using namespace Orvex::ODBC;
using Orvex::Support::orvex_wstring;

namespace
{
// Shared by the two connect calls that cannot ask again for settings. The names of the missing
// settings go in as the message parameter, so the application can see what its string lacks.
[[noreturn]] void ThrowUnableToConnect(const ConnectionSettings& settings)
{
    throw Orvex::Support::ErrorException(
        Orvex::Support::DIAG_08001, Orvex::Support::ODBC_COMPONENT_ID, "UnableToEstConn",
        {settings.GetMissingRequiredSettingsAsString()});
}
}

ConnectionStateResult ConnectionState2::SQLConnectW(SQLWCHAR* dsn, SQLSMALLINT dsnLength, SQLWCHAR* uid, SQLSMALLINT uidLength, SQLWCHAR* pwd, SQLSMALLINT pwdLength)
{
    ConnectionSettings settings(ToWString(dsn, dsnLength), ToWString(uid, uidLength), ToWString(pwd, pwdLength));
    settings.UpdateSettings(m_connection);
    if (!settings.IsRequiredUnknownSettingsEmpty())
    {
        ThrowUnableToConnect(settings);
    }
    m_connection->GetDSIConnection()->Connect(settings.RetrieveAllSettings());
    // Connect can return normally and still leave error records behind, so the diagnostics decide
    // the outcome. Moving on without this check would put a failed connection in C4.
    if (m_connection->GetDiagManager().HasError())
    {
        return Stay(SQL_ERROR);
    }
    return MoveTo<ConnectionState4>(SQL_SUCCESS);
}

ConnectionStateResult ConnectionState2::SQLDriverConnectW(void* window, SQLWCHAR* inString, SQLSMALLINT inLength, SQLWCHAR* outString, SQLSMALLINT outBufferLength, SQLSMALLINT* outLength, SQLUSMALLINT completion)
{
    if (nullptr == inString)
    {
        throw ODBCInternalException(orvex_wstring(L"InvalidConnStr"));
    }
    ConnectionSettings settings(ToWString(inString, inLength));
    // Under the ODBC rules SQL_NO_DATA is what a cancelled connection dialog gives. The connection
    // stays in C2 and nothing has been sent to the data source.
    if (SQL_NO_DATA == settings.UpdateSettingsWithDialog(m_connection, window, completion))
    {
        return Stay(SQL_NO_DATA);
    }
    bool truncated = false;
    // The output string is written before Connect runs, so it is already filled in if Connect
    // throws or posts an error.
    if (!settings.GetResultConnectionString(truncated, outString, outBufferLength, outLength))
    {
        ThrowUnableToConnect(settings);
    }
    DSI::IConnection* dsiConnection = m_connection->GetDSIConnection();
    dsiConnection->Connect(settings.RetrieveAllSettings());
    // The locale comes from the DSI connection, so it is read once Connect has returned.
    m_connection->GetDiagManager().SetLocale(dsiConnection->GetLocale());
    SQLRETURN code = SQL_SUCCESS;
    if (truncated)
    {
        PostWarning(Support::DIAG_01004, "StrRightTruncWarn");
        code = SQL_SUCCESS_WITH_INFO;
    }
    // Checked after the truncation warning, so an error wins: a short buffer plus an error record
    // gives SQL_ERROR, not SQL_SUCCESS_WITH_INFO.
    if (m_connection->GetDiagManager().HasError())
    {
        return Stay(SQL_ERROR);
    }
    return MoveTo<ConnectionState4>(code);
}

ConnectionStateResult ConnectionState2::SQLBrowseConnectW(SQLWCHAR* inString, SQLSMALLINT inLength, SQLWCHAR* outString, SQLSMALLINT outBufferLength, SQLSMALLINT* outLength)
{
    if (nullptr == inString)
    {
        throw ODBCInternalException(orvex_wstring(L"InvalidConnStr"));
    }
    std::unique_ptr<ConnectionSettings> settings(new ConnectionSettings(ToWString(inString, inLength)));
    settings->UpdateSettings(m_connection);
    DiagManager& diagnostics = m_connection->GetDiagManager();
    bool truncated = false;
    // Ends the call in C3 with what is still missing written out.
    auto needData = [&]() {
        // The lambda captures by reference, so it sees the value that the latest
        // GetResultConnectionString call left here.
        if (truncated)
        {
            PostWarning(Support::DIAG_01004, "StrRightTruncWarn");
        }
        // Built by hand because C3 needs the settings besides the connection. After release() the
        // local pointer is null, so the lambda must be the last thing the call does with the
        // settings.
        return ConnectionStateResult{std::make_unique<ConnectionState3>(m_connection, settings.release()), SQL_NEED_DATA};
    };
    // 01S00 marks an invalid connection string attribute, recorded by the update above. Browsing
    // then starts over from the DSN or driver alone, without trying to connect.
    if (diagnostics.HasRecordWithODBC3xState(Support::SQLState("01S00")))
    {
        settings->RemoveExceptDSNOrDriver();
        settings->UpdateSettings(m_connection);
        settings->GetResultConnectionString(truncated, outString, outBufferLength, outLength);
        return needData();
    }
    // A complete string that did not fit also counts as needing data. With all settings present
    // but a buffer too small, the application gets SQL_NEED_DATA with 01004, and Connect is not
    // called.
    if (!settings->GetResultConnectionString(truncated, outString, outBufferLength, outLength) || truncated)
    {
        return needData();
    }
    DSI::IConnection* dsiConnection = m_connection->GetDSIConnection();
    try
    {
        dsiConnection->Connect(settings->RetrieveAllSettings());
        diagnostics.SetLocale(dsiConnection->GetLocale());
    }
    catch (Support::ErrorException& error)
    {
        // 28000 is a rejected login, which the application can correct by browsing on. Other
        // errors leave the call as exceptions.
        if (Support::DIAG_28000 != error.GetStateKey())
        {
            throw;
        }
        // The exception ends here, so it has to be posted by hand or the application would not
        // learn why it is asked again. The user and password are dropped before the string is
        // rebuilt.
        diagnostics.PostError(error);
        settings->RemoveUidPwdSettings();
        settings->UpdateSettings(m_connection);
        settings->GetResultConnectionString(truncated, outString, outBufferLength, outLength);
        return needData();
    }
    if (diagnostics.HasError())
    {
        return Stay(SQL_ERROR);
    }
    return MoveTo<ConnectionState4>(SQL_SUCCESS);
}

void ConnectionState2::SQLNativeSqlW(SQLWCHAR*, SQLINTEGER, SQLWCHAR*, SQLINTEGER, SQLINTEGER*)
{
    Throw(Support::DIAG_08003, "NoEstConn");
}

void ConnectionState2::SQLGetConnectAttr(SQLINTEGER attribute, SQLPOINTER value, SQLINTEGER bufferLength, SQLINTEGER* stringLength)
{
    try
    {
        ConnectionState::SQLGetConnectAttr(attribute, value, bufferLength, stringLength);
    }
    catch (const NoDataException&)
    {
        // The base found no value. For the attributes listed, that answer stands even without a
        // connection; for the others the reason given is that no connection is open.
        switch (attribute)
        {
            case SQL_ATTR_ACCESS_MODE:
            case SQL_ATTR_AUTOCOMMIT:
            case SQL_ATTR_LOGIN_TIMEOUT:
            case SQL_ATTR_TRACE:
            case SQL_ATTR_TRACEFILE:
            case SQL_ATTR_ODBC_CURSORS:
                throw;
            default:
                Throw(Support::DIAG_08003, "NoEstConn");
        }
    }
}

std::unique_ptr<ConnectionState> ConnectionState2::SQLSetConnectAttr(SQLINTEGER attribute, SQLPOINTER value, SQLINTEGER stringLength)
{
    // The translation attributes belong to an open connection, so they are refused before the base
    // can store them.
    if ((SQL_ATTR_TRANSLATE_LIB == attribute) || (SQL_ATTR_TRANSLATE_OPTION == attribute))
    {
        Throw(Support::DIAG_08003, "NoEstConn");
    }
    return ConnectionState::SQLSetConnectAttr(attribute, value, stringLength);
}
