#pragma once
// Tests that need a system tool skip when it is missing on a developer's
// machine. Under CI (CI=true) everything they need is installed
// (scripts/install-deps.sh), so the same lack fails the test instead of
// hiding behind a skip.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <strings.h>

namespace Orvex::Test {

inline bool UnderCi()
{
    const char* ci = std::getenv("CI");
    return (nullptr != ci) && (0 == strcasecmp(ci, "true"));
}

} // namespace Orvex::Test

// Skips the current test for the reason given; under CI fails it with the reason.
#define ORVEX_SKIP_UNLESS_CI(reason)                                                        \
    do                                                                                      \
    {                                                                                       \
        if (::Orvex::Test::UnderCi())                                                       \
        {                                                                                   \
            FAIL() << "CI=true and the test cannot run: " << reason;                        \
        }                                                                                   \
        GTEST_SKIP() << reason;                                                             \
    } while (false)
