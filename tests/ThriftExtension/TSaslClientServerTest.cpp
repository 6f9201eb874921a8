/*
 * Runs the SASL client and server wrappers against each other in memory, with no transport between
 * them: what one side returns is handed to the other by the test. The library is initialised once
 * for the suite, before a wrapper is built. The rest shows at which call a bad argument or
 * mechanism turns into an exception.
 */
#include "ThriftExtension/sasl/SaslClientImplException.h"
#include "ThriftExtension/sasl/SaslServerImplException.h"
#include "ThriftExtension/sasl/TSaslClient.h"
#include "ThriftExtension/sasl/TSaslServer.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

using namespace Orvex::ThriftExtension::sasl;

namespace
{

const sasl_callback_t s_none[] = {{SASL_CB_LIST_END, nullptr, nullptr}};

class TSaslClientServer : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        ASSERT_EQ(sasl_client_init(nullptr), SASL_OK);
        ASSERT_EQ(sasl_server_init(nullptr, "orvex-test"), SASL_OK);
    }

    // Copies the bytes by length, so a response holding zero bytes or lacking a terminator
    // survives intact and no longer depends on the wrapper's buffer.
    static std::string Text(const std::uint8_t* bytes, std::uint32_t length)
    {
        return std::string(reinterpret_cast<const char*>(bytes), length);
    }
};

TEST_F(TSaslClientServer, AnAnonymousExchangeCompletesBothSides)
{
    TSaslClient client("ANONYMOUS", "", "impala", "localhost", {}, s_none);
    TSaslServer server("impala", "localhost", "", 0, s_none);
    EXPECT_EQ(client.getMechanismName(), "ANONYMOUS");
    EXPECT_TRUE(client.hasInitialResponse());
    EXPECT_FALSE(server.hasInitialResponse());

    std::uint32_t length = 0;
    const std::string response = Text(client.evaluateChallengeOrResponse(nullptr, 0, &length), length);
    EXPECT_TRUE(client.isComplete());

    const std::string mechanism = client.getMechanismName();
    std::uint32_t challengeLength = 0;
    // The server takes two calls: the first input is the name of the mechanism, the second the
    // client's initial response. It is still incomplete after the first.
    server.evaluateChallengeOrResponse(reinterpret_cast<const std::uint8_t*>(mechanism.data()),
                                       static_cast<std::uint32_t>(mechanism.size()), &challengeLength);
    EXPECT_FALSE(server.isComplete());
    server.evaluateChallengeOrResponse(reinterpret_cast<const std::uint8_t*>(response.data()),
                                       static_cast<std::uint32_t>(response.size()), &challengeLength);
    EXPECT_TRUE(server.isComplete());
    EXPECT_EQ(client.GetNegotiatedSSF(), 0u);

    // An empty challenge after the start is answered empty without the library.
    const std::uint8_t* empty = client.evaluateChallengeOrResponse(nullptr, 0, &length);
    EXPECT_EQ(empty, nullptr);
    EXPECT_EQ(length, 0u);
}

TEST_F(TSaslClientServer, FailuresBecomeTheirExceptions)
{
    try
    {
        TSaslClient client("PLAIN", "", "impala", "localhost", {{"key", "value"}}, s_none);
        FAIL() << "properties accepted";
    }
    catch (const SaslServerImplException& e)
    {
        // Properties are refused by the constructor itself, and with SaslServerImplException
        // although the object is a client.
        EXPECT_STREQ(e.what(), "Properties not yet supported");
    }

    // Building a client for an unknown mechanism succeeds; the failure surfaces at the first
    // evaluation. The server below behaves likewise, failing when it is given the name.
    TSaslClient unknown("NO-SUCH-MECHANISM", "", "impala", "localhost", {}, s_none);
    std::uint32_t length = 0;
    EXPECT_THROW(unknown.evaluateChallengeOrResponse(nullptr, 0, &length), SaslClientImplException);

    TSaslServer server("impala", "localhost", "", 0, s_none);
    const std::string mechanism = "NO-SUCH-MECHANISM";
    EXPECT_THROW(server.evaluateChallengeOrResponse(reinterpret_cast<const std::uint8_t*>(mechanism.data()),
                                                    static_cast<std::uint32_t>(mechanism.size()), &length),
                 SaslServerImplException);
}

} // namespace
