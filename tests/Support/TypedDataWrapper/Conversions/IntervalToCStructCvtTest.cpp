/*
 * Converts intervals from each SQL source kind to the C interval structures of the same family and
 * compares what was written with an outcome worked out from a table of member rows. MakeRunner
 * hides a converter instance behind one function type, and Instances files these runners by source
 * and target name, so a test picks a conversion with two strings. Expected and Actual put the
 * predicted and the real outcome into the same text form, so one comparison covers result, sign
 * and fields. The other tests check totals, null sources, numeric limits, refused precisions and a
 * buffer one byte too small.
 */
#include "Support/TypedDataWrapper/Conversions/IntervalConverterMembers.h"
#include "Support/TypedDataWrapper/Conversions/IntervalMemberRows.h"
#include "Support/TypedDataWrapper/Conversions/IntervalTestSupport.h"
#include "Support/TypedDataWrapper/Conversions/STCIntervalDayHourToIntervalCvt.h"
#include "Support/TypedDataWrapper/Conversions/STCIntervalDayMinuteToIntervalCvt.h"
#include "Support/TypedDataWrapper/Conversions/STCIntervalDaySecondToIntervalCvt.h"
#include "Support/TypedDataWrapper/Conversions/STCIntervalDayToIntervalCvt.h"
#include "Support/TypedDataWrapper/Conversions/STCIntervalHourMinuteToIntervalCvt.h"
#include "Support/TypedDataWrapper/Conversions/STCIntervalHourSecondToIntervalCvt.h"
#include "Support/TypedDataWrapper/Conversions/STCIntervalHourToIntervalCvt.h"
#include "Support/TypedDataWrapper/Conversions/STCIntervalMinuteSecondToIntervalCvt.h"
#include "Support/TypedDataWrapper/Conversions/STCIntervalMinuteToIntervalCvt.h"
#include "Support/TypedDataWrapper/Conversions/STCIntervalMonthToIntervalCvt.h"
#include "Support/TypedDataWrapper/Conversions/STCIntervalSecondToIntervalCvt.h"
#include "Support/TypedDataWrapper/Conversions/STCIntervalYearMonthToIntervalCvt.h"
#include "Support/TypedDataWrapper/Conversions/STCIntervalYearToIntervalCvt.h"

#include <gtest/gtest.h>

