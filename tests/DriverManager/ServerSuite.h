#pragma once
// A suite with its own hs2server child, started once for the suite, and the
// connection strings that reach it through the driver manager.

#include "ManagerEnvironment.h"
#include "integration/ChildServer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Orvex::ManagerTest {

class ServerSuite : public testing::Test
{
protected:
    static void StartServer(const std::vector<std::string>& in_options = {})
    {
        s_server = std::make_unique<IntegrationTest::ChildServer>(in_options);
    }

    static void TearDownTestSuite() { s_server.reset(); }

    static IntegrationTest::ChildServer& Server() { return *s_server; }

    // The driver by its registered name, the server's address and the native path.
    static std::string ConnectionString(const std::string& in_more = "")
    {
        return std::string("DRIVER={") + DRIVER_NAME + "};Host=127.0.0.1;Port=" + std::to_string(s_server->Port()) +
               ";UseNativeQuery=1" + (in_more.empty() ? "" : ";" + in_more);
    }

    // The same without UseNativeQuery: statements go through the driver's SQL engine.
    static std::string EngineConnectionString()
    {
        return std::string("DRIVER={") + DRIVER_NAME + "};Host=127.0.0.1;Port=" + std::to_string(s_server->Port());
    }

private:
    static inline std::unique_ptr<IntegrationTest::ChildServer> s_server;
};

} // namespace Orvex::ManagerTest
