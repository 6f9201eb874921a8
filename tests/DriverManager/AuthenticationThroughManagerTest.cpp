// The authentication modes through the driver manager: SASL PLAIN, TLS and
// Kerberos against servers that demand them.
#include "OdbcHandles.h"
#include "ShippedConfiguration.h"
#include "Support/TestTempDirectory.h"
#include "integration/ChildServer.h"
#include "integration/KerberosRealmSuite.h"

#include <cstdlib>

namespace Orvex::ManagerTest {
namespace {

using TempDir = Orvex::Test::TestTempDirectory;

// The tests' certificates, made once for the process.
const std::string& Certificates()
{
    // Both statics are set up on the first call, the directory first because the command needs its
    // path. The script therefore runs once, and if it fails, every later call throws without
    // trying again. The directory lasts until the process ends.
    static TempDir dir;
    static const bool made =
        0 == std::system(("bash '" ORVEX_TEST_CERTS_SCRIPT "' '" + dir.Path() + "' >/dev/null 2>&1").c_str());
    if (!made)
    {
        throw std::runtime_error("make-test-certs.sh failed");
    }
    return dir.Path();
}

// Stands for the test CA's file in the settings of a case.
const std::string TRUSTED = "TrustedCerts=CA";

enum class Server
{
    SASL_PLAIN,     // knows the user ada with the password s3cret
    TLS,            // the test CA's server certificate
    SASL_IN_TLS,    // both
};

struct AuthenticationCase
{
    std::string name;
    Server server;
    // Holds the marker and not a path, because the case table is built during static
    // initialization, before the certificates are made.
    std::string settings;  // added to the connection string; CA names the test CA's file
    bool connects;
};

class AuthenticationThroughManagerTest : public testing::TestWithParam<AuthenticationCase>
{
protected:
    // Builds the server's arguments. TLS gets only the certificate options and SASL_PLAIN only the
    // user's, while SASL_IN_TLS starts with the user's and has the certificate's appended. The
    // password file lies in the caller's directory, which must outlive the server.
    static std::vector<std::string> Options(Server in_server, const TempDir& in_dir)
    {
        TempDir::WriteFile(in_dir.File("password"), "s3cret\n");
        const std::vector<std::string> plain{ "--sasl-user", "ada", "--sasl-password-file", in_dir.File("password") };
        const std::vector<std::string> tls{ "--tls-cert", Certificates() + "/server.pem", "--tls-key",
            Certificates() + "/server.key" };
        std::vector<std::string> options = (Server::TLS == in_server) ? tls : plain;
        if (Server::SASL_IN_TLS == in_server)
        {
            options.insert(options.end(), tls.begin(), tls.end());
        }
        return options;
    }
};

TEST_P(AuthenticationThroughManagerTest, TheServerDecides)
{
    const AuthenticationCase& c = GetParam();
    // Declared before the server, so the directory with the password file is removed only after
    // the server object is gone.
    TempDir dir;
    IntegrationTest::ChildServer server(Options(c.server, dir));
    OdbcConnection connection;
    std::string settings = c.settings;
    // Turns "AuthMech=5;TrustedCerts=CA" into the same settings with the full path of ca.pem.
    // Cases without the marker pass through unchanged.
    const std::size_t ca = settings.find(TRUSTED);
    if (std::string::npos != ca)
    {
        settings.replace(ca, TRUSTED.size(), "TrustedCerts=" + Certificates() + "/ca.pem");
    }
    const std::string text = std::string("DRIVER={") + DRIVER_NAME + "};Host=localhost;Port=" +
                             std::to_string(server.Port()) + ";" + settings;
    const SQLRETURN rc = connection.DriverConnect(text);
    if (c.connects)
    {
        EXPECT_DBC_OK(connection.Handle(), rc);
        EXPECT_EQ(1u, IntegrationTest::Count(server.Calls(), "OpenSession\tclient_protocol=4"));
    }
    else
    {
        EXPECT_EQ(SQL_ERROR, rc);
        const std::string records = Diagnostics(SQL_HANDLE_DBC, connection.Handle());
        // The tag shows that the driver reported the refusal. An error raised by the driver
        // manager alone, such as a driver it could not load, would not carry it.
        EXPECT_NE(std::string::npos, records.find("[Orvex]")) << records;
        // A refused client must not get as far as opening a session.
        EXPECT_EQ(0u, IntegrationTest::Count(server.Calls(), "OpenSession\tclient_protocol=4"));
    }
}

// Most refusals differ from a working case in one setting. TlsUntrusted only lacks the CA file,
// and the last two each meet one of the two demands of SASL_IN_TLS but not the other. The strings
// use TRUSTED, which has to stay defined above this table to be initialized first.
const std::vector<AuthenticationCase> AUTHENTICATION_CASES = {
    { "PlainRightPassword", Server::SASL_PLAIN, "AuthMech=3;UID=ada;PWD=s3cret", true },
    { "PlainWrongPassword", Server::SASL_PLAIN, "AuthMech=3;UID=ada;PWD=guess", false },
    { "PlainUnknownUser", Server::SASL_PLAIN, "AuthMech=3;UID=eve;PWD=s3cret", false },
    { "TlsTrusted", Server::TLS, "AuthMech=5;" + TRUSTED, true },
    { "TlsUntrusted", Server::TLS, "AuthMech=5", false },
    { "TlsWithoutTlsOnTheClient", Server::TLS, "AuthMech=0", false },
    { "PlainInsideTls", Server::SASL_IN_TLS, "AuthMech=4;UID=ada;PWD=s3cret;" + TRUSTED, true },
    { "PlainInsideTlsWrongPassword", Server::SASL_IN_TLS, "AuthMech=4;UID=ada;PWD=guess;" + TRUSTED, false },
    { "PlainWithoutTls", Server::SASL_IN_TLS, "AuthMech=3;UID=ada;PWD=s3cret", false },
    { "TlsWithoutPassword", Server::SASL_IN_TLS, "AuthMech=5;" + TRUSTED, false },
};

INSTANTIATE_TEST_SUITE_P(Modes, AuthenticationThroughManagerTest, testing::ValuesIn(AUTHENTICATION_CASES),
    [](const testing::TestParamInfo<AuthenticationCase>& info) { return info.param.name; });

class KerberosThroughManagerTest : public IntegrationTest::KerberosRealmSuite
{
};

TEST_F(KerberosThroughManagerTest, WithATicketTheSessionOpens)
{
    // The service name here and KrbServiceName below have to agree.
    IntegrationTest::ChildServer server({ "--kerberos-service", "impala" });
    OdbcConnection connection;
    // Host is a numeric address, so the host name for Kerberos is given separately in KrbFQDN.
    const std::string text = std::string("DRIVER={") + DRIVER_NAME + "};Host=127.0.0.1;Port=" +
                             std::to_string(server.Port()) +
                             ";AuthMech=1;KrbServiceName=impala;KrbFQDN=localhost;KrbRealm=ORVEX.TEST";
    ASSERT_DBC_OK(connection.Handle(), connection.DriverConnect(text));
    EXPECT_EQ(1u, IntegrationTest::Count(server.Calls(), "OpenSession\tclient_protocol=4"));
}

} // namespace
} // namespace Orvex::ManagerTest
