#pragma once

#include <cstdint>

namespace Orvex {
namespace Support {
class TDWTimestamp;
}

namespace DriverSupport {

// Timestamps and counts since 1970-01-01 00:00:00 UTC.
class DSConversionUtils
{
public:
    DSConversionUtils() = delete;

    // UTC, proleptic Gregorian calendar.
    static void ConvertMsToTimestamp(std::int64_t in_milliseconds, Support::TDWTimestamp& out_timestamp);

    // The calendar arithmetic of ConvertMsToTimestamp without the C library; serves
    // the counts the library cannot take.
    static void ConvertMsToTimestampManually(std::int64_t in_milliseconds, Support::TDWTimestamp& out_timestamp);

    // The whole seconds of the timestamp read as local time; false, and the output
    // untouched, when its text cannot be read back.
    static bool ConvertTimestampToMs(const Support::TDWTimestamp& in_timestamp, std::int64_t& out_seconds);
};

} // namespace DriverSupport
} // namespace Orvex
