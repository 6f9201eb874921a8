/*
 * Supplies the behaviour that connection states share: creating and freeing child handles,
 * forwarding statement calls, and answering information, attribute and native SQL requests.
 * Derived states override what differs and can call these versions for the rest. A child object is
 * built and registered with the Driver under its handle, then passed to the connection, which
 * deletes it when the handle is freed. The methods here that return a state or a result leave the
 * next state empty, so none of them moves the connection; refusals travel as exceptions.
 */
#include "ODBC/Connection/ConnectionState.h"

#include "DSI/IConnection.h"
#include "ODBC/Attributes/Attributes.h"
#include "ODBC/Attributes/ConnectionAttributes.h"
#include "ODBC/Connection/Connection.h"
#include "ODBC/Descriptor/ExplicitAppDescriptor.h"
#include "ODBC/Diagnostics/DiagManager.h"
#include "ODBC/Driver/Driver.h"
#include "ODBC/Exceptions/ODBCInternalException.h"
#include "ODBC/Statement/Statement.h"
#include "ODBC/Utilities/OrvexWStringHelper.h"
#include "Support/AttributeData.h"
#include "Support/IODBCStringConverter.h"
#include "Support/Platform.h"

#include <sqlext.h>

#include <memory>
#include <string>

using namespace Orvex::ODBC;
using Orvex::Support::AttributeData;
using Orvex::Support::orvex_wstring;

void ConnectionState::Throw(Support::DiagState state, const char* key)
{
    throw Support::ErrorException(state, Support::ODBC_COMPONENT_ID, key);
}

// Unlike Throw, this records the condition in the connection's diagnostics and lets the call go
// on.
void ConnectionState::PostWarning(Support::DiagState state, const char* key)
{
    m_connection->GetDiagManager().PostWarning(state, Support::ODBC_COMPONENT_ID, orvex_wstring(key), -1, -1);
}

// The length is passed on unchanged, so how a special value such as SQL_NTS is treated is up to
// the converter.
orvex_wstring ConnectionState::ToWString(const SQLWCHAR* text, int length)
{
    orvex_wstring out;
    Support::Platform::s_platform->GetODBCStringConverter()->ConvertSQLWCHARCharsToWString(
        reinterpret_cast<const unsigned char*>(text), length, false, out);
    return out;
}

// Descriptors take their own path, statements are handled here, and other handle types are an
// internal error. The output handle is written only once the object exists and is registered, so a
// failed creation leaves the caller's variable alone.
ConnectionStateResult ConnectionState::SQLAllocHandle(SQLSMALLINT handleType, void*, void** outputHandle)
{
    if (SQL_HANDLE_DESC == handleType)
    {
        AllocateDescriptor(outputHandle);
        return Stay(SQL_SUCCESS);
    }
    if (SQL_HANDLE_STMT != handleType)
    {
        throw ODBCInternalException(orvex_wstring(L"AllocNonStmtDescInConn"));
    }
    Driver* driver = Driver::GetDriver();
    void* handle = driver->GenerateStatementHandle();
    // Declared outside the try block so that the statement is still alive while the catch block
    // undoes its registration; it is destroyed when the rethrow leaves the method.
    std::unique_ptr<Statement> statement;
    try
    {
        statement.reset(Statement::Create(handle, m_connection));
        driver->RegisterStatement(handle, statement.get());
    }
    catch (...)
    {
        // The handle goes back to the generator with the map entry, if any.
        driver->RegisterStatement(handle, nullptr);
        driver->UnregisterStatement(handle);
        throw;
    }
    *outputHandle = handle;
    // From here on the connection is responsible for the statement, and SQLFreeHandle deletes it
    // through the connection.
    m_connection->AddStatement(statement.release());
    return Stay(SQL_SUCCESS);
}

// Reports success without touching a transaction; a state that has one to end must override this.
ConnectionStateResult ConnectionState::SQLEndTran(SQLSMALLINT, void*, SQLSMALLINT)
{
    return Stay(SQL_SUCCESS);
}

// This and the three similar forwarders return the statement's own code. An exception from the
// statement passes straight through, so no result is produced and the state stays.
ConnectionStateResult ConnectionState::SQLExecute(Statement* statement)
{
    return Stay(statement->SQLExecute());
}

ConnectionStateResult ConnectionState::SQLExecDirectW(Statement* statement, SQLWCHAR* text, SQLINTEGER length)
{
    return Stay(statement->SQLExecDirectW(text, length));
}

