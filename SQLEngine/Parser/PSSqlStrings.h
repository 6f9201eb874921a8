/*
 * Holds the keywords and punctuation for generated SQL in one place, plus a helper that wraps text
 * in parentheses. The constants are plain character pointers, so joining two of them needs a
 * string object on the left first, and comparing them with == compares addresses.
 */
#pragma once

#include "Support/orvex_wstring.h"

namespace Orvex {
namespace SQLEngine {

// Fixed words the SQL text generators write.
constexpr const char* PS_SELECT_STR = "SELECT";
constexpr const char* PS_TOP_STR = "TOP";
constexpr const char* PS_LIMIT_STR = "LIMIT";
constexpr const char* PS_PERCENT_STR = "PERCENT";
constexpr const char* PS_FROM_STR = "FROM";
constexpr const char* PS_WHERE_STR = "WHERE";
constexpr const char* PS_ORDERBY_STR = "ORDER BY";
constexpr const char* PS_GROUPBY_STR = "GROUP BY";
constexpr const char* PS_HAVING_STR = "HAVING";
constexpr const char* PS_AS_STR = "AS";
constexpr const char* PS_STAR_STR = "*";
constexpr const char* PS_ON_STR = "ON";
constexpr const char* PS_CROSSJOIN_STR = "CROSS JOIN";
constexpr const char* PS_OUTERJOINVT_STR = "OJ";
constexpr const char* PS_UNION_STR = "UNION";
constexpr const char* PS_UNIONALL_STR = "UNION ALL";
constexpr const char* PS_EXCEPT_STR = "EXCEPT";
constexpr const char* PS_EXCEPTALL_STR = "EXCEPT ALL";
constexpr const char* PS_COMMA_STR = ",";
constexpr const char* PS_PERIOD_STR = ".";
constexpr const char* PS_LPAREN_STR = "(";
constexpr const char* PS_RPAREN_STR = ")";
constexpr const char* PS_LBRACE_STR = "{";
constexpr const char* PS_RBRACE_STR = "}";
constexpr const char* PS_SPACE_STR = " ";
constexpr const char* PS_EMPTY_STR = "";
constexpr const char* PS_DOUBLEQUOTE_STR = "\"";
// Doubling a quote keeps it inside a delimited identifier: a"b is written "a""b".
constexpr const char* PS_TWO_DOUBLEQUOTES_STR = "\"\"";
constexpr const char* PS_SINGLEQUOTE_STR = "'";
// The same rule for character literals: it's becomes 'it''s'.
constexpr const char* PS_TWO_SINGLEQUOTE_STR = "''";
constexpr const char* PS_PROCEDURECALL_STR = "CALL";
// Carries its own blanks, so CALL can follow directly, giving ? = CALL.
constexpr const char* PS_RETURNVAL_STR = "? = ";
constexpr const char* PS_PARAMETER_STR = "?";
constexpr const char* PS_FN_STR = "FN";

// The text in parentheses, with no blanks inside them.
inline Support::orvex_wstring PSParenthesized(const Support::orvex_wstring& text)
{
    // Converting the first parenthesis makes each + a string operation. For a, b the result is (a,
    // b), and empty text gives ().
    return Support::orvex_wstring(PS_LPAREN_STR) + text + PS_RPAREN_STR;
}

} // namespace SQLEngine
} // namespace Orvex
