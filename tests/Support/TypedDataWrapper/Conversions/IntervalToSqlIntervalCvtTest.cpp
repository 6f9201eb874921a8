/*
 * Converts SQL interval values of one kind into another and compares each outcome with a
 * prediction folded from a table row. Instances() maps a source and a target kind name to a
 * runner, which fills both holders, converts, and hands back the result with the target's fields,
 * sign and length. Expected() predicts the same from the row, Actual() formats what came back, and
 * the tests compare the two strings. Sentinels written into the target beforehand show what a null
 * source leaves alone. The last test converts nothing: it checks the converters' member lists
 * against the table.
 */
#include "Support/TypedDataWrapper/Conversions/IntervalConverterMembers.h"
#include "Support/TypedDataWrapper/Conversions/IntervalMemberRows.h"
#include "Support/TypedDataWrapper/Conversions/IntervalTestSupport.h"
#include "Support/TypedDataWrapper/Conversions/STSIntervalDayHourToIntervalCvt.h"
#include "Support/TypedDataWrapper/Conversions/STSIntervalDayMinuteToIntervalCvt.h"
#include "Support/TypedDataWrapper/Conversions/STSIntervalDaySecondToIntervalCvt.h"
#include "Support/TypedDataWrapper/Conversions/STSIntervalDayToIntervalCvt.h"
#include "Support/TypedDataWrapper/Conversions/STSIntervalHourMinuteToIntervalCvt.h"
#include "Support/TypedDataWrapper/Conversions/STSIntervalHourSecondToIntervalCvt.h"
#include "Support/TypedDataWrapper/Conversions/STSIntervalHourToIntervalCvt.h"
#include "Support/TypedDataWrapper/Conversions/STSIntervalMinuteSecondToIntervalCvt.h"
#include "Support/TypedDataWrapper/Conversions/STSIntervalMinuteToIntervalCvt.h"
#include "Support/TypedDataWrapper/Conversions/STSIntervalMonthToIntervalCvt.h"
#include "Support/TypedDataWrapper/Conversions/STSIntervalSecondToIntervalCvt.h"
#include "Support/TypedDataWrapper/Conversions/STSIntervalYearMonthToIntervalCvt.h"
#include "Support/TypedDataWrapper/Conversions/STSIntervalYearToIntervalCvt.h"

#include <gtest/gtest.h>

