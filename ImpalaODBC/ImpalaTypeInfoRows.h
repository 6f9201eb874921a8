#pragma once

#include <cstdint>

namespace Orvex {
namespace ImpalaODBC {

// How SQLGetTypeInfo offers one SQL type: under the Impala name, and under a second name in a
// further row when one is given. Every attribute not named keeps the engine's default.
struct ImpalaTypeInfoRow
{
    std::int16_t sqlType;
    const char* name;
    const char* secondName;      // null: one row only
    bool setsNullable;           // NULLABLE is SQL_NULLABLE
    bool setsSigned;             // UNSIGNED_ATTRIBUTE is false
    bool needsDecimalSupport;    // offered only when the session's protocol has DECIMAL
    bool usesStringColumnLength; // COLUMN_SIZE is the connection's string column length
};

// The types Impala offers; every other SQL type is left out.
constexpr ImpalaTypeInfoRow IMPALA_TYPE_INFO_ROWS[] = {
    { -7, "BOOLEAN", nullptr, true, true, false, false },
    { -6, "TINYINT", nullptr, true, true, false, false },
    { -5, "BIGINT", nullptr, true, true, false, false },
    { 3, "DECIMAL", nullptr, true, true, true, false },
    { 4, "INT", "INTEGER", false, true, false, false },
    { 5, "SMALLINT", nullptr, true, true, false, false },
    { 7, "FLOAT", nullptr, true, false, false, false },
    { 8, "DOUBLE", nullptr, true, false, false, false },
    { 11, "TIMESTAMP", nullptr, true, false, false, false },
    { 93, "TIMESTAMP", nullptr, true, false, false, false },
    { 12, "STRING", nullptr, true, false, false, true },
};

} // namespace ImpalaODBC
} // namespace Orvex
