#pragma once

#include <thrift/transport/THttpServer.h>

#include <functional>
#include <memory>
#include <string>

namespace Orvex
{
namespace TestServer
{

// Thrift's HTTP server transport that, when a user is configured, serves a
// request only if it carries "Authorization: Basic" with that user's
// credentials; any other request is answered 401 and the connection ends.
class HttpBasicServerTransport : public apache::thrift::transport::THttpServer
{
public:
    // `onResult` hears "accepted <user>" or "rejected" for every request.
    HttpBasicServerTransport(std::shared_ptr<apache::thrift::transport::TTransport> inner,
                             const std::string& user, const std::string& password,
                             std::function<void(const std::string&)> onResult);

    uint32_t read_virt(uint8_t* buf, uint32_t len) override;
    uint32_t readAll_virt(uint8_t* buf, uint32_t len) override;

protected:
    bool parseStatusLine(char* status) override;
    void parseHeader(char* header) override;

private:
    // Once the headers of a request are in: lets it through or refuses it.
    void Check();

    std::string m_user;
    std::string m_expected;
    std::function<void(const std::string&)> m_onResult;
    std::string m_authorization;
    bool m_isChecked = true;
};

} // namespace TestServer
} // namespace Orvex
