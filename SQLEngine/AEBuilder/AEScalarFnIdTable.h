/*
 * Maps function names to identifiers for AEScalarFnBuilder::GetScalarFnID, which scans the rows
 * from the top and lets the first row with a matching name decide. Where that row has a count of 0
 * or more, the scan looks at that row and the one directly after it and no further. The two forms
 * of a name must therefore stay adjacent, a name can have at most two forms, and a row with a
 * count can't stand last in the table.
 */
#pragma once

#include "SQLEngine/SEScalarFnID.h"

namespace Orvex {
namespace SQLEngine {

// A function name as the catalogue knows it, the argument count that selects the identifier where
// one name has two (-1: any count), and the identifier.
struct AEScalarFnIdRow
{
    // Compared without regard to case; this spelling is the one shown in the builder's
    // argument-count error.
    const char* m_name;
    // For CURRENT_TIME the rows hold 0 and 1, so a call without arguments and a call with a
    // precision get different identifiers. A negative value accepts the call whatever its count
    // and leaves the count check to the metadata factory.
    int m_argCount;
    // The metadata factory uses this value as an index into its argument rules.
    SEScalarFnID m_id;
};

// One row per identifier, in identifier order.
constexpr AEScalarFnIdRow AE_SCALAR_FN_IDS[] = {
    {"ASCII", -1, SE_FN_ASCII},
    {"CHAR", -1, SE_FN_CHAR},
    {"CONCAT", -1, SE_FN_CONCAT},
    {"INSERT", -1, SE_FN_INSERT},
    {"LCASE", -1, SE_FN_LCASE},
    {"LEFT", -1, SE_FN_LEFT},
    {"LENGTH", -1, SE_FN_LENGTH},
    {"LOCATE", 2, SE_FN_LOCATE2},
    {"LOCATE", 3, SE_FN_LOCATE3},
    {"LTRIM", -1, SE_FN_LTRIM},
    {"REPEAT", -1, SE_FN_REPEAT},
    {"REPLACE", -1, SE_FN_REPLACE},
    {"RIGHT", -1, SE_FN_RIGHT},
    {"RTRIM", -1, SE_FN_RTRIM},
    {"SOUNDEX", -1, SE_FN_SOUNDEX},
    {"SPACE", -1, SE_FN_SPACE},
    {"SUBSTRING", 3, SE_FN_SUBSTRING3},
    {"SUBSTRING", 2, SE_FN_SUBSTRING2},
    {"UCASE", -1, SE_FN_UCASE},
    {"CURDATE", -1, SE_FN_CURDATE},
    {"CURTIME", -1, SE_FN_CURTIME},
    {"CURRENT_DATE", -1, SE_FN_CURRENT_DATE},
    {"CURRENT_TIME", 0, SE_FN_CURRENT_TIME},
    {"CURRENT_TIME", 1, SE_FN_CURRENT_TIME1},
    {"CURRENT_TIMESTAMP", 0, SE_FN_CURRENT_TIMESTAMP},
    {"CURRENT_TIMESTAMP", 1, SE_FN_CURRENT_TIMESTAMP1},
    {"DAYNAME", -1, SE_FN_DAYNAME},
    {"DAYOFMONTH", -1, SE_FN_DAYOFMONTH},
    {"DAYOFWEEK", -1, SE_FN_DAYOFWEEK},
    {"DAYOFYEAR", -1, SE_FN_DAYOFYEAR},
    {"HOUR", -1, SE_FN_HOUR},
    {"MINUTE", -1, SE_FN_MINUTE},
    {"MONTH", -1, SE_FN_MONTH},
    {"MONTHNAME", -1, SE_FN_MONTHNAME},
    {"NOW", -1, SE_FN_NOW},
    {"QUARTER", -1, SE_FN_QUARTER},
    {"SECOND", -1, SE_FN_SECOND},
    {"TIMESTAMPADD", -1, SE_FN_TIMESTAMPADD},
    {"TIMESTAMPDIFF", -1, SE_FN_TIMESTAMPDIFF},
    {"WEEK", -1, SE_FN_WEEK},
    {"WEEK_ISO", -1, SE_FN_WEEK_ISO},
    {"YEAR", -1, SE_FN_YEAR},
    {"ABS", -1, SE_FN_ABS},
    {"ACOS", -1, SE_FN_ACOS},
    {"ASIN", -1, SE_FN_ASIN},
    {"ATAN", -1, SE_FN_ATAN},
    {"ATAN2", -1, SE_FN_ATAN2},
    {"CEILING", -1, SE_FN_CEILING},
    {"COS", -1, SE_FN_COS},
    {"COT", -1, SE_FN_COT},
    {"DEGREES", -1, SE_FN_DEGREES},
    {"EXP", -1, SE_FN_EXP},
    {"FLOOR", -1, SE_FN_FLOOR},
    {"LOG", -1, SE_FN_LOG},
    {"LOG10", -1, SE_FN_LOG10},
    {"MOD", -1, SE_FN_MOD},
    {"PI", -1, SE_FN_PI},
    {"POWER", -1, SE_FN_POWER},
    {"RADIANS", -1, SE_FN_RADIANS},
    {"RAND", 0, SE_FN_RAND0},
    {"RAND", 1, SE_FN_RAND1},
    {"ROUND", -1, SE_FN_ROUND},
    {"SIGN", -1, SE_FN_SIGN},
    {"SIN", -1, SE_FN_SIN},
    {"SQRT", -1, SE_FN_SQRT},
    {"TAN", -1, SE_FN_TAN},
    {"TRUNCATE", -1, SE_FN_TRUNCATE},
    {"DATABASE", -1, SE_FN_DATABASE},
    {"IFNULL", -1, SE_FN_IFNULL},
    {"NULL", -1, SE_FN_NULL},
    {"USER", -1, SE_FN_USER},
    {"CONVERT", -1, SE_FN_CONVERT},
    {"CAST", -1, SE_FN_CAST},
    {"LOWER", -1, SE_FN_LOWER},
    {"UPPER", -1, SE_FN_UPPER},
};

} // namespace SQLEngine
} // namespace Orvex