ConnectionStateResult ConnectionState::SQLMoreResults(Statement* statement)
{
    return Stay(statement->SQLMoreResults());
}

ConnectionStateResult ConnectionState::SQLPrepareW(Statement* statement, SQLWCHAR* text, SQLINTEGER length)
{
    return Stay(statement->SQLPrepareW(text, length));
}

// Follows the same steps as the statement branch of SQLAllocHandle. It reads the message source
// from the DSI connection, so that connection has to exist already.
void ConnectionState::AllocateDescriptor(void** outputHandle)
{
    Driver* driver = Driver::GetDriver();
    void* handle = driver->GenerateDescriptorHandle();
    std::unique_ptr<ExplicitAppDescriptor> descriptor;
    try
    {
        descriptor.reset(new ExplicitAppDescriptor(
            handle, m_connection->GetDSIConnection()->GetMessageSource(), m_connection->GetLog(), m_connection));
        DiagManager& diagnostics = descriptor->GetDiagManager();
        // The new descriptor takes over the connection's locale and ODBC 2.x setting before it is
        // registered, so its diagnostics match those of its parent from the first call.
        diagnostics.SetLocale(m_connection->GetDiagManager().GetLocale());
        diagnostics.SetIs2x(m_connection->GetDiagManager().Is2x());
        driver->RegisterAppDescriptor(handle, descriptor.get());
    }
    catch (...)
    {
        // The handle goes back to the generator with the map entry, if any.
        driver->RegisterAppDescriptor(handle, nullptr);
        driver->UnregisterAppDescriptor(handle);
        throw;
    }
    *outputHandle = handle;
    m_connection->AddExplicitAppDescriptor(descriptor.release());
}

std::unique_ptr<ConnectionState> ConnectionState::SQLFreeHandle(SQLSMALLINT handleType, void* handle)
{
    if (SQL_HANDLE_STMT == handleType)
    {
        Driver* driver = Driver::GetDriver();
        Statement* statement = driver->GetStatement(handle);
        // A handle the driver does not know ends here, before the connection is asked to delete
        // anything.
        if (nullptr == statement)
        {
            throw ODBCInternalException(orvex_wstring(L"InvalidStmt"));
        }
        m_connection->DeleteStatement(statement);
        driver->UnregisterStatement(handle);
        return nullptr;
    }
    if (SQL_HANDLE_DESC == handleType)
    {
        Driver* driver = Driver::GetDriver();
        AppDescriptor* descriptor = driver->GetAppDescriptor(handle);
        if (nullptr == descriptor)
        {
            throw ODBCInternalException(orvex_wstring(L"InvalidAppDesc"));
        }
        // The lookup finds implicit descriptors as well. ODBC does not let an application free
        // those, so they are refused with HY017 before anything is deleted.
        if (!descriptor->IsExplicit())
        {
            Throw(Support::DIAG_HY017, "FreeImplicitAppDesc");
        }
        m_connection->DeleteExplicitAppDescriptor(descriptor);
        driver->UnregisterAppDescriptor(handle);
        return nullptr;
    }
    throw ODBCInternalException(orvex_wstring(L"FreeNonStmtDescInConn"));
}

std::unique_ptr<ConnectionState> ConnectionState::FreeHandleWithoutStatements(SQLSMALLINT handleType, void* handle)
{
    if (SQL_HANDLE_STMT == handleType)
    {
        throw ODBCInternalException(orvex_wstring(L"FreeStmtWithoutAllocStmt"));
    }
    // The qualified name bypasses virtual dispatch, so a state whose SQLFreeHandle override calls
    // this helper does not end up calling itself.
    return ConnectionState::SQLFreeHandle(handleType, handle);
}

void ConnectionState::SQLGetInfoW(SQLUSMALLINT infoType, SQLPOINTER value, SQLSMALLINT bufferLength, SQLSMALLINT* stringLength)
{
    AttributeData* answer = m_connection->GetInfo(infoType);
    if (nullptr == answer)
    {
        // The number of the requested type goes into the message as text, so an unknown type 9999
        // is named as "9999".
        throw Support::ErrorException(Support::DIAG_HY096, Support::ODBC_COMPONENT_ID, "GetInfoPropNotFound",
            {orvex_wstring(std::to_string(infoType))});
    }
    long length = 0;
    // This answer goes through a local 32-bit cell, so the caller's buffer length plays no part:
    // the reported length is 4 even if value is null or bufferLength is 0. Other types are bounded
    // by the length the caller gave.
    if (SQL_CURSOR_SENSITIVITY == infoType)
    {
        std::uint32_t cell = 0;
        Attributes::ExtractAttrData(&m_connection->GetDiagManager(), answer, sizeof(cell), &cell, &length);
        if (nullptr != value)
        {
            *static_cast<std::uint32_t*>(value) = cell;
        }
        length = sizeof(cell);
    }
    else
    {
        Attributes::ExtractAttrData(&m_connection->GetDiagManager(), answer, bufferLength, value, &length);
    }
    if (nullptr != stringLength)
    {
        *stringLength = static_cast<SQLSMALLINT>(length);
    }
}

