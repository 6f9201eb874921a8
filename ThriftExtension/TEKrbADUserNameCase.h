#pragma once

namespace Orvex {
namespace ThriftExtension {

// The case into which the GSSAPI plug-in puts an Active Directory user name.
enum TEKrbADUserNameCase
{
    LOWER_CASE = 0,
    UPPER_CASE = 1,
    UNCHANGED = 2
};

// Indexed by the enumerator: each enumerator's name is its display name.
constexpr const char* TEKRBADUSERNAMECASE_DISPLAY_NAMES[] = { "LOWER_CASE", "UPPER_CASE", "UNCHANGED" };

} // namespace ThriftExtension
} // namespace Orvex
