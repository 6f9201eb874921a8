#pragma once

#include <cstdint>
#include <string>

typedef struct sasl_conn sasl_conn_t;

namespace Orvex
{
namespace TestServer
{

// One connection of the Cyrus SASL library, server or client side. The
// library is initialized once per process and never finished, so its
// plug-ins stay loaded for the life of the process.
class CyrusSaslConnection
{
public:
    enum class Side
    {
        Server,
        Client
    };

    // Throws TTransportException when the library refuses.
    CyrusSaslConnection(Side side, const std::string& service, const std::string& host);
    ~CyrusSaslConnection();
    CyrusSaslConnection(const CyrusSaslConnection&) = delete;
    CyrusSaslConnection& operator=(const CyrusSaslConnection&) = delete;

    // One negotiation step: the first call starts `mechanism` with `input` as
    // the initial token (the client's first call has none). Returns the token
    // to send; `complete` tells whether the library is done.
    std::string Step(const std::string& mechanism, const std::string& input, bool& complete);

    int SecurityStrength() const;
    std::string UserName() const;
    std::string Encode(const std::uint8_t* data, std::uint32_t length);
    std::string Decode(const std::string& frame);

private:
    [[noreturn]] void Fail(const char* call, int result) const;

    Side m_side;
    sasl_conn_t* m_connection = nullptr;
    bool m_started = false;
};

} // namespace TestServer
} // namespace Orvex
