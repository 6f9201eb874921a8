/*
 * Negotiates a SASL connection as server or client and then wraps and unwraps the data sent over
 * it. The constructor prepares the library for its side, creates the connection and sets the
 * limits for the negotiation. The caller then passes tokens through Step until it reports
 * completion, and only after that are the strength, the user name, Encode and Decode of use. All
 * of them work on the one m_connection. Failed steps and failed coding calls end in a
 * TTransportException, while the two property getters return a default.
 */
#include "TestServer/CyrusSaslConnection.h"

#include <sasl/sasl.h>
#include <thrift/transport/TTransportException.h>

#include <mutex>

namespace Orvex
{
namespace TestServer
{

using apache::thrift::transport::TTransportException;

namespace
{
// Each side has its own flag and result, so one process can use both. The result is kept because
// call_once runs the initialization a single time, even if it fails: later constructors then throw
// the same error again instead of going on with a library that isn't ready.
void InitializeOnce(CyrusSaslConnection::Side side)
{
    static std::once_flag s_server;
    static std::once_flag s_client;
    static int s_serverResult = SASL_OK;
    static int s_clientResult = SASL_OK;
    if (side == CyrusSaslConnection::Side::Server)
    {
        std::call_once(s_server, [] { s_serverResult = sasl_server_init(nullptr, "hs2server"); });
        if (s_serverResult != SASL_OK)
            throw TTransportException(TTransportException::NOT_OPEN,
                                      std::string("sasl_server_init: ") +
                                          sasl_errstring(s_serverResult, nullptr, nullptr));
        return;
    }
    std::call_once(s_client, [] { s_clientResult = sasl_client_init(nullptr); });
    if (s_clientResult != SASL_OK)
        throw TTransportException(TTransportException::NOT_OPEN,
                                  std::string("sasl_client_init: ") +
                                      sasl_errstring(s_clientResult, nullptr, nullptr));
}
} // namespace

CyrusSaslConnection::CyrusSaslConnection(Side side, const std::string& service, const std::string& host)
    : m_side(side)
{
    InitializeOnce(side);
    const int result = side == Side::Server ? sasl_server_new(service.c_str(), host.c_str(), nullptr, nullptr,
                                                              nullptr, nullptr, 0, &m_connection)
                                            : sasl_client_new(service.c_str(), host.c_str(), nullptr, nullptr,
                                                              nullptr, 0, &m_connection);
    if (result != SASL_OK)
    {
        Fail(side == Side::Server ? "sasl_server_new" : "sasl_client_new", result);
    }
    // Zeroing the structure leaves the security flags empty, so no mechanism is ruled out by them.
    sasl_security_properties_t properties{};
    // A minimum strength of 0 admits mechanisms without a security layer, and 256 caps the
    // strength that may be negotiated. These limits must be set before the first Step, which
    // chooses the mechanism by them.
    properties.min_ssf = 0;
    properties.max_ssf = 256;
    properties.maxbufsize = 65536;
    sasl_setprop(m_connection, SASL_SEC_PROPS, &properties);
}

CyrusSaslConnection::~CyrusSaslConnection()
{
    // Frees this connection only; the process-wide library state stays for other connections.
    sasl_dispose(&m_connection);
}

void CyrusSaslConnection::Fail(const char* call, int result) const
{
    // sasl_errdetail needs a connection to read from. If creating it failed there is none, and
    // only the general text for the result code is available.
    const char* detail =
        m_connection ? sasl_errdetail(m_connection) : sasl_errstring(result, nullptr, nullptr);
    throw TTransportException(TTransportException::NOT_OPEN,
                              std::string(call) + ": " + (detail ? detail : ""));
}

std::string CyrusSaslConnection::Step(const std::string& mechanism, const std::string& input, bool& complete)
{
    const char* output = nullptr;
    unsigned outputLength = 0;
    int result = SASL_OK;
    const unsigned inputLength = static_cast<unsigned>(input.size());
    if (m_side == Side::Server)
    {
        // The mechanism name counts only in the first call; later calls continue with the peer's
        // token alone.
        result = m_started ? sasl_server_step(m_connection, input.data(), inputLength, &output, &outputLength)
                           : sasl_server_start(m_connection, mechanism.c_str(), input.data(), inputLength,
                                               &output, &outputLength);
    }
    else
    {
        const char* chosen = nullptr;
        result = m_started ? sasl_client_step(m_connection, input.data(), inputLength, nullptr, &output,
                                              &outputLength)
                           : sasl_client_start(m_connection, mechanism.c_str(), nullptr, &output,
                                               &outputLength, &chosen);
    }
    // Set before the result is checked, so the start call is made once per connection, even if it
    // fails.
    m_started = true;
    // SASL_CONTINUE is not an error: it means the peer has to answer before the negotiation can go
    // on.
    if (result != SASL_OK && result != SASL_CONTINUE)
    {
        Fail(m_side == Side::Server ? "sasl_server_step" : "sasl_client_step", result);
    }
    // Completion and output are independent: the last step can still return a token that the peer
    // needs.
    complete = result == SASL_OK;
    // The library owns the output buffer, so the token is copied before another call can reuse it.
    return output ? std::string(output, outputLength) : std::string();
}

int CyrusSaslConnection::SecurityStrength() const
{
    const void* value = nullptr;
    if (sasl_getprop(m_connection, SASL_SSF, &value) != SASL_OK || !value)
    {
        // An unavailable strength reads as 0, the same as a connection without a security layer.
        return 0;
    }
    return *static_cast<const int*>(value);
}

std::string CyrusSaslConnection::UserName() const
{
    const void* value = nullptr;
    if (sasl_getprop(m_connection, SASL_USERNAME, &value) != SASL_OK || !value)
    {
        return "";
    }
    return static_cast<const char*>(value);
}

std::string CyrusSaslConnection::Encode(const std::uint8_t* data, std::uint32_t length)
{
    const char* output = nullptr;
    unsigned outputLength = 0;
    const int result =
        sasl_encode(m_connection, reinterpret_cast<const char*>(data), length, &output, &outputLength);
    if (result != SASL_OK)
    {
        Fail("sasl_encode", result);
    }
    // Built with an explicit length because wrapped data is binary and may contain zero bytes.
    return std::string(output, outputLength);
}

std::string CyrusSaslConnection::Decode(const std::string& frame)
{
    const char* output = nullptr;
    unsigned outputLength = 0;
    const int result =
        sasl_decode(m_connection, frame.data(), static_cast<unsigned>(frame.size()), &output, &outputLength);
    if (result != SASL_OK)
    {
        Fail("sasl_decode", result);
    }
    // Decoding can succeed without producing any data, which gives an empty string.
    return output ? std::string(output, outputLength) : std::string();
}

} // namespace TestServer
} // namespace Orvex
