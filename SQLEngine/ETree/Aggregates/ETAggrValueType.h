#pragma once

#include <cstdint>

namespace Orvex {
namespace SQLEngine {

// The value type in which an aggregate reads its argument. The typed values come first, in the
// order of ETAggrTypedValues (ETAggrFnTypeLists.h), so that a group of them is a range.
enum ETAggrValueType : std::uint8_t
{
    ET_AVT_CHAR,
    ET_AVT_UCHAR,
    ET_AVT_SHORT,
    ET_AVT_USHORT,
    ET_AVT_INT,
    ET_AVT_UINT,
    ET_AVT_BIGINT,
    ET_AVT_UBIGINT,
    ET_AVT_FLOAT,
    ET_AVT_DOUBLE,
    ET_AVT_EXACT,
    ET_AVT_SINGLE_FIELD_INTERVAL,
    ET_AVT_YEAR_MONTH_INTERVAL,
    ET_AVT_DAY_HOUR_INTERVAL,
    ET_AVT_DAY_MINUTE_INTERVAL,
    ET_AVT_HOUR_MINUTE_INTERVAL,
    ET_AVT_SECOND_INTERVAL,
    ET_AVT_DAY_SECOND_INTERVAL,
    ET_AVT_HOUR_SECOND_INTERVAL,
    ET_AVT_MINUTE_SECOND_INTERVAL,
    ET_AVT_DATE,
    ET_AVT_TIME,
    ET_AVT_TIMESTAMP,
    // Read as whole values of their own kind, not through a typed value.
    ET_AVT_CHARACTER,
    ET_AVT_SHORT_BINARY,
    // Every other type: long data, GUID, unknown codes.
    ET_AVT_NONE
};

// The argument groups the choice table distinguishes; ANY matches every argument.
enum ETAggrArgumentGroup : std::uint8_t
{
    ET_AAG_NUMERIC,
    ET_AAG_EXACT,
    ET_AAG_INTERVAL_WITHOUT_SECONDS,
    ET_AAG_INTERVAL_WITH_SECONDS,
    ET_AAG_DATETIME,
    ET_AAG_CHARACTER,
    ET_AAG_SHORT_BINARY,
    ET_AAG_NONE,
    ET_AAG_ANY
};

// The group of a value type: the typed groups are ranges of the enumeration.
constexpr ETAggrArgumentGroup GroupOf(ETAggrValueType type)
{
    return (type < ET_AVT_EXACT)                  ? ET_AAG_NUMERIC
           : (type < ET_AVT_SINGLE_FIELD_INTERVAL) ? ET_AAG_EXACT
           : (type < ET_AVT_SECOND_INTERVAL)       ? ET_AAG_INTERVAL_WITHOUT_SECONDS
           : (type < ET_AVT_DATE)                  ? ET_AAG_INTERVAL_WITH_SECONDS
           : (type < ET_AVT_CHARACTER)             ? ET_AAG_DATETIME
           : (type == ET_AVT_CHARACTER)            ? ET_AAG_CHARACTER
           : (type == ET_AVT_SHORT_BINARY)         ? ET_AAG_SHORT_BINARY
                                                   : ET_AAG_NONE;
}

} // namespace SQLEngine
} // namespace Orvex
