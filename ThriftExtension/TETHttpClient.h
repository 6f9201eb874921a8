#pragma once

#include "ThriftExtension/TETHttpTransport.h"

#include <cstdint>
#include <string>

namespace Orvex
{
namespace ThriftExtension
{

class ITEKerberosTokenFactory;
class TESettings;

// The client side of the HTTP transport: every flush sends the gathered
// message as one POST with the path, agent and authorization of the
// settings, which are read again for every request and must outlive the
// client, as must the request counter and the token factory.
class TETHttpClient : public TETHttpTransport
{
public:
    TETHttpClient(std::shared_ptr<apache::thrift::transport::TTransport> transport, const std::string& host,
                  const std::string& port, const TESettings& settings, std::uint16_t& requestCounter,
                  ITEKerberosTokenFactory* tokenFactory);

    void flush() override;

protected:
    void parseHeader(char* line) override;
    bool parseStatusLine(char* line) override;

private:
    std::string m_host;
    std::string m_portSuffix;
    std::string m_path;
    std::string m_userAgent;
    const TESettings& m_settings;
    ITEKerberosTokenFactory* m_tokenFactory;
    std::uint16_t& m_requestCounter;
};

} // namespace ThriftExtension
} // namespace Orvex
