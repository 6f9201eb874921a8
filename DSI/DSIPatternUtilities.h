#pragma once

namespace Orvex::DSI {

// The SQL LIKE match of catalog patterns and of the SQL engine's LIKE predicate:
// '_' matches one code unit, '%' any run of them, comparison is exact, and
// trailing spaces of the value are ignored once the pattern is used up.
class DSIPatternUtilities
{
public:
    // escape points to the escape character, or is null when there is none.
    static bool LikeCompare(const char* value, const char* pattern, const char* escape);

    static bool LikeCompare(const wchar_t* value, const wchar_t* pattern, const wchar_t* escape);
};

} // namespace Orvex::DSI
