#pragma once

#include <atomic>

namespace Orvex
{
namespace Support
{

// Today's date in the process's local time zone, for texts that carry a time
// but no date. Tests put a fixed date in place of the system clock.
class LocalDateClock
{
public:
    struct Date
    {
        short Year;
        unsigned short Month;
        unsigned short Day;
    };

    using Source = Date (*)();

    // Safe from any thread: the system source uses localtime_r.
    static Date Today();

    // Installs `source` (null restores the system clock) and returns the one
    // it replaces.
    static Source Install(Source source);

    static Date SystemToday();

private:
    static std::atomic<Source> s_source;
};

} // namespace Support
} // namespace Orvex
