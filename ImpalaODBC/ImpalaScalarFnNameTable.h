/*
 * Pairs the engine's scalar function ids with the names written into Impala SQL, as compile-time
 * data with no logic of its own. Several ids may share one name, as SE_FN_LCASE and SE_FN_LOWER
 * both give LOWER, so a name cannot be turned back into a single id. The argument count is not
 * recorded, even where it is what sets two ids apart, as with SE_FN_RAND0 and SE_FN_RAND1.
 */
#pragma once

#include "SQLEngine/SEScalarFnID.h"

namespace Orvex {
namespace ImpalaODBC {

// A plain aggregate, so the array can be constexpr and filled from brace lists in the order id,
// then name.
struct ImpalaScalarFnNameRow
{
    // Unique across the rows, so a lookup by id has at most one answer.
    SQLEngine::SEScalarFnID m_id;
    // The bare name without parentheses, pointing at a string literal that needs no freeing.
    const char* m_name;
};

// The Impala name written for each scalar function passed through by name. REPLACE keeps
// its literal meaning: the server's regular-expression variant would read the search text
// as a pattern.
constexpr ImpalaScalarFnNameRow IMPALA_SCALAR_FN_NAMES[] = {
    { SQLEngine::SE_FN_ASCII, "ASCII" },
    { SQLEngine::SE_FN_CONCAT, "CONCAT" },
    { SQLEngine::SE_FN_LCASE, "LOWER" },
    { SQLEngine::SE_FN_LEFT, "LEFT" },
    { SQLEngine::SE_FN_LENGTH, "LENGTH" },
    { SQLEngine::SE_FN_LOCATE2, "LOCATE" },
    { SQLEngine::SE_FN_LOCATE3, "LOCATE" },
    { SQLEngine::SE_FN_LTRIM, "LTRIM" },
    { SQLEngine::SE_FN_REPEAT, "REPEAT" },
    { SQLEngine::SE_FN_REPLACE, "REPLACE" },
    { SQLEngine::SE_FN_RIGHT, "RIGHT" },
    { SQLEngine::SE_FN_RTRIM, "RTRIM" },
    { SQLEngine::SE_FN_SPACE, "SPACE" },
    { SQLEngine::SE_FN_SUBSTRING3, "SUBSTR" },
    { SQLEngine::SE_FN_UCASE, "UPPER" },
    { SQLEngine::SE_FN_CURRENT_TIMESTAMP, "NOW" },
    { SQLEngine::SE_FN_DAYOFMONTH, "DAY" },
    { SQLEngine::SE_FN_HOUR, "HOUR" },
    { SQLEngine::SE_FN_MINUTE, "MINUTE" },
    { SQLEngine::SE_FN_MONTH, "MONTH" },
    { SQLEngine::SE_FN_NOW, "NOW" },
    { SQLEngine::SE_FN_SECOND, "SECOND" },
    { SQLEngine::SE_FN_WEEK, "WEEK" },
    { SQLEngine::SE_FN_YEAR, "YEAR" },
    { SQLEngine::SE_FN_ABS, "ABS" },
    { SQLEngine::SE_FN_ACOS, "ACOS" },
    { SQLEngine::SE_FN_ASIN, "ASIN" },
    { SQLEngine::SE_FN_ATAN, "ATAN" },
    { SQLEngine::SE_FN_CEILING, "CEIL" },
    { SQLEngine::SE_FN_COS, "COS" },
    { SQLEngine::SE_FN_DEGREES, "DEGREES" },
    { SQLEngine::SE_FN_EXP, "EXP" },
    { SQLEngine::SE_FN_FLOOR, "FLOOR" },
    { SQLEngine::SE_FN_LOG, "LN" },
    { SQLEngine::SE_FN_LOG10, "LOG10" },
    { SQLEngine::SE_FN_PI, "PI" },
    { SQLEngine::SE_FN_POWER, "POW" },
    { SQLEngine::SE_FN_RADIANS, "RADIANS" },
    { SQLEngine::SE_FN_RAND0, "RAND" },
    { SQLEngine::SE_FN_RAND1, "RAND" },
    { SQLEngine::SE_FN_ROUND, "ROUND" },
    { SQLEngine::SE_FN_SIGN, "SIGN" },
    { SQLEngine::SE_FN_SIN, "SIN" },
    { SQLEngine::SE_FN_SQRT, "SQRT" },
    { SQLEngine::SE_FN_TAN, "TAN" },
    { SQLEngine::SE_FN_CONVERT, "CONVERT" },
    { SQLEngine::SE_FN_LOWER, "LOWER" },
    { SQLEngine::SE_FN_UPPER, "UPPER" },
};

} // namespace ImpalaODBC
} // namespace Orvex
