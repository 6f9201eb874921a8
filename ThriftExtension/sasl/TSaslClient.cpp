/*
 * Runs the client side of a SASL exchange. The constructor creates and configures the connection;
 * the first evaluation starts the mechanism and later ones answer challenges. Results pass through
 * the base class's step handling, which records completion or throws.
 */
#include "ThriftExtension/sasl/TSaslClient.h"

#include "ThriftExtension/sasl/SaslClientImplException.h"
#include "ThriftExtension/sasl/SaslServerImplException.h"

namespace Orvex
{
namespace ThriftExtension
{
namespace sasl
{

TSaslClient::TSaslClient(const std::string& mechanisms,
                         const std::string& /* authorizationId: the callbacks give the names */,
                         const std::string& service, const std::string& serverFQDN,
                         const std::map<std::string, std::string>& properties,
                         const sasl_callback_t* callbacks)
    : m_chosenMechanism(mechanisms), m_offeredMechanisms(mechanisms)
{
    if (!properties.empty())
    {
        throw SaslServerImplException("Properties not yet supported");
    }
    int result =
        sasl_client_new(service.c_str(), serverFQDN.c_str(), nullptr, nullptr, callbacks, 0, &m_conn);
    if (SASL_OK != result)
    {
        // The base destructor still releases any connection made so far.
        throw SaslServerImplException(ErrorText(result));
    }
    sasl_security_properties_t security = {};
    // No minimum strength is demanded, so a mechanism without a security layer is acceptable.
    security.min_ssf = 0;
    security.max_ssf = 0xFFFFFFFFu;
    security.maxbufsize = 0x7FFFFFFFu;
    // Must precede the first step, where the library picks a mechanism under these properties.
    result = sasl_setprop(m_conn, SASL_SEC_PROPS, &security);
    if (SASL_OK != result)
    {
        throw SaslServerImplException(ErrorText(result));
    }
}

const std::uint8_t* TSaslClient::evaluateChallengeOrResponse(const std::uint8_t* challenge,
                                                             std::uint32_t length, std::uint32_t* outLength)
{
    const char* output = nullptr;
    unsigned outputLength = 0;
    int result = SASL_OK;
    if (!m_isStarted)
    {
        // Set before the call, so a failed start is not repeated as a start.
        m_isStarted = true;
        const char* chosen = nullptr;
        result =
            sasl_client_start(m_conn, m_offeredMechanisms.c_str(), nullptr, &output, &outputLength, &chosen);
        if ((SASL_OK == result || SASL_CONTINUE == result) && nullptr != chosen)
        {
            // If "GSSAPI PLAIN" was offered and PLAIN chosen, the transport's START names only
            // PLAIN.
            m_chosenMechanism = chosen;
        }
    }
    else if (0 == length)
    {
        *outLength = 0;
        // An empty challenge gets an empty answer without a library step, leaving completion
        // unchanged.
        return nullptr;
    }
    else
    {
        result = sasl_client_step(m_conn, reinterpret_cast<const char*>(challenge), length, nullptr, &output,
                                  &outputLength);
    }
    return StepResult<SaslClientImplException>(result, output, outputLength, outLength);
}

} // namespace sasl
} // namespace ThriftExtension
} // namespace Orvex
