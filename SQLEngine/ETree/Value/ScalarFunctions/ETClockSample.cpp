/*
 * Splits one wall-clock reading into local calendar fields and a nanosecond count, then copies
 * them into date, time or timestamp structures on request. Take must run before Write or
 * GetFraction give a real instant, since the constructor only zeroes the state. Write stores the
 * fraction its caller passes, not the sampled one.
 */
#include "SQLEngine/ETree/Value/ScalarFunctions/ETClockSample.h"

#include "SQLEngine/ETree/Value/ScalarFunctions/ETWallClock.h"
#include "Support/TypedDataWrapper/orvex_pow10.h"

namespace Orvex {
namespace SQLEngine {

namespace {
constexpr std::int32_t FULL_PRECISION = 9;
constexpr std::uint32_t NANOSECONDS_PER_MICROSECOND = 1000;
} // namespace

ETClockSample::ETClockSample() : m_local(), m_nanoseconds(0) {}

void ETClockSample::Take()
{
    const ETWallClock::Reading reading = ETWallClock::Now();
    // The reentrant form: statements on other threads convert at the same time.
    localtime_r(&reading.m_seconds, &m_local);
    // At most 999999 microseconds become 999999000, which fits 32 bits.
    m_nanoseconds = reading.m_microseconds * NANOSECONDS_PER_MICROSECOND;
}

// A date has no fraction field, so the argument is ignored.
void ETClockSample::Write(Support::TDWDate& out, std::uint32_t) const
{
    // The C library counts years from 1900 and months from 0.
    out.Year = static_cast<short>(m_local.tm_year + 1900);
    out.Month = static_cast<unsigned short>(m_local.tm_mon + 1);
    out.Day = static_cast<unsigned short>(m_local.tm_mday);
}

void ETClockSample::Write(Support::TDWTime& out, std::uint32_t fraction) const
{
    out.m_hour = static_cast<unsigned short>(m_local.tm_hour);
    out.m_minute = static_cast<unsigned short>(m_local.tm_min);
    out.m_second = static_cast<unsigned short>(m_local.tm_sec);
    out.m_fraction = fraction;
}

void ETClockSample::Write(Support::TDWTimestamp& out, std::uint32_t fraction) const
{
    out.m_year = static_cast<short>(m_local.tm_year + 1900);
    out.m_month = static_cast<unsigned short>(m_local.tm_mon + 1);
    out.m_day = static_cast<unsigned short>(m_local.tm_mday);
    out.m_hour = static_cast<unsigned short>(m_local.tm_hour);
    out.m_minute = static_cast<unsigned short>(m_local.tm_min);
    out.m_second = static_cast<unsigned short>(m_local.tm_sec);
    out.m_fraction = fraction;
}

std::uint32_t ETClockSample::GetFraction(std::int32_t precision) const
{
    // Precision -1 would need a unit of 10^10, too large for 32 bits.
    if (precision < 0)
    {
        return 0;
    }
    if (precision >= FULL_PRECISION)
    {
        return m_nanoseconds;
    }
    // With 123456000 ns and precision 3 the unit is 10^6, the remainder 456000 and the result
    // 123000000.
    const std::uint32_t unit =
        static_cast<std::uint32_t>(Support::orvex_pow10(static_cast<std::uint32_t>(FULL_PRECISION - precision)));
    return m_nanoseconds - (m_nanoseconds % unit);
}

} // namespace SQLEngine
} // namespace Orvex
