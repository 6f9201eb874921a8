/*
 * Checks how the access manager decides whether a certificate belongs to the peer. The first tests
 * call the verify overloads directly with names and addresses; the later ones build small
 * certificates in memory and go through TETSSLSocket::VerifyNames, which reads the names and asks
 * the manager. ALLOW accepts, and SKIP means that no match was found. The manager is built on a
 * TESettings object whose two opt-in switches can turn a SKIP into an ALLOW.
 */
#include "ThriftExtension/TEDefaultClientAccessManager.h"

#include "ThriftExtension/TESettings.h"
#include "ThriftExtension/TETSSLSocket.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/x509v3.h>

#include <cstring>
#include <memory>

using namespace Orvex::ThriftExtension;

namespace
{

// The host is the name the client connects to; the name is the entry from the certificate and may
// hold a star.
struct NameCase
{
    const char* label;
    const char* host;
    const char* name;
    bool matches;
};

class HostNames : public testing::TestWithParam<NameCase>
{
};

TEST_P(HostNames, MatchAsRfc6125Says)
{
    TESettings settings;
    TEDefaultClientAccessManager manager(settings);
    const NameCase& c = GetParam();
    // The length is passed separately, as a name taken from a certificate comes with one. Both
    // opt-ins are left alone here, so the result depends on the names.
    EXPECT_EQ(manager.verify(c.host, c.name, static_cast<int>(std::strlen(c.name)), false),
              c.matches ? AccessManager::ALLOW : AccessManager::SKIP);
}

// A star stands for any part of the first label, even an empty one: "alpha*" matches "alpha". The
// characters around it must not share a place, so "ab*b" needs at least three and does not match
// "ab". A star is refused in a later label, next to a second star, or when the name has just one
// label.
INSTANTIATE_TEST_SUITE_P(
    Names, HostNames,
    testing::Values(NameCase{"StarForTheFirstLabel", "alpha.beta.gamma", "*.beta.gamma", true},
                    NameCase{"StarNeverSpansADot", "alpha.beta.gamma", "*.gamma", false},
                    NameCase{"CaseIsIgnored", "alpha.beta.gamma", "ALPHA.BETA.GAMMA", true},
                    NameCase{"StarAfterAPrefix", "alpha.beta.gamma", "a*.beta.gamma", true},
                    NameCase{"StarBeforeASuffix", "alpha.beta.gamma", "*ha.beta.gamma", true},
                    NameCase{"StarForNothing", "alpha.beta.gamma", "alpha*.beta.gamma", true},
                    NameCase{"PrefixAndSuffixMayNotOverlap", "ab.beta.gamma", "ab*b.beta.gamma", false},
                    NameCase{"LongerName", "alpha.beta.gamma", "alpha.beta.gamma.delta", false},
                    NameCase{"LeftOverHostLabels", "alpha.beta.gamma", "alpha*", false},
                    NameCase{"LoneStar", "localhost", "*", false},
                    NameCase{"LoneStarLabelOfASingleLabelName", "alpha", "alpha*", false},
                    NameCase{"StarInTheSecondLabel", "alpha.beta.gamma", "alpha.*.gamma", false},
                    NameCase{"TwoStars", "alpha.beta.gamma", "*l*.beta.gamma", false},
                    NameCase{"StarNeedsAHostLabel", "beta.gamma", "*.beta.gamma", false},
                    NameCase{"ExactName", "localhost", "localhost", true},
                    NameCase{"ShorterHost", "local", "localhost", false}),
    [](const testing::TestParamInfo<NameCase>& info) { return info.param.label; });

TEST(TEDefaultClientAccessManager, OptInsAndEmptyArguments)
{
    TESettings settings;
    TEDefaultClientAccessManager manager(settings);
    // An empty host, a null name and a length of zero each give SKIP.
    EXPECT_EQ(manager.verify("", "x", 1, false), AccessManager::SKIP);
    EXPECT_EQ(manager.verify("host", nullptr, 1, false), AccessManager::SKIP);
    EXPECT_EQ(manager.verify("host", "host", 0, false), AccessManager::SKIP);
    EXPECT_EQ(manager.verify("host", "other", 5, true), AccessManager::SKIP);
    // The settings are changed after the manager was built and still take effect, so the manager
    // has to keep looking at this object and not at a copy.
    settings.m_isAllowSelfSignedCerts = true;
    EXPECT_EQ(manager.verify("host", "other", 5, true), AccessManager::ALLOW);
    // The self-signed opt-in counts only when the last argument is true.
    EXPECT_EQ(manager.verify("host", "other", 5, false), AccessManager::SKIP);
    settings.m_isAllowSelfSignedCerts = false;
    settings.m_isAllowCommonNameMismatch = true;
    // The mismatch opt-in works without that argument.
    EXPECT_EQ(manager.verify("host", "other", 5, false), AccessManager::ALLOW);
    sockaddr_storage none = {};
    // The overload that gets just an address has no name to compare and gives SKIP.
    EXPECT_EQ(manager.verify(none), AccessManager::SKIP);
}

// Builds a peer address from numeric text; a colon marks IPv6. inet_pton does not look up host
// names, so "localhost" cannot be used here. The port stays 0. sockaddr_storage is large enough
// and suitably aligned for both families, which is what permits the casts.
sockaddr_storage Address(const char* text)
{
    sockaddr_storage address = {};
    if (std::strchr(text, ':'))
    {
        auto& ipv6 = reinterpret_cast<sockaddr_in6&>(address);
        ipv6.sin6_family = AF_INET6;
        inet_pton(AF_INET6, text, &ipv6.sin6_addr);
    }
    else
    {
        auto& ipv4 = reinterpret_cast<sockaddr_in&>(address);
        ipv4.sin_family = AF_INET;
        inet_pton(AF_INET, text, &ipv4.sin_addr);
    }
    return address;
}

TEST(TEDefaultClientAccessManager, AddressEntriesMatchThePeerOfTheSameFamily)
{
    TESettings settings;
    TEDefaultClientAccessManager manager(settings);
    // Address entries are raw bytes in network order, 4 for IPv4 and 16 for IPv6, not text.
    const unsigned char loopback4[4] = {127, 0, 0, 1};
    unsigned char loopback6[16] = {};
    loopback6[15] = 1;
    const auto* v4 = reinterpret_cast<const char*>(loopback4);
    const auto* v6 = reinterpret_cast<const char*>(loopback6);
    EXPECT_EQ(manager.verify(Address("127.0.0.1"), v4, 4), AccessManager::ALLOW);
    EXPECT_EQ(manager.verify(Address("127.0.0.2"), v4, 4), AccessManager::SKIP);
    EXPECT_EQ(manager.verify(Address("::1"), v6, 16), AccessManager::ALLOW);
    // Both are loopback addresses, but of different families, so neither this pair nor the next
    // one matches.
    EXPECT_EQ(manager.verify(Address("127.0.0.1"), v6, 16), AccessManager::SKIP);
    EXPECT_EQ(manager.verify(Address("::1"), v4, 4), AccessManager::SKIP);
}

// A certificate with the given subject common names and alternative names
// ("DNS:a,IP:127.0.0.1"); unsigned, which is enough for reading its names.
std::unique_ptr<X509, decltype(&X509_free)> Certificate(const std::vector<std::string>& commonNames,
                                                        const std::string& alternatives)
{
    std::unique_ptr<X509, decltype(&X509_free)> certificate(X509_new(), &X509_free);
    X509_NAME* subject = X509_get_subject_name(certificate.get());
    for (const auto& name : commonNames)
    {
        // The first -1 has OpenSSL measure the string, the second appends the entry at the end,
        // and the 0 starts a new component, so several common names keep the order of the vector.
        X509_NAME_add_entry_by_txt(subject, "CN", MBSTRING_UTF8,
                                   reinterpret_cast<const unsigned char*>(name.c_str()), -1, -1, 0);
    }
    // With an empty string the certificate gets no alternative name extension at all.
    if (!alternatives.empty())
    {
        X509_EXTENSION* extension =
            X509V3_EXT_conf_nid(nullptr, nullptr, NID_subject_alt_name, alternatives.c_str());
        X509_add_ext(certificate.get(), extension, -1);
        // X509_add_ext stores a copy, so the extension made above still has to be freed here.
        X509_EXTENSION_free(extension);
    }
    return certificate;
}

struct CertificateCase
{
    const char* label;
    std::vector<std::string> commonNames;
    std::string alternatives;
    const char* host;
    AccessManager::Decision decision;
};

class CertificateNames : public testing::TestWithParam<CertificateCase>
{
};

TEST_P(CertificateNames, DecideForThePeer)
{
    TESettings settings;
    TEDefaultClientAccessManager manager(settings);
    const CertificateCase& c = GetParam();
    auto certificate = Certificate(c.commonNames, c.alternatives);
    EXPECT_EQ(TETSSLSocket::VerifyNames(manager, c.host, Address("127.0.0.1"), certificate.get(), false),
              c.decision);
}

INSTANTIATE_TEST_SUITE_P(
    Certificates, CertificateNames,
    testing::Values(
        CertificateCase{
            "DnsName", {"other"}, "DNS:other.example,DNS:localhost", "localhost", AccessManager::ALLOW},
        CertificateCase{
            "IpAddressOfThePeer", {}, "DNS:other.example,IP:127.0.0.1", "127.0.0.1", AccessManager::ALLOW},
        // With DNS names present the common name does not count.
        CertificateCase{"DnsNamesAndAMatchingCommonName",
                        {"localhost"},
                        "DNS:other.example",
                        "localhost",
                        AccessManager::SKIP},
        CertificateCase{"OnlyOtherAddressesFallBackToTheCommonName",
                        {"localhost"},
                        "IP:10.1.2.3",
                        "localhost",
                        AccessManager::ALLOW},
        CertificateCase{"CommonNameOnly", {"localhost"}, "", "localhost", AccessManager::ALLOW},
        CertificateCase{"SecondCommonName", {"other", "localhost"}, "", "localhost", AccessManager::ALLOW},
        CertificateCase{"WildcardCommonName", {"*.example.org"}, "", "db.example.org", AccessManager::ALLOW},
        CertificateCase{"CommonNameOfAnotherHost", {"localhost"}, "", "127.0.0.1", AccessManager::SKIP},
        CertificateCase{"NoNames", {}, "", "localhost", AccessManager::SKIP}),
    [](const testing::TestParamInfo<CertificateCase>& info) { return info.param.label; });

// An opt-in relaxes the comparison of a name but does not replace a missing one, so each switch is
// tried with a certificate that it lets through and a case that it does not.
TEST(TEDefaultClientAccessManager, OptInsStillNeedANameOnTheCertificate)
{
    TESettings settings;
    settings.m_isAllowCommonNameMismatch = true;
    TEDefaultClientAccessManager manager(settings);
    auto named = Certificate({"elsewhere"}, "");
    EXPECT_EQ(TETSSLSocket::VerifyNames(manager, "localhost", Address("127.0.0.1"), named.get(), false),
              AccessManager::ALLOW);
    // This certificate has no common name, and its only entry is a foreign address. That leaves no
    // host name for the mismatch opt-in to accept.
    auto nameless = Certificate({}, "IP:10.1.2.3");
    EXPECT_EQ(TETSSLSocket::VerifyNames(manager, "localhost", Address("127.0.0.1"), nameless.get(), false),
              AccessManager::SKIP);

    // The first switch is turned off again so that the second is tested alone; otherwise the
    // mismatch opt-in could allow the last case too.
    settings.m_isAllowCommonNameMismatch = false;
    settings.m_isAllowSelfSignedCerts = true;
    auto dnsOnly = Certificate({}, "DNS:elsewhere");
    // The same certificate is used for both calls, so the last argument alone makes the difference
    // between ALLOW and SKIP.
    EXPECT_EQ(TETSSLSocket::VerifyNames(manager, "localhost", Address("127.0.0.1"), dnsOnly.get(), true),
              AccessManager::ALLOW);
    EXPECT_EQ(TETSSLSocket::VerifyNames(manager, "localhost", Address("127.0.0.1"), dnsOnly.get(), false),
              AccessManager::SKIP);
}

} // namespace
