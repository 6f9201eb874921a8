#pragma once

#include <string>

namespace Orvex {
namespace DriverSupport {

// Where the driver library was loaded from.
class DSDirectoryUtils
{
public:
    DSDirectoryUtils() = delete;

    // The driver library's absolute directory with its trailing "/", or empty when the
    // loader cannot tell; found once, then fixed.
    static const std::string& GetDirectoryPath();
};

} // namespace DriverSupport
} // namespace Orvex
