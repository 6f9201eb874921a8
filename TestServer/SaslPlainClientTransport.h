#pragma once

#include "TestServer/SaslFramedTransport.h"

#include <memory>
#include <string>

namespace Orvex
{
namespace TestServer
{

// The client side of SASL PLAIN, for the project's tools and tests.
class SaslPlainClientTransport : public SaslFramedTransport
{
public:
    SaslPlainClientTransport(std::shared_ptr<apache::thrift::transport::TTransport> inner, std::string user,
                             std::string password, bool frameEachWrite);

    void open() override;

protected:
    void Negotiate() override;

private:
    std::string m_user;
    std::string m_password;
};

} // namespace TestServer
} // namespace Orvex
