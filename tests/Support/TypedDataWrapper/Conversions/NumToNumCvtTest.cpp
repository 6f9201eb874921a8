/*
 * Checks numeric conversions that need no range check or a check on one side. For each ordered
 * pair of integer types, a compile-time rule picks the converter family, and boundary values are
 * then run through it in three directions: SQL to C, SQL to SQL and C to SQL. Expected results are
 * computed in 128-bit arithmetic, so they do not depend on the conversions under test. A pair
 * counter guards against the rule silently dropping pairs. Separate cases cover 32-bit application
 * types, rounding into floating point, and null sources.
 */
#include "Support/TypedDataWrapper/Conversions/NumToNumCvt.h"
#include "Support/TypedDataWrapper/Conversions/ConversionTestSupport.h"
#include "Support/TypedDataWrapper/Conversions/NumToNumMaxCvt.h"
#include "Support/TypedDataWrapper/Conversions/NumToNumMinCvt.h"
#include "Support/orvex_int128.h"

#include <gtest/gtest.h>

#include <sqlext.h>

#include <limits>
#include <tuple>
#include <typeinfo>
#include <vector>

namespace Orvex
{
namespace Support
{
namespace
{

using namespace ConversionTest;
using Wide = orvex_int128;

static_assert(sizeof(SQLINTEGER) == 4 && sizeof(SQLUINTEGER) == 4,
              "SQL_C_SLONG and SQL_C_ULONG hold 32 bits");

using IntegerTypes = std::tuple<signed char, unsigned char, short, unsigned short, int, unsigned int,
                                long long, unsigned long long>;

class IntegerPairTest : public ConversionFixture
{
};

// The family the range rule names for a pair; pairs that need a check on
// both sides belong to the range-checked family, and equal types to the
// identity copy, neither of which is tested here.
enum class Family
{
    Widening,
    Max,
    Min,
    Other
};

template <typename S, typename T> constexpr Family FamilyOf()
{
    // Equal types must be sorted out first, since they would also pass the widening test below.
    if (std::is_same<S, T>::value)
    {
        return Family::Other;
    }
    if (MaxWithin<S, T>() && MinWithin<S, T>())
    {
        return Family::Widening;
    }
    // An unsigned source starts at 0, which any integer target holds, so if widening failed it can
    // only be too large: unsigned short to short needs just the upper check.
    if (std::is_unsigned<S>::value)
    {
        return Family::Max;
    }
    // A signed source whose maximum fits can fail only below zero, as with short to unsigned
    // short. A pair such as int to short fails at both ends and drops through to Other.
    if (std::is_unsigned<T>::value && MaxWithin<S, T>())
    {
        return Family::Min;
    }
    return Family::Other;
}

// min-1, min, max and max+1 of the target, the 64-bit halves, and the edges
// of the source, where the source can hold them.
template <typename S, typename T> std::vector<S> BoundaryValues()
{
    // The limits are widened to 128 bits before use, so that tMin - 1 and tMax + 1 do not overflow
    // even for 64-bit targets.
    const Wide tMin = std::numeric_limits<T>::min();
    const Wide tMax = std::numeric_limits<T>::max();
    const Wide two32 = Wide(1) << 32;
    const Wide two63 = Wide(1) << 63;
    const Wide candidates[] = {tMin - 1,
                               tMin,
                               tMax,
                               tMax + 1,
                               -1,
                               0,
                               1,
                               two32 - 1,
                               two32,
                               two32 + 1,
                               Wide(0xFFFFFFFF00000000ULL),
                               two63 - 1,
                               two63,
                               -two63,
                               std::numeric_limits<S>::min(),
                               std::numeric_limits<S>::max()};
    std::vector<S> values;
    for (const Wide& v : candidates)
    {
        // Candidates the source cannot hold are dropped, because casting them would turn them into
        // other values. Duplicates stay and do no harm: unsigned char to signed char yields 127,
        // 128, 0, 1, 0, 255.
        if (v >= std::numeric_limits<S>::min() && v <= std::numeric_limits<S>::max())
        {
            values.push_back(static_cast<S>(v));
        }
    }
    return values;
}

template <typename S, typename T, typename Converter> void CheckPair(int& pairs)
{
    ++pairs;
    Converter converter;
    for (const S value : BoundaryValues<S, T>())
    {
        const Wide v = value;
        // The suffix tells the side of the failure: /0 above the target's maximum, /1 below its
        // minimum. For unsigned short, 65536 gives /0 and -1 gives /1.
        const bool fits = v >= std::numeric_limits<T>::min() && v <= std::numeric_limits<T>::max();
        const std::string expected =
            fits ? "ok"
                 : (v > std::numeric_limits<T>::max() ? "NumericValOutOfRange/0" : "NumericValOutOfRange/1");
        const std::string where =
            std::string(typeid(S).name()) + "->" + typeid(T).name() + " value " +
            std::to_string(static_cast<long long>(value)) +
            (value < 0 ? "" : " / " + std::to_string(static_cast<unsigned long long>(value)));
        const FixedOutcome<T> outcomes[] = {SqlToC<T>(converter, value), SqlToSql<T>(converter, value),
                                            CToSql<T>(converter, value)};
        for (const FixedOutcome<T>& outcome : outcomes)
        {
            EXPECT_EQ(expected, outcome.result) << where;
            // The converted length is the target's size even when the value is refused and nothing
            // is written.
            EXPECT_EQ(sizeof(T), outcome.convertedLength) << where;
            if (fits)
            {
                EXPECT_EQ(v, Wide(outcome.value)) << where;
            }
            else
            {
                EXPECT_FALSE(outcome.written) << where;
            }
        }
    }
}

template <typename S, typename T> void CheckPairOfFamily(int& pairs)
{
    constexpr Family family = FamilyOf<S, T>();
    // The branches are chosen with if constexpr so that a converter template is instantiated just
    // for pairs of its own family. Pairs in Other match no branch and leave the counter alone.
    if constexpr (Family::Widening == family)
    {
        CheckPair<S, T, NumToNumCvt<S, T>>(pairs);
    }
    else if constexpr (Family::Max == family)
    {
        CheckPair<S, T, NumToNumMaxCvt<S, T>>(pairs);
    }
    else if constexpr (Family::Min == family)
    {
        CheckPair<S, T, NumToNumMinCvt<S, T>>(pairs);
    }
}

// The tuple pointer is null and is not read; it exists so that the target types can be deduced
// from its type. The fold then checks this source against each of them.
template <typename S, typename... T> void CheckSource(int& pairs, std::tuple<T...>*)
{
    (CheckPairOfFamily<S, T>(pairs), ...);
}

template <typename... S> void CheckAll(int& pairs, std::tuple<S...>*)
{
    (CheckSource<S>(pairs, static_cast<IntegerTypes*>(nullptr)), ...);
}

TEST_F(IntegerPairTest, EveryWidthPairHoldsOrRefusesItsBoundaries)
{
    int pairs = 0;
    CheckAll(pairs, static_cast<IntegerTypes*>(nullptr));
    // 56 ordered pairs of distinct types, 12 of them need both checks.
    EXPECT_EQ(44, pairs);
}

TEST_F(IntegerPairTest, ApplicationLongsAreThirtyTwoBits)
{
    NumToNumMaxCvt<unsigned long long, SQLINTEGER> toSlong;
    const FixedOutcome<SQLINTEGER> fits = SqlToC<SQLINTEGER>(toSlong, 2147483647ULL, SQL_C_SLONG);
    EXPECT_EQ("ok", fits.result);
    EXPECT_EQ(4u, fits.convertedLength);
    EXPECT_EQ(2147483647, fits.value);
    EXPECT_EQ("NumericValOutOfRange/0", SqlToC<SQLINTEGER>(toSlong, 2147483648ULL, SQL_C_SLONG).result);

    NumToNumMinCvt<int, SQLUBIGINT> fromInt;
    EXPECT_EQ(2147483647ULL, SqlToC<SQLUBIGINT>(fromInt, 2147483647, SQL_C_UBIGINT).value);
}

TEST_F(IntegerPairTest, IntegersIntoFloatingPointRoundToNearest)
{
    NumToNumCvt<unsigned int, float> uintToFloat;
    // A float has 24 significant bits, so 4294967295 rounds up to 2^32. Below, 16777217 is 2^24 +
    // 1, halfway between two floats, and goes to the even one, 16777216.
    EXPECT_EQ(4294967296.0f, SqlToC<float>(uintToFloat, 4294967295u).value);
    NumToNumCvt<int, float> intToFloat;
    EXPECT_EQ(16777216.0f, SqlToSql<float>(intToFloat, 16777217).value);
    NumToNumCvt<unsigned long long, double> ubigToDouble;
    const FixedOutcome<double> big = CToSql<double>(ubigToDouble, 18446744073709551615ULL);
    EXPECT_EQ(18446744073709551616.0, big.value);
    EXPECT_EQ(8u, big.convertedLength);
    NumToNumCvt<float, double> floatToDouble;
    // Widening a float is exact, so the expected value is the double of 0.1f, which differs from
    // the double 0.1.
    EXPECT_EQ(static_cast<double>(0.1f), SqlToC<double>(floatToDouble, 0.1f).value);
}

TEST_F(IntegerPairTest, NullSourceWritesOnlyTheNullFlag)
{
    NumToNumMinCvt<short, unsigned short> converter;
    FixedValue<short> source(-5);
    source.SetNull(true);
    SqlCData target(SQL_C_USHORT);
    unsigned short buffer = 7;
    // The value -5 would be out of range for this target, so success shows that the null flag is
    // tested before the value. The 7 and 99 set here reveal any write to the buffer or the length.
    Bind(target, &buffer, sizeof(buffer));
    target.SetConvertedLength(99);
    EXPECT_EQ(nullptr, Result(converter.Convert(source, target)));
    EXPECT_TRUE(target.IsNull());
    EXPECT_EQ(7, buffer);
    EXPECT_EQ(99u, target.GetConvertedLength());

    // This step relies on the null flag left set above: the same target must have it cleared even
    // though the conversion fails.
    source.SetNull(false);
    EXPECT_EQ("NumericValOutOfRange/1", Describe(Result(converter.Convert(source, target))));
    EXPECT_FALSE(target.IsNull());
}

} // namespace
} // namespace Support
} // namespace Orvex
