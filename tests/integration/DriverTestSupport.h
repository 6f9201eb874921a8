/*
 * Gives tests an Impala connection object that talks to its own child server, below the ODBC
 * layer. Constructing a DriverSession starts the server and prepares the process-wide singletons,
 * but the connection is opened only by Connect, so a test can first choose its keys or expect the
 * attempt to fail.
 */
#pragma once

#include "ImpalaODBC/ImpalaClient.h"
#include "ImpalaODBC/ImpalaTestObjects.h"
#include "Support/TypedDataWrapper/SingletonWrapperT.h"
#include "Support/TypedDataWrapper/SqlDataFactory.h"
#include "Support/TypedDataWrapper/TypedDataTestSupport.h"
#include "ThriftExtension/TEUtils.h"
#include "integration/ChildServer.h"
#include "integration/WarningRecorder.h"

#include <memory>
#include <string>
#include <vector>

namespace Orvex::IntegrationTest {

using ImpalaODBC::Test::ErrorKeyOf;
using Entries = std::vector<std::pair<std::wstring, std::wstring>>;

// May be called any number of times: the data factory is created only if none is set yet.
inline void EnsureSingletons()
{
    Support::TypedDataTest::EnsureTypedDataSingletons();
    // As the driver factory does: refused connections are the tests' own business.
    ThriftExtension::TEUtils::DisableThriftGlobalLogging();
    if (nullptr == Support::SingletonWrapperT<Support::SqlDataFactory>::s_instance)
    {
        Support::SingletonWrapperT<Support::SqlDataFactory>::SetInstance(new Support::SqlDataFactory());
    }
}

// An Impala connection to a child hs2server started with the given options.
class DriverSession
{
public:
    explicit DriverSession(const std::vector<std::string>& in_serverOptions = {}) : m_server(in_serverOptions)
    {
        EnsureSingletons();
        m_objects.m_connection.RegisterWarningListener(&m_warnings);
    }

    // The connection keys: Host and Port of the server, then the given ones.
    DSI::DSIConnSettingRequestMap Keys(const Entries& in_entries = {}) const
    {
        Entries entries{ { L"Host", L"127.0.0.1" }, { L"Port", std::to_wstring(m_server.Port()) } };
        entries.insert(entries.end(), in_entries.begin(), in_entries.end());
        return ImpalaODBC::Test::Settings(entries);
    }

    void Connect(const Entries& in_entries = {}) { m_objects.m_connection.Connect(Keys(in_entries)); }

    ImpalaODBC::ImpalaConnection& Connection() { return m_objects.m_connection; }
    // Dereferences the connection's client, so it needs a successful Connect first.
    ImpalaODBC::ImpalaClient& Client() { return *m_objects.m_connection.GetClient(); }
    ChildServer& Server() { return m_server; }
    WarningRecorder& Warnings() { return m_warnings; }

private:
    // Declared first so that it is destroyed last: the server outlives the connection that talks
    // to it.
    ChildServer m_server;
    ImpalaODBC::Test::ImpalaObjects m_objects;
    WarningRecorder m_warnings;
};

} // namespace Orvex::IntegrationTest
