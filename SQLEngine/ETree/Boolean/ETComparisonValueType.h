#pragma once

namespace Orvex {
namespace SQLEngine {

// The value type in which a comparison reads its operands: the 24 comparable value types, in the
// order of ETComparisonDispatch's type list, then the two kinds that have no value type.
enum class ETComparisonValueType : int
{
    SIGNED_CHAR,
    UNSIGNED_CHAR,
    SHORT,
    UNSIGNED_SHORT,
    INT,
    UNSIGNED_INT,
    LONG_LONG,
    UNSIGNED_LONG_LONG,
    FLOAT,
    DOUBLE,
    EXACT_NUMERIC,
    DATE,
    TIME,
    TIMESTAMP,
    SINGLE_FIELD_INTERVAL,
    SECOND_INTERVAL,
    YEAR_MONTH_INTERVAL,
    DAY_HOUR_INTERVAL,
    DAY_MINUTE_INTERVAL,
    DAY_SECOND_INTERVAL,
    HOUR_MINUTE_INTERVAL,
    HOUR_SECOND_INTERVAL,
    MINUTE_SECOND_INTERVAL,
    GUID,
    // Compared through a collator.
    CHARACTER,
    // Not comparable.
    BINARY
};

} // namespace SQLEngine
} // namespace Orvex
