/*
 * Tests the TLS sockets and their factory against servers that each present one of the test
 * certificates. A table of cases runs one query per certificate, host and pair of opt-ins and
 * compares the outcome as text. Separate tests cover the factory's lifetime, its loading errors, a
 * refused handshake, a password sent inside TLS and a peer that disappears. The policy travels in
 * the settings a factory is built from, so two policies take two factories.
 */
#include "TransportTestSupport.h"

#include "Support/LogLevel.h"
#include "ThriftExtension/TESettings.h"
#include "ThriftExtension/TETSSLSocket.h"
#include "ThriftExtension/TETSSLSocketFactory.h"
#include "ThriftExtension/TETSaslClientTransport.h"

#include "ThriftExtension/LineRecorder.h"

#include <thrift/transport/TBufferTransports.h>

#include <csignal>
#include <functional>

#include <unistd.h>

using namespace Orvex::ThriftExtension;
using namespace Orvex::ThriftExtension::IntegrationTest;

namespace
{

// The base name picks both files: "server" gives server.pem and server.key in the shared
// directory.
std::vector<std::string> TlsOptions(const std::string& certificate)
{
    const std::string& dir = Certificates();
    return {"--tls-cert", dir + "/" + certificate + ".pem", "--tls-key", dir + "/" + certificate + ".key"};
}

// The trusted CA is the same for each policy; only the two opt-ins vary.
TESettings Trusting(bool allowSelfSigned, bool allowMismatch)
{
    TESettings settings;
    settings.m_trustedCertsPath = Certificates() + "/ca.pem";
    settings.m_isAllowSelfSignedCerts = allowSelfSigned;
    settings.m_isAllowCommonNameMismatch = allowMismatch;
    return settings;
}

// A query over TLS with the binary protocol buffered on top, as without SASL.
std::string TlsQuery(TETSSLSocketFactory& factory, const std::string& host, int port)
{
    return Query(
        std::make_shared<apache::thrift::transport::TBufferedTransport>(factory.createSocket(host, port)));
}

// One row of the policy table. The name becomes the end of the test's name, so it must be unique
// and hold only letters, digits or underscores; the certificate is a base name for TlsOptions; the
// result is the exact text expected from Query.
struct TlsCase
{
    const char* name;
    const char* certificate;
    const char* host;
    bool allowSelfSigned;
    bool allowMismatch;
    const char* result;
};

class TransportTls : public testing::TestWithParam<TlsCase>
{
};

TEST_P(TransportTls, FollowsTheCertificatePolicy)
{
    const TlsCase& c = GetParam();
    ChildServer server(TlsOptions(c.certificate));
    const TESettings settings = Trusting(c.allowSelfSigned, c.allowMismatch);
    TETSSLSocketFactory factory(settings);
    EXPECT_EQ(TlsQuery(factory, c.host, server.Port()), c.result);
    // The count belongs to the class and not to one socket, so an entry left by one case would
    // last into the next. The query's own socket is already gone here.
    EXPECT_EQ(TETSSLSocket::PendingSelfSignedCount(), 0u);
}

// The two refusals differ in the step that fails: the chain check fails within the handshake,
// while the name check comes after it and gives the second text. The leading "error: " is put
// there by Query.
const char* const VERIFY_FAILED = "error: SSL_connect: certificate verify failed";
const char* const CANNOT_AUTHORIZE = "error: authorize: cannot authorize peer";

INSTANTIATE_TEST_SUITE_P(
    Certificates, TransportTls,
    testing::Values(
        TlsCase{"SignedByName", "server", "localhost", false, false, SAMPLE_ROWS},
        TlsCase{"SignedByAddress", "server", "127.0.0.1", false, false, SAMPLE_ROWS},
        TlsCase{"SignedWithBothOptIns", "server", "localhost", true, true, SAMPLE_ROWS},
        TlsCase{"SelfSigned", "selfsigned", "localhost", false, false, VERIFY_FAILED},
        TlsCase{"SelfSignedAllowed", "selfsigned", "localhost", true, false, SAMPLE_ROWS},
        // Self-signed certificates pass the name check whatever their names.
        TlsCase{"SelfSignedForAnotherHostAllowed", "selfother", "localhost", true, false, SAMPLE_ROWS},
        TlsCase{"SelfSignedForAnotherHost", "selfother", "localhost", false, false, VERIFY_FAILED},
        TlsCase{"SelfSignedWithBothOptIns", "selfsigned", "localhost", true, true, SAMPLE_ROWS},
        TlsCase{"SelfSignedWithMismatchOnly", "selfsigned", "localhost", false, true, VERIFY_FAILED},
        TlsCase{"Untrusted", "untrusted", "localhost", false, false, VERIFY_FAILED},
        // Another CA is not a self-signed certificate.
        TlsCase{"UntrustedWithBothOptIns", "untrusted", "localhost", true, true, VERIFY_FAILED},
        TlsCase{"Expired", "expired", "localhost", false, false, VERIFY_FAILED},
        TlsCase{"ExpiredWithBothOptIns", "expired", "localhost", true, true, VERIFY_FAILED},
        // Accepted as self-signed by the chain check, then refused as expired:
        // the acceptance leaves no entry behind.
        TlsCase{"SelfSignedExpiredAllowed", "selfexpired", "localhost", true, false, VERIFY_FAILED},
        TlsCase{"CommonNameOnly", "cnonly", "localhost", false, false, SAMPLE_ROWS},
        TlsCase{"CommonNameOfAnotherHost", "cnonly", "127.0.0.1", false, false, CANNOT_AUTHORIZE},
        TlsCase{"CommonNameMismatchAllowed", "cnonly", "127.0.0.1", false, true, SAMPLE_ROWS},
        TlsCase{"CommonNameMismatchWithSelfSignedOnly", "cnonly", "127.0.0.1", true, false,
                CANNOT_AUTHORIZE}),
    [](const testing::TestParamInfo<TlsCase>& info) { return info.param.name; });

TEST(TransportTlsFactory, AMissingTrustedCertificatesFileFailsTheFactory)
{
    TESettings settings = Trusting(false, false);
    settings.m_trustedCertsPath = Certificates() + "/missing.pem";
    try
    {
        // The constructor loads the trusted certificates, so a wrong path shows here and not at
        // the first connection.
        TETSSLSocketFactory factory(settings);
        FAIL() << "built without trusted certificates";
    }
    catch (const apache::thrift::transport::TTransportException& e)
    {
        // Only the start is compared, as the rest of the text is the reason OpenSSL gives.
        EXPECT_EQ(std::string(e.what()).rfind("SSL_CTX_load_verify_locations: ", 0), 0u) << e.what();
    }
}

TEST(TransportTlsFactory, EachFactoryKeepsItsOwnSelfSignedPolicyAndOpenSslOutlivesThem)
{
    // The self-signed server tells the two policies apart; the CA-signed one shows that the
    // refusing factory still connects where it may.
    ChildServer selfSigned(TlsOptions("selfsigned"));
    ChildServer signedByCa(TlsOptions("server"));
    const TESettings allowing = Trusting(true, false);
    const TESettings refusing = Trusting(false, false);
    {
        // Both factories live at once, so a policy kept in shared state would make one of the two
        // queries below come out wrong.
        auto first = std::make_unique<TETSSLSocketFactory>(allowing);
        auto second = std::make_unique<TETSSLSocketFactory>(refusing);
        EXPECT_EQ(TlsQuery(*first, "localhost", selfSigned.Port()), SAMPLE_ROWS);
        EXPECT_EQ(TlsQuery(*second, "localhost", selfSigned.Port()), VERIFY_FAILED);
        // The order of destruction does not matter.
        first.reset();
        EXPECT_EQ(TlsQuery(*second, "localhost", selfSigned.Port()), VERIFY_FAILED);
        EXPECT_EQ(TlsQuery(*second, "localhost", signedByCa.Port()), SAMPLE_ROWS);
    }
    // After the last factory is gone a new one works as the first did.
    TETSSLSocketFactory again(allowing);
    EXPECT_EQ(TlsQuery(again, "localhost", selfSigned.Port()), SAMPLE_ROWS);
}

TEST(TransportTlsFactory, AFailedHandshakeLeavesTheSocketUnusable)
{
    ChildServer server(TlsOptions("cnonly"));
    const TESettings settings = Trusting(false, false);
    TETSSLSocketFactory factory(settings);
    auto socket = factory.createSocket("127.0.0.1", server.Port());
    // A read that got through to the refused peer would wait for its answer.
    socket->setRecvTimeout(5000);
    // Opening only connects. The handshake and the name check come with the first write, so that
    // is the call expected to throw.
    socket->open();
    const std::uint8_t byte = 0;
    EXPECT_THROW(socket->write(&byte, 1), apache::thrift::transport::TTransportException);
    // The refused peer gets nothing, also on a second try.
    EXPECT_THROW(socket->write(&byte, 1), apache::thrift::transport::TTransportException);
    std::uint8_t buffer[4];
    EXPECT_THROW(socket->read(buffer, sizeof buffer), apache::thrift::transport::TTransportException);
}

TEST(TransportTlsSaslPlain, PasswordInsideTls)
{
    TempDir dir;
    std::vector<std::string> options = TlsOptions("server");
    for (const char* option : {"--sasl-user", "ada", "--sasl-password-file"})
    {
        options.push_back(option);
    }
    // The path must directly follow --sasl-password-file, the last option the loop adds.
    options.push_back(WriteFile(dir, "password", "s3cret\n"));
    ChildServer server(options);
    TESettings settings = Trusting(false, false);
    settings.m_saslAuthMech = PLAIN;
    settings.m_uid = "ada";
    settings.m_pwd = "s3cret";
    Orvex::ThriftExtension::Test::LineRecorder log(Orvex::Support::LOG_OFF);
    TETSSLSocketFactory factory(settings);
    EXPECT_EQ(Query(std::make_shared<TETSaslClientTransport>(factory.createSocket("localhost", server.Port()),
                                                             settings, log)),
              SAMPLE_ROWS);
    // Only the password changes and the factory stays, so TLS still succeeds and the refusal comes
    // from SASL inside it.
    settings.m_pwd = "guess";
    EXPECT_EQ(Query(std::make_shared<TETSaslClientTransport>(factory.createSocket("localhost", server.Port()),
                                                             settings, log)),
              "error: sasl Peer indicated failure: ");
}

} // namespace

