#pragma once

#include "TestServer/CyrusSaslConnection.h"
#include "TestServer/SaslFramedTransport.h"

#include <functional>
#include <memory>
#include <string>

namespace Orvex
{
namespace TestServer
{

// The server side of SASL GSSAPI (Kerberos) through Cyrus SASL, with the
// security layer when one is negotiated. The service key comes from the
// keytab the Kerberos library finds (KRB5_KTNAME).
class SaslGssapiServerTransport : public SaslFramedTransport
{
public:
    // `onResult` hears "accepted <user> ssf=<strength>" or "rejected".
    SaslGssapiServerTransport(std::shared_ptr<apache::thrift::transport::TTransport> inner,
                              const std::string& service, const std::string& host,
                              std::function<void(const std::string&)> onResult);

protected:
    void Negotiate() override;
    bool HasSecurityLayer() const override { return m_secured; }
    std::string Encode(const std::uint8_t* data, std::uint32_t length) override;
    std::string Decode(const std::string& frame) override;

private:
    CyrusSaslConnection m_sasl;
    std::function<void(const std::string&)> m_onResult;
    bool m_secured = false;
};

} // namespace TestServer
} // namespace Orvex
