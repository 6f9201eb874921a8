/*
 * Runs the server side of a SASL exchange: the first evaluation starts the mechanism the client
 * named, and later ones process its responses. Completion and failure are settled by the base
 * class's step handling.
 */
#include "ThriftExtension/sasl/TSaslServer.h"

#include "ThriftExtension/sasl/SaslServerImplException.h"

namespace Orvex
{
namespace ThriftExtension
{
namespace sasl
{

TSaslServer::TSaslServer(const std::string& service, const std::string& serverFQDN,
                         const std::string& userRealm, unsigned flags, const sasl_callback_t* callbacks)
{
    // An empty realm is passed as null, leaving the default to the library.
    const int result =
        sasl_server_new(service.c_str(), serverFQDN.c_str(), userRealm.empty() ? nullptr : userRealm.c_str(),
                        nullptr, nullptr, callbacks, flags, &m_conn);
    if (SASL_OK != result)
    {
        throw SaslServerImplException(ErrorText(result));
    }
}

const std::uint8_t* TSaslServer::evaluateChallengeOrResponse(const std::uint8_t* challenge,
                                                             std::uint32_t length, std::uint32_t* outLength)
{
    const char* output = nullptr;
    unsigned outputLength = 0;
    int result = SASL_OK;
    if (!m_isStarted)
    {
        m_isStarted = true;
        // The payload is counted, not terminated; the copy supplies the ending null that the
        // library expects.
        const std::string mechanism(reinterpret_cast<const char*>(challenge), length);
        // No client response is passed at the start; it arrives in the next message and goes to
        // the step call.
        result = sasl_server_start(m_conn, mechanism.c_str(), nullptr, 0, &output, &outputLength);
    }
    else
    {
        result = sasl_server_step(m_conn, reinterpret_cast<const char*>(challenge), length, &output,
                                  &outputLength);
    }
    return StepResult<SaslServerImplException>(result, output, outputLength, outLength);
}

} // namespace sasl
} // namespace ThriftExtension
} // namespace Orvex
