/*
 * Holds the defaults of each supported ODBC C type code as one constant row.
 * SqlCTypeMetadataInitializer finds the row by its code, lets the set-up value decide how the
 * description is written, and on a reset lets the put-back value decide which of the earlier
 * length, precision and scale survive. Several codes can lead to one TDW type: 9 and 91 both give
 * TDW_SQL_C_TYPE_DATE. The initializer rejects a code without a row, so a new C type needs one
 * here before it can be described.
 */
#pragma once

#include "Support/TypedDataWrapper/TDWType.h"
#include "Support/TypedDataWrapper/TypeCategoryFlags.h"

#include <sql.h>

namespace Orvex {
namespace Support {
namespace SqlCTypeMetadataDefaultsTable {

// What ResetTypeDefaults puts back after re-applying the defaults.
enum CPutBack
{
    // Numeric and interval rows: a reset discards all three values, so a numeric set to precision
    // 10 and scale 2 returns to 38 and 0.
    C_PUT_BACK_NOTHING,
    // The scale survives while length and precision go back to the row: a SQL_C_CHAR of length 20
    // returns to 1.
    C_PUT_BACK_SCALE,
    // Date and time rows: the length survives, but a timestamp's precision and scale return to 6.
    C_PUT_BACK_LENGTH,
    // All three survive, so for integers, bits and wide characters the row's zeros last only when
    // SetupNewSqlCTypeMetadata is called directly.
    C_PUT_BACK_LENGTH_PRECISION_SCALE
};

// How the row is written: plainly, or as an interval without or with seconds.
enum CSetup
{
    C_SETUP_PLAIN,
    // SetupIntervalMetadata writes its own constants instead of the row's figures, so a change to
    // the 28 bytes or the leading precision 2 has to be made in both places.
    C_SETUP_INTERVAL,
    // For the intervals whose last field is seconds, which need precision and scale 6 on top of
    // the interval set-up.
    C_SETUP_INTERVAL_SECONDS
};

struct SqlCTypeDefaultsRow
{
    // The search key; it must be unique, since the search stops at the first match.
    short cType;
    // The unqualified codes get their signedness here: -6 (SQL_C_TINYINT) becomes unsigned, while
    // 5 (SQL_C_SHORT) and 4 (SQL_C_LONG) become signed.
    TDWType tdwType;
    bool fixedLength;
    // Bytes the C value takes: 6 for a date of three two-byte fields, 16 for a timestamp with six
    // of them and a four-byte fraction.
    SQLULEN fixedOctetLength;
    short precision;
    SQLULEN length;
    short scale;
    // The base in which the precision counts: 38 decimal digits for numeric with 10, 24 or 53 bits
    // for float and double with 2.
    unsigned int radix;
    // A bit mask: time and timestamp rows carry DTM | TIM and so belong to two categories at once.
    unsigned int flags;
    CSetup setup;
    CPutBack putBack;
};

constexpr unsigned int CHR = TCF_CHARACTER;
constexpr unsigned int WCH = TCF_WIDE_CHARACTER;
constexpr unsigned int BIN = TCF_BINARY;
constexpr unsigned int INT = TCF_INTEGER;
constexpr unsigned int APX = TCF_APPROXIMATE_NUMERIC;
constexpr unsigned int EXA = TCF_EXACT_NUMERIC;
constexpr unsigned int DTM = TCF_DATETIME;
constexpr unsigned int TIM = TCF_TIME;
constexpr unsigned int ITV = TCF_INTERVAL;

// SQL_C_GUID's fixed octet length is 8, but the type is not fixed-length, so
// the figure never bounds a buffer.
constexpr SqlCTypeDefaultsRow C_TYPE_DEFAULTS[] = {
    // C type, TDW, fixed length, fixed octet length, precision, length, scale, radix, flags, set-up, put back
    { 1, TDW_SQL_C_CHAR, false, 0, 1, 1, 0, 0, CHR, C_SETUP_PLAIN, C_PUT_BACK_SCALE },
    { -8, TDW_SQL_C_WCHAR, false, 0, 0, 0, 0, 0, WCH, C_SETUP_PLAIN, C_PUT_BACK_LENGTH_PRECISION_SCALE },
    { -2, TDW_SQL_C_BINARY, false, 0, 1, 1, 0, 0, BIN, C_SETUP_PLAIN, C_PUT_BACK_SCALE },
    { -7, TDW_SQL_C_BIT, true, 1, 0, 0, 0, 0, TCF_NONE, C_SETUP_PLAIN, C_PUT_BACK_LENGTH_PRECISION_SCALE },
    { 2, TDW_SQL_C_NUMERIC, true, 19, 38, 38, 0, 10, EXA, C_SETUP_PLAIN, C_PUT_BACK_NOTHING },
    { -26, TDW_SQL_C_STINYINT, true, 1, 0, 0, 0, 0, INT, C_SETUP_PLAIN, C_PUT_BACK_LENGTH_PRECISION_SCALE },
    { -28, TDW_SQL_C_UTINYINT, true, 1, 0, 0, 0, 0, INT, C_SETUP_PLAIN, C_PUT_BACK_LENGTH_PRECISION_SCALE },
    { -6, TDW_SQL_C_UTINYINT, true, 1, 0, 0, 0, 0, INT, C_SETUP_PLAIN, C_PUT_BACK_LENGTH_PRECISION_SCALE },
    { -25, TDW_SQL_C_SBIGINT, true, 8, 0, 0, 0, 0, INT, C_SETUP_PLAIN, C_PUT_BACK_LENGTH_PRECISION_SCALE },
    { -27, TDW_SQL_C_UBIGINT, true, 8, 0, 0, 0, 0, INT, C_SETUP_PLAIN, C_PUT_BACK_LENGTH_PRECISION_SCALE },
    { -15, TDW_SQL_C_SSHORT, true, 2, 0, 0, 0, 0, INT, C_SETUP_PLAIN, C_PUT_BACK_LENGTH_PRECISION_SCALE },
    { 5, TDW_SQL_C_SSHORT, true, 2, 0, 0, 0, 0, INT, C_SETUP_PLAIN, C_PUT_BACK_LENGTH_PRECISION_SCALE },
    { -17, TDW_SQL_C_USHORT, true, 2, 0, 0, 0, 0, INT, C_SETUP_PLAIN, C_PUT_BACK_LENGTH_PRECISION_SCALE },
    { -16, TDW_SQL_C_SLONG, true, 4, 0, 0, 0, 0, INT, C_SETUP_PLAIN, C_PUT_BACK_LENGTH_PRECISION_SCALE },
    { 4, TDW_SQL_C_SLONG, true, 4, 0, 0, 0, 0, INT, C_SETUP_PLAIN, C_PUT_BACK_LENGTH_PRECISION_SCALE },
    { -18, TDW_SQL_C_ULONG, true, 4, 0, 0, 0, 0, INT, C_SETUP_PLAIN, C_PUT_BACK_LENGTH_PRECISION_SCALE },
    { 7, TDW_SQL_C_FLOAT, true, 4, 24, 24, 0, 2, APX, C_SETUP_PLAIN, C_PUT_BACK_SCALE },
    { 8, TDW_SQL_C_DOUBLE, true, 8, 53, 53, 0, 2, APX, C_SETUP_PLAIN, C_PUT_BACK_SCALE },
    { 9, TDW_SQL_C_TYPE_DATE, true, 6, 0, 0, 0, 0, DTM, C_SETUP_PLAIN, C_PUT_BACK_LENGTH },
    { 91, TDW_SQL_C_TYPE_DATE, true, 6, 0, 0, 0, 0, DTM, C_SETUP_PLAIN, C_PUT_BACK_LENGTH },
    { 10, TDW_SQL_C_TYPE_TIME, true, 6, 0, 0, 0, 0, DTM | TIM, C_SETUP_PLAIN, C_PUT_BACK_LENGTH },
    { 92, TDW_SQL_C_TYPE_TIME, true, 6, 0, 0, 0, 0, DTM | TIM, C_SETUP_PLAIN, C_PUT_BACK_LENGTH },
    { 11, TDW_SQL_C_TYPE_TIMESTAMP, true, 16, 6, 0, 6, 0, DTM | TIM, C_SETUP_PLAIN, C_PUT_BACK_LENGTH },
    { 93, TDW_SQL_C_TYPE_TIMESTAMP, true, 16, 6, 0, 6, 0, DTM | TIM, C_SETUP_PLAIN, C_PUT_BACK_LENGTH },
    { -11, TDW_SQL_C_GUID, false, 8, 16, 16, 0, 0, TCF_NONE, C_SETUP_PLAIN, C_PUT_BACK_SCALE },
    { 99, TDW_SQL_C_DEFAULT, false, 0, 0, 0, 0, 0, TCF_NONE, C_SETUP_PLAIN, C_PUT_BACK_LENGTH_PRECISION_SCALE },
    { 101, TDW_SQL_C_INTERVAL_YEAR, true, 28, 0, 2, 0, 0, ITV, C_SETUP_INTERVAL, C_PUT_BACK_NOTHING },
    { 102, TDW_SQL_C_INTERVAL_MONTH, true, 28, 0, 2, 0, 0, ITV, C_SETUP_INTERVAL, C_PUT_BACK_NOTHING },
    { 103, TDW_SQL_C_INTERVAL_DAY, true, 28, 0, 2, 0, 0, ITV, C_SETUP_INTERVAL, C_PUT_BACK_NOTHING },
    { 104, TDW_SQL_C_INTERVAL_HOUR, true, 28, 0, 2, 0, 0, ITV, C_SETUP_INTERVAL, C_PUT_BACK_NOTHING },
    { 105, TDW_SQL_C_INTERVAL_MINUTE, true, 28, 0, 2, 0, 0, ITV, C_SETUP_INTERVAL, C_PUT_BACK_NOTHING },
    { 106, TDW_SQL_C_INTERVAL_SECOND, true, 28, 6, 2, 6, 0, ITV, C_SETUP_INTERVAL_SECONDS, C_PUT_BACK_NOTHING },
    { 107, TDW_SQL_C_INTERVAL_YEAR_TO_MONTH, true, 28, 0, 2, 0, 0, ITV, C_SETUP_INTERVAL, C_PUT_BACK_NOTHING },
    { 108, TDW_SQL_C_INTERVAL_DAY_TO_HOUR, true, 28, 0, 2, 0, 0, ITV, C_SETUP_INTERVAL, C_PUT_BACK_NOTHING },
    { 109, TDW_SQL_C_INTERVAL_DAY_TO_MINUTE, true, 28, 0, 2, 0, 0, ITV, C_SETUP_INTERVAL, C_PUT_BACK_NOTHING },
    { 110, TDW_SQL_C_INTERVAL_DAY_TO_SECOND, true, 28, 6, 2, 6, 0, ITV, C_SETUP_INTERVAL_SECONDS, C_PUT_BACK_NOTHING },
    { 111, TDW_SQL_C_INTERVAL_HOUR_TO_MINUTE, true, 28, 0, 2, 0, 0, ITV, C_SETUP_INTERVAL, C_PUT_BACK_NOTHING },
    { 112, TDW_SQL_C_INTERVAL_HOUR_TO_SECOND, true, 28, 6, 2, 6, 0, ITV, C_SETUP_INTERVAL_SECONDS, C_PUT_BACK_NOTHING },
    { 113, TDW_SQL_C_INTERVAL_MINUTE_TO_SECOND, true, 28, 6, 2, 6, 0, ITV, C_SETUP_INTERVAL_SECONDS, C_PUT_BACK_NOTHING },
};

} // namespace SqlCTypeMetadataDefaultsTable
} // namespace Support
} // namespace Orvex

