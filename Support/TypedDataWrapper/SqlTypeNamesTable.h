/*
 * Holds two constant tables that pair numeric ODBC type codes with wide-character names, one for
 * SQL types and one for C types. The same number can stand in both with different meanings: 4 is
 * SQL_INTEGER in the first and SQL_C_LONG in the second, so a reader must pick the table by the
 * kind of code it holds. The rows are not sorted by code, which means a search has to scan them
 * and cannot bisect. The fallback for a code without a row is not stored here; the lookup has to
 * supply it.
 */
#pragma once

namespace Orvex {
namespace Support {
namespace SqlTypeNamesTable {

// One row of either table. It is an aggregate of constants, which lets the arrays be built at
// compile time.
struct TypeNameRow
{
    // Signed, since many codes are negative; no code appears twice within one table.
    short code;
    // Points to a string literal, so it lives as long as the program and must not be freed.
    const wchar_t* name;
};

// The names of the ODBC SQL type codes; every other code is "UNKNOWN".
constexpr TypeNameRow SQL_TYPE_NAMES[] = {
    { 1, L"SQL_CHAR" },
    { 2, L"SQL_NUMERIC" },
    { 3, L"SQL_DECIMAL" },
    { 4, L"SQL_INTEGER" },
    { 5, L"SQL_SMALLINT" },
    { 6, L"SQL_FLOAT" },
    { 7, L"SQL_REAL" },
    { 8, L"SQL_DOUBLE" },
    { 9, L"SQL_DATE" },
    { 10, L"SQL_TIME" },
    { 11, L"SQL_TIMESTAMP" },
    { 12, L"SQL_VARCHAR" },
    { 91, L"SQL_TYPE_DATE" },
    { 92, L"SQL_TYPE_TIME" },
    { 93, L"SQL_TYPE_TIMESTAMP" },
    { -11, L"SQL_GUID" },
    { -10, L"SQL_WLONGVARCHAR" },
    { -9, L"SQL_WVARCHAR" },
    { -8, L"SQL_WCHAR" },
    { -7, L"SQL_BIT" },
    { 101, L"SQL_INTERVAL_YEAR" },
    { 102, L"SQL_INTERVAL_MONTH" },
    { 103, L"SQL_INTERVAL_DAY" },
    { 104, L"SQL_INTERVAL_HOUR" },
    { 105, L"SQL_INTERVAL_MINUTE" },
    { 106, L"SQL_INTERVAL_SECOND" },
    { 107, L"SQL_INTERVAL_YEAR_TO_MONTH" },
    { 108, L"SQL_INTERVAL_DAY_TO_HOUR" },
    { 109, L"SQL_INTERVAL_DAY_TO_MINUTE" },
    { 110, L"SQL_INTERVAL_DAY_TO_SECOND" },
    { 111, L"SQL_INTERVAL_HOUR_TO_MINUTE" },
    { 112, L"SQL_INTERVAL_HOUR_TO_SECOND" },
    { 113, L"SQL_INTERVAL_MINUTE_TO_SECOND" },
    { -1, L"SQL_LONGVARCHAR" },
    { -2, L"SQL_BINARY" },
    { -3, L"SQL_VARBINARY" },
    { -4, L"SQL_LONGVARBINARY" },
    { -5, L"SQL_BIGINT" },
    { -6, L"SQL_TINYINT" },
};

// The names of the ODBC C type codes; every other code is its decimal text.
constexpr TypeNameRow C_TYPE_NAMES[] = {
    { 1, L"SQL_C_CHAR" },
    { 2, L"SQL_C_NUMERIC" },
    { 4, L"SQL_C_LONG" },
    { 5, L"SQL_C_SHORT" },
    { 7, L"SQL_C_FLOAT" },
    { 8, L"SQL_C_DOUBLE" },
    { 9, L"SQL_C_DATE" },
    { 10, L"SQL_C_TIME" },
    { 11, L"SQL_C_TIMESTAMP" },
    { 91, L"SQL_C_TYPE_DATE" },
    { 92, L"SQL_C_TYPE_TIME" },
    { 93, L"SQL_C_TYPE_TIMESTAMP" },
    { 101, L"SQL_C_INTERVAL_YEAR" },
    { 102, L"SQL_C_INTERVAL_MONTH" },
    { 103, L"SQL_C_INTERVAL_DAY" },
    { 104, L"SQL_C_INTERVAL_HOUR" },
    { 105, L"SQL_C_INTERVAL_MINUTE" },
    { 106, L"SQL_C_INTERVAL_SECOND" },
    { 107, L"SQL_C_INTERVAL_YEAR_TO_MONTH" },
    { 108, L"SQL_C_INTERVAL_DAY_TO_HOUR" },
    { 109, L"SQL_C_INTERVAL_DAY_TO_MINUTE" },
    { 110, L"SQL_C_INTERVAL_DAY_TO_SECOND" },
    { 111, L"SQL_C_INTERVAL_HOUR_TO_MINUTE" },
    { 112, L"SQL_C_INTERVAL_HOUR_TO_SECOND" },
    { 113, L"SQL_C_INTERVAL_MINUTE_TO_SECOND" },
    { -28, L"SQL_C_UTINYINT" },
    { -27, L"SQL_C_UBIGINT" },
    { -26, L"SQL_C_STINYINT" },
    { -25, L"SQL_C_SBIGINT" },
    { -18, L"SQL_C_ULONG" },
    { -17, L"SQL_C_USHORT" },
    { -16, L"SQL_C_SLONG" },
    { -15, L"SQL_C_SSHORT" },
    { -8, L"SQL_C_WCHAR" },
    { -7, L"SQL_C_BIT" },
    { -6, L"SQL_C_TINYINT" },
    { -2, L"SQL_C_BINARY" },
};

} // namespace SqlTypeNamesTable
} // namespace Support
} // namespace Orvex

