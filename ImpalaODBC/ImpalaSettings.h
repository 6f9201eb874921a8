#pragma once

#include "ThriftExtension/TESettings.h"

#include <cstdint>
#include <string>

namespace Orvex {
namespace Support {
class ILogger;
}

namespace ImpalaODBC {

// The settings of one Impala connection: the transport settings first, then the
// values the client and the data engine read.
class ImpalaSettings
{
public:
    // Writes the mode, the delegated user and the native-query flag, then the
    // transport settings' own lines; no secret is written.
    void LogSettings(Support::ILogger& in_logger) const;

    ThriftExtension::TESettings m_teSettings;
    std::string m_host;
    std::uint16_t m_port = 0;
    std::string m_delegationUid;
    std::int32_t m_rowsFetchedPerBlock = 0;
    std::int32_t m_socketTimeout = 0;  // seconds; 0 for none
    std::uint16_t m_stringColumnLength = 0;
    std::int32_t m_authMech = 0;
    bool m_useNativeQuery = false;
};

// The display names of the authentication modes 0 to 5.
constexpr const char* IMPALA_AUTH_MECH_NAMES[] = { "No Authentication", "Kerberos", "SASL User Name",
    "SASL User Name and Password", "SASL User Name and Password (SSL)", "No Authentication (SSL)" };

} // namespace ImpalaODBC
} // namespace Orvex
