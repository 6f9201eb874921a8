// The authentication modes through the driver manager: SASL PLAIN, TLS and
// Kerberos against servers that demand them.
#include "OdbcHandles.h"
#include "ServerSuite.h"
#include "Support/TestTempDirectory.h"
#include "integration/KerberosRealmSuite.h"

#include <cstdlib>

namespace Orvex::ManagerTest {
namespace {

using TempDir = Orvex::Test::TestTempDirectory;

// The tests' certificates, made once for the process.
const std::string& Certificates()
{
    static TempDir dir;
    static const bool made =
        0 == std::system(("bash '" ORVEX_TEST_CERTS_SCRIPT "' '" + dir.Path() + "' >/dev/null 2>&1").c_str());
    if (!made)
    {
        throw std::runtime_error("make-test-certs.sh failed");
    }
    return dir.Path();
}

struct AuthenticationCase
{
    std::string name;
    std::string settings;  // added to the suite's connection string
    bool connects;
};

// A server that knows the user ada with the password s3cret, over TLS.
class SaslInsideTlsTest : public ServerSuite, public testing::WithParamInterface<AuthenticationCase>
{
protected:
    static void SetUpTestSuite()
    {
        s_password = std::make_unique<TempDir>();
        TempDir::WriteFile(s_password->File("password"), "s3cret\n");
        const std::string& certificates = Certificates();
        StartServer({ "--sasl-user", "ada", "--sasl-password-file", s_password->File("password"), "--tls-cert",
            certificates + "/server.pem", "--tls-key", certificates + "/server.key" });
    }

    static void TearDownTestSuite()
    {
        ServerSuite::TearDownTestSuite();
        s_password.reset();
    }

private:
    static inline std::unique_ptr<TempDir> s_password;
};

TEST_P(SaslInsideTlsTest, TheServerDecides)
{
    const AuthenticationCase& c = GetParam();
    OdbcConnection connection;
    const SQLRETURN rc = connection.DriverConnect(ConnectionString(c.settings + ";TrustedCerts=" + Certificates() + "/ca.pem"));
    if (c.connects)
    {
        EXPECT_DBC_OK(connection.Handle(), rc);
        EXPECT_EQ(1u, IntegrationTest::Count(Server().Calls(), "SaslPlain\taccepted ada"));
    }
    else
    {
        EXPECT_EQ(SQL_ERROR, rc);
        const std::string records = Diagnostics(SQL_HANDLE_DBC, connection.Handle());
        EXPECT_NE(std::string::npos, records.find("[Orvex]")) << records;
    }
}

const std::vector<AuthenticationCase> AUTHENTICATION_CASES = {
    { "RightPassword", "AuthMech=4;UID=ada;PWD=s3cret", true },
    { "WrongPassword", "AuthMech=4;UID=ada;PWD=guess", false },
    { "PasswordWithoutTls", "AuthMech=3;UID=ada;PWD=s3cret", false },
    { "TlsWithoutPassword", "AuthMech=5", false },
};

INSTANTIATE_TEST_SUITE_P(Modes, SaslInsideTlsTest, testing::ValuesIn(AUTHENTICATION_CASES),
    [](const testing::TestParamInfo<AuthenticationCase>& info) { return info.param.name; });

class KerberosThroughManagerTest : public IntegrationTest::KerberosRealmSuite
{
};

TEST_F(KerberosThroughManagerTest, WithATicketTheSessionOpens)
{
    IntegrationTest::ChildServer server({ "--kerberos-service", "impala" });
    OdbcConnection connection;
    const std::string text = std::string("DRIVER={") + DRIVER_NAME + "};Host=127.0.0.1;Port=" +
                             std::to_string(server.Port()) +
                             ";AuthMech=1;KrbServiceName=impala;KrbFQDN=localhost;KrbRealm=ORVEX.TEST";
    ASSERT_DBC_OK(connection.Handle(), connection.DriverConnect(text));
    EXPECT_EQ(1u, IntegrationTest::Count(server.Calls(), "OpenSession\tclient_protocol=4"));
}

} // namespace
} // namespace Orvex::ManagerTest
