#pragma once

namespace Orvex {
namespace ThriftExtension {

// The Authorization header the HTTP client sends.
enum TEHttpAuthorizationType
{
    NO_AUTHORIZATION = 0,
    BASIC = 1,
    NEGOTIATE = 2
};

// Indexed by the enumerator: each enumerator's name is its display name.
constexpr const char* TEHTTPAUTHORIZATIONTYPE_DISPLAY_NAMES[] = { "NO_AUTHORIZATION", "BASIC", "NEGOTIATE" };

} // namespace ThriftExtension
} // namespace Orvex
