/*
 * Holds the default attributes of each supported ODBC SQL type as constant rows, one table for the
 * general types and a smaller one for intervals. SqlTypeMetadataFactory looks a row up by its SQL
 * type code, copies the figures into a description, and lets the three enums decide the sign, the
 * encoding and buffer ownership, and which old values survive when defaults are applied again.
 * Supporting another standard type code starts with a row here, since a code found in neither
 * table is rejected.
 */
#pragma once

#include "Support/TypedDataWrapper/TDWType.h"
#include "Support/TypedDataWrapper/TypeCategoryFlags.h"

#include <sql.h>

namespace Orvex {
namespace Support {
namespace SqlTypeMetadataDefaultsTable {

// How the defaults decide the unsigned flag.
enum Signedness
{
    SIGN_UNSIGNED,  // stays unsigned
    SIGN_SIGNED,    // made signed through SetIsUnsigned(false)
    SIGN_ARGUMENT   // follows the caller's isUnsigned (the integer types)
};

// What SetTypeDefaults puts back after re-applying the defaults.
enum PutBack
{
    // NUMERIC, DECIMAL and code 0: length, precision and scale all end at the row's defaults, so a
    // NUMERIC(10,2) becomes precision 38, scale 0.
    PUT_BACK_NOTHING,
    // Length and precision return to the defaults: a VARCHAR of length 50 comes back with length
    // 1. Intervals follow this rule too, although their rows have no such field.
    PUT_BACK_SCALE,
    // Date and time types: a TIMESTAMP of precision 3 keeps its length but returns to precision 6
    // and scale 0.
    PUT_BACK_LENGTH,
    // Wide character types, LONGVARCHAR, BIT and the integers keep all three values.
    PUT_BACK_LENGTH_PRECISION_SCALE
};

// Which of the process-wide encodings a type takes, and whether it takes the
// caller's buffer ownership (character and binary types) or owns its buffer.
enum Storage
{
    // The caller's ownership argument is ignored; the encoding is still set, to the narrow
    // database one.
    STORE_OWNED,
    // Binary types use this as well, so they carry the narrow database encoding.
    STORE_CHAR_ARGUMENT,
    // Takes the wide database encoding and also turns on the wide-type flag.
    STORE_WCHAR_ARGUMENT
};

// One ODBC SQL type code. Where signed and unsigned differ, the signed value
// comes first. Column and display sizes are the stored figures; character,
// binary, NUMERIC, DECIMAL, TIME, TIMESTAMP and interval types compute theirs.
struct SqlTypeDefaultsRow
{
    // Search key. Codes must be unique within the table, because the lookup stops at the first
    // match.
    short sqlType;
    const wchar_t* typeName;
    // For types that are not SIGN_ARGUMENT both twins hold the same value, and the setup reads the
    // signed one.
    TDWType tdwSigned;
    TDWType tdwUnsigned;
    const wchar_t* localSigned;
    const wchar_t* localUnsigned;
    const wchar_t* createParams;
    // Text written before and after a literal of the type: quotes for character and date types, 0x
    // with nothing after it for binary, empty for numbers.
    const wchar_t* literalPrefix;
    const wchar_t* literalSuffix;
    // Among the integers only BIGINT differs by sign here, with 19 digits signed and 20 unsigned.
    unsigned int columnSigned;
    unsigned int columnUnsigned;
    // A signed integer needs one place for the minus: SMALLINT shows in 6 signed and 5 unsigned.
    // BIGINT needs 20 either way, as 19 digits and a sign or as 20 digits.
    unsigned int displaySigned;
    unsigned int displayUnsigned;
    // For NUMERIC and DECIMAL this is 38 + 2 = 40, the same rule SetPrecision applies later; a new
    // default precision needs a matching figure here.
    SQLULEN octetLength;
    short precisionSigned;
    short precisionUnsigned;
    // Goes into the field that intervals use for their leading precision.
    SQLULEN length;
    // Base in which the precision is counted: 2 for the approximate types, so REAL has 24 bits, 10
    // for the exact ones, and 0 where no radix is given.
    unsigned int radix;
    // Category bits, joined with | where a type has several. They choose the size rules and setter
    // checks in SqlTypeMetadata, so a wrong bit changes behaviour and not just description.
    unsigned int flags;
    Signedness sign;
    Storage storage;
    PutBack putBack;
};

// Short names for the category bits keep each table row on one line; LONGVARCHAR, for example, is
// CHR | LOB.
constexpr unsigned int CHR = TCF_CHARACTER;
constexpr unsigned int WCH = TCF_WIDE_CHARACTER;
constexpr unsigned int BIN = TCF_BINARY;
constexpr unsigned int LOB = TCF_LOB;
constexpr unsigned int INT = TCF_INTEGER;
constexpr unsigned int APX = TCF_APPROXIMATE_NUMERIC;
constexpr unsigned int EXA = TCF_EXACT_NUMERIC;
constexpr unsigned int DTM = TCF_DATETIME;
constexpr unsigned int TIM = TCF_TIME;
constexpr unsigned int ITV = TCF_INTERVAL;

// Values are matched to the struct by position. Many neighbours share a type, so two swapped
// figures still compile; a new field must be added at the same place in the struct and in every
// row. The older date and time codes 9, 10 and 11 map to the same TDW types as 91, 92 and 93. The
// last row, code 0, allows a description without a type to be created.
constexpr SqlTypeDefaultsRow SQL_TYPE_DEFAULTS[] = {
    // code, type name, TDW s/u, local name s/u, create params, prefix, suffix, column s/u, display s/u, octet, precision s/u, length, radix, flags, sign, storage, put back
    { 1, L"SQL_CHAR", TDW_SQL_CHAR, TDW_SQL_CHAR, L"CHAR", L"CHAR", L"length", L"'", L"'", 0, 0, 0, 0, 0, 1, 1, 1, 0, CHR, SIGN_UNSIGNED, STORE_CHAR_ARGUMENT, PUT_BACK_SCALE },
    { 12, L"SQL_VARCHAR", TDW_SQL_VARCHAR, TDW_SQL_VARCHAR, L"VARCHAR", L"VARCHAR", L"length", L"'", L"'", 0, 0, 0, 0, 0, 1, 1, 1, 0, CHR, SIGN_UNSIGNED, STORE_CHAR_ARGUMENT, PUT_BACK_SCALE },
    { -1, L"SQL_LONGVARCHAR", TDW_SQL_LONGVARCHAR, TDW_SQL_LONGVARCHAR, L"LONGVARCHAR", L"LONGVARCHAR", L"length", L"'", L"'", 0, 0, 0, 0, 0, 1, 1, 1, 0, CHR | LOB, SIGN_UNSIGNED, STORE_CHAR_ARGUMENT, PUT_BACK_LENGTH_PRECISION_SCALE },
    { -8, L"SQL_WCHAR", TDW_SQL_WCHAR, TDW_SQL_WCHAR, L"WCHAR", L"WCHAR", L"max length", L"'", L"'", 0, 0, 0, 0, 0, 0, 0, 0, 0, WCH, SIGN_UNSIGNED, STORE_WCHAR_ARGUMENT, PUT_BACK_LENGTH_PRECISION_SCALE },
    { -9, L"SQL_WVARCHAR", TDW_SQL_WVARCHAR, TDW_SQL_WVARCHAR, L"WVARCHAR", L"WVARCHAR", L"length", L"'", L"'", 0, 0, 0, 0, 0, 0, 0, 0, 0, WCH, SIGN_UNSIGNED, STORE_WCHAR_ARGUMENT, PUT_BACK_LENGTH_PRECISION_SCALE },
    { -10, L"SQL_WLONGVARCHAR", TDW_SQL_WLONGVARCHAR, TDW_SQL_WLONGVARCHAR, L"WLONGVARCHAR", L"WLONGVARCHAR", L"length", L"'", L"'", 0, 0, 0, 0, 0, 0, 0, 0, 0, WCH | LOB, SIGN_UNSIGNED, STORE_WCHAR_ARGUMENT, PUT_BACK_LENGTH_PRECISION_SCALE },
    { -2, L"SQL_BINARY", TDW_SQL_BINARY, TDW_SQL_BINARY, L"BINARY", L"BINARY", L"length", L"0x", L"", 0, 0, 0, 0, 0, 1, 1, 1, 0, BIN, SIGN_UNSIGNED, STORE_CHAR_ARGUMENT, PUT_BACK_SCALE },
    { -3, L"SQL_VARBINARY", TDW_SQL_VARBINARY, TDW_SQL_VARBINARY, L"VARBINARY", L"VARBINARY", L"length", L"0x", L"", 0, 0, 0, 0, 0, 1, 1, 1, 0, BIN, SIGN_UNSIGNED, STORE_CHAR_ARGUMENT, PUT_BACK_SCALE },
    { -4, L"SQL_LONGVARBINARY", TDW_SQL_LONGVARBINARY, TDW_SQL_LONGVARBINARY, L"LONGVARBINARY", L"LONGVARBINARY", L"length", L"0x", L"", 0, 0, 0, 0, 0, 1, 1, 1, 0, BIN | LOB, SIGN_UNSIGNED, STORE_CHAR_ARGUMENT, PUT_BACK_SCALE },
    { -7, L"SQL_BIT", TDW_SQL_BIT, TDW_SQL_BIT, L"BIT", L"BIT", L"", L"", L"", 1, 1, 1, 1, 1, 1, 1, 1, 0, TCF_NONE, SIGN_UNSIGNED, STORE_OWNED, PUT_BACK_LENGTH_PRECISION_SCALE },
    { -6, L"SQL_TINYINT", TDW_SQL_STINYINT, TDW_SQL_UTINYINT, L"STINYINT", L"UTINYINT", L"", L"", L"", 3, 3, 4, 3, 1, 3, 3, 3, 0, INT, SIGN_ARGUMENT, STORE_OWNED, PUT_BACK_LENGTH_PRECISION_SCALE },
    { 5, L"SQL_SMALLINT", TDW_SQL_SSMALLINT, TDW_SQL_USMALLINT, L"SSMALLINT", L"USMALLINT", L"", L"", L"", 5, 5, 6, 5, 2, 5, 5, 5, 0, INT, SIGN_ARGUMENT, STORE_OWNED, PUT_BACK_LENGTH_PRECISION_SCALE },
    { 4, L"SQL_INTEGER", TDW_SQL_SINTEGER, TDW_SQL_UINTEGER, L"SINTEGER", L"UINTEGER", L"", L"", L"", 10, 10, 11, 10, 4, 10, 10, 10, 0, INT, SIGN_ARGUMENT, STORE_OWNED, PUT_BACK_LENGTH_PRECISION_SCALE },
    { -5, L"SQL_BIGINT", TDW_SQL_SBIGINT, TDW_SQL_UBIGINT, L"SBIGINT", L"UBIGINT", L"", L"", L"", 19, 20, 20, 20, 20, 19, 20, 19, 0, INT, SIGN_ARGUMENT, STORE_OWNED, PUT_BACK_LENGTH_PRECISION_SCALE },
    { 7, L"SQL_REAL", TDW_SQL_REAL, TDW_SQL_REAL, L"REAL", L"REAL", L"", L"", L"", 7, 7, 14, 14, 4, 24, 24, 24, 2, APX, SIGN_SIGNED, STORE_OWNED, PUT_BACK_SCALE },
    { 6, L"SQL_FLOAT", TDW_SQL_FLOAT, TDW_SQL_FLOAT, L"FLOAT", L"FLOAT", L"", L"", L"", 15, 15, 24, 24, 8, 53, 53, 53, 2, APX, SIGN_SIGNED, STORE_OWNED, PUT_BACK_SCALE },
    { 8, L"SQL_DOUBLE", TDW_SQL_DOUBLE, TDW_SQL_DOUBLE, L"DOUBLE", L"DOUBLE", L"", L"", L"", 15, 15, 24, 24, 8, 53, 53, 53, 2, APX, SIGN_SIGNED, STORE_OWNED, PUT_BACK_SCALE },
    { 2, L"SQL_NUMERIC", TDW_SQL_NUMERIC, TDW_SQL_NUMERIC, L"NUMERIC", L"NUMERIC", L"precision,scale", L"", L"", 38, 38, 40, 40, 40, 38, 38, 38, 10, EXA, SIGN_SIGNED, STORE_OWNED, PUT_BACK_NOTHING },
    { 3, L"SQL_DECIMAL", TDW_SQL_DECIMAL, TDW_SQL_DECIMAL, L"DECIMAL", L"DECIMAL", L"precision,scale", L"", L"", 38, 38, 40, 40, 40, 38, 38, 38, 10, EXA, SIGN_SIGNED, STORE_OWNED, PUT_BACK_NOTHING },
    { 9, L"SQL_DATE", TDW_SQL_TYPE_DATE, TDW_SQL_TYPE_DATE, L"DATE", L"DATE", L"", L"'", L"'", 10, 10, 10, 10, 6, 0, 0, 10, 0, DTM, SIGN_UNSIGNED, STORE_OWNED, PUT_BACK_LENGTH },
    { 91, L"SQL_TYPE_DATE", TDW_SQL_TYPE_DATE, TDW_SQL_TYPE_DATE, L"TYPE_DATE", L"TYPE_DATE", L"", L"'", L"'", 10, 10, 10, 10, 6, 0, 0, 10, 0, DTM, SIGN_UNSIGNED, STORE_OWNED, PUT_BACK_LENGTH },
    { 10, L"SQL_TIME", TDW_SQL_TYPE_TIME, TDW_SQL_TYPE_TIME, L"TIME", L"TIME", L"", L"'", L"'", 8, 8, 8, 8, 6, 0, 0, 8, 0, DTM | TIM, SIGN_UNSIGNED, STORE_OWNED, PUT_BACK_LENGTH },
    { 92, L"SQL_TYPE_TIME", TDW_SQL_TYPE_TIME, TDW_SQL_TYPE_TIME, L"TYPE_TIME", L"TYPE_TIME", L"", L"'", L"'", 8, 8, 8, 8, 6, 0, 0, 8, 0, DTM | TIM, SIGN_UNSIGNED, STORE_OWNED, PUT_BACK_LENGTH },
    { 11, L"SQL_TIMESTAMP", TDW_SQL_TYPE_TIMESTAMP, TDW_SQL_TYPE_TIMESTAMP, L"TIMESTAMP", L"TIMESTAMP", L"", L"'", L"'", 26, 26, 26, 26, 16, 6, 6, 26, 0, DTM | TIM, SIGN_UNSIGNED, STORE_OWNED, PUT_BACK_LENGTH },
    { 93, L"SQL_TYPE_TIMESTAMP", TDW_SQL_TYPE_TIMESTAMP, TDW_SQL_TYPE_TIMESTAMP, L"TYPE_TIMESTAMP", L"TYPE_TIMESTAMP", L"", L"'", L"'", 26, 26, 26, 26, 16, 6, 6, 26, 0, DTM | TIM, SIGN_UNSIGNED, STORE_OWNED, PUT_BACK_LENGTH },
    { -11, L"SQL_GUID", TDW_SQL_GUID, TDW_SQL_GUID, L"GUID", L"GUID", L"", L"", L"", 36, 36, 36, 36, 16, 16, 16, 36, 0, TCF_NONE, SIGN_UNSIGNED, STORE_OWNED, PUT_BACK_SCALE },
    { 0, L"", TDW_SQL_NOTYPE, TDW_SQL_NOTYPE, L"", L"", L"", L"", L"", 0, 0, 0, 0, 0, 1, 1, 1, 0, TCF_NONE, SIGN_UNSIGNED, STORE_OWNED, PUT_BACK_NOTHING },
};

// The thirteen interval codes. Shared by all: create params "precision",
// empty affixes, octet length 34, leading precision 2, scale 0, radix 0,
// unsigned, owned buffers, the interval flag; scale is put back.
struct SqlIntervalDefaultsRow
{
    short sqlType;
    const wchar_t* typeName;
    TDWType tdwType;
    const wchar_t* localTypeName;
    // Seconds precision: 6 for the types that end in seconds, 0 for the others.
    short precision;
    // Matches the size that SqlTypeMetadata computes from the default precisions: HOUR TO SECOND
    // is 2 + 6 + 7 = 15. The display size is one more.
    unsigned int columnSize;
    unsigned int displaySize;
};

constexpr SQLULEN INTERVAL_OCTET_LENGTH = 34;
// The column and display sizes in the rows below assume this value, so they have to change with
// it.
constexpr SQLULEN INTERVAL_LEADING_PRECISION = 2;

// Rows are found by code, so their order carries no meaning.
constexpr SqlIntervalDefaultsRow SQL_INTERVAL_DEFAULTS[] = {
    { 101, L"SQL_INTERVAL_YEAR", TDW_SQL_INTERVAL_YEAR, L"INTERVAL_YEAR", 0, 2, 3 },
    { 102, L"SQL_INTERVAL_MONTH", TDW_SQL_INTERVAL_MONTH, L"INTERVAL_MONTH", 0, 2, 3 },
    { 103, L"SQL_INTERVAL_DAY", TDW_SQL_INTERVAL_DAY, L"INTERVAL_DAY", 0, 2, 3 },
    { 104, L"SQL_INTERVAL_HOUR", TDW_SQL_INTERVAL_HOUR, L"INTERVAL_HOUR", 0, 2, 3 },
    { 105, L"SQL_INTERVAL_MINUTE", TDW_SQL_INTERVAL_MINUTE, L"INTERVAL_MINUTE", 0, 2, 3 },
    { 106, L"SQL_INTERVAL_SECOND", TDW_SQL_INTERVAL_SECOND, L"INTERVAL_SECOND", 6, 9, 10 },
    { 107, L"SQL_INTERVAL_YEAR_TO_MONTH", TDW_SQL_INTERVAL_YEAR_TO_MONTH, L"INTERVAL_YEAR_TO_MONTH", 0, 5, 6 },
    { 108, L"SQL_INTERVAL_DAY_TO_HOUR", TDW_SQL_INTERVAL_DAY_TO_HOUR, L"INTERVAL_DAY_TO_HOUR", 0, 5, 6 },
    { 109, L"SQL_INTERVAL_DAY_TO_MINUTE", TDW_SQL_INTERVAL_DAY_TO_MINUTE, L"INTERVAL_DAY_TO_MINUTE", 0, 8, 9 },
    { 110, L"SQL_INTERVAL_DAY_TO_SECOND", TDW_SQL_INTERVAL_DAY_TO_SECOND, L"INTERVAL_DAY_TO_SECOND", 6, 18, 19 },
    { 111, L"SQL_INTERVAL_HOUR_TO_MINUTE", TDW_SQL_INTERVAL_HOUR_TO_MINUTE, L"INTERVAL_HOUR_TO_MINUTE", 0, 5, 6 },
    { 112, L"SQL_INTERVAL_HOUR_TO_SECOND", TDW_SQL_INTERVAL_HOUR_TO_SECOND, L"INTERVAL_HOUR_TO_SECOND", 6, 15, 16 },
    { 113, L"SQL_INTERVAL_MINUTE_TO_SECOND", TDW_SQL_INTERVAL_MINUTE_TO_SECOND, L"INTERVAL_MINUTE_TO_SECOND", 6, 12, 13 },
};

} // namespace SqlTypeMetadataDefaultsTable
} // namespace Support
} // namespace Orvex