// Translates the text through the DSI connection without executing it. Unlike
// ConnectionSettings::Write, it hands the connection's diagnostics manager to the copy routine
// instead of asking for a truncation flag.
void ConnectionState::SQLNativeSqlW(SQLWCHAR* inText, SQLINTEGER inLength, SQLWCHAR* outText, SQLINTEGER outBufferLength, SQLINTEGER* outLength)
{
    const orvex_wstring in = ToWString(inText, inLength);
    orvex_wstring out;
    m_connection->GetDSIConnection()->ToNativeSQL(in, out);
    std::int32_t length = 0;
    OrvexWStringHelper::ExtractWStringForODBCReturnValue(
        out, true, outText, outBufferLength, &length, &m_connection->GetDiagManager(), nullptr);
    if (nullptr != outLength)
    {
        *outLength = length;
    }
}

void ConnectionState::SQLGetConnectAttr(SQLINTEGER attribute, SQLPOINTER value, SQLINTEGER bufferLength, SQLINTEGER* stringLength)
{
    // GetAttribute reports the length as a long, so it is collected here and narrowed to
    // SQLINTEGER only if the caller wants it.
    long length = 0;
    m_connection->GetAttributes()->GetAttribute(attribute, value, bufferLength, &length);
    if (nullptr != stringLength)
    {
        *stringLength = static_cast<SQLINTEGER>(length);
    }
}

// Autocommit and the current catalog have conditions to pass first; other attributes go directly
// to the attribute store, which receives the value and length unchanged.
std::unique_ptr<ConnectionState> ConnectionState::SQLSetConnectAttr(SQLINTEGER attribute, SQLPOINTER value, SQLINTEGER stringLength)
{
    ConnectionAttributes* attributes = m_connection->GetAttributes();
    if (SQL_ATTR_AUTOCOMMIT == attribute)
    {
        // ODBC passes this integer attribute inside the pointer argument itself, so the pointer is
        // converted and never dereferenced.
        const std::uint32_t requested = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(value));
        // Only switching autocommit off depends on transaction support. SQL_AUTOCOMMIT_ON is
        // accepted without it, and other values are left for SetAttribute to judge.
        if ((SQL_AUTOCOMMIT_OFF != requested) || m_connection->IsTransactionsSupported())
        {
            attributes->SetAttribute(attribute, value, stringLength);
            // The flag is taken from the stored attribute rather than from the argument, so the
            // connection follows what the store holds after the call.
            m_connection->SetAutocommitEnabled(
                SQL_AUTOCOMMIT_ON == attributes->GetAttribute(SQL_ATTR_AUTOCOMMIT)->GetUInt32Value());
            return nullptr;
        }
        if (IsConnected())
        {
            AttributeData* readOnly = m_connection->GetInfo(SQL_DATA_SOURCE_READ_ONLY);
            // On a data source that reports itself read-only with "Y", the request to switch off
            // succeeds without being stored. The type is checked first because only a string
            // attribute can be compared this way.
            if ((nullptr != readOnly) && (Support::ATTR_WSTRING == readOnly->GetType()) &&
                (*readOnly->GetWStringValue() == orvex_wstring(L"Y")))
            {
                return nullptr;
            }
        }
        else
        {
            // Before a connection exists, the request is noted on the connection, and the call
            // still ends with HYC00.
            m_connection->SetDelayedAutocommitOff(true);
        }
        Throw(Support::DIAG_HYC00, "TransNotSupported");
    }
    // The catalog cannot change under an open cursor, so the call fails with 24000 before the
    // attribute is stored.
    if ((SQL_ATTR_CURRENT_CATALOG == attribute) && m_connection->HasOpenCursors())
    {
        Throw(Support::DIAG_24000, "InvalidCursorStateSetCatalog");
    }
    attributes->SetAttribute(attribute, value, stringLength);
    return nullptr;
}
