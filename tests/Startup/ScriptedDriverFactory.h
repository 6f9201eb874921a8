#pragma once
// This program's data-source entry point in place of the driver's own: it
// counts its calls, can throw, and otherwise makes the Impala driver.

#include <atomic>
#include <functional>

namespace Orvex::StartupTest {

struct FactoryScript
{
    std::atomic<int> calls{ 0 };
    // Run inside the factory before the driver is made; it may throw.
    std::function<void()> before;
};

FactoryScript& Script();

} // namespace Orvex::StartupTest
