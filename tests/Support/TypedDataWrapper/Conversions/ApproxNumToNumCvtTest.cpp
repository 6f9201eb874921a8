/*
 * Converts floats and doubles to integer types and doubles to floats, with values placed directly
 * on and beside the limits of the target. Each value goes through the same converter in three
 * directions: SQL to C, SQL to SQL and C to SQL. Integer targets refuse values outside their range
 * and write nothing, while the double to single converter stores its rounded result even when it
 * reports an overflow. The tables describe expectations as short strings made of a key and a
 * suffix.
 */
#include "Support/TypedDataWrapper/Conversions/ApproxNumToNumCvt.h"
#include "Support/TypedDataWrapper/Conversions/ConversionTestSupport.h"
#include "Support/TypedDataWrapper/Conversions/DoubleToSingleCvt.h"

#include <gtest/gtest.h>

#include <sqlext.h>

#include <cmath>
#include <limits>

namespace Orvex
{
namespace Support
{
namespace
{

using namespace ConversionTest;

class ApproxNumToNumTest : public ConversionFixture
{
};

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();

struct FloatEdge
{
    double value;
    const char* sqlToC; // also SQL to SQL
    // Differs from the other directions only for dropped fractions: 3.7 to 3 is reported as a
    // truncation when reading from SQL, but passes as ok for a parameter.
    const char* cToSql;
    long double written; // when a value is written
};

// Runs a table through one converter type. The values must be exactly representable in F, because
// the cast below would otherwise move the edge: 2147483647 as a float becomes 2147483648, which is
// already out of range.
template <typename F, typename T> void CheckEdges(const char* name, const std::vector<FloatEdge>& edges)
{
    ApproxNumToNumCvt<F, T> converter;
    for (const FloatEdge& edge : edges)
    {
        const F value = static_cast<F>(edge.value);
        const std::string where = std::string(name) + " " + std::to_string(edge.value);
        const FixedOutcome<T> outcomes[] = {SqlToC<T>(converter, value), SqlToSql<T>(converter, value)};
        for (const FixedOutcome<T>& outcome : outcomes)
        {
            EXPECT_EQ(edge.sqlToC, outcome.result) << where;
            // Reported as the size of the target type for refused values as well.
            EXPECT_EQ(sizeof(T), outcome.convertedLength) << where;
        }
        const FixedOutcome<T> parameter = CToSql<T>(converter, value);
        EXPECT_EQ(edge.cToSql, parameter.result) << where;
        // A prefix match, so the forms with "/0", with "/1" and without a suffix all count as
        // refusals.
        const bool refused = 0 == std::string(edge.cToSql).find("NumericValOutOfRange");
        EXPECT_EQ(!refused, outcomes[0].written) << where;
        EXPECT_EQ(!refused, parameter.written) << where;
        if (!refused)
        {
            EXPECT_EQ(edge.written, static_cast<long double>(outcomes[0].value)) << where;
            EXPECT_EQ(edge.written, static_cast<long double>(parameter.value)) << where;
        }
    }
}

// After "/", 0 means the value was above the range and 1 below it; NaN has no side and gets no
// suffix. After "~", 1 means the exact value is above the one written and 0 that it is below.
const char* OK = "ok";
const char* ABOVE = "NumericValOutOfRange/0";
const char* BELOW = "NumericValOutOfRange/1";
const char* NOWAY = "NumericValOutOfRange";
const char* UP = "FractionalTrunc~1";
const char* DOWN = "FractionalTrunc~0";

// The range is tested on the value as given, not on its integer part. 127.5 is therefore refused
// although it would truncate to 127, and -0.5 is below an unsigned range although it would
// truncate to 0. Negative zero is accepted.
TEST_F(ApproxNumToNumTest, EightBitTargetsTestTheValueBeforeTruncation)
{
    const std::vector<FloatEdge> edges = {
        {127.0, OK, OK, 127},    {127.5, ABOVE, ABOVE, 0}, {-128.0, OK, OK, -128}, {-128.5, BELOW, BELOW, 0},
        {3.7, UP, OK, 3},        {-3.7, DOWN, OK, -3},     {NaN, NOWAY, NOWAY, 0}, {Inf, ABOVE, ABOVE, 0},
        {-Inf, BELOW, BELOW, 0}, {1e300, ABOVE, ABOVE, 0},
    };
    CheckEdges<double, signed char>("double->int8", edges);
    const std::vector<FloatEdge> unsignedEdges = {
        {-0.5, BELOW, BELOW, 0},  {-0.0, OK, OK, 0}, {255.0, OK, OK, 255},
        {255.5, ABOVE, ABOVE, 0}, {0.5, UP, OK, 0},  {NaN, NOWAY, NOWAY, 0},
    };
    CheckEdges<float, unsigned char>("float->uint8", unsignedEdges);
}

// Floats near 2^31 are too coarse to hold 2147483647, so the neighbours are used: 2147483520 is
// the largest float below 2^31, and 2147483904 is the first one beyond it in magnitude. Doubles
// can express halves here, which allows 2147483647.5.
TEST_F(ApproxNumToNumTest, ThirtyTwoBitTargetsUseTheExactBounds)
{
    CheckEdges<float, SQLINTEGER>("float->int32", {{2147483648.0, ABOVE, ABOVE, 0},
                                                   {2147483520.0, OK, OK, 2147483520.0L},
                                                   {-2147483648.0, OK, OK, -2147483648.0L},
                                                   {-2147483904.0, BELOW, BELOW, 0},
                                                   {NaN, NOWAY, NOWAY, 0}});
    CheckEdges<double, SQLINTEGER>("double->int32", {{2147483647.0, OK, OK, 2147483647.0L},
                                                     {2147483647.5, ABOVE, ABOVE, 0},
                                                     {-2147483648.5, BELOW, BELOW, 0},
                                                     {-2147483647.5, DOWN, OK, -2147483647.0L}});
    CheckEdges<float, SQLUINTEGER>("float->uint32",
                                   {{4294967296.0, ABOVE, ABOVE, 0}, {4294967040.0, OK, OK, 4294967040.0L}});
    CheckEdges<double, SQLUINTEGER>("double->uint32",
                                    {{4294967295.0, OK, OK, 4294967295.0L}, {4294967295.5, ABOVE, ABOVE, 0}});
}

// The largest 64-bit integers have no exact double: 2^63 - 1 rounds up to 2^63. Comparing against
// the converted maximum with "not greater" would let 2^63 through, so the power of two itself must
// be refused. The largest accepted doubles are 2^63 - 1024 and 2^64 - 2048. On the negative side
// -2^63 is exact and allowed.
TEST_F(ApproxNumToNumTest, SixtyFourBitTargetsStopAtThePowerOfTwo)
{
    const double two63 = std::ldexp(1.0, 63);
    const double two64 = std::ldexp(1.0, 64);
    CheckEdges<double, SQLBIGINT>("double->int64", {{two63, ABOVE, ABOVE, 0},
                                                    {9223372036854774784.0, OK, OK, 9223372036854774784.0L},
                                                    {-two63, OK, OK, -9223372036854775808.0L},
                                                    {-9223372036854777856.0, BELOW, BELOW, 0},
                                                    {Inf, ABOVE, ABOVE, 0},
                                                    {NaN, NOWAY, NOWAY, 0}});
    // Floats are spaced more widely: the last one below 2^63 is 2^63 - 2^39.
    CheckEdges<float, SQLBIGINT>(
        "float->int64", {{two63, ABOVE, ABOVE, 0}, {9223371487098961920.0, OK, OK, 9223371487098961920.0L}});
    CheckEdges<double, SQLUBIGINT>("double->uint64",
                                   {{two64, ABOVE, ABOVE, 0},
                                    {18446744073709549568.0, OK, OK, 18446744073709549568.0L},
                                    {-0.5, BELOW, BELOW, 0},
                                    {-Inf, BELOW, BELOW, 0}});
    CheckEdges<float, SQLUBIGINT>(
        "float->uint64",
        {{two64, ABOVE, ABOVE, 0}, {18446742974197923840.0, OK, OK, 18446742974197923840.0L}});
}

struct SingleCase
{
    double value;
    const char* result;
    // Checked for every case, including those reported as out of range.
    float stored;
};

// The overflow test looks at the double before rounding. 3.4028234790617946e38 rounds to the
// largest float and is stored as such, yet is reported because it exceeds that float. Losing
// precision (0.1) or underflowing to zero (1e-50) is not reported.
TEST_F(ApproxNumToNumTest, DoubleToSingleStoresTheRoundedValueAndReportsOverflow)
{
    const float largest = std::numeric_limits<float>::max();
    const float inf = std::numeric_limits<float>::infinity();
    const SingleCase cases[] = {
        {1e39, ABOVE, inf},
        {-1e39, BELOW, -inf},
        {3.4028234790617946e38, ABOVE, largest},
        {-3.4028234790617946e38, BELOW, -largest},
        {3.4028235677973366e38, ABOVE, inf}, // the midpoint to 2^128 rounds to even: infinity
        {static_cast<double>(largest), OK, largest},
        {Inf, ABOVE, inf},
        {1e-50, OK, 0.0f},
        {0.1, OK, 0.1f},
    };
    DoubleToSingleCvt converter;
    for (const SingleCase& c : cases)
    {
        const FixedOutcome<float> outcomes[] = {SqlToC<float>(converter, c.value),
                                                SqlToSql<float>(converter, c.value),
                                                CToSql<float>(converter, c.value)};
        for (const FixedOutcome<float>& outcome : outcomes)
        {
            EXPECT_EQ(c.result, outcome.result) << c.value;
            EXPECT_EQ(c.stored, outcome.value) << c.value;
            EXPECT_EQ(4u, outcome.convertedLength) << c.value;
        }
    }
    // NaN cannot be part of the table because it never compares equal to itself. Unlike an integer
    // target, a float accepts it.
    const FixedOutcome<float> nan = SqlToC<float>(converter, NaN);
    EXPECT_EQ(OK, nan.result);
    EXPECT_TRUE(std::isnan(nan.value));
}

} // namespace
} // namespace Support
} // namespace Orvex
