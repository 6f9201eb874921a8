#pragma once

#include <cstddef>
#include <cstdint>

namespace Orvex {
namespace SQLEngine {

// The SQL type codes a type-information source offers, in the order it offers them; the date,
// time and timestamp codes follow the application's ODBC version.
constexpr std::int16_t DSIEXT_TYPE_INFO_CODES_BEFORE_DATETIME[] = {
    1, -5, -2, -7, 3, 8, 6, -11, 4, 103, 108, 109, 110, 104, 111, 112, 105, 113, 102, 106, 101, 107,
    -1, -4, 2, 7, 5, -6,
};
constexpr std::int16_t DSIEXT_TYPE_INFO_DATETIME_CODES_ODBC3[] = {91, 92, 93};
constexpr std::int16_t DSIEXT_TYPE_INFO_DATETIME_CODES_ODBC2[] = {9, 10, 11};
constexpr std::int16_t DSIEXT_TYPE_INFO_CODES_AFTER_DATETIME[] = {-3, 12, -8, -10, -9};

// The default attributes of the types sharing one row; the codes list ends at its first 0.
// Every attribute not named keeps the description's reset value.
struct DSIExtSqlTypeInfoRow
{
    std::int16_t m_codes[5];
    std::int32_t m_columnSize;
    const char* m_literalPrefix; // null: NULL
    const char* m_literalSuffix;
    const char* m_createParams;
    bool m_caseSensitive;
    std::uint32_t m_searchable;
    bool m_unsignedAttribute;
    std::int16_t m_maximumScale;
    std::int16_t m_intervalPrecision;
};

constexpr DSIExtSqlTypeInfoRow DSIEXT_SQL_TYPE_INFO_ROWS[] = {
    {{1}, 255, "'", "'", "LENGTH", true, 3, false, 0, -1},
    {{12, -9}, 510, "'", "'", "max length", true, 3, false, 0, -1},
    {{-8}, 255, "'", "'", "LENGTH", true, 3, false, 0, -1},
    {{-1, -10}, 65500, "'", "'", "LENGTH", true, 3, false, 0, -1},
    {{-2}, 512, "0x", nullptr, "LENGTH", false, 0, false, 0, -1},
    {{-3}, 32767, "0x", nullptr, "max length", false, 0, false, 0, -1},
    {{-4}, 2147483000, "0x", nullptr, "LENGTH", false, 0, false, 0, -1},
    {{2, 3}, 38, nullptr, nullptr, "precision,scale", false, 2, false, 38, -1},
    {{4}, 10, nullptr, nullptr, nullptr, false, 2, false, 0, -1},
    {{5}, 5, nullptr, nullptr, nullptr, false, 2, false, 0, -1},
    {{-6}, 3, nullptr, nullptr, nullptr, false, 2, false, 0, -1},
    {{-5}, 19, nullptr, nullptr, nullptr, false, 2, false, 0, -1},
    {{7}, 7, nullptr, nullptr, nullptr, false, 2, false, 0, -1},
    {{6, 8}, 15, nullptr, nullptr, nullptr, false, 2, false, 0, -1},
    {{-7}, 1, nullptr, nullptr, nullptr, false, 2, true, 0, -1},
    {{-11}, 36, nullptr, nullptr, nullptr, false, 2, false, 0, -1},
    {{9, 91}, 10, "'", "'", nullptr, false, 3, false, 0, -1},
    {{10, 92}, 8, "'", "'", nullptr, false, 3, false, 0, -1},
    {{11, 93}, 29, "'", "'", nullptr, false, 3, false, 0, -1},
    {{101, 102, 103, 104, 105}, 2, nullptr, nullptr, nullptr, false, 2, false, 0, 2},
    {{106}, 9, nullptr, nullptr, nullptr, false, 2, false, 0, 2},
    {{107, 108, 111}, 5, nullptr, nullptr, nullptr, false, 2, false, 0, 2},
    {{109}, 8, nullptr, nullptr, nullptr, false, 2, false, 0, 2},
    {{110}, 18, nullptr, nullptr, nullptr, false, 2, false, 0, 2},
    {{112}, 15, nullptr, nullptr, nullptr, false, 2, false, 0, 2},
    {{113}, 12, nullptr, nullptr, nullptr, false, 2, false, 0, 2},
};

} // namespace SQLEngine
} // namespace Orvex
