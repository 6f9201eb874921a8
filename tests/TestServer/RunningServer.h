#pragma once

#include "TestServer/HS2Client.h"
#include "TestServer/ServerConfig.h"
#include "TestServer/TestServer.h"

#include <thrift/TOutput.h>

#include <memory>
#include <string>
#include <vector>

namespace Orvex
{
namespace TestServer
{

// The sample data, no faults, plain transport.
inline ServerConfig SampleConfig()
{
    ServerConfig config;
    config.dataFiles = {ORVEX_SAMPLE_DATA};
    return config;
}

// A test server on a free loopback port for the life of the object.
class RunningServer
{
public:
    explicit RunningServer(const ServerConfig& config = SampleConfig()) : m_server(config)
    {
        // Failed handshakes and dropped connections are expected here; Thrift would print each.
        apache::thrift::GlobalOutput.setOutputFunction([](const char*) {});
        m_server.Start();
    }

    HS2Client::Options Options() const
    {
        HS2Client::Options options;
        options.port = m_server.Port();
        return options;
    }

    // A connected client with an open session.
    std::unique_ptr<HS2Client> Connect() const { return Connect(Options()); }
    std::unique_ptr<HS2Client> Connect(const HS2Client::Options& options) const
    {
        auto client = std::make_unique<HS2Client>(options);
        client->OpenSession();
        return client;
    }

    std::vector<std::string> Calls() { return m_server.Service().Log().Entries(); }
    TestServer& Server() { return m_server; }

private:
    TestServer m_server;
};

// Every row's values as text.
inline std::vector<std::vector<std::string>> Texts(const std::vector<HS2::TRow>& rows)
{
    std::vector<std::vector<std::string>> out;
    for (const auto& row : rows)
    {
        std::vector<std::string> values;
        for (const auto& value : row.colVals)
        {
            values.push_back(HS2Client::Text(value));
        }
        out.push_back(values);
    }
    return out;
}

} // namespace TestServer
} // namespace Orvex
