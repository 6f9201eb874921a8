/*
 * Checks the Base64 encoder, the Kerberos token helper built on it, the GSSAPI check and the
 * silencing of Thrift's global output. The encoder runs over a table of cases through both
 * overloads, one writing to a separate string and one replacing its own argument.
 * FixedTokenFactory stands for the ticket source and either returns a given token or throws.
 */
#include "ThriftExtension/ITEKerberosTokenFactory.h"
#include "ThriftExtension/TEUtils.h"

#include <thrift/TOutput.h>

#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace Orvex::ThriftExtension::Test {
namespace {

// Inputs that hold zero bytes are built with an explicit length, as the string would otherwise end
// at the first zero.
struct Base64Case
{
    std::string name;
    std::string input;
    std::string expected;
};

// RFC 4648's test vectors, plus bytes that reach the 62 and 63 digits and zero bytes.
const std::vector<Base64Case> BASE64_CASES = {
    { "f", "f", "Zg==" },
    { "fo", "fo", "Zm8=" },
    { "foo", "foo", "Zm9v" },
    { "foob", "foob", "Zm9vYg==" },
    { "fooba", "fooba", "Zm9vYmE=" },
    { "foobar", "foobar", "Zm9vYmFy" },
    { "HighDigits", std::string("\xFB\xFF\xBF", 3), "+/+/" },
    { "AllOnes", std::string("\xFF\xFF", 2), "//8=" },
    { "Zeros", std::string("\0\0\0\0", 4), "AAAAAA==" },
};

class Base64Test : public testing::TestWithParam<Base64Case>
{
};

TEST_P(Base64Test, EncodesWithPadding)
{
    const Base64Case& c = GetParam();
    // The old content must be replaced, not appended to.
    std::string out = "previous";
    TEUtils::EncodeBase64(c.input.data(), static_cast<unsigned int>(c.input.size()), out);
    EXPECT_EQ(c.expected, out);
    // Integer division rounds up to whole groups of three: 4 bytes give (4 + 2) / 3 * 4 = 8
    // characters, 3 bytes give 4.
    EXPECT_EQ((c.input.size() + 2) / 3 * 4, out.size());

    std::string inPlace = c.input;
    TEUtils::EncodeBase64(inPlace);
    EXPECT_EQ(c.expected, inPlace);
}

INSTANTIATE_TEST_SUITE_P(Vectors, Base64Test, testing::ValuesIn(BASE64_CASES),
    [](const testing::TestParamInfo<Base64Case>& info) { return info.param.name; });

TEST(TEUtilsTest, EmptyInputLeavesTheOutputAlone)
{
    std::string out = "kept";
    // Zero length is the exception to the replacing seen above: the output keeps its old text, so
    // a caller who reuses a string must clear it.
    TEUtils::EncodeBase64("abc", 0, out);
    EXPECT_EQ("kept", out);
    std::string empty;
    TEUtils::EncodeBase64(empty);
    EXPECT_TRUE(empty.empty());
}

class FixedTokenFactory : public ITEKerberosTokenFactory
{
public:
    explicit FixedTokenFactory(std::string in_token, bool in_fail = false) : m_token(std::move(in_token)), m_fail(in_fail)
    {
    }

    Support::AutoArrayPtr<unsigned char> GetToken() override
    {
        // Throws before a buffer is allocated, the way a missing ticket would surface.
        if (m_fail)
        {
            throw std::runtime_error("no ticket");
        }
        Support::AutoArrayPtr<unsigned char> token(m_token.size());
        std::memcpy(token.Get(), m_token.data(), m_token.size());
        return token;
    }

private:
    std::string m_token;
    bool m_fail;
};

TEST(TEUtilsTest, KerberosTokenBecomesBase64AndFactoryErrorsPassThrough)
{
    FixedTokenFactory factory("foobar");
    std::string out;
    TEUtils::GetBase64KrbToken(factory, out);
    EXPECT_EQ("Zm9vYmFy", out);

    FixedTokenFactory failing("", true);
    EXPECT_THROW(TEUtils::GetBase64KrbToken(failing, out), std::runtime_error);
    // The token is fetched before the output is touched, so a failed call leaves the earlier
    // result in place.
    EXPECT_EQ("Zm9vYmFy", out);
}

TEST(TEUtilsTest, GssapiIsAlwaysUsableHere)
{
    EXPECT_TRUE(TEUtils::VerifyGssapiDllExists());
}

// After the switch, nothing printed through the Thrift runtime's global output reaches
// standard error; concurrent and repeated calls are harmless.
TEST(TEUtilsTest, ThriftGlobalOutputIsSilenced)
{
    std::vector<std::thread> threads;
    for (int i = 0; i < 4; ++i)
    {
        threads.emplace_back([] { TEUtils::DisableThriftGlobalLogging(); });
    }
    for (std::thread& t : threads)
    {
        t.join();
    }
    TEUtils::DisableThriftGlobalLogging();

    // Capturing starts once all calls have returned, so only output after the switch counts. Both
    // ways of printing are tried, the plain call and printf. Nothing here turns the output on
    // again, so it stays silent for tests that run later in the same process.
    testing::internal::CaptureStderr();
    apache::thrift::GlobalOutput("this must not be printed");
    apache::thrift::GlobalOutput.printf("nor this %d", 1);
    EXPECT_EQ("", testing::internal::GetCapturedStderr());
}

} // namespace
} // namespace Orvex::ThriftExtension::Test
