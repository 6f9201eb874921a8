#pragma once

#include <sasl/sasl.h>

#include <cstdint>
#include <string>

namespace Orvex
{
namespace ThriftExtension
{
namespace sasl
{

// Owns one connection of the SASL library: the negotiation steps of its
// client or server form and the security layer that follows them.
class TSasl
{
public:
    // The largest frame `unwrap` accepts. GSSAPI announces at most 2^24 - 1
    // bytes; other mechanisms get the same bound so that a peer cannot make
    // the reader allocate what it announces.
    static constexpr std::uint32_t MAX_UNWRAP_SIZE = (1u << 24) - 1;

    TSasl() = default;
    virtual ~TSasl();
    TSasl(const TSasl&) = delete;
    TSasl& operator=(const TSasl&) = delete;

    // The bytes to send for the peer's `challenge`; the library owns them
    // until the next call.
    virtual const std::uint8_t* evaluateChallengeOrResponse(const std::uint8_t* challenge,
                                                            std::uint32_t length,
                                                            std::uint32_t* outLength) = 0;

    virtual std::string getMechanismName() { return std::string(); }

    virtual bool hasInitialResponse() { return false; }

    bool isComplete() const { return m_isComplete; }

    std::uint32_t GetMaxUnwrapSize() const { return m_maxUnwrapSize; }

    // Security layer; the output belongs to the library until the next call.
    virtual const std::uint8_t* wrap(const std::uint8_t* data, int offset, std::uint32_t length,
                                     std::uint32_t* outLength);
    virtual const std::uint8_t* unwrap(const std::uint8_t* data, int offset, std::uint32_t length,
                                       std::uint32_t* outLength);

    // The security strength factor negotiated; 0 when it cannot be read.
    virtual std::uint32_t GetNegotiatedSSF();

protected:
    // The detail of the connection's last failure, or the text of `result`.
    std::string ErrorText(int result) const;

    // A negotiation step's result: SASL_OK completes the authentication,
    // SASL_CONTINUE leaves it open, anything else throws a `Failure`.
    template <typename Failure>
    const std::uint8_t* StepResult(int result, const char* output, unsigned outputLength,
                                   std::uint32_t* outLength)
    {
        if (SASL_OK == result)
        {
            m_isComplete = true;
        }
        else if (SASL_CONTINUE != result)
        {
            throw Failure(ErrorText(result));
        }
        *outLength = outputLength;
        return reinterpret_cast<const std::uint8_t*>(output);
    }

    sasl_conn_t* m_conn = nullptr;
    bool m_isComplete = false;
    std::uint32_t m_maxUnwrapSize = MAX_UNWRAP_SIZE;
};

} // namespace sasl
} // namespace ThriftExtension
} // namespace Orvex
