/*
 * Supplies the current time from a replaceable function pointer, falling back to the system clock
 * while none is installed.
 */
#include "SQLEngine/ETree/Value/ScalarFunctions/ETWallClock.h"

#include <sys/time.h>

namespace Orvex {
namespace SQLEngine {

std::atomic<ETWallClock::Source> ETWallClock::s_source(nullptr);

ETWallClock::Reading ETWallClock::Now()
{
    // One load serves both the test and the call, so a concurrent Install cannot slip a null in
    // between.
    const Source source = s_source.load(std::memory_order_acquire);
    return (nullptr == source) ? SystemNow() : source();
}

ETWallClock::Source ETWallClock::Install(Source source)
{
    return s_source.exchange(source, std::memory_order_acq_rel);
}

ETWallClock::Reading ETWallClock::SystemNow()
{
    timeval now = {};
    gettimeofday(&now, nullptr);
    return Reading{static_cast<std::time_t>(now.tv_sec), static_cast<std::uint32_t>(now.tv_usec)};
}

} // namespace SQLEngine
} // namespace Orvex