#include <sqlext.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace Orvex {
namespace Support {
namespace {

using ConversionTest::Describe;
using ConversionTest::Result;
using IntervalTest::SqlHolder;
using namespace IntervalMembers;

// The structure's member of each field name.
SQLUINTEGER Member(const SQL_INTERVAL_STRUCT& s, const std::string& name)
{
    if ("year" == name) return s.intval.year_month.year;
    if ("month" == name) return s.intval.year_month.month;
    if ("day" == name) return s.intval.day_second.day;
    if ("hour" == name) return s.intval.day_second.hour;
    if ("minute" == name) return s.intval.day_second.minute;
    if ("second" == name) return s.intval.day_second.second;
    // Any name not matched above reads the fraction, so a misspelt name does not fail here. The
    // two halves of the union share bytes, so callers must take their names from MemberNames for
    // the target at hand.
    return s.intval.day_second.fraction;
}

// The structure's members of the target's family (the union's other half
// shares their bytes).
std::vector<std::string> MemberNames(const std::string& target)
{
    // YEAR TO MONTH is caught by the search, while MONTH alone needs the equality test. No
    // day-time name contains YEAR, so those fall through to the five members below.
    if (std::string::npos != target.find("YEAR") || "MONTH" == target)
    {
        return {"year", "month"};
    }
    return {"day", "hour", "minute", "second", "fraction"};
}

// Runs one instance: source kind, C target with leading and seconds precision.
using StructRunner = std::function<Result(const SourceValue&, SQLULEN, short, SQL_INTERVAL_STRUCT&, bool isNull)>;

// Wraps one converter instance, fixed by the template arguments, as a plain callable. Each call
// builds its own source and target, so a runner can be called any number of times without one run
// affecting the next. The checks inside hold for every run, whether it converts, warns or refuses.
template <template <TDWType, SQLINTERVAL> class Cvt, typename V, TDWType C, SQLINTERVAL I>
StructRunner MakeRunner(short sqlType)
{
    return [sqlType](const SourceValue& value, SQLULEN leading, short seconds, SQL_INTERVAL_STRUCT& out, bool isNull) {
        using Ops = TDWIntervalOps<V>;
        SqlHolder source(sqlType);
        source.Metadata().SetPrecision(value.precision);
        V& held = source.Value<V>();
        for (unsigned i = 0; i < Ops::ALL; ++i)
        {
            Ops::SetField(held, i, value.fields[i]);
        }
        Ops::Sign(held) = value.negative;
        source.Data().SetNull(isNull);
        // The copy is taken once the fields and the sign are set, so a write to the source during
        // the conversion shows up in the comparison below.
        const V before = held;
        // The SQL_IS_ codes count from 1 and the C interval types from 101 in the same order, so
        // adding 100 gives the type: SQL_IS_DAY is 3 and SQL_C_INTERVAL_DAY is 103.
        IntervalTest::CInterval target(static_cast<short>(100 + I));
        target.SetPrecisions(leading, seconds);
        // No conversion here reports 99, so finding it afterwards proves that a null source left
        // the length alone.
        target.Data().SetConvertedLength(99);
        Result result(Cvt<C, I>().Convert(source.Data(), target.Data()));
        EXPECT_TRUE(Ops::Equal(before, held) && Ops::Sign(before) == Ops::Sign(held)) << "the source is only read";
        EXPECT_EQ(isNull, target.Data().IsNull());
        // A source that is not null reports 28 bytes even when the conversion is refused or
        // overflows: four for the type, two for the sign, two of padding and twenty for the union.
        EXPECT_EQ(isNull ? 99U : 28U, target.Data().GetConvertedLength());
        // The target ends with this call, so its structure is handed out in every case. After a
        // null source or an early refusal it still holds the fill pattern, which the callers look
        // for.
        out = target.Structure();
        return result;
    };
}

// Gives one day-time source its ten targets, keyed by the names the member rows use. The C type
// and the SQL_IS_ code on a line must name the same interval, because MakeRunner derives the
// holder's type from the code alone.
template <template <TDWType, SQLINTERVAL> class Cvt, typename V>
std::map<std::string, StructRunner> DayTimeTargets(short sqlType)
{
    return {
        {"DAY", MakeRunner<Cvt, V, TDW_SQL_C_INTERVAL_DAY, SQL_IS_DAY>(sqlType)},
        {"HOUR", MakeRunner<Cvt, V, TDW_SQL_C_INTERVAL_HOUR, SQL_IS_HOUR>(sqlType)},
        {"MINUTE", MakeRunner<Cvt, V, TDW_SQL_C_INTERVAL_MINUTE, SQL_IS_MINUTE>(sqlType)},
        {"SECOND", MakeRunner<Cvt, V, TDW_SQL_C_INTERVAL_SECOND, SQL_IS_SECOND>(sqlType)},
        {"DAY TO HOUR", MakeRunner<Cvt, V, TDW_SQL_C_INTERVAL_DAY_TO_HOUR, SQL_IS_DAY_TO_HOUR>(sqlType)},
        {"DAY TO MINUTE", MakeRunner<Cvt, V, TDW_SQL_C_INTERVAL_DAY_TO_MINUTE, SQL_IS_DAY_TO_MINUTE>(sqlType)},
        {"DAY TO SECOND", MakeRunner<Cvt, V, TDW_SQL_C_INTERVAL_DAY_TO_SECOND, SQL_IS_DAY_TO_SECOND>(sqlType)},
        {"HOUR TO MINUTE", MakeRunner<Cvt, V, TDW_SQL_C_INTERVAL_HOUR_TO_MINUTE, SQL_IS_HOUR_TO_MINUTE>(sqlType)},
        {"HOUR TO SECOND", MakeRunner<Cvt, V, TDW_SQL_C_INTERVAL_HOUR_TO_SECOND, SQL_IS_HOUR_TO_SECOND>(sqlType)},
        {"MINUTE TO SECOND", MakeRunner<Cvt, V, TDW_SQL_C_INTERVAL_MINUTE_TO_SECOND, SQL_IS_MINUTE_TO_SECOND>(sqlType)},
    };
}

// Year-month sources have only these targets: a month has no fixed number of days, so it cannot be
// expressed in day-time units.
template <template <TDWType, SQLINTERVAL> class Cvt, typename V>
std::map<std::string, StructRunner> YearMonthTargets(short sqlType)
{
    return {
        {"YEAR", MakeRunner<Cvt, V, TDW_SQL_C_INTERVAL_YEAR, SQL_IS_YEAR>(sqlType)},
        {"MONTH", MakeRunner<Cvt, V, TDW_SQL_C_INTERVAL_MONTH, SQL_IS_MONTH>(sqlType)},
        {"YEAR TO MONTH", MakeRunner<Cvt, V, TDW_SQL_C_INTERVAL_YEAR_TO_MONTH, SQL_IS_YEAR_TO_MONTH>(sqlType)},
    };
}

const std::map<std::string, std::map<std::string, StructRunner>>& Instances()
{
    // Built on the first call and kept for the rest of the run. Callers look up with at(), which
    // throws for a pair that is not here, such as YEAR to DAY.
    static const std::map<std::string, std::map<std::string, StructRunner>> INSTANCES = {
        {"DAY TO SECOND", DayTimeTargets<STCIntervalDaySecondToIntervalCvt, TDWDaySecondInterval>(SQL_INTERVAL_DAY_TO_SECOND)},
        {"HOUR TO SECOND", DayTimeTargets<STCIntervalHourSecondToIntervalCvt, TDWHourSecondInterval>(SQL_INTERVAL_HOUR_TO_SECOND)},
        {"MINUTE TO SECOND", DayTimeTargets<STCIntervalMinuteSecondToIntervalCvt, TDWMinuteSecondInterval>(SQL_INTERVAL_MINUTE_TO_SECOND)},
        {"SECOND", DayTimeTargets<STCIntervalSecondToIntervalCvt, TDWSecondInterval>(SQL_INTERVAL_SECOND)},
        {"DAY", DayTimeTargets<STCIntervalDayToIntervalCvt, TDWSingleFieldInterval>(SQL_INTERVAL_DAY)},
        {"HOUR", DayTimeTargets<STCIntervalHourToIntervalCvt, TDWSingleFieldInterval>(SQL_INTERVAL_HOUR)},
        {"MINUTE", DayTimeTargets<STCIntervalMinuteToIntervalCvt, TDWSingleFieldInterval>(SQL_INTERVAL_MINUTE)},
        {"DAY TO HOUR", DayTimeTargets<STCIntervalDayHourToIntervalCvt, TDWDayHourInterval>(SQL_INTERVAL_DAY_TO_HOUR)},
        {"DAY TO MINUTE", DayTimeTargets<STCIntervalDayMinuteToIntervalCvt, TDWDayMinuteInterval>(SQL_INTERVAL_DAY_TO_MINUTE)},
        {"HOUR TO MINUTE", DayTimeTargets<STCIntervalHourMinuteToIntervalCvt, TDWHourMinuteInterval>(SQL_INTERVAL_HOUR_TO_MINUTE)},
        {"YEAR", YearMonthTargets<STCIntervalYearToIntervalCvt, TDWSingleFieldInterval>(SQL_INTERVAL_YEAR)},
        {"MONTH", YearMonthTargets<STCIntervalMonthToIntervalCvt, TDWSingleFieldInterval>(SQL_INTERVAL_MONTH)},
        {"YEAR TO MONTH", YearMonthTargets<STCIntervalYearMonthToIntervalCvt, TDWYearMonthInterval>(SQL_INTERVAL_YEAR_TO_MONTH)},
    };
    return INSTANCES;
}

// The outcome the member row gives: "ok", the result, and the structure's
// fields from year to fraction with the sign, e.g. "ok +0,0,2,1,0,0,0".
std::string Expected(const MemberRow& row, const SourceValue& value, SQLULEN leading, short seconds)
{
    const RowOutcome outcome = ApplyRow(row, value, seconds);
    std::string result;
    // An overflow outranks a truncation warning, so it is decided first. A fraction that is too
    // long counts only when the row writes the fraction member.
    if (LeadingTooLong(outcome.leading, leading) || (outcome.written.count("fraction") && outcome.fractionTooLong))
    {
        result = value.negative ? "IntervalFieldOverflow/1" : "IntervalFieldOverflow/0";
    }
    else
    {
        const bool cut = outcome.dropped || outcome.fractionCut;
        result = cut ? (value.negative ? "FractionalTrunc~0" : "FractionalTrunc~1") : "ok";
    }
    // The fields are appended for an overflow as well, so the comparison also demands that the
    // structure is filled in when a field does not fit.
    return result + " " + outcome.Fields(MemberNames(row.target), value.negative);
}

std::string Actual(const Result& result, const SQL_INTERVAL_STRUCT& s, const std::string& target)
{
    // The question mark stands for a sign that is neither SQL_TRUE nor SQL_FALSE, so a sign that
    // was never written cannot match an expected text.
    std::string fields = (SQL_TRUE == s.interval_sign) ? "-" : (SQL_FALSE == s.interval_sign ? "+" : "?");
    for (const std::string& name : MemberNames(target))
    {
        // A length of 1 means that only the sign is there yet, so the first number gets no comma.
        // A day-time target gives five numbers, as in "+0,0,0,60,0", and a year-month target two.
        fields += (fields.size() == 1 ? "" : ",") + std::to_string(Member(s, name));
    }
    return Describe(result) + " " + fields;
}

// The structure's first four bytes, read without taking them for an
// interval code.
std::uint32_t TypeBits(const SQL_INTERVAL_STRUCT& structure)
{
    std::uint32_t bits;
    std::memcpy(&bits, &structure, sizeof(bits));
    return bits;
}

class IntervalToCStructTest : public ConversionTest::ConversionFixture
{
};

TEST_F(IntervalToCStructTest, EveryMemberRowFoldsAsItsTableSays)
{
    // The fixed seed starts the generator in the same state on each run, so a failing value can be
    // met again.
    std::mt19937 random(20261219);
    const std::vector<SourceValue> values = SampleValues(150, random);
    std::size_t pairs = 0;
    for (const MemberRow& row : MEMBER_ROWS)
    {
        const StructRunner& run = Instances().at(row.source).at(row.target);
        ++pairs;
        for (const SourceValue& value : values)
        {
            // Crosses precisions that many values exceed with ones that few do, so that both the
            // overflow and the plain outcome occur. All the seconds precisions lie within 0 to 9;
            // outside that range nothing would be written and the type could not be read below.
            for (SQLULEN leading : {SQLULEN(0), SQLULEN(2), SQLULEN(9), SQLULEN(10)})
            {
                for (short seconds : {short(0), short(3), short(6), short(9)})
                {
                    SQL_INTERVAL_STRUCT out;
                    const Result result = run(value, leading, seconds, out, false);
                    ASSERT_EQ(Expected(row, value, leading, seconds), Actual(result, out, row.target))
                        << row.source << " -> " << row.target << " leading " << leading << " seconds " << seconds
                        << " value " << IntervalTest::DescribeFields(value.fields.data(), 5, value.negative)
                        << " precision " << value.precision;
                    ASSERT_EQ(static_cast<SQLINTERVAL>(IntervalTest::RuleNamed(row.target).m_intervalCode), out.interval_type);
                    // Bytes 6 and 7 are the padding between the two-byte sign and the union. They
                    // must be zero, not left with the fill pattern.
                    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(&out);
                    ASSERT_EQ(0, bytes[6]);
                    ASSERT_EQ(0, bytes[7]);
                }
            }
        }
    }
    // Ten day-time sources with ten targets each and three year-month sources with three each make
    // 10 * 10 + 3 * 3 = 109 pairs, so a row lost from the table is noticed.
    EXPECT_EQ(109U, pairs);
}

// The value's total in the family's smallest unit, and its fraction in
// nanoseconds.
std::pair<std::uint64_t, std::uint64_t> Total(const std::vector<std::string>& names, const std::vector<std::uint64_t>& fields, short precision)
{
    // Sources name their fields by short letters and targets by full words, so both spellings are
    // listed. A year-month total counts months and a day-time total counts seconds; the two must
    // not be compared with each other.
    static const std::map<std::string, std::uint64_t> UNITS = {
        {"y", 12}, {"mo", 1}, {"d", 86400}, {"h", 3600}, {"m", 60}, {"s", 1},
        {"year", 12}, {"month", 1}, {"day", 86400}, {"hour", 3600}, {"minute", 60}, {"second", 1}};
    std::uint64_t total = 0;
    std::uint64_t nanos = 0;
    for (std::size_t i = 0; i < names.size(); ++i)
    {
        if ("f" == names[i] || "fraction" == names[i])
        {
            // Scales the fraction up to nine digits, so 5 at precision 3 becomes 5,000,000
            // nanoseconds. The precision must not exceed 9.
            nanos = fields[i] * Pow10(9 - precision);
        }
        else
        {
            total += fields[i] * UNITS.at(names[i]);
        }
    }
    return {total, nanos};
}

// Checks the conversions by arithmetic that does not depend on the row table's outcome: 1 day 2
// hours and 26 hours both total 93,600 seconds. The sign is not part of the total.
TEST_F(IntervalToCStructTest, WhereNothingIsDroppedTheTargetHoldsTheSourceTotal)
{
    std::mt19937 random(7);
    for (const SourceValue& value : SampleValues(200, random))
    {
        for (const MemberRow& row : MEMBER_ROWS)
        {
            SQL_INTERVAL_STRUCT out;
            const Result result = Instances().at(row.source).at(row.target)(value, 10, 9, out, false);
            // A warning means that something was cut and an error that something did not fit, so
            // the totals need agree only when there is no result object. Leading precision 10 and
            // seconds precision 9 keep such skips few.
            if (nullptr != result)
            {
                continue;
            }
            const std::vector<std::string>& letters = SOURCE_LETTERS.at(row.source);
            // The value carries slots for five fields, of which the source kind uses only the
            // first ones, so the list is trimmed to the letters it has.
            std::vector<std::uint64_t> sourceFields(value.fields.begin(), value.fields.begin() + letters.size());
            std::vector<std::string> names;
            std::vector<std::uint64_t> targetFields;
            for (const std::string& name : MemberNames(row.target))
            {
                names.push_back(name);
                targetFields.push_back(Member(out, name));
            }
            EXPECT_EQ(Total(letters, sourceFields, value.precision), Total(names, targetFields, 9))
                << row.source << " -> " << row.target;
        }
    }
}

TEST_F(IntervalToCStructTest, NullSourceLeavesTheStructureAndItsLength)
{
    for (const MemberRow& row : MEMBER_ROWS)
    {
        SQL_INTERVAL_STRUCT out;
        // All five fields are set to 1, so a converter that ignored the null flag would have
        // something to write. The runner itself checks that the length stays at 99.
        const Result result = Instances().at(row.source).at(row.target)({{1, 1, 1, 1, 1}, false, 6}, 2, 6, out, true);
        EXPECT_EQ(nullptr, result);
        EXPECT_EQ(0x5A5A5A5AU, TypeBits(out)) << "nothing is written";
    }
}

std::string Convert(const char* source, const char* target, SourceValue value, SQLULEN leading = 2, short seconds = 6)
{
    SQL_INTERVAL_STRUCT out;
    const Result result = Instances().at(source).at(target)(value, leading, seconds, out, false);
    return Actual(result, out, target);
}

TEST_F(IntervalToCStructTest, BoundariesOfTheLeadingFieldAndTheFraction)
{
    // 49,711 days are 4,295,030,400 seconds: past the 32-bit member.
    EXPECT_EQ("IntervalFieldOverflow/0 +0,0,0,63104,0", Convert("DAY", "SECOND", {{49711}, false, 0}, 9));
    // The product has ten digits and so fits the precision; it is the 32-bit limit that is passed.
    // What is stored is the remainder, 4,295,030,400 - 4,294,967,296 = 63,104.
    EXPECT_EQ("IntervalFieldOverflow/0 +0,0,0,63104,0", Convert("DAY", "SECOND", {{49711}, false, 0}, 10));
    EXPECT_EQ("ok +0,0,0,4294944000,0", Convert("DAY", "SECOND", {{49710}, false, 0}, 10));
    // 357,913,942 * 12 = 4,294,967,304, which is 8 above 2^32. One year less gives 4,294,967,292,
    // the largest multiple of twelve that fits.
    EXPECT_EQ("IntervalFieldOverflow/1 -0,8", Convert("YEAR", "MONTH", {{357913942}, true, 0}, 12));
    EXPECT_EQ("ok +0,4294967292", Convert("YEAR", "MONTH", {{357913941}, false, 0}, 10));
    // Zero still counts as one digit, so a leading precision of 0 has no room even for it.
    EXPECT_EQ("IntervalFieldOverflow/0 +0,0,0,0,0", Convert("DAY", "DAY", {{0}, false, 0}, 0));
    // An overflow replaces the pending warning for the dropped hours.
    EXPECT_EQ("IntervalFieldOverflow/0 +100,0,0,0,0", Convert("DAY TO HOUR", "DAY", {{100, 5}, false, 0}));
    EXPECT_EQ("FractionalTrunc~0 -3,0,0,0,0", Convert("DAY TO HOUR", "DAY", {{3, 5}, true, 0}));
    // A fraction with more digits than its column keeps them, and then
    // cannot be held at the target's precision.
    EXPECT_EQ("IntervalFieldOverflow/0 +0,0,0,1,12345", Convert("SECOND", "SECOND", {{1, 12345}, false, 3}, 2, 3));
    EXPECT_EQ("IntervalFieldOverflow/0 +0,0,0,1,1000000", Convert("SECOND", "SECOND", {{1, 1000000}, false, 3}, 2, 3));
    // A zero fraction loses nothing at seconds precision 0, whereas the 5 in the next check is cut
    // and gives a warning.
    EXPECT_EQ("ok +0,0,0,1,0", Convert("SECOND", "SECOND", {{1, 0}, false, 6}, 2, 0));
    EXPECT_EQ("FractionalTrunc~1 +0,0,0,1,0", Convert("SECOND", "SECOND", {{1, 5}, false, 6}, 2, 0));
    EXPECT_EQ("ok +0,0,0,1,999999999", Convert("SECOND", "SECOND", {{1, 999999999}, false, 9}, 2, 9));
    // Going from six digits to three divides by 1,000: 123,456 becomes 123 and the lost 456 causes
    // the warning.
    EXPECT_EQ("FractionalTrunc~1 +0,0,0,1,123", Convert("SECOND", "SECOND", {{1, 123456}, false, 6}, 2, 3));
    EXPECT_EQ("ok +0,0,0,1,5000", Convert("SECOND", "SECOND", {{1, 5}, false, 3}, 2, 6));
}

TEST_F(IntervalToCStructTest, SecondsPrecisionOutsideZeroToNineIsRefusedBeforeAnythingIsWritten)
{
    for (short seconds : {short(-1), short(10), short(32767)})
    {
        SQL_INTERVAL_STRUCT out;
        // The leading precision of 9 easily holds the 93,784 seconds of this value, so only the
        // seconds precision can be the cause. This refusal carries no sign suffix, unlike the
        // overflows of a field.
        const Result result = Instances().at("DAY TO SECOND").at("SECOND")({{1, 2, 3, 4, 5}, false, 6}, 9, seconds, out, false);
        EXPECT_EQ("IntervalFieldOverflow", Describe(result)) << seconds;
        EXPECT_EQ(0x5A5A5A5AU, TypeBits(out)) << "nothing is written";
    }
    // Sources without a fraction never read the target's seconds precision.
    EXPECT_EQ("ok +0,0,0,60,0", Convert("MINUTE", "SECOND", {{1}, false, 0}, 2, 12));
}

TEST_F(IntervalToCStructTest, TheMemberListHoldsTheTranscribedPairsInOrder)
{
    // The loop indexes both arrays with one counter, so unequal sizes must stop the test before it
    // reads past the shorter one.
    ASSERT_EQ(sizeof(MEMBER_ROWS) / sizeof(MEMBER_ROWS[0]), sizeof(STC_INTERVAL_STRUCT_MEMBERS) / sizeof(STC_INTERVAL_STRUCT_MEMBERS[0]));
    for (std::size_t i = 0; i < sizeof(MEMBER_ROWS) / sizeof(MEMBER_ROWS[0]); ++i)
    {
        EXPECT_EQ(IntervalTest::RuleNamed(MEMBER_ROWS[i].source).m_sqlType, STC_INTERVAL_STRUCT_MEMBERS[i].m_source) << i;
        EXPECT_EQ(IntervalTest::RuleNamed(MEMBER_ROWS[i].target).m_cType, STC_INTERVAL_STRUCT_MEMBERS[i].m_target) << i;
    }
}

TEST_F(IntervalToCStructTest, BoundLengthOf27BytesIsRefusedAnd28Converts)
{
    // Interval C types are fixed at 28 bytes; a holder bound by length shows
    // the test of a buffer too small for the structure.
    for (SQLULEN capacity : {SQLULEN(27), SQLULEN(28)})
    {
        // The array has the full 28 bytes in both rounds; only the capacity told to the target
        // changes.
        unsigned char bytes[sizeof(SQL_INTERVAL_STRUCT)];
        std::memset(bytes, 0x5A, sizeof(bytes));
        SqlCData target(SQL_C_BINARY);
        ConversionTest::Bind(target, bytes, capacity);
        target.GetMetadata().SetLengthOrIntervalPrecision(2);
        SqlHolder source(SQL_INTERVAL_DAY);
        source.Value<TDWSingleFieldInterval>().m_value = 3;
        const Result result(STCIntervalDayToIntervalCvt<TDW_SQL_C_INTERVAL_DAY, SQL_IS_DAY>().Convert(source.Data(), target));
        // The needed length is reported for the refused buffer too, so a caller can learn the size
        // from it.
        EXPECT_EQ(28U, target.GetConvertedLength());
        EXPECT_FALSE(target.IsNull());
        if (27 == capacity)
        {
            EXPECT_EQ("NumericValOutOfRange", Describe(result));
            EXPECT_EQ(0x5A, bytes[0]) << "nothing is written";
        }
        else
        {
            EXPECT_EQ("ok", Describe(result));
            SQL_INTERVAL_STRUCT out;
            std::memcpy(&out, bytes, sizeof(out));
            EXPECT_EQ(3U, out.intval.day_second.day);
        }
    }
}

} // namespace
} // namespace Support
} // namespace Orvex