namespace
{

// Turns the transport exception of a call into its text. Other exceptions pass through and fail
// the test; "(no failure)" marks a call that returned.
std::string Failure(const std::function<void()>& call)
{
    try
    {
        call();
    }
    catch (const apache::thrift::transport::TTransportException& e)
    {
        return e.what();
    }
    return "(no failure)";
}

TEST(TransportTlsFactory, LoadingAndCipherErrorsNameTheirOperation)
{
    const TESettings settings = Trusting(false, false);
    TETSSLSocketFactory factory(settings);
    const std::string dir = Certificates();
    // The texts for null arguments are fixed and compared whole; the errors for absent files
    // further down are compared by their start, which names the OpenSSL call.
    EXPECT_EQ(Failure([&] { factory.loadTrustedCertificates(nullptr); }),
              "loadTrustedCertificates: <path> is NULL");
    EXPECT_EQ(Failure([&] { factory.loadCertificate(nullptr); }),
              "loadCertificateChain: either <path> or <format> is NULL");
    // The path is good here, so the null format alone causes the failure.
    EXPECT_EQ(Failure([&] { factory.loadPrivateKey((dir + "/server.key").c_str(), nullptr); }),
              "loadPrivateKey: either <path> or <format> is NULL");
    EXPECT_EQ(Failure([&] { factory.loadCertificate((dir + "/missing.pem").c_str()); })
                  .rfind("SSL_CTX_use_certificate_chain_file: ", 0),
              0u);
    EXPECT_EQ(Failure([&] { factory.loadPrivateKey((dir + "/missing.key").c_str()); })
                  .rfind("SSL_CTX_use_PrivateKey_file: ", 0),
              0u);
    EXPECT_EQ(Failure([&] { factory.ciphers("NO-SUCH-CIPHER"); }),
              "SSL_CTX_set_cipher_list: no cipher match");
    EXPECT_EQ(Failure(
                  [&]
                  {
                      // The certificate comes before its key, because OpenSSL checks a key against
                      // the certificate already loaded. The factory is the one that failed above,
                      // so those failures must leave it usable.
                      factory.loadCertificate((dir + "/server.pem").c_str());
                      factory.loadPrivateKey((dir + "/server.key").c_str());
                      factory.ciphers("ECDHE-ECDSA-AES128-GCM-SHA256");
                  }),
              "(no failure)");
}

// A server that goes away under an open connection is a transport error for the
// driver, not the end of the application: the driver must not depend on the
// application ignoring SIGPIPE.
TEST(TransportTlsSocket, APeerThatHasGoneIsAnErrorNotASignal)
{
    // The body runs in a child process, because SIGPIPE would end it. The exit code tells the
    // outcome: 0 for a transport error, 1 when all writes went through, 2 when no session was
    // opened; death by a signal matches none of them. The default action for SIGPIPE is set first,
    // since an inherited "ignore" would hide the signal.
    EXPECT_EXIT(
        {
            std::signal(SIGPIPE, SIG_DFL);
            auto server = std::make_unique<ChildServer>(TlsOptions("server"));
            const TESettings settings = Trusting(false, false);
            TETSSLSocketFactory factory(settings);
            const std::shared_ptr<TETSSLSocket> socket = factory.createSocket("localhost", server->Port());
            // A whole exchange first, so that the server has read everything when it goes.
            auto transport = std::make_shared<apache::thrift::transport::TBufferedTransport>(socket);
            transport->open();
            Orvex::HS2::TCLIServiceClient client(std::make_shared<apache::thrift::protocol::TBinaryProtocol>(transport));
            Orvex::HS2::TOpenSessionReq request;
            request.__set_client_protocol(Orvex::HS2::TProtocolVersion::HIVE_CLI_SERVICE_PROTOCOL_V5);
            Orvex::HS2::TOpenSessionResp session;
            client.OpenSession(session, request);
            if (Orvex::HS2::TStatusCode::SUCCESS_STATUS != session.status.statusCode)
            {
                _exit(2);
            }
            server.reset();
            const std::vector<std::uint8_t> bytes(1024, 0);
            bool isFailed = false;
            try
            {
                // The first writes after the peer has gone can still succeed, because they only
                // reach the local send buffer; the error shows once the peer's reset has come
                // back. Up to 100 blocks of 1024 bytes, 102400 in all, give it the chance to show.
                for (int i = 0; i < 100; ++i)
                {
                    socket->write(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
                    socket->flush();
                }
            }
            catch (const apache::thrift::transport::TTransportException&)
            {
                isFailed = true;
            }
            socket->close();
            // Without the static clean-ups: the certificates are shared with the other tests.
            _exit(isFailed ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

} // namespace
