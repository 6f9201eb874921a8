#pragma once

#include "TestServer/SaslFramedTransport.h"

#include <functional>
#include <memory>
#include <string>

namespace Orvex
{
namespace TestServer
{

// The server side of SASL PLAIN: checks the client's user and password.
class SaslPlainServerTransport : public SaslFramedTransport
{
public:
    // `onResult` hears "accepted <user>" or "rejected <user>".
    SaslPlainServerTransport(std::shared_ptr<apache::thrift::transport::TTransport> inner, std::string user,
                             std::string password, std::function<void(const std::string&)> onResult);

protected:
    void Negotiate() override;

private:
    std::string m_user;
    std::string m_password;
    std::function<void(const std::string&)> m_onResult;
};

} // namespace TestServer
} // namespace Orvex
