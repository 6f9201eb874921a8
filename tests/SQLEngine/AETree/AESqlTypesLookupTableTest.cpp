/*
 * Checks the table that maps an operation code and two operand types to a result type. Raw reads
 * entries without exceptions, and the tests compare them with hand-written samples and with rules
 * rebuilt here for numeric, interval, character, ranked and date pairs. Later tests use GetEntry,
 * which widens a lone unsigned integer before the lookup and throws for a refused pair. Each test
 * that calls GetEntry first calls EnsureTypedDataSingletons. Operand order matters throughout, as
 * many entries differ when left and right are swapped.
 */
#include "AEValueTestNodes.h"

#include "SQLEngine/AETree/AESqlTypesLookupTable.h"
#include "Support/ErrorException.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace AETestNodes;
using Orvex::SQLEngine::AELookupTableCode;
using Orvex::SQLEngine::AESqlTypesLookupTable;
namespace SE = Orvex::SQLEngine;

namespace {

// Marks a refused pair. GetRawEntry returns it as a value, while GetEntry turns it into an
// IncompatibleBinaryOperandTypes exception.
constexpr short X = AESqlTypesLookupTable::ILLEGAL;

// Every type in index order.
const std::vector<short> ALL_TYPES = {SQL_CHAR, SQL_VARCHAR, SQL_LONGVARCHAR, SQL_BIT, SQL_TINYINT, SQL_SMALLINT,
    SQL_INTEGER, SQL_BIGINT, SQL_FLOAT, SQL_REAL, SQL_DECIMAL, SQL_NUMERIC, SQL_TYPE_TIMESTAMP, SQL_WCHAR,
    SQL_WVARCHAR, SQL_WLONGVARCHAR, SQL_BINARY, SQL_VARBINARY, SQL_LONGVARBINARY, SQL_DOUBLE, SQL_TYPE_DATE,
    SQL_TYPE_TIME, SQL_INTERVAL_DAY, SQL_INTERVAL_DAY_TO_HOUR, SQL_INTERVAL_DAY_TO_MINUTE,
    SQL_INTERVAL_DAY_TO_SECOND, SQL_INTERVAL_HOUR, SQL_INTERVAL_HOUR_TO_MINUTE, SQL_INTERVAL_HOUR_TO_SECOND,
    SQL_INTERVAL_MINUTE, SQL_INTERVAL_MINUTE_TO_SECOND, SQL_INTERVAL_MONTH, SQL_INTERVAL_SECOND, SQL_INTERVAL_YEAR,
    SQL_INTERVAL_YEAR_TO_MONTH, SQL_GUID};

// The types that can move a date. SQL_BIT is left out because adding it to a date is refused,
// although it counts as numeric below.
const std::vector<short> INTEGERS = {SQL_TINYINT, SQL_SMALLINT, SQL_INTEGER, SQL_BIGINT};
// Integers are not in this group: the numeric rule treats them differently from DECIMAL and
// NUMERIC, and two integers give DOUBLE.
const std::vector<short> EXACTS = {SQL_DECIMAL, SQL_NUMERIC};
// The types that the four arithmetic codes accept in pairs, and that can scale an interval.
const std::vector<short> NUMERICS = {SQL_BIT, SQL_TINYINT, SQL_SMALLINT, SQL_INTEGER, SQL_BIGINT, SQL_FLOAT,
    SQL_REAL, SQL_DOUBLE, SQL_DECIMAL, SQL_NUMERIC};
// These combine only with each other, and only in a union.
const std::vector<short> BINARIES = {SQL_BINARY, SQL_VARBINARY, SQL_LONGVARBINARY};
const std::vector<short> CHARACTERS = {
    SQL_CHAR, SQL_VARCHAR, SQL_LONGVARCHAR, SQL_WCHAR, SQL_WVARCHAR, SQL_WLONGVARCHAR};

// Interval fields: family (0 year-month, 1 day-time), leading and trailing field.
struct IntervalFields
{
    short m_type;
    int m_family;
    // Position within the family, largest unit first: year 0 and month 1, or day 0, hour 1, minute
    // 2 and second 3. The same number therefore means different units in the two families.
    int m_lead;
    // Equal to m_lead for an interval of a single field, and greater for a range such as DAY TO
    // HOUR, which is 0 and 1.
    int m_trail;
};

// Holds each pair with lead not above trail: 3 for year-month and 10 for day-time. IntervalRule
// relies on this to find a type for any span it computes.
const std::vector<IntervalFields> INTERVALS = {{SQL_INTERVAL_YEAR, 0, 0, 0}, {SQL_INTERVAL_MONTH, 0, 1, 1},
    {SQL_INTERVAL_YEAR_TO_MONTH, 0, 0, 1}, {SQL_INTERVAL_DAY, 1, 0, 0}, {SQL_INTERVAL_HOUR, 1, 1, 1},
    {SQL_INTERVAL_MINUTE, 1, 2, 2}, {SQL_INTERVAL_SECOND, 1, 3, 3}, {SQL_INTERVAL_DAY_TO_HOUR, 1, 0, 1},
    {SQL_INTERVAL_DAY_TO_MINUTE, 1, 0, 2}, {SQL_INTERVAL_DAY_TO_SECOND, 1, 0, 3},
    {SQL_INTERVAL_HOUR_TO_MINUTE, 1, 1, 2}, {SQL_INTERVAL_HOUR_TO_SECOND, 1, 1, 3},
    {SQL_INTERVAL_MINUTE_TO_SECOND, 1, 2, 3}};

bool In(const std::vector<short>& group, short type)
{
    return group.end() != std::find(group.begin(), group.end(), type);
}

// Both sides are passed as signed, so no widening takes part and the stored entry is seen as it
// is.
short Raw(AELookupTableCode code, short left, short right)
{
    return AESqlTypesLookupTable::GetRawEntry(code, left, false, right, false);
}

// Labels a failure with the code and both type numbers, since the loops run one assertion over
// many pairs.
std::string Pair(AELookupTableCode code, short left, short right)
{
    return "code " + std::to_string(code) + ": " + std::to_string(left) + ", " + std::to_string(right);
}

// The numeric rule, written out independently of the tables.
short NumericRule(short left, short right)
{
    const bool leftExact = In(EXACTS, left);
    const bool rightExact = In(EXACTS, right);
    // Without DECIMAL or NUMERIC the result is DOUBLE whatever the operands, even for BIT with
    // TINYINT.
    if (!leftExact && !rightExact)
    {
        return SQL_DOUBLE;
    }
    // NUMERIC survives only when both sides are NUMERIC; one DECIMAL makes the result DECIMAL.
    if (leftExact && rightExact)
    {
        return (SQL_NUMERIC == left && SQL_NUMERIC == right) ? SQL_NUMERIC : SQL_DECIMAL;
    }
    // Exactly one side is exact from here on, so the pair can be split into the exact type and the
    // other one.
    const short other = leftExact ? right : left;
    const short exact = leftExact ? left : right;
    // REAL is raised to DOUBLE beside an exact type, while FLOAT stays FLOAT below.
    if (SQL_DOUBLE == other || SQL_REAL == other)
    {
        return SQL_DOUBLE;
    }
    if (SQL_FLOAT == other)
    {
        return SQL_FLOAT;
    }
    // An integer or BIT is left as the other side, and order decides: TINYINT with NUMERIC gives
    // NUMERIC, but NUMERIC with TINYINT gives DECIMAL.
    return (!leftExact && SQL_NUMERIC == exact) ? SQL_NUMERIC : SQL_DECIMAL;
}

// The interval rule with its SECOND exception.
short IntervalRule(const IntervalFields& left, const IntervalFields& right)
{
    // Year-month and day-time intervals never combine.
    if (left.m_family != right.m_family)
    {
        return X;
    }
    // Applies only with SECOND on the left. SECOND with MINUTE gives HOUR TO SECOND, while MINUTE
    // with SECOND follows the span rule below and gives MINUTE TO SECOND. This check must come
    // before the span is computed, or the exception would be lost.
    if (SQL_INTERVAL_SECOND == left.m_type &&
        (SQL_INTERVAL_MINUTE == right.m_type || SQL_INTERVAL_MINUTE_TO_SECOND == right.m_type))
    {
        return SQL_INTERVAL_HOUR_TO_SECOND;
    }
    // The result spans both operands, from the larger leading unit to the smaller trailing one.
    // DAY (0, 0) with HOUR (1, 1) gives lead 0 and trail 1, which is DAY TO HOUR.
    const int lead = std::min(left.m_lead, right.m_lead);
    const int trail = std::max(left.m_trail, right.m_trail);
    for (const IntervalFields& candidate : INTERVALS)
    {
        if (candidate.m_family == left.m_family && candidate.m_lead == lead && candidate.m_trail == trail)
        {
            return candidate.m_type;
        }
    }
    return 0;
}

// One entry with its expected result, or X when the pair is refused. Left and right are not
// interchangeable.
struct EntryCase
{
    AELookupTableCode m_code;
    short m_left;
    short m_right;
    short m_expected;
};

// Values written by hand, so that a mistake in one of the rules above cannot hide the same mistake
// in the table. Many pairs appear in both orders because the result differs: CHAR plus VARCHAR
// gives CHAR, VARCHAR plus CHAR gives VARCHAR.
TEST(AESqlTypesLookupTableTest, StatedEntries)
{
    Orvex::Support::TypedDataTest::EnsureTypedDataSingletons();
    const EntryCase cases[] = {
        {SE::AE_LUT_PLUS, SQL_INTEGER, SQL_INTEGER, SQL_DOUBLE},
        {SE::AE_LUT_PLUS, SQL_SMALLINT, SQL_TYPE_DATE, SQL_TYPE_DATE},
        {SE::AE_LUT_PLUS, SQL_BIT, SQL_TYPE_TIMESTAMP, X},
        {SE::AE_LUT_PLUS, SQL_TINYINT, SQL_NUMERIC, SQL_NUMERIC},
        {SE::AE_LUT_PLUS, SQL_NUMERIC, SQL_TINYINT, SQL_DECIMAL},
        {SE::AE_LUT_PLUS, SQL_CHAR, SQL_VARCHAR, SQL_CHAR},
        {SE::AE_LUT_PLUS, SQL_VARCHAR, SQL_CHAR, SQL_VARCHAR},
        {SE::AE_LUT_PLUS, SQL_CHAR, SQL_WVARCHAR, SQL_WCHAR},
        {SE::AE_LUT_PLUS, SQL_VARCHAR, SQL_WCHAR, SQL_WVARCHAR},
        {SE::AE_LUT_PLUS, SQL_LONGVARCHAR, SQL_WCHAR, SQL_WLONGVARCHAR},
        {SE::AE_LUT_PLUS, SQL_DECIMAL, SQL_VARCHAR, SQL_DECIMAL},
        {SE::AE_LUT_PLUS, SQL_NUMERIC, SQL_VARCHAR, SQL_DECIMAL},
        {SE::AE_LUT_PLUS, SQL_VARCHAR, SQL_DECIMAL, X},
        {SE::AE_LUT_PLUS, SQL_TYPE_TIME, SQL_INTEGER, X},
        {SE::AE_LUT_PLUS, SQL_TYPE_DATE, SQL_INTERVAL_DAY, X},
        {SE::AE_LUT_PLUS, SQL_TYPE_TIMESTAMP, SQL_TYPE_DATE, X},
        {SE::AE_LUT_PLUS, SQL_DECIMAL, SQL_TYPE_DATE, X},
        {SE::AE_LUT_PLUS, SQL_INTERVAL_DAY, SQL_INTERVAL_HOUR, SQL_INTERVAL_DAY_TO_HOUR},
        {SE::AE_LUT_PLUS, SQL_INTERVAL_SECOND, SQL_INTERVAL_MINUTE, SQL_INTERVAL_HOUR_TO_SECOND},
        {SE::AE_LUT_PLUS, SQL_INTERVAL_MINUTE, SQL_INTERVAL_SECOND, SQL_INTERVAL_MINUTE_TO_SECOND},
        {SE::AE_LUT_MINUS, SQL_TYPE_TIMESTAMP, SQL_TYPE_DATE, SQL_DOUBLE},
        {SE::AE_LUT_MINUS, SQL_TINYINT, SQL_TYPE_TIMESTAMP, X},
        {SE::AE_LUT_MINUS, SQL_TYPE_DATE, SQL_BIGINT, SQL_TYPE_DATE},
        {SE::AE_LUT_MINUS, SQL_TYPE_DATE, SQL_BIT, X},
        {SE::AE_LUT_MINUS, SQL_VARCHAR, SQL_TYPE_TIMESTAMP, SQL_INTEGER},
        {SE::AE_LUT_MINUS, SQL_TYPE_TIMESTAMP, SQL_CHAR, SQL_DOUBLE},
        {SE::AE_LUT_MINUS, SQL_CHAR, SQL_CHAR, X},
        {SE::AE_LUT_MINUS, SQL_INTERVAL_SECOND, SQL_INTERVAL_MINUTE_TO_SECOND, SQL_INTERVAL_HOUR_TO_SECOND},
        {SE::AE_LUT_MULTIPLY, SQL_DECIMAL, SQL_INTERVAL_DAY, SQL_INTERVAL_DAY},
        {SE::AE_LUT_MULTIPLY, SQL_INTERVAL_YEAR, SQL_BIT, SQL_INTERVAL_YEAR},
        {SE::AE_LUT_MULTIPLY, SQL_INTERVAL_DAY, SQL_INTERVAL_DAY, X},
        {SE::AE_LUT_MULTIPLY, SQL_CHAR, SQL_INTEGER, X},
        {SE::AE_LUT_DIVIDE, SQL_INTERVAL_DAY, SQL_BIGINT, SQL_INTERVAL_DAY},
        {SE::AE_LUT_DIVIDE, SQL_BIGINT, SQL_INTERVAL_DAY, X},
        {SE::AE_LUT_DIVIDE, SQL_DOUBLE, SQL_BIT, X},
        {SE::AE_LUT_DIVIDE, SQL_BIT, SQL_DOUBLE, SQL_DOUBLE},
        {SE::AE_LUT_COMPARISON, SQL_BINARY, SQL_BINARY, X},
        {SE::AE_LUT_COMPARISON, SQL_CHAR, SQL_INTERVAL_YEAR, SQL_INTERVAL_YEAR},
        {SE::AE_LUT_COMPARISON, SQL_INTERVAL_YEAR, SQL_CHAR, X},
        {SE::AE_LUT_COMPARISON, SQL_VARCHAR, SQL_WCHAR, SQL_WCHAR},
        {SE::AE_LUT_COMPARISON, SQL_INTEGER, SQL_CHAR, SQL_INTEGER},
        {SE::AE_LUT_COMPARISON, SQL_DOUBLE, SQL_FLOAT, SQL_FLOAT},
        {SE::AE_LUT_COMPARISON, SQL_FLOAT, SQL_REAL, SQL_REAL},
        {SE::AE_LUT_COMPARISON, SQL_DECIMAL, SQL_NUMERIC, SQL_DECIMAL},
        {SE::AE_LUT_COMPARISON, SQL_LONGVARCHAR, SQL_NUMERIC, SQL_LONGVARCHAR},
        {SE::AE_LUT_COMPARISON, SQL_TYPE_TIME, SQL_TYPE_DATE, SQL_TYPE_DATE},
        {SE::AE_LUT_COMPARISON, SQL_CHAR, SQL_TYPE_TIMESTAMP, SQL_TYPE_TIMESTAMP},
        {SE::AE_LUT_COMPARISON, SQL_GUID, SQL_WVARCHAR, SQL_GUID},
        {SE::AE_LUT_COMPARISON, SQL_WCHAR, SQL_GUID, SQL_GUID},
        {SE::AE_LUT_COMPARISON, SQL_GUID, SQL_INTEGER, X},
        {SE::AE_LUT_COMPARISON, SQL_INTEGER, SQL_INTERVAL_DAY, X},
        {SE::AE_LUT_UNION, SQL_FLOAT, SQL_REAL, SQL_DOUBLE},
        {SE::AE_LUT_UNION, SQL_TINYINT, SQL_BIT, SQL_TINYINT},
        {SE::AE_LUT_UNION, SQL_BIT, SQL_TINYINT, X},
        {SE::AE_LUT_UNION, SQL_BIT, SQL_BIT, SQL_BIT},
        {SE::AE_LUT_UNION, SQL_CHAR, SQL_CHAR, SQL_VARCHAR},
        {SE::AE_LUT_UNION, SQL_WCHAR, SQL_CHAR, SQL_WVARCHAR},
        {SE::AE_LUT_UNION, SQL_LONGVARCHAR, SQL_WCHAR, SQL_WLONGVARCHAR},
        {SE::AE_LUT_UNION, SQL_BINARY, SQL_BINARY, SQL_BINARY},
        {SE::AE_LUT_UNION, SQL_VARBINARY, SQL_BINARY, SQL_VARBINARY},
        {SE::AE_LUT_UNION, SQL_BINARY, SQL_LONGVARBINARY, SQL_LONGVARBINARY},
        {SE::AE_LUT_UNION, SQL_SMALLINT, SQL_BIGINT, SQL_BIGINT},
        {SE::AE_LUT_UNION, SQL_NUMERIC, SQL_INTEGER, SQL_NUMERIC},
        {SE::AE_LUT_UNION, SQL_NUMERIC, SQL_DECIMAL, SQL_DECIMAL},
        {SE::AE_LUT_UNION, SQL_NUMERIC, SQL_NUMERIC, SQL_NUMERIC},
        {SE::AE_LUT_UNION, SQL_REAL, SQL_REAL, SQL_REAL},
        {SE::AE_LUT_UNION, SQL_DECIMAL, SQL_FLOAT, SQL_FLOAT},
        {SE::AE_LUT_UNION, SQL_REAL, SQL_DECIMAL, SQL_DOUBLE},
        {SE::AE_LUT_UNION, SQL_INTEGER, SQL_FLOAT, SQL_DOUBLE},
        {SE::AE_LUT_UNION, SQL_DOUBLE, SQL_BIT, SQL_DOUBLE},
        {SE::AE_LUT_UNION, SQL_DECIMAL, SQL_BIT, SQL_DECIMAL},
        {SE::AE_LUT_UNION, SQL_TYPE_TIME, SQL_TYPE_TIMESTAMP, SQL_TYPE_TIMESTAMP},
        {SE::AE_LUT_UNION, SQL_TYPE_DATE, SQL_TYPE_TIME, X},
        {SE::AE_LUT_UNION, SQL_GUID, SQL_GUID, SQL_GUID},
        {SE::AE_LUT_UNION, SQL_CHAR, SQL_INTEGER, X},
        {SE::AE_LUT_UNION, SQL_INTEGER, SQL_TYPE_DATE, X},
    };
    for (const EntryCase& c : cases)
    {
        EXPECT_EQ(c.m_expected, Raw(c.m_code, c.m_left, c.m_right)) << Pair(c.m_code, c.m_left, c.m_right);
    }
}

// Covers all 100 ordered pairs for each arithmetic code. Comparison and union are left out because
// they follow other rules, such as FLOAT for a comparison of DOUBLE with FLOAT.
TEST(AESqlTypesLookupTableTest, NumericPairsFollowTheNumericRule)
{
    for (AELookupTableCode code : {SE::AE_LUT_PLUS, SE::AE_LUT_MINUS, SE::AE_LUT_MULTIPLY, SE::AE_LUT_DIVIDE})
    {
        for (short left : NUMERICS)
        {
            for (short right : NUMERICS)
            {
                // The one exception to the rule: DOUBLE divided by BIT is refused, although BIT
                // divided by DOUBLE gives DOUBLE.
                const bool refused = SE::AE_LUT_DIVIDE == code && SQL_DOUBLE == left && SQL_BIT == right;
                EXPECT_EQ(refused ? X : NumericRule(left, right), Raw(code, left, right)) << Pair(code, left, right);
            }
        }
    }
}

// All 169 ordered interval pairs give the same result for plus, minus, comparison and union, the
// SECOND exception included.
TEST(AESqlTypesLookupTableTest, IntervalPairsFollowTheIntervalRule)
{
    for (const IntervalFields& left : INTERVALS)
    {
        for (const IntervalFields& right : INTERVALS)
        {
            for (AELookupTableCode code :
                {SE::AE_LUT_PLUS, SE::AE_LUT_MINUS, SE::AE_LUT_COMPARISON, SE::AE_LUT_UNION})
            {
                EXPECT_EQ(IntervalRule(left, right), Raw(code, left.m_type, right.m_type))
                    << Pair(code, left.m_type, right.m_type);
            }
            // Two intervals have neither a product nor a quotient, even within one family.
            EXPECT_EQ(X, Raw(SE::AE_LUT_MULTIPLY, left.m_type, right.m_type));
            EXPECT_EQ(X, Raw(SE::AE_LUT_DIVIDE, left.m_type, right.m_type));
        }
        // Scaling by a number keeps the interval's type. A product takes the number on either
        // side, but a quotient needs the interval on the left, and a number cannot be compared
        // with an interval.
        for (short numeric : NUMERICS)
        {
            EXPECT_EQ(left.m_type, Raw(SE::AE_LUT_MULTIPLY, left.m_type, numeric));
            EXPECT_EQ(left.m_type, Raw(SE::AE_LUT_MULTIPLY, numeric, left.m_type));
            EXPECT_EQ(left.m_type, Raw(SE::AE_LUT_DIVIDE, left.m_type, numeric));
            EXPECT_EQ(X, Raw(SE::AE_LUT_DIVIDE, numeric, left.m_type));
            EXPECT_EQ(X, Raw(SE::AE_LUT_COMPARISON, numeric, left.m_type));
        }
        // Comparison is one-sided here: characters on the left take the interval's type, while the
        // same pair with the interval on the left is refused.
        for (short character : CHARACTERS)
        {
            EXPECT_EQ(left.m_type, Raw(SE::AE_LUT_COMPARISON, character, left.m_type));
            EXPECT_EQ(X, Raw(SE::AE_LUT_COMPARISON, left.m_type, character));
        }
    }
}

TEST(AESqlTypesLookupTableTest, CharacterPairsOfConcatenationAndUnion)
{
    // Wide when either is wide; long when either is long, else the left's class (concatenation)
    // or variable (union).
    const auto wide = [](short t) { return SQL_WCHAR == t || SQL_WVARCHAR == t || SQL_WLONGVARCHAR == t; };
    // Gives 0 for fixed length, 1 for variable and 2 for long, which are also the column numbers
    // of byClass.
    const auto lengthClass = [](short t) {
        return (SQL_CHAR == t || SQL_WCHAR == t) ? 0 : ((SQL_VARCHAR == t || SQL_WVARCHAR == t) ? 1 : 2);
    };
    // The row is chosen by width, narrow then wide, and the column by length class.
    const short byClass[2][3] = {
        {SQL_CHAR, SQL_VARCHAR, SQL_LONGVARCHAR}, {SQL_WCHAR, SQL_WVARCHAR, SQL_WLONGVARCHAR}};
    for (short left : CHARACTERS)
    {
        for (short right : CHARACTERS)
        {
            const int w = (wide(left) || wide(right)) ? 1 : 0;
            const bool isLong = 2 == lengthClass(left) || 2 == lengthClass(right);
            // The left side sets the length class unless either side is long. CHAR with WVARCHAR
            // is wide with class 0 and gives WCHAR; VARCHAR with WCHAR has class 1 and gives
            // WVARCHAR.
            EXPECT_EQ(byClass[w][isLong ? 2 : lengthClass(left)], Raw(SE::AE_LUT_PLUS, left, right))
                << Pair(SE::AE_LUT_PLUS, left, right);
            // A union never yields a fixed length type, so CHAR with CHAR gives VARCHAR, and WCHAR
            // with CHAR gives WVARCHAR.
            EXPECT_EQ(byClass[w][isLong ? 2 : 1], Raw(SE::AE_LUT_UNION, left, right))
                << Pair(SE::AE_LUT_UNION, left, right);
        }
    }
}

// The list order is itself the expected ranking, so moving an entry changes what is tested.
// Binary, interval and GUID types are absent because they do not follow it.
TEST(AESqlTypesLookupTableTest, ComparisonOfRankedTypesGivesTheHigherRank)
{
    const std::vector<short> ranked = {SQL_CHAR, SQL_VARCHAR, SQL_WCHAR, SQL_WVARCHAR, SQL_BIT, SQL_TINYINT,
        SQL_SMALLINT, SQL_INTEGER, SQL_BIGINT, SQL_NUMERIC, SQL_DECIMAL, SQL_DOUBLE, SQL_FLOAT, SQL_REAL,
        SQL_LONGVARCHAR, SQL_WLONGVARCHAR, SQL_TYPE_TIME, SQL_TYPE_DATE, SQL_TYPE_TIMESTAMP};
    for (std::size_t i = 0; i < ranked.size(); ++i)
    {
        for (std::size_t j = 0; j < ranked.size(); ++j)
        {
            // The later position wins in either order: INTEGER at 7 beats CHAR at 0, but
            // LONGVARCHAR at 14 beats NUMERIC at 9. A type compared with itself gives itself.
            EXPECT_EQ(ranked[std::max(i, j)], Raw(SE::AE_LUT_COMPARISON, ranked[i], ranked[j]))
                << Pair(SE::AE_LUT_COMPARISON, ranked[i], ranked[j]);
        }
    }
}

// Pairs each type with the groups that an operation refuses as a whole, on both sides where the
// refusal is symmetric.
TEST(AESqlTypesLookupTableTest, RefusedGroups)
{
    for (short type : ALL_TYPES)
    {
        for (short binary : BINARIES)
        {
            for (AELookupTableCode code :
                {SE::AE_LUT_PLUS, SE::AE_LUT_MINUS, SE::AE_LUT_MULTIPLY, SE::AE_LUT_DIVIDE, SE::AE_LUT_COMPARISON})
            {
                EXPECT_EQ(X, Raw(code, type, binary)) << Pair(code, type, binary);
                EXPECT_EQ(X, Raw(code, binary, type)) << Pair(code, binary, type);
            }
            // A union with a binary type on the right is allowed exactly when the left is binary
            // too, so the two conditions must agree for each type.
            EXPECT_EQ(In(BINARIES, type), X != Raw(SE::AE_LUT_UNION, type, binary)) << type;
        }
        for (AELookupTableCode code : {SE::AE_LUT_PLUS, SE::AE_LUT_MINUS, SE::AE_LUT_MULTIPLY, SE::AE_LUT_DIVIDE})
        {
            EXPECT_EQ(X, Raw(code, SQL_GUID, type)) << Pair(code, SQL_GUID, type);
            EXPECT_EQ(X, Raw(code, type, SQL_GUID)) << Pair(code, type, SQL_GUID);
        }
        // TIME takes no part in addition or subtraction, not even with an integer or another TIME.
        for (AELookupTableCode code : {SE::AE_LUT_PLUS, SE::AE_LUT_MINUS})
        {
            EXPECT_EQ(X, Raw(code, SQL_TYPE_TIME, type)) << Pair(code, SQL_TYPE_TIME, type);
            EXPECT_EQ(X, Raw(code, type, SQL_TYPE_TIME)) << Pair(code, type, SQL_TYPE_TIME);
        }
        // BIT on the left of a union accepts only BIT; TINYINT with BIT is allowed, but BIT with
        // TINYINT is not.
        if (SQL_BIT != type)
        {
            EXPECT_EQ(X, Raw(SE::AE_LUT_UNION, SQL_BIT, type)) << type;
        }
        // On the right of a union BIT acts like TINYINT, so DECIMAL with either gives DECIMAL. BIT
        // itself is skipped, since BIT with BIT gives BIT while BIT with TINYINT is refused.
        if (In(NUMERICS, type) && SQL_BIT != type)
        {
            EXPECT_EQ(Raw(SE::AE_LUT_UNION, type, SQL_TINYINT), Raw(SE::AE_LUT_UNION, type, SQL_BIT)) << type;
        }
    }
}

// An integer may be added from either side, but it can only be subtracted from a date, never the
// reverse. The result keeps the date or timestamp type.
TEST(AESqlTypesLookupTableTest, DatesMoveByIntegers)
{
    for (short dated : {SQL_TYPE_DATE, SQL_TYPE_TIMESTAMP})
    {
        for (short integer : INTEGERS)
        {
            EXPECT_EQ(dated, Raw(SE::AE_LUT_PLUS, dated, integer));
            EXPECT_EQ(dated, Raw(SE::AE_LUT_PLUS, integer, dated));
            EXPECT_EQ(dated, Raw(SE::AE_LUT_MINUS, dated, integer));
            EXPECT_EQ(X, Raw(SE::AE_LUT_MINUS, integer, dated));
        }
        // Being numeric is not enough: one sample each of bit, approximate and exact types is
        // refused.
        for (short other : {SQL_BIT, SQL_DOUBLE, SQL_DECIMAL})
        {
            EXPECT_EQ(X, Raw(SE::AE_LUT_PLUS, dated, other)) << other;
            EXPECT_EQ(X, Raw(SE::AE_LUT_MINUS, dated, other)) << other;
        }
        // The difference of two dates or timestamps, mixed or not, is a DOUBLE rather than an
        // interval, and their sum is refused.
        for (short otherDated : {SQL_TYPE_DATE, SQL_TYPE_TIMESTAMP})
        {
            EXPECT_EQ(SQL_DOUBLE, Raw(SE::AE_LUT_MINUS, dated, otherDated));
            EXPECT_EQ(X, Raw(SE::AE_LUT_PLUS, dated, otherDated));
        }
    }
}

// The key and parameters a call raises, or "nothing thrown".
template <typename Call>
std::string Raised(Call call)
{
    // Only ErrorException is turned into text; another exception type passes through and fails the
    // test.
    try
    {
        call();
    }
    catch (const Orvex::Support::ErrorException& e)
    {
        // The parameters follow the key in order, each after a bar, so one string comparison
        // checks the key, the values and their number.
        std::string text = e.GetMessageKeyOrText().GetAsUTF8();
        for (const auto& param : e.GetMessageParams())
        {
            text += "|" + param.GetAsUTF8();
        }
        return text;
    }
    return "nothing thrown";
}

// One GetEntry call with the signedness of each side; m_name only labels a failure.
struct SignednessCase
{
    const char* m_name;
    AELookupTableCode m_code;
    short m_left;
    bool m_leftUnsigned;
    short m_right;
    bool m_rightUnsigned;
    short m_expected;
};

// Widening applies when exactly one side is unsigned and that side is an integer. TINYINT becomes
// SMALLINT, INTEGER becomes BIGINT, and BIGINT becomes DECIMAL, which then outranks SMALLINT in
// the comparison. The last two cases use the older ODBC date and timestamp codes and expect the
// ODBC 3 type back.
TEST(AESqlTypesLookupTableTest, ALoneUnsignedIntegerIsWidenedOneStep)
{
    Orvex::Support::TypedDataTest::EnsureTypedDataSingletons();
    const SignednessCase cases[] = {
        {"unsigned INTEGER + INTEGER as BIGINT + INTEGER", SE::AE_LUT_PLUS, SQL_INTEGER, true, SQL_INTEGER, false,
            SQL_DOUBLE},
        {"two unsigned stay", SE::AE_LUT_UNION, SQL_INTEGER, true, SQL_INTEGER, true, SQL_INTEGER},
        {"unsigned INTEGER on the right", SE::AE_LUT_UNION, SQL_SMALLINT, false, SQL_INTEGER, true, SQL_BIGINT},
        {"unsigned TINYINT", SE::AE_LUT_UNION, SQL_TINYINT, true, SQL_TINYINT, false, SQL_SMALLINT},
        {"unsigned BIGINT against SMALLINT", SE::AE_LUT_COMPARISON, SQL_BIGINT, true, SQL_SMALLINT, false,
            SQL_DECIMAL},
        {"unsigned CHAR is not widened", SE::AE_LUT_COMPARISON, SQL_INTEGER, false, SQL_CHAR, true, SQL_INTEGER},
        {"SQL_TIMESTAMP shares the index", SE::AE_LUT_UNION, SQL_TIMESTAMP, false, SQL_TYPE_TIMESTAMP, false,
            SQL_TYPE_TIMESTAMP},
        {"SQL_DATE shares the index", SE::AE_LUT_PLUS, SQL_DATE, false, SQL_INTEGER, false, SQL_TYPE_DATE},
    };
    for (const SignednessCase& c : cases)
    {
        EXPECT_EQ(c.m_expected,
            AESqlTypesLookupTable::GetEntry(c.m_code, c.m_left, c.m_leftUnsigned, c.m_right, c.m_rightUnsigned))
            << c.m_name;
        // The same question through the metadata form, which must agree with the form taking plain
        // type codes. The pointers own the metadata for the length of the call.
        std::unique_ptr<SqlTypeMetadata> left(MakeType(c.m_left, c.m_leftUnsigned));
        std::unique_ptr<SqlTypeMetadata> right(MakeType(c.m_right, c.m_rightUnsigned));
        EXPECT_EQ(c.m_expected, AESqlTypesLookupTable::GetEntry(c.m_code, left.get(), right.get())) << c.m_name;
    }
}

// The parameters are the left type, the right type and the operation's name. The types are those
// used for the lookup, so a widened operand is reported under its new type.
TEST(AESqlTypesLookupTableTest, RefusalsNameTheWidenedTypesAndTheOperation)
{
    Orvex::Support::TypedDataTest::EnsureTypedDataSingletons();
    EXPECT_EQ("IncompatibleBinaryOperandTypes|SQL_BINARY|SQL_BINARY|boolean operation",
        Raised([] { AESqlTypesLookupTable::GetEntry(SE::AE_LUT_COMPARISON, SQL_BINARY, false, SQL_BINARY, false); }));
    // The unsigned SMALLINT stands alone, so it is widened first and the message says SQL_INTEGER.
    EXPECT_EQ("IncompatibleBinaryOperandTypes|SQL_INTEGER|SQL_VARCHAR|binary plus",
        Raised([] { AESqlTypesLookupTable::GetEntry(SE::AE_LUT_PLUS, SQL_SMALLINT, true, SQL_VARCHAR, false); }));
    // Division uses its own table in both forms.
    EXPECT_EQ("IncompatibleBinaryOperandTypes|SQL_INTEGER|SQL_INTERVAL_DAY|divide", Raised([] {
        AESqlTypesLookupTable::GetEntry(SE::AE_LUT_DIVIDE, SQL_INTEGER, false, SQL_INTERVAL_DAY, false);
    }));
    std::unique_ptr<SqlTypeMetadata> integer(MakeType(SQL_INTEGER));
    std::unique_ptr<SqlTypeMetadata> day(MakeType(SQL_INTERVAL_DAY));
    EXPECT_EQ("IncompatibleBinaryOperandTypes|SQL_INTEGER|SQL_INTERVAL_DAY|divide",
        Raised([&] { AESqlTypesLookupTable::GetEntry(SE::AE_LUT_DIVIDE, integer.get(), day.get()); }));
    std::unique_ptr<SqlTypeMetadata> guid(MakeType(SQL_GUID));
    EXPECT_EQ("IncompatibleBinaryOperandTypes|SQL_GUID|SQL_INTEGER|multiply",
        Raised([&] { AESqlTypesLookupTable::GetEntry(SE::AE_LUT_MULTIPLY, guid.get(), integer.get()); }));
    EXPECT_EQ("IncompatibleBinaryOperandTypes|SQL_BIT|SQL_TINYINT|union",
        Raised([] { AESqlTypesLookupTable::GetEntry(SE::AE_LUT_UNION, SQL_BIT, false, SQL_TINYINT, false); }));
    EXPECT_EQ("IncompatibleBinaryOperandTypes|SQL_TYPE_TIME|SQL_INTEGER|binary minus", Raised([] {
        AESqlTypesLookupTable::GetEntry(SE::AE_LUT_MINUS, SQL_TYPE_TIME, false, SQL_INTEGER, false);
    }));
}

// Separates the two kinds of bad argument: an unknown type raises InvalidSqlDataType, an unknown
// code InvalidArgument.
TEST(AESqlTypesLookupTableTest, BadTypesAndCodes)
{
    Orvex::Support::TypedDataTest::EnsureTypedDataSingletons();
    // The valid codes run from 0 to 5, so 6 is the first one past the end.
    const auto bad = static_cast<AELookupTableCode>(6);
    const std::string badType = Raised([] { AESqlTypesLookupTable::GetIndexForType(12345); });
    // A search from the end limited to position 0 can match only at the start, so this is a prefix
    // test. The rest of the message is not fixed here.
    EXPECT_EQ(0u, badType.rfind("InvalidSqlDataType|", 0)) << badType;
    EXPECT_NE(std::string::npos, badType.find("|AETree/AESqlTypesLookupTable|")) << badType;
    // A bad type wins over a bad code, on either side.
    EXPECT_EQ(0u, Raised([&] { AESqlTypesLookupTable::GetEntry(bad, SQL_CHAR, false, 12345, false); })
                      .rfind("InvalidSqlDataType|", 0));
    EXPECT_EQ(0u, Raised([&] { AESqlTypesLookupTable::GetEntry(bad, 12345, false, SQL_CHAR, false); })
                      .rfind("InvalidSqlDataType|", 0));
    // With valid types the bad code is reported at last. Comparison is a valid code for lookups
    // and names, but it has no operator ID, so that conversion refuses it like an unknown code.
    for (const std::string& raised :
        {Raised([&] { AESqlTypesLookupTable::GetEntry(bad, SQL_CHAR, false, SQL_CHAR, false); }),
            Raised([&] { AESqlTypesLookupTable::GetStringForLUTCode(bad); }),
            Raised([&] { AESqlTypesLookupTable::LUTCodeToOperatorID(bad); }),
            Raised([] { AESqlTypesLookupTable::LUTCodeToOperatorID(SE::AE_LUT_COMPARISON); })})
    {
        EXPECT_EQ(0u, raised.rfind("InvalidArgument|AETree/AESqlTypesLookupTable|", 0)) << raised;
    }
}

// Comparison is missing from the cases because it has a name but no operator ID; its name is
// checked separately at the end.
TEST(AESqlTypesLookupTableTest, CodesMapToOperatorsAndNames)
{
    struct CodeCase
    {
        AELookupTableCode m_code;
        SE::SEOperatorID m_operator;
        const wchar_t* m_name;
    };
    const CodeCase cases[] = {{SE::AE_LUT_PLUS, SE::SE_OP_PLUS, L"binary plus"},
        {SE::AE_LUT_MINUS, SE::SE_OP_MINUS, L"binary minus"}, {SE::AE_LUT_DIVIDE, SE::SE_OP_DIVIDE, L"divide"},
        {SE::AE_LUT_MULTIPLY, SE::SE_OP_MULTIPLY, L"multiply"}, {SE::AE_LUT_UNION, SE::SE_OP_UNION, L"union"}};
    for (const CodeCase& c : cases)
    {
        EXPECT_EQ(c.m_operator, AESqlTypesLookupTable::LUTCodeToOperatorID(c.m_code)) << c.m_code;
        EXPECT_EQ(Orvex::Support::orvex_wstring(c.m_name), AESqlTypesLookupTable::GetStringForLUTCode(c.m_code));
    }
    // Pins the numeric values too, so reordering the operator enumeration would fail here.
    EXPECT_EQ(3, SE::SE_OP_DIVIDE);
    EXPECT_EQ(2, SE::SE_OP_MULTIPLY);
    EXPECT_EQ(Orvex::Support::orvex_wstring(L"boolean operation"),
        AESqlTypesLookupTable::GetStringForLUTCode(SE::AE_LUT_COMPARISON));
}

// Walks all six codes over 36 by 36 types, 7776 entries, and skips the refused ones. Each
// remaining result must be one of the listed types, so it can serve as an operand of a further
// lookup.
TEST(AESqlTypesLookupTableTest, EveryAllowedEntryIsAnIndexedOdbc3Type)
{
    Orvex::Support::TypedDataTest::EnsureTypedDataSingletons();
    for (int code = 0; code < 6; ++code)
    {
        for (short left : ALL_TYPES)
        {
            for (short right : ALL_TYPES)
            {
                const short entry = Raw(static_cast<AELookupTableCode>(code), left, right);
                if (X != entry)
                {
                    EXPECT_TRUE(In(ALL_TYPES, entry)) << Pair(static_cast<AELookupTableCode>(code), left, right);
                }
            }
        }
    }
}

} // namespace
