#pragma once

// The fold rules of the application's interval structures into SQL
// intervals, copied by hand from the design's tables (numbers without
// thousands separators, "x" written "*"), to be checked against the
// converters cell by cell. They are not generated from the code's tables.

namespace Orvex {
namespace Support {
namespace IntervalTest {

// A single-field structure: d, h, m or n is its field; the target's fields
// named, the others 0; the remainder that must be 0, or "".
struct SingleFieldFoldText
{
    const char* m_source;
    const char* m_target;
    const char* m_fields;
    const char* m_remainder;
};

inline constexpr SingleFieldFoldText SINGLE_FIELD_FOLD_TEXT[] = {
    {"DAY", "DAY", "value = d", ""},
    {"DAY", "DAY TO HOUR", "day = d", ""},
    {"DAY", "DAY TO MINUTE", "day = d", ""},
    {"DAY", "DAY TO SECOND", "day = d", ""},
    {"DAY", "HOUR", "value = 24 * d", ""},
    {"DAY", "HOUR TO MINUTE", "hour = 24 * d", ""},
    {"DAY", "HOUR TO SECOND", "hour = 24 * d", ""},
    {"DAY", "MINUTE", "value = 1440 * d", ""},
    {"DAY", "MINUTE TO SECOND", "minute = 1440 * d", ""},
    {"DAY", "SECOND", "second = 86400 * d", ""},
    {"HOUR", "DAY", "value = h / 24", "h % 24"},
    {"HOUR", "DAY TO HOUR", "day = h / 24, hour = h % 24", ""},
    {"HOUR", "DAY TO MINUTE", "day = h / 24, hour = h % 24", ""},
    {"HOUR", "DAY TO SECOND", "day = h / 24, hour = h % 24", ""},
    {"HOUR", "HOUR", "value = h", ""},
    {"HOUR", "HOUR TO MINUTE", "hour = h", ""},
    {"HOUR", "HOUR TO SECOND", "hour = h", ""},
    {"HOUR", "MINUTE", "value = 60 * h", ""},
    {"HOUR", "MINUTE TO SECOND", "minute = 60 * h", ""},
    {"HOUR", "SECOND", "second = 3600 * h", ""},
    {"MINUTE", "DAY", "value = m / 1440", "m % 1440"},
    {"MINUTE", "DAY TO HOUR", "day = m / 1440, hour = (m % 1440) / 60", "m % 60"},
    {"MINUTE", "DAY TO MINUTE", "day = m / 1440, hour = (m % 1440) / 60, minute = m % 60", ""},
    {"MINUTE", "DAY TO SECOND", "day = m / 1440, hour = (m % 1440) / 60, minute = m % 60", ""},
    {"MINUTE", "HOUR", "value = m / 60", "m % 60"},
    {"MINUTE", "HOUR TO MINUTE", "hour = m / 60, minute = m % 60", ""},
    {"MINUTE", "HOUR TO SECOND", "hour = m / 60, minute = m % 60", ""},
    {"MINUTE", "MINUTE", "value = m", ""},
    {"MINUTE", "MINUTE TO SECOND", "minute = m", ""},
    {"MINUTE", "SECOND", "second = 60 * m", ""},
    {"MONTH", "MONTH", "value = n", ""},
    {"MONTH", "YEAR", "value = n / 12", "n % 12"},
    {"MONTH", "YEAR TO MONTH", "year = n / 12, month = n % 12", ""},
};

// A multi-field structure: d, h, m, s, f are its fields and F its fraction
// at the target's precision; the target's fields in order, then after
// "drop" the values that must be 0.
struct MultiFieldFoldText
{
    const char* m_target;
    const char* m_cells[6];
};

// Sources in the order of MULTI_FIELD_FOLD_SOURCES.
inline constexpr const char* MULTI_FIELD_FOLD_SOURCES[6] = {
    "DAY TO HOUR", "DAY TO MINUTE", "DAY TO SECOND", "HOUR TO MINUTE", "HOUR TO SECOND", "MINUTE TO SECOND"};

inline constexpr MultiFieldFoldText MULTI_FIELD_FOLD_TEXT[] = {
    {"DAY", {"d; drop h", "d; drop h, m", "d; drop h, m, s, f", "h/24; drop h%24, m", "h/24; drop h%24, m, s, f", "m/1440; drop m%1440, s, f"}},
    {"DAY TO HOUR", {"d, h", "d, h; drop m", "d, h; drop m, s, f", "h/24, h%24; drop m", "h/24, h%24; drop m, s, f", "m/1440, (m%1440)/60; drop m%60, s, f"}},
    {"DAY TO MINUTE", {"d, h, 0", "d, h, m", "d, h, m; drop s, f", "h/24, h%24, m", "h/24, h%24, m; drop s, f", "m/1440, (m%1440)/60, m%60; drop s, f"}},
    {"DAY TO SECOND", {"d, h, 0, 0, 0", "d, h, m, 0, 0", "d, h, m, s, F", "h/24, h%24, m, 0, 0", "h/24, h%24, m, s, F", "m/1440, (m%1440)/60, m%60, s, F"}},
    {"HOUR", {"24d+h", "24d+h; drop m", "24d+h; drop m, s, f", "h; drop m", "h; drop m, s, f", "m/60; drop m%60, s, f"}},
    {"HOUR TO MINUTE", {"24d+h, 0", "24d+h, m", "24d+h, m; drop s, f", "h, m", "h, m; drop s, f", "m/60, m%60; drop s, f"}},
    {"HOUR TO SECOND", {"24d+h, 0, 0, 0", "24d+h, m, 0, 0", "24d+h, m, s, F", "h, m, 0, 0", "h, m, s, F", "m/60, m%60, s, F"}},
    {"MINUTE", {"1440d+60h", "1440d+60h+m", "1440d+60h+m; drop s, f", "60h+m", "60h+m; drop s, f", "m; drop s, f"}},
    {"MINUTE TO SECOND", {"1440d+60h, 0, 0", "1440d+60h+m, 0, 0", "1440d+60h+m, s, F", "60h+m, 0, 0", "60h+m, s, F", "m, s, F"}},
    {"SECOND", {"86400d+3600h, 0", "86400d+3600h+60m, 0", "86400d+3600h+60m+s, F", "3600h+60m, 0", "3600h+60m+s, F", "60m+s, F"}},
};

} // namespace IntervalTest
} // namespace Support
} // namespace Orvex
