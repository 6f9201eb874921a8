/*
 * Holds the work that does not depend on the environment's state: reading an attribute and
 * building a connection. A new connection is created by the DSI environment, with local
 * credentials if the driver asks for them, then registered with the process-wide driver to get the
 * handle the application receives.
 */
#include "ODBC/Environment/EnvironmentState.h"

#include "DSI/IConnection.h"
#include "DSI/IDriver.h"
#include "DSI/IEnvironment.h"
#include "ODBC/Attributes/EnvironmentAttributes.h"
#include "ODBC/Connection/Connection.h"
#include "ODBC/Driver/Driver.h"
#include "ODBC/Environment/Environment.h"
#include "ODBC/Exceptions/ODBCInternalException.h"
#include "ODBC/Utilities/ODBCLog.h"
#include "Support/AttributeData.h"
#include "Support/AutoPtr.h"
#include "Support/Security/ICredentialFactory.h"
#include "Support/Security/ICredentials.h"

#include <memory>

using namespace Orvex::ODBC;
using Orvex::Support::AttributeData;
using Orvex::Support::AutoPtr;
using Orvex::Support::orvex_wstring;

namespace
{
// Driver property 20: bit 0 asks for connections made with local credentials.
bool WantsLocalCredentials(Orvex::DSI::IDriver* driver)
{
    AttributeData* property;
    try
    {
        property = driver->GetProperty(static_cast<Orvex::DSI::DSIDriverPropertyKey>(20));
    }
    catch (const Orvex::Support::ErrorException&)
    {
        // A driver that does not supply the property gets ordinary connections.
        return false;
    }
    const std::uint32_t value = (Orvex::Support::ATTR_UINT32 == property->GetType())
        ? property->GetUInt32Value()
        : static_cast<std::uint32_t>(property->GetInt32Value());
    // Only the lowest bit counts: 3 asks for local credentials, 2 does not.
    return 0 != (value & 1);
}
}

void EnvironmentState::SQLGetEnvAttr(SQLINTEGER attribute, void* value, SQLINTEGER bufferLength, SQLINTEGER* stringLength)
{
    ODBCLog::Entrance(m_environment->GetLog(), "EnvironmentState", "SQLGetEnvAttr");
    // The attribute code writes a long, whose width can differ from SQLINTEGER, so a local takes
    // the length before it is narrowed.
    long length = 0;
    m_environment->GetAttributes()->GetAttribute(attribute, value, bufferLength, &length);
    if (nullptr != stringLength)
    {
        *stringLength = static_cast<SQLINTEGER>(length);
    }
}

Connection* EnvironmentState::AllocateConnection(SQLSMALLINT handleType, void** outputHandle, bool appendToList)
{
    if (SQL_HANDLE_DBC != handleType)
    {
        throw ODBCInternalException(orvex_wstring(L"AllocNonConnInEnv"));
    }
    DSI::IEnvironment* dsiEnvironment = m_environment->GetDSIEnvironment();
    DSI::IDriver* dsiDriver = dsiEnvironment->GetParentDriver();
    AutoPtr<Support::ICredentialFactory> credentialFactory;
    AutoPtr<Support::ICredentials> credentials;
    if (WantsLocalCredentials(dsiDriver))
    {
        credentialFactory = dsiDriver->CreateCredentialFactory();
        if (credentialFactory)
        {
            credentials = credentialFactory->GetLocalCredentials();
        }
    }
    // The raw pointer is read before the call below because the order in which arguments are
    // evaluated is unspecified, and one of them moves the credentials away.
    Support::ICredentials* localCredentials = credentials.Get();
    std::unique_ptr<Connection> connection(new Connection(
        m_environment,
        (nullptr != localCredentials) ? dsiEnvironment->CreateConnection(localCredentials)
                                      : dsiEnvironment->CreateConnection(),
        std::move(credentials)));
    if (appendToList)
    {
        m_environment->AddConnection(connection.get());
    }
    try
    {
        connection->GetDSIConnection()->RegisterWarningListener(&connection->GetDiagManager());
        void* handle = Driver::GetDriver()->RegisterConnection(connection.get());
        connection->SetHandle(handle);
        *outputHandle = handle;
    }
    catch (...)
    {
        // A listed connection is deleted by the environment, so the smart pointer must let go
        // first or it would be freed twice. An unlisted one is freed by the smart pointer as the
        // exception leaves.
        if (appendToList)
        {
            m_environment->DeleteConnection(connection.release());
        }
        throw;
    }
    // The caller must take ownership unless the connection was listed above.
    return connection.release();
}
