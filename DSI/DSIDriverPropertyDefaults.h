/*
 * Describes the driver's properties as constant rows that two classes read. DSIDriver's
 * constructor goes through them and lets the source decide where each value comes from, while
 * DSIDriverProperties collects the rows that have an info type. A property added here therefore
 * reaches both, but a new kind of source also needs its own case in
 * DSIDriver::SetDefaultPropertyValues.
 */
#pragma once

#include "DSI/DSIPropertyValueType.h"

namespace Orvex::DSI {

// How a driver property gets its value at construction.
enum class DSIDriverDefaultSource
{
    Table,              // the value of the row
    DriverVersion,      // SetDefaultDriverVersion(9, 2, 14, 1019)
    AppCharEncoding,    // the process's application ANSI encoding
    MemoryStrategy,     // MemoryManagerStrategy, default 2
    MemoryLimit,        // MemoryManagerMemoryLimit in megabytes, default 1 GiB
    MemoryThreshold     // MemoryManagerThresholdPercent, default 80
};

struct DSIDriverPropertyDefault
{
    // Must be unique in the table, since a second row with the same key would overwrite the first
    // one's value.
    std::int32_t key;
    long infoType;  // the SQLGetInfo type the key answers; -1 for none
    DSIPropertyValueType type;
    // One unsigned 64-bit field serves all the numeric types; WString rows leave it at 0.
    std::uint64_t number;
    const wchar_t* text;  // null with WString: the null string
    DSIDriverDefaultSource source;
};

#if defined(_WIN32) || defined(__APPLE__)
// Goes into the row of key 15, the only default here that depends on the platform at compile time.
constexpr std::uint64_t DSI_DEFAULT_WCHAR_ENCODING = 1;  // UTF-16LE
#else
constexpr std::uint64_t DSI_DEFAULT_WCHAR_ENCODING = 3;  // UTF-32LE
#endif

// Row 13, for example, stores a 32-bit 2 under key 13 and makes it the answer to info type 166,
// while row 7 has -1 and can be reached by its key only. The numbers in rows 18, 19 and 23 repeat
// the documented defaults, but the values set come from the configuration.
constexpr DSIDriverPropertyDefault DSI_DRIVER_PROPERTY_DEFAULTS[] = {
    { 1, 116, DSIPropertyValueType::UInt16, 0, nullptr, DSIDriverDefaultSource::Table },
    { 2, 10021, DSIPropertyValueType::UInt32, 0, nullptr, DSIDriverDefaultSource::Table },
    { 3, 6, DSIPropertyValueType::WString, 0, L"", DSIDriverDefaultSource::Table },
    { 4, 77, DSIPropertyValueType::WString, 0, L"03.52", DSIDriverDefaultSource::Table },
    { 5, 7, DSIPropertyValueType::WString, 0, nullptr, DSIDriverDefaultSource::DriverVersion },
    { 6, 84, DSIPropertyValueType::UInt16, 0, nullptr, DSIDriverDefaultSource::Table },
    { 7, -1, DSIPropertyValueType::Int32, 65532, nullptr, DSIDriverDefaultSource::Table },
    { 8, -1, DSIPropertyValueType::Int32, 65532, nullptr, DSIDriverDefaultSource::Table },
    { 9, -1, DSIPropertyValueType::Int32, 65532, nullptr, DSIDriverDefaultSource::Table },
    { 10, -1, DSIPropertyValueType::Int32, 0, nullptr, DSIDriverDefaultSource::Table },
    { 11, 152, DSIPropertyValueType::UInt32, 1, nullptr, DSIDriverDefaultSource::Table },
    { 12, -1, DSIPropertyValueType::Int16, 0, nullptr, DSIDriverDefaultSource::Table },
    { 13, 166, DSIPropertyValueType::UInt32, 2, nullptr, DSIDriverDefaultSource::Table },
    { 14, -1, DSIPropertyValueType::Int16, 0, nullptr, DSIDriverDefaultSource::AppCharEncoding },
    { 15, -1, DSIPropertyValueType::Int16, DSI_DEFAULT_WCHAR_ENCODING, nullptr, DSIDriverDefaultSource::Table },
    { 16, 10000, DSIPropertyValueType::WString, 0, L"1995", DSIDriverDefaultSource::Table },
    { 17, -1, DSIPropertyValueType::UInt32, 0, nullptr, DSIDriverDefaultSource::Table },
    { 18, -1, DSIPropertyValueType::UInt16, 2, nullptr, DSIDriverDefaultSource::MemoryStrategy },
    { 19, -1, DSIPropertyValueType::UInt32, 1073741824, nullptr, DSIDriverDefaultSource::MemoryLimit },
    { 20, -1, DSIPropertyValueType::UInt32, 0, nullptr, DSIDriverDefaultSource::Table },
    { 21, -1, DSIPropertyValueType::UInt32, 0, nullptr, DSIDriverDefaultSource::Table },
    { 22, -1, DSIPropertyValueType::UInt32, 1, nullptr, DSIDriverDefaultSource::Table },
    { 23, -1, DSIPropertyValueType::UInt16, 80, nullptr, DSIDriverDefaultSource::MemoryThreshold },
    { 24, -1, DSIPropertyValueType::WString, 0, nullptr, DSIDriverDefaultSource::Table },
    { 25, -1, DSIPropertyValueType::UInt32, 0, nullptr, DSIDriverDefaultSource::Table },
    { 26, -1, DSIPropertyValueType::UInt32, 0, nullptr, DSIDriverDefaultSource::Table },
    { 27, -1, DSIPropertyValueType::UInt32, 1, nullptr, DSIDriverDefaultSource::Table },
};

} // namespace Orvex::DSI
