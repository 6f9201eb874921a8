#pragma once

#include "TestServer/CyrusSaslConnection.h"
#include "TestServer/SaslFramedTransport.h"

#include <memory>
#include <string>

namespace Orvex
{
namespace TestServer
{

// The client side of SASL GSSAPI, with the ticket cache the Kerberos library
// finds (KRB5CCNAME); for the project's tools and tests.
class SaslGssapiClientTransport : public SaslFramedTransport
{
public:
    SaslGssapiClientTransport(std::shared_ptr<apache::thrift::transport::TTransport> inner,
                              const std::string& service, const std::string& host);

    void open() override;

protected:
    void Negotiate() override;
    bool HasSecurityLayer() const override { return m_secured; }
    std::string Encode(const std::uint8_t* data, std::uint32_t length) override;
    std::string Decode(const std::string& frame) override;

private:
    CyrusSaslConnection m_sasl;
    bool m_secured = false;
};

} // namespace TestServer
} // namespace Orvex
