/*
 * Holds what both SASL forms share: releasing the connection, turning library failures into text,
 * and encoding or decoding data once negotiation is over. `wrap` and `unwrap` go through one
 * helper that throws on any result but SASL_OK.
 */
#include "ThriftExtension/sasl/TSasl.h"

#include "ThriftExtension/sasl/SaslExceedRecBufSizeException.h"
#include "ThriftExtension/sasl/SaslException.h"

namespace Orvex
{
namespace ThriftExtension
{
namespace sasl
{

TSasl::~TSasl()
{
    // Also runs when a derived constructor throws after creating the connection; it is still null
    // if creation failed.
    if (nullptr != m_conn)
    {
        sasl_dispose(&m_conn);
    }
}

std::string TSasl::ErrorText(int result) const
{
    // Without a connection there is no detail to ask for, only the code's general text.
    return nullptr != m_conn ? sasl_errdetail(m_conn) : sasl_errstring(result, nullptr, nullptr);
}

namespace
{
using Coder = int (*)(sasl_conn_t*, const char*, unsigned, const char**, unsigned*);

// The security layer's encoder or decoder over one block.
const std::uint8_t* Code(Coder coder, sasl_conn_t* conn, const std::uint8_t* data, std::uint32_t length,
                         std::uint32_t* outLength)
{
    const char* output = nullptr;
    unsigned outputLength = 0;
    const int result = coder(conn, reinterpret_cast<const char*>(data), length, &output, &outputLength);
    if (SASL_OK != result)
    {
        throw SaslException(nullptr != conn ? sasl_errdetail(conn)
                                            : sasl_errstring(result, nullptr, nullptr));
    }
    *outLength = outputLength;
    return reinterpret_cast<const std::uint8_t*>(output);
}
} // namespace

const std::uint8_t* TSasl::wrap(const std::uint8_t* data, int offset, std::uint32_t length,
                                std::uint32_t* outLength)
{
    return Code(&sasl_encode, m_conn, data + offset, length, outLength);
}

const std::uint8_t* TSasl::unwrap(const std::uint8_t* data, int offset, std::uint32_t length,
                                  std::uint32_t* outLength)
{
    // The length includes the four-byte prefix, so the default limit of 16777215 leaves 16777211
    // for the frame body.
    if (length > m_maxUnwrapSize)
    {
        throw SaslExceedRecBufSizeException();
    }
    return Code(&sasl_decode, m_conn, data + offset, length, outLength);
}

std::uint32_t TSasl::GetNegotiatedSSF()
{
    const void* ssf = nullptr;
    // A failed query counts as strength 0, which makes the transport choose plain frames.
    if (nullptr == m_conn || SASL_OK != sasl_getprop(m_conn, SASL_SSF, &ssf) || nullptr == ssf)
    {
        return 0;
    }
    return static_cast<std::uint32_t>(*static_cast<const sasl_ssf_t*>(ssf));
}

} // namespace sasl
} // namespace ThriftExtension
} // namespace Orvex
