#pragma once

#include "ThriftExtension/TEHttpAuthorizationType.h"
#include "ThriftExtension/TEKrbADUserNameCase.h"
#include "ThriftExtension/TESaslAuthMech.h"

#include <cstdint>
#include <string>

namespace Orvex {
namespace Support {
class ILogger;
}

namespace ThriftExtension {

// How flags are written to the log.
constexpr const char* TE_TRUE_STR = "true";
constexpr const char* TE_FALSE_STR = "false";

// The driver configuration key of the SASL plug-in directory (Windows builds).
constexpr const char* TE_SASL_PLUGDIR_KEY = "SaslPlugDir";

// Everything the transports need to know about one connection. The transports keep a
// reference to it (the SASL callbacks even point into its strings), so it must outlive
// every transport built from it, and a change is seen by the open sockets.
class TESettings
{
public:
    TESettings() = default;
    TESettings(const TESettings&) = default;
    TESettings& operator=(const TESettings&) = default;

    // Writes the loggable fields at debug level; the secrets (realm, user, password,
    // Basic credentials) and the plug-in path never reach the log.
    void LogSettings(Support::ILogger& in_logger) const;

    std::string m_krbServiceName;
    std::string m_krbHostFQDN;
    std::string m_krbRealm;
    std::string m_uid;
    std::string m_pwd;
    std::string m_httpBasicCredentials;
    std::string m_httpPath;
    std::string m_httpUserAgent;
    std::string m_trustedCertsPath;
    std::int64_t m_tcpKeepAliveTime = 10000;
    std::int64_t m_tcpKeepAliveInterval = 3000;
    std::uint32_t m_saslTransportBufSize = 2048;
    TESaslAuthMech m_saslAuthMech = UNKNOWN;
    TEHttpAuthorizationType m_httpAuthType = NO_AUTHORIZATION;
    TEKrbADUserNameCase m_krbADUserNameCase = UNCHANGED;
    std::string m_saslPluginPath;
    bool m_isAllowSelfSignedCerts = false;
    bool m_isAllowCommonNameMismatch = false;
    bool m_isTcpKeepAliveEnabled = false;
    bool m_isTwoWaySslShutdown = true;
};

} // namespace ThriftExtension
} // namespace Orvex
