#pragma once

#include <atomic>
#include <cstdint>
#include <ctime>

namespace Orvex {
namespace SQLEngine {

// The wall clock the current-date-and-time functions read. Tests put a clock of their own in
// place of the system's to fix the instant and count the readings.
class ETWallClock
{
public:
    struct Reading
    {
        std::time_t m_seconds;
        // Within the second: 0 to 999,999.
        std::uint32_t m_microseconds;
    };

    using Source = Reading (*)();

    // Safe from any thread.
    static Reading Now();

    // Installs `source` (null restores the system clock) and returns the one it replaces.
    static Source Install(Source source);

    static Reading SystemNow();

    ETWallClock() = delete;

private:
    static std::atomic<Source> s_source;
};

} // namespace SQLEngine
} // namespace Orvex
