/*
 * Classifies ODBC SQL type codes and translates them to names, default column sizes, TDW types and
 * the verbose type and subcode pair that ODBC descriptors use. Apart from the name lookup, the
 * answers come from fixed comparisons and switches and touch no object state. The constructor
 * loads the shared name table into a map, which serves name to code, while the reverse direction
 * scans the same table directly. Composite predicates call the virtual basic ones, so an override
 * of a basic predicate also changes the composites built on it.
 */
#include "Support/TypedDataWrapper/SqlDataTypeUtilities.h"

#include "Support/TypedDataWrapper/SqlTypeNamesTable.h"

#include <sqlext.h>

namespace Orvex {
namespace Support {

SqlDataTypeUtilities::SqlDataTypeUtilities()
{
    InitializeSqlTypeMap();
}

// Runs once, from the constructor, so the map is complete before a lookup can reach it. It reads
// the static table and not the virtual GetStringForSqlType, so names that a derived class adds
// there are not found by GetTypeForSqlTypeString.
void SqlDataTypeUtilities::InitializeSqlTypeMap()
{
    for (const SqlTypeNamesTable::TypeNameRow& row : SqlTypeNamesTable::SQL_TYPE_NAMES)
    {
        // emplace leaves an existing key alone, so if a name occurs twice in the table the earlier
        // row decides its code.
        m_sqlTypeMap.emplace(orvex_wstring(row.name), row.code);
    }
}

bool SqlDataTypeUtilities::IsAnyCharacterType(short sqlType)
{
    return IsCharacterType(sqlType) || IsWideCharacterType(sqlType);
}

bool SqlDataTypeUtilities::IsApproximateNumericType(short sqlType)
{
    return SQL_FLOAT == sqlType || SQL_REAL == sqlType || SQL_DOUBLE == sqlType;
}

bool SqlDataTypeUtilities::IsBinaryType(short sqlType)
{
    return SQL_BINARY == sqlType || SQL_VARBINARY == sqlType || SQL_LONGVARBINARY == sqlType;
}

bool SqlDataTypeUtilities::IsCharacterType(short sqlType)
{
    return SQL_CHAR == sqlType || SQL_VARCHAR == sqlType || SQL_LONGVARCHAR == sqlType;
}

bool SqlDataTypeUtilities::IsCharacterOrBinaryType(short sqlType)
{
    return IsBinaryType(sqlType) || IsCharacterType(sqlType) || IsWideCharacterType(sqlType);
}

// Date codes are tested here and the rest is left to IsTimeType, which also accepts the timestamp
// codes. An override of IsTimeType therefore changes this answer too.
bool SqlDataTypeUtilities::IsDatetimeType(short sqlType)
{
    return SQL_DATE == sqlType || SQL_TYPE_DATE == sqlType || IsTimeType(sqlType);
}

bool SqlDataTypeUtilities::IsExactNumericType(short sqlType)
{
    return SQL_NUMERIC == sqlType || SQL_DECIMAL == sqlType;
}

bool SqlDataTypeUtilities::IsIntegerType(short sqlType)
{
    return SQL_TINYINT == sqlType || SQL_SMALLINT == sqlType || SQL_INTEGER == sqlType ||
           SQL_BIGINT == sqlType;
}

bool SqlDataTypeUtilities::IsIntervalType(short sqlType)
{
    // The ODBC interval codes run without a gap from 101 (year) to 113 (minute to second), so a
    // range test covers both the single-field and the multi-field intervals.
    return SQL_INTERVAL_YEAR <= sqlType && sqlType <= SQL_INTERVAL_MINUTE_TO_SECOND;
}

// The long types also belong to the character, wide character or binary group, so a caller that
// branches on both questions must ask this one first if long data needs its own path.
bool SqlDataTypeUtilities::IsLOBType(short sqlType)
{
    return SQL_LONGVARCHAR == sqlType || SQL_WLONGVARCHAR == sqlType ||
           SQL_LONGVARBINARY == sqlType;
}

// Because the integer codes are listed directly, overriding IsIntegerType does not change this
// answer, whereas overriding the approximate or exact predicate does.
bool SqlDataTypeUtilities::IsNumericType(short sqlType)
{
    // The integer codes are tested here rather than through IsIntegerType.
    return IsApproximateNumericType(sqlType) || IsExactNumericType(sqlType) ||
           SQL_TINYINT == sqlType || SQL_SMALLINT == sqlType || SQL_INTEGER == sqlType ||
           SQL_BIGINT == sqlType;
}

// A timestamp counts as a time type here, in its older and its newer code alike; a plain date does
// not.
bool SqlDataTypeUtilities::IsTimeType(short sqlType)
{
    return SQL_TIME == sqlType || SQL_TIMESTAMP == sqlType || SQL_TYPE_TIME == sqlType ||
           SQL_TYPE_TIMESTAMP == sqlType;
}

bool SqlDataTypeUtilities::IsWideCharacterType(short sqlType)
{
    return SQL_WCHAR == sqlType || SQL_WVARCHAR == sqlType || SQL_WLONGVARCHAR == sqlType;
}

// Only SQL_BIGINT looks at the flag. Types whose size depends on the column definition, such as
// character, binary and decimal, give 0, so a caller must take 0 as "no fixed default" and not as
// a width.
unsigned int SqlDataTypeUtilities::GetColumnSizeForSqlType(short sqlType, bool isUnsigned)
{
    switch (sqlType)
    {
        case SQL_INTEGER:
        case SQL_DATE:
        case SQL_TYPE_DATE:
            return 10;
        case SQL_SMALLINT:
        case SQL_INTERVAL_YEAR_TO_MONTH:
        case SQL_INTERVAL_DAY_TO_HOUR:
        case SQL_INTERVAL_HOUR_TO_MINUTE:
            return 5;
        case SQL_REAL:
            return 7;
        case SQL_DOUBLE:
        case SQL_INTERVAL_HOUR_TO_SECOND:
            return 15;
        case SQL_INTERVAL_YEAR:
        case SQL_INTERVAL_MONTH:
        case SQL_INTERVAL_DAY:
        case SQL_INTERVAL_HOUR:
        case SQL_INTERVAL_MINUTE:
            return 2;
        case SQL_INTERVAL_SECOND:
            return 9;
        case SQL_INTERVAL_DAY_TO_MINUTE:
            return 8;
        // Counted as text: two digits each for days, hours, minutes and seconds with three
        // separators make 11, and the point with six fraction digits adds 7, giving 18. Hour to
        // second is 8 + 7 = 15 and minute to second 5 + 7 = 12 by the same count.
        case SQL_INTERVAL_DAY_TO_SECOND:
            return 18;
        case SQL_INTERVAL_MINUTE_TO_SECOND:
            return 12;
        case SQL_GUID:
            return 36;
        case SQL_BIT:
            return 1;
        case SQL_TINYINT:
            return 3;
        case SQL_BIGINT:
            // The largest unsigned value, 18446744073709551615, has 20 digits; the largest signed
            // one, 9223372036854775807, has 19, the sign not being counted.
            return isUnsigned ? 20 : 19;
        default:
            return 0;
    }
}

// Scans the table in order, so when several names share a code the first row supplies the name
// returned.
orvex_wstring SqlDataTypeUtilities::GetStringForSqlType(short sqlType)
{
    for (const SqlTypeNamesTable::TypeNameRow& row : SqlTypeNamesTable::SQL_TYPE_NAMES)
    {
        if (row.code == sqlType)
        {
            return orvex_wstring(row.name);
        }
    }
    return orvex_wstring(L"UNKNOWN");
}

// The flag has the opposite sense to the one of GetColumnSizeForSqlType, so the same variable
// cannot be handed to both without negating it. It matters for the four integer types only;
// SQL_TINYINT with true gives TDW_SQL_STINYINT.
TDWType SqlDataTypeUtilities::GetTDWTypeForSQLType(short sqlType, bool isSigned)
{
    switch (sqlType)
    {
        case SQL_CHAR: return TDW_SQL_CHAR;
        case SQL_VARCHAR: return TDW_SQL_VARCHAR;
        case SQL_LONGVARCHAR: return TDW_SQL_LONGVARCHAR;
        case SQL_WCHAR: return TDW_SQL_WCHAR;
        case SQL_WVARCHAR: return TDW_SQL_WVARCHAR;
        case SQL_WLONGVARCHAR: return TDW_SQL_WLONGVARCHAR;
        case SQL_BIT: return TDW_SQL_BIT;
        case SQL_BINARY: return TDW_SQL_BINARY;
        case SQL_VARBINARY: return TDW_SQL_VARBINARY;
        case SQL_LONGVARBINARY: return TDW_SQL_LONGVARBINARY;
        case SQL_GUID: return TDW_SQL_GUID;
        case SQL_NUMERIC: return TDW_SQL_NUMERIC;
        case SQL_DECIMAL: return TDW_SQL_DECIMAL;
        case SQL_TINYINT: return isSigned ? TDW_SQL_STINYINT : TDW_SQL_UTINYINT;
        case SQL_SMALLINT: return isSigned ? TDW_SQL_SSMALLINT : TDW_SQL_USMALLINT;
        case SQL_INTEGER: return isSigned ? TDW_SQL_SINTEGER : TDW_SQL_UINTEGER;
        case SQL_BIGINT: return isSigned ? TDW_SQL_SBIGINT : TDW_SQL_UBIGINT;
        case SQL_REAL: return TDW_SQL_REAL;
        case SQL_FLOAT: return TDW_SQL_FLOAT;
        case SQL_DOUBLE: return TDW_SQL_DOUBLE;
        // The older and newer ODBC codes for date, time and timestamp share one TDW type each, so
        // the code the caller started from cannot be recovered from the result.
        case SQL_DATE:
        case SQL_TYPE_DATE: return TDW_SQL_TYPE_DATE;
        case SQL_TIME:
        case SQL_TYPE_TIME: return TDW_SQL_TYPE_TIME;
        case SQL_TIMESTAMP:
        case SQL_TYPE_TIMESTAMP: return TDW_SQL_TYPE_TIMESTAMP;
        case SQL_INTERVAL_DAY: return TDW_SQL_INTERVAL_DAY;
        case SQL_INTERVAL_DAY_TO_HOUR: return TDW_SQL_INTERVAL_DAY_TO_HOUR;
        case SQL_INTERVAL_DAY_TO_MINUTE: return TDW_SQL_INTERVAL_DAY_TO_MINUTE;
        case SQL_INTERVAL_DAY_TO_SECOND: return TDW_SQL_INTERVAL_DAY_TO_SECOND;
        case SQL_INTERVAL_HOUR: return TDW_SQL_INTERVAL_HOUR;
        case SQL_INTERVAL_HOUR_TO_MINUTE: return TDW_SQL_INTERVAL_HOUR_TO_MINUTE;
        case SQL_INTERVAL_HOUR_TO_SECOND: return TDW_SQL_INTERVAL_HOUR_TO_SECOND;
        case SQL_INTERVAL_MINUTE: return TDW_SQL_INTERVAL_MINUTE;
        case SQL_INTERVAL_MINUTE_TO_SECOND: return TDW_SQL_INTERVAL_MINUTE_TO_SECOND;
        case SQL_INTERVAL_MONTH: return TDW_SQL_INTERVAL_MONTH;
        case SQL_INTERVAL_SECOND: return TDW_SQL_INTERVAL_SECOND;
        case SQL_INTERVAL_YEAR: return TDW_SQL_INTERVAL_YEAR;
        case SQL_INTERVAL_YEAR_TO_MONTH: return TDW_SQL_INTERVAL_YEAR_TO_MONTH;
        default: return TDW_SQL_NOTYPE;
    }
}

// The argument must be a concise code. Verbose codes reuse older concise numbers: SQL_INTERVAL_DAY
// (103) gives SQL_INTERVAL (10), but 10 is also SQL_TIME, so passing the result in again would
// give SQL_DATETIME (9).
short SqlDataTypeUtilities::GetVerboseTypeFromConciseType(short conciseType)
{
    switch (conciseType)
    {
        case SQL_DATE:
        case SQL_TIME:
        case SQL_TIMESTAMP:
        case SQL_TYPE_DATE:
        case SQL_TYPE_TIME:
        case SQL_TYPE_TIMESTAMP:
            return SQL_DATETIME;
        default:
            if (SQL_INTERVAL_YEAR <= conciseType && conciseType <= SQL_INTERVAL_MINUTE_TO_SECOND)
            {
                return SQL_INTERVAL;
            }
            return conciseType;
    }
}

// The subcode is meaningful only together with the verbose type: 1 stands for a date under
// SQL_DATETIME but for a year under SQL_INTERVAL. Types that are neither datetime nor interval
// give 0.
short SqlDataTypeUtilities::GetIntervalCodeFromConciseType(short conciseType)
{
    switch (conciseType)
    {
        case SQL_DATE:
        case SQL_TYPE_DATE:
        case SQL_INTERVAL_YEAR:
            return 1;
        case SQL_TIME:
        case SQL_TYPE_TIME:
        case SQL_INTERVAL_MONTH:
            return 2;
        case SQL_TIMESTAMP:
        case SQL_TYPE_TIMESTAMP:
        case SQL_INTERVAL_DAY:
            return 3;
        default:
            if (SQL_INTERVAL_HOUR <= conciseType && conciseType <= SQL_INTERVAL_MINUTE_TO_SECOND)
            {
                // Concise interval codes are 100 plus the subcode, so SQL_INTERVAL_HOUR (104)
                // gives 4 and SQL_INTERVAL_MINUTE_TO_SECOND (113) gives 13. Year, month and day
                // follow the same rule but are handled above, where they share a result with the
                // datetime codes.
                return static_cast<short>(conciseType - 100);
            }
            return 0;
    }
}

short SqlDataTypeUtilities::GetTypeForSqlTypeString(orvex_wstring name)
{
    // The name arrives by value, so trimming leaves the caller's string unchanged.
    name.Trim();
    std::map<orvex_wstring, short>::const_iterator found = m_sqlTypeMap.find(name);
    // find is used because indexing the map would insert an entry for each unknown name. The 0
    // returned for a miss equals ODBC's SQL_UNKNOWN_TYPE.
    return found == m_sqlTypeMap.end() ? 0 : found->second;
}

} // namespace Support
} // namespace Orvex
