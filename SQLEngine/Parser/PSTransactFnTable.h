#pragma once

namespace Orvex {
namespace SQLEngine {

// ODBC scalar functions, upper case, that Transact-SQL does not know by
// itself: they are written inside the scalar-function escape.
constexpr const char* PS_TRANSACT_UNRECOGNIZED_FNS[] = {
    "CONCAT",
    "CURRENT_DATE",
    "CURRENT_TIME",
    "CURTIME",
    "DAYNAME",
    "DAYOFMONTH",
    "DAYOFWEEK",
    "DAYOFYEAR",
    "HOUR",
    "LCASE",
    "LENGTH",
    "LOCATE",
    "LOWER",
    "MINUTE",
    "MOD",
    "MONTHNAME",
    "NOW",
    "QUARTER",
    "SECOND",
    "TRUNCATE",
    "UCASE",
    "UPPER",
    "WEEK",
};

} // namespace SQLEngine
} // namespace Orvex
