#pragma once

namespace Orvex {
namespace ThriftExtension {

// The SASL mechanism a SASL transport negotiates.
enum TESaslAuthMech
{
    KERBEROS = 0,
    PLAIN = 1,
    UNKNOWN = 2
};

// Indexed by the enumerator: each enumerator's name is its display name.
constexpr const char* TESASLAUTHMECH_DISPLAY_NAMES[] = { "KERBEROS", "PLAIN", "UNKNOWN" };

// The SASL library's name of each usable mechanism; UNKNOWN has none.
constexpr const char* AUTH_MECH_NAMES[] = { "GSSAPI", "PLAIN" };

} // namespace ThriftExtension
} // namespace Orvex
