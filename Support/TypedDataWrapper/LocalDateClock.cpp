/*
 * Returns today's local date from an installed function or, failing that, the system clock.
 */
#include "Support/TypedDataWrapper/LocalDateClock.h"

#include <ctime>

namespace Orvex
{
namespace Support
{

std::atomic<LocalDateClock::Source> LocalDateClock::s_source(nullptr);

LocalDateClock::Date LocalDateClock::Today()
{
    // Loaded once, so an Install on another thread cannot null it between the test and the call.
    const Source source = s_source.load(std::memory_order_acquire);
    return (nullptr == source) ? SystemToday() : source();
}

LocalDateClock::Source LocalDateClock::Install(Source source)
{
    return s_source.exchange(source, std::memory_order_acq_rel);
}

LocalDateClock::Date LocalDateClock::SystemToday()
{
    const std::time_t now = std::time(nullptr);
    std::tm local = {};
    localtime_r(&now, &local);
    // tm_year counts from 1900 and tm_mon from 0, so 124 and 0 become 2024 and 1.
    return Date{static_cast<short>(local.tm_year + 1900), static_cast<unsigned short>(local.tm_mon + 1),
                static_cast<unsigned short>(local.tm_mday)};
}

} // namespace Support
} // namespace Orvex