#include <sqlext.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace Orvex {
namespace Support {
namespace {

using ConversionTest::Describe;
using ConversionTest::Result;
using IntervalTest::SqlHolder;
using namespace IntervalMembers;

// The target's fields in its kind's order, the fraction last, with the sign.
struct SqlOutcome
{
    Result result;
    std::vector<unsigned int> fields;
    bool negative;
    SQLULEN convertedLength;
};

using SqlRunner = std::function<SqlOutcome(const SourceValue&, SQLULEN, short, bool isNull)>;

// ODBC numbers its concise interval types as 100 plus the interval code, so DAY TO SECOND, code
// 10, becomes 110.
short SqlTypeNamed(const std::string& kind)
{
    return static_cast<short>(100 + IntervalTest::RuleNamed(kind).m_intervalCode);
}

// V is the struct kept in the source holder, and K is the target's type tag, from which
// SqlIntervalValueType picks the target struct. Both are settled at compile time, so runners for
// unlike structs share one SqlRunner signature and the closure carries only two type codes. The
// kind names must agree with V and K, since nothing here ties the strings to the types.
template <template <TDWType> class Cvt, typename V, TDWType K>
SqlRunner MakeRunner(const std::string& sourceKind, const std::string& targetKind)
{
    const short sourceType = SqlTypeNamed(sourceKind);
    const short targetType = SqlTypeNamed(targetKind);
    return [sourceType, targetType](const SourceValue& value, SQLULEN leading, short seconds, bool isNull) {
        using Ops = TDWIntervalOps<V>;
        using Target = typename SqlIntervalValueType<K>::Type;
        using TargetOps = TDWIntervalOps<Target>;
        SqlHolder source(sourceType);
        // For the source, the precision says how many digits its fraction has: 5 at precision 1 is
        // half a second, while 5 at precision 6 is five microseconds.
        source.Metadata().SetPrecision(value.precision);
        V& held = source.Value<V>();
        // Fields are taken from the front of the value, so fields[0] is the leading field of
        // whichever kind V is: the day for DAY TO SECOND, the second for SECOND. Entries beyond
        // the kind's own count are ignored.
        for (unsigned i = 0; i < Ops::ALL; ++i)
        {
            Ops::SetField(held, i, value.fields[i]);
        }
        Ops::Sign(held) = value.negative;
        source.Data().SetNull(isNull);
        // A copy made before the conversion, because held refers to the storage that the converter
        // is given.
        const V before = held;
        SqlHolder target(targetType);
        // The leading precision limits the digits of the target's first field; the seconds
        // precision sets how many fraction digits it keeps.
        target.Metadata().SetLengthOrIntervalPrecision(leading);
        target.Metadata().SetPrecision(seconds);
        // The 99 here and the 77 in each field are sentinels.
        // NullSourceLeavesTheTargetValueAndLength looks for them afterwards to prove that nothing
        // was written.
        target.Data().SetConvertedLength(99);
        for (unsigned i = 0; i < TargetOps::ALL; ++i)
        {
            TargetOps::SetField(target.Value<Target>(), i, 77);
        }
        SqlOutcome outcome{Result(Cvt<K>().Convert(source.Data(), target.Data())), {}, false, 0};
        // The sign is compared by a separate call beside Equal, so a changed sign is caught
        // whether or not Equal looks at it.
        EXPECT_TRUE(Ops::Equal(before, held) && Ops::Sign(before) == Ops::Sign(held)) << "the source is only read";
        EXPECT_EQ(isNull, target.Data().IsNull());
        // Fields are read back whatever the result was, since the tests also compare what an error
        // leaves in the target.
        for (unsigned i = 0; i < TargetOps::ALL; ++i)
        {
            outcome.fields.push_back(TargetOps::Field(target.Value<Target>(), i));
        }
        outcome.negative = TargetOps::Sign(target.Value<Target>());
        outcome.convertedLength = target.Data().GetConvertedLength();
        // Any source that isn't null must set the length to the size of the target struct, even
        // when the conversion reports an error.
        if (!isNull)
        {
            EXPECT_EQ(sizeof(Target), outcome.convertedLength);
        }
        return outcome;
    };
}

// Expands to the inner map of one source kind, keyed by target name. The key, the type tag and the
// name passed to MakeRunner have to agree on each line; a mismatch would still compile.
#define ORVEX_DAY_TIME_TARGETS(Cvt, V, source)                                                           \
    {                                                                                                     \
        {"DAY", MakeRunner<Cvt, V, TDW_SQL_INTERVAL_DAY>(source, "DAY")},                                 \
        {"HOUR", MakeRunner<Cvt, V, TDW_SQL_INTERVAL_HOUR>(source, "HOUR")},                              \
        {"MINUTE", MakeRunner<Cvt, V, TDW_SQL_INTERVAL_MINUTE>(source, "MINUTE")},                        \
        {"SECOND", MakeRunner<Cvt, V, TDW_SQL_INTERVAL_SECOND>(source, "SECOND")},                        \
        {"DAY TO HOUR", MakeRunner<Cvt, V, TDW_SQL_INTERVAL_DAY_TO_HOUR>(source, "DAY TO HOUR")},         \
        {"DAY TO MINUTE", MakeRunner<Cvt, V, TDW_SQL_INTERVAL_DAY_TO_MINUTE>(source, "DAY TO MINUTE")},   \
        {"DAY TO SECOND", MakeRunner<Cvt, V, TDW_SQL_INTERVAL_DAY_TO_SECOND>(source, "DAY TO SECOND")},   \
        {"HOUR TO MINUTE", MakeRunner<Cvt, V, TDW_SQL_INTERVAL_HOUR_TO_MINUTE>(source, "HOUR TO MINUTE")}, \
        {"HOUR TO SECOND", MakeRunner<Cvt, V, TDW_SQL_INTERVAL_HOUR_TO_SECOND>(source, "HOUR TO SECOND")}, \
        {"MINUTE TO SECOND", MakeRunner<Cvt, V, TDW_SQL_INTERVAL_MINUTE_TO_SECOND>(source, "MINUTE TO SECOND")}, \
    }

#define ORVEX_YEAR_MONTH_TARGETS(Cvt, V, source)                                                         \
    {                                                                                                     \
        {"YEAR", MakeRunner<Cvt, V, TDW_SQL_INTERVAL_YEAR>(source, "YEAR")},                              \
        {"MONTH", MakeRunner<Cvt, V, TDW_SQL_INTERVAL_MONTH>(source, "MONTH")},                           \
        {"YEAR TO MONTH", MakeRunner<Cvt, V, TDW_SQL_INTERVAL_YEAR_TO_MONTH>(source, "YEAR TO MONTH")},   \
    }

// Ten day-time sources with ten targets each and three year-month sources with three each give 100
// + 9 = 109 pairs. The two families never mix. Lookups go through at(), so an absent pair throws
// instead of adding an empty runner.
const std::map<std::string, std::map<std::string, SqlRunner>>& Instances()
{
    // Built on the first call and kept for the whole run, so references to its runners stay valid.
    static const std::map<std::string, std::map<std::string, SqlRunner>> INSTANCES = {
        {"DAY TO SECOND", ORVEX_DAY_TIME_TARGETS(STSIntervalDaySecondToIntervalCvt, TDWDaySecondInterval, "DAY TO SECOND")},
        {"HOUR TO SECOND", ORVEX_DAY_TIME_TARGETS(STSIntervalHourSecondToIntervalCvt, TDWHourSecondInterval, "HOUR TO SECOND")},
        {"MINUTE TO SECOND", ORVEX_DAY_TIME_TARGETS(STSIntervalMinuteSecondToIntervalCvt, TDWMinuteSecondInterval, "MINUTE TO SECOND")},
        {"SECOND", ORVEX_DAY_TIME_TARGETS(STSIntervalSecondToIntervalCvt, TDWSecondInterval, "SECOND")},
        {"DAY", ORVEX_DAY_TIME_TARGETS(STSIntervalDayToIntervalCvt, TDWSingleFieldInterval, "DAY")},
        {"HOUR", ORVEX_DAY_TIME_TARGETS(STSIntervalHourToIntervalCvt, TDWSingleFieldInterval, "HOUR")},
        {"MINUTE", ORVEX_DAY_TIME_TARGETS(STSIntervalMinuteToIntervalCvt, TDWSingleFieldInterval, "MINUTE")},
        {"DAY TO HOUR", ORVEX_DAY_TIME_TARGETS(STSIntervalDayHourToIntervalCvt, TDWDayHourInterval, "DAY TO HOUR")},
        {"DAY TO MINUTE", ORVEX_DAY_TIME_TARGETS(STSIntervalDayMinuteToIntervalCvt, TDWDayMinuteInterval, "DAY TO MINUTE")},
        {"HOUR TO MINUTE", ORVEX_DAY_TIME_TARGETS(STSIntervalHourMinuteToIntervalCvt, TDWHourMinuteInterval, "HOUR TO MINUTE")},
        {"YEAR", ORVEX_YEAR_MONTH_TARGETS(STSIntervalYearToIntervalCvt, TDWSingleFieldInterval, "YEAR")},
        {"MONTH", ORVEX_YEAR_MONTH_TARGETS(STSIntervalMonthToIntervalCvt, TDWSingleFieldInterval, "MONTH")},
        {"YEAR TO MONTH", ORVEX_YEAR_MONTH_TARGETS(STSIntervalYearMonthToIntervalCvt, TDWYearMonthInterval, "YEAR TO MONTH")},
    };
    return INSTANCES;
}

#undef ORVEX_DAY_TIME_TARGETS
#undef ORVEX_YEAR_MONTH_TARGETS

// The target kind's field names in order, the fraction last.
std::vector<std::string> FieldNames(const std::string& kind)
{
    // Indexed by the rule's field numbers, so the order has to match theirs. MINUTE TO SECOND
    // yields minute and second from the loop, then fraction from the test after it.
    static const char* const NAMES[] = {"year", "month", "day", "hour", "minute", "second", "fraction"};
    const IntervalFoldRule& rule = IntervalTest::RuleNamed(kind);
    std::vector<std::string> names;
    for (unsigned f = rule.m_leading; f <= rule.m_trailing; ++f)
    {
        names.push_back(NAMES[f]);
    }
    if (IntervalTest::HasFraction(rule))
    {
        names.push_back("fraction");
    }
    return names;
}

// What the member row gives an SQL target: a dropped part is an error
// there, a cut fraction a warning, a rescaled fraction past 32 bits an
// error like a leading field too long.
std::string Expected(const MemberRow& row, const SourceValue& value, SQLULEN leading, short seconds)
{
    // The row is applied in full before any result is chosen, because the expected string lists
    // the target's fields for errors as well.
    const RowOutcome outcome = ApplyRow(row, value, seconds);
    const auto fraction = outcome.written.find("fraction");
    std::string result;
    // The order of these branches is the precedence under test: a leading field or fraction that
    // is too big hides a dropped part, and a dropped part hides a cut fraction. The first error
    // carries a suffix for the sign, /1 when negative; the dropped-part error has none.
    if (LeadingTooLong(outcome.leading, leading) || ((outcome.written.end() != fraction) && (UINT32_MAX < fraction->second)))
    {
        result = value.negative ? "IntervalFieldOverflow/1" : "IntervalFieldOverflow/0";
    }
    else if (outcome.dropped)
    {
        result = "IntervalFieldOverflow";
    }
    else
    {
        // Either kind of loss gives the same warning, whose suffix runs the other way: ~0 for a
        // negative value and ~1 for a positive one.
        const bool cut = outcome.fractionCut || outcome.fractionTooLong;
        result = cut ? (value.negative ? "FractionalTrunc~0" : "FractionalTrunc~1") : "ok";
    }
    return result + " " + outcome.Fields(FieldNames(row.target), value.negative);
}

std::string Actual(const SqlOutcome& outcome)
{
    std::string fields = outcome.negative ? "-" : "+";
    for (unsigned int field : outcome.fields)
    {
        // A size of 1 means that only the sign is there so far, so the first number gets no comma:
        // 5 and 0 become "+5,0".
        fields += (fields.size() == 1 ? "" : ",") + std::to_string(field);
    }
    return Describe(outcome.result) + " " + fields;
}

class IntervalToSqlIntervalTest : public ConversionTest::ConversionFixture
{
};

TEST_F(IntervalToSqlIntervalTest, EveryFoldRowConvertsAsItsTableSays)
{
    // The fixed seed starts the generator in the same state on every run, so a failure can be
    // repeated.
    std::mt19937 random(1219);
    const std::vector<SourceValue> values = SampleValues(120, random);
    std::size_t pairs = 0;
    for (const MemberRow& row : MEMBER_ROWS)
    {
        const SqlRunner& run = Instances().at(row.source).at(row.target);
        ++pairs;
        for (const SourceValue& value : values)
        {
            // A leading precision of 0 refuses even a zero, 2 is passed by many folded values, and
            // 9 is the widest tried. The seconds precisions likewise run from no fraction digits
            // to nine.
            for (SQLULEN leading : {SQLULEN(0), SQLULEN(2), SQLULEN(9)})
            {
                for (short seconds : {short(0), short(3), short(9)})
                {
                    // An assertion that stops at the first mismatch keeps one wrong rule from
                    // printing a failure for every sample.
                    ASSERT_EQ(Expected(row, value, leading, seconds), Actual(run(value, leading, seconds, false)))
                        << row.source << " -> " << row.target << " leading " << leading << " seconds " << seconds
                        << " value " << IntervalTest::DescribeFields(value.fields.data(), 5, value.negative)
                        << " precision " << value.precision;
                }
            }
        }
    }
    // Guards against a table that lost rows, which the loop alone would pass without complaint.
    EXPECT_EQ(109U, pairs);
}

// The source holds ones in every field, so a converter that ignored the null flag would overwrite
// the 77 and the 99.
TEST_F(IntervalToSqlIntervalTest, NullSourceLeavesTheTargetValueAndLength)
{
    for (const MemberRow& row : MEMBER_ROWS)
    {
        const SqlOutcome outcome = Instances().at(row.source).at(row.target)({{1, 1, 1, 1, 1}, false, 6}, 2, 6, true);
        EXPECT_EQ(nullptr, outcome.result);
        EXPECT_EQ(99U, outcome.convertedLength);
        EXPECT_EQ(77U, outcome.fields[0]);
    }
}

std::string Convert(const char* source, const char* target, SourceValue value, SQLULEN leading = 2, short seconds = 6)
{
    return Actual(Instances().at(source).at(target)(value, leading, seconds, false));
}

// Each expected string was worked out by hand, so these cases don't depend on ApplyRow as
// Expected() does.
TEST_F(IntervalToSqlIntervalTest, BoundariesAndPrecedence)
{
    // 1 day 2:03:04 is 86400 + 7200 + 180 + 4 = 93784 seconds. Its five digits fit a leading
    // precision of 9 but not 4, and the refused case still stores the folded value.
    EXPECT_EQ("ok +93784,500000", Convert("DAY TO SECOND", "SECOND", {{1, 2, 3, 4, 500000}, false, 6}, 9, 6));
    EXPECT_EQ("IntervalFieldOverflow/1 -93784,500000", Convert("DAY TO SECOND", "SECOND", {{1, 2, 3, 4, 500000}, true, 6}, 4, 6));
    // 49711 days are 4295030400 seconds, which wraps past 32 bits to 63104. That remainder would
    // fit nine digits, so the limit has to be tested on the full value. Likewise 357913942 years
    // are 4294967304 months and leave 8.
    EXPECT_EQ("IntervalFieldOverflow/0 +63104,0", Convert("DAY", "SECOND", {{49711}, false, 0}, 9));
    EXPECT_EQ("IntervalFieldOverflow/0 +8", Convert("YEAR", "MONTH", {{357913942}, false, 0}, 9));
    // The leading test replaces the error for the dropped hour and the
    // warning for the cut fraction.
    EXPECT_EQ("IntervalFieldOverflow/0 +12345", Convert("DAY TO SECOND", "DAY", {{12345, 1, 0, 0, 0}, false, 6}, 4));
    EXPECT_EQ("IntervalFieldOverflow/0 +12345,0,0,0,123",
              Convert("DAY TO SECOND", "DAY TO SECOND", {{12345, 0, 0, 0, 123456}, false, 6}, 4, 3));
    // The hours and days fit, but a tenth of a second has no place in DAY TO HOUR. In the next
    // case 49 hours make 2 days and lose 1 hour, which DAY TO HOUR then keeps.
    EXPECT_EQ("IntervalFieldOverflow +1,2", Convert("DAY TO SECOND", "DAY TO HOUR", {{1, 2, 0, 0, 1}, false, 1}));
    EXPECT_EQ("IntervalFieldOverflow +2", Convert("HOUR TO SECOND", "DAY", {{49, 0, 0, 0}, false, 0}));
    EXPECT_EQ("ok +2,1", Convert("HOUR TO SECOND", "DAY TO HOUR", {{49, 0, 0, 0}, false, 0}));
    // 90061 is 86400 + 3600 + 60 + 1, one of each unit.
    EXPECT_EQ("ok +1,1,1,1,5", Convert("SECOND", "DAY TO SECOND", {{90061, 5}, false, 1}, 2, 1));
    // At a seconds precision of 0 a zero fraction passes, any other is cut.
    EXPECT_EQ("ok +5,0", Convert("SECOND", "SECOND", {{5, 0}, false, 6}, 2, 0));
    EXPECT_EQ("FractionalTrunc~0 -5,0", Convert("SECOND", "SECOND", {{5, 1}, true, 6}, 2, 0));
    // The sign survives even when every field is zero.
    EXPECT_EQ("ok -0,0,0,0,0", Convert("DAY TO SECOND", "DAY TO SECOND", {{0, 0, 0, 0, 0}, true, 6}));
    EXPECT_EQ("IntervalFieldOverflow/0 +0", Convert("DAY", "DAY", {{0}, false, 0}, 0));
    // An hour field above 23 isn't refused: 24 + 30 gives 54.
    EXPECT_EQ("ok +54", Convert("DAY TO HOUR", "HOUR", {{1, 30}, false, 0}));
}

TEST_F(IntervalToSqlIntervalTest, TheMemberListsHoldTheTranscribedPairs)
{
    // Sets make the comparison independent of the order of rows and members.
    std::set<std::pair<TDWType, TDWType>> transcribed;
    for (const MemberRow& row : MEMBER_ROWS)
    {
        transcribed.insert({IntervalTest::RuleNamed(row.source).m_sqlType, IntervalTest::RuleNamed(row.target).m_sqlType});
    }
    std::set<std::pair<TDWType, TDWType>> listed;
    for (const IntervalMember& member : STS_INTERVAL_MEMBERS)
    {
        listed.insert({member.m_source, member.m_target});
    }
    EXPECT_EQ(transcribed, listed);
    // A set drops repeats, so equal counts show that the array has none.
    EXPECT_EQ(listed.size(), sizeof(STS_INTERVAL_MEMBERS) / sizeof(STS_INTERVAL_MEMBERS[0])) << "no pair twice";
    // From the structures: SECOND into the ten day-time kinds, YEAR TO MONTH
    // and YEAR into the three year-month kinds.
    std::set<std::pair<TDWType, TDWType>> fromC;
    for (const IntervalMember& member : CTS_INTERVAL_MEMBERS)
    {
        fromC.insert({member.m_source, member.m_target});
    }
    std::set<std::pair<TDWType, TDWType>> expected;
    for (const IntervalFoldRule& rule : INTERVAL_FOLD_TABLE)
    {
        // Relies on year and month having the lowest field numbers, so that a leading field up to
        // IF_MONTH marks the year-month family.
        const bool yearMonth = rule.m_leading <= IF_MONTH;
        for (TDWType cType : yearMonth ? std::vector<TDWType>{TDW_SQL_C_INTERVAL_YEAR_TO_MONTH, TDW_SQL_C_INTERVAL_YEAR}
                                       : std::vector<TDWType>{TDW_SQL_C_INTERVAL_SECOND})
        {
            expected.insert({cType, rule.m_sqlType});
        }
    }
    EXPECT_EQ(expected, fromC);
    // Ten day-time targets from one C type and three year-month targets from two make 10 + 6 = 16.
    // Counting the array itself also rules out repeats, which fromC would hide.
    EXPECT_EQ(16U, sizeof(CTS_INTERVAL_MEMBERS) / sizeof(CTS_INTERVAL_MEMBERS[0]));
}

} // namespace
} // namespace Support
} // namespace Orvex
