#pragma once

#include "Support/TypedDataWrapper/TDWDate.h"
#include "Support/TypedDataWrapper/TDWTime.h"
#include "Support/TypedDataWrapper/TDWTimestamp.h"

#include <cstdint>
#include <ctime>

namespace Orvex {
namespace SQLEngine {

// One reading of the wall clock in local time, as the current-date-and-time functions keep it
// from one opening to the next: every row between two openings carries the same instant.
class ETClockSample
{
public:
    ETClockSample();

    // Reads the clock once and keeps the local broken-down time and the nanoseconds of the second.
    void Take();

    void Write(Support::TDWDate& out, std::uint32_t fraction) const;
    void Write(Support::TDWTime& out, std::uint32_t fraction) const;
    void Write(Support::TDWTimestamp& out, std::uint32_t fraction) const;

    // The sampled nanoseconds cut (never rounded) to `precision` decimal digits: 0 below 0, all of
    // them from 9 on.
    std::uint32_t GetFraction(std::int32_t precision) const;

private:
    std::tm m_local;
    std::uint32_t m_nanoseconds;
};

} // namespace SQLEngine
} // namespace Orvex
