/*
 * Checks the node that adds a count of intervals to a timestamp. A test fills three arguments (the
 * interval keyword, a 64-bit count and the timestamp), builds a call over them and reads rows;
 * each row is turned into one string that holds the timestamp, "NULL" or the error, so a table can
 * expect any of these in the same way. The arguments can be changed between rows, which is how the
 * row test shows that nothing is carried over. The tables cover calendar rules, counts near the
 * 64-bit limits, and the spelling and encoding of the keyword.
 */
#include "DateFnTestSupport.h"

#include "../../../Support/TypedDataWrapper/RecordingWarningListener.h"
#include "../../../Support/TypedDataWrapper/TypedDataTestSupport.h"
#include "../../ThrownError.h"

#include "SQLEngine/AEBuilder/AEScalarFnMetadataFactory.h"
#include "SQLEngine/ETree/Value/ETConvertFactory.h"
#include "SQLEngine/ETree/Value/ScalarFunctions/ETTimestampAddFn.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

using DateFnTestSupport::Arguments;
using DateFnTestSupport::Call;
using DateFnTestSupport::Shown;
using DateFnTestSupport::Timestamp;
using Orvex::SQLEngine::ETTimestampAddFn;
using SQLEngineTestSupport::ThrownKeyAndFirstParameter;

namespace {

// The ends of the count's range, used to drive sums and products out of 64 bits.
constexpr std::int64_t MAX_COUNT = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t MIN_COUNT = std::numeric_limits<std::int64_t>::min();

// The three arguments in their expected types: the interval as CHAR in UTF-8 unless told otherwise.
void AddArguments(Arguments& arguments, Orvex::Support::EncodingType intervalEncoding = Orvex::Support::ENC_UTF_8)
{
    // The order matters: the tests set the arguments by index, 0 for the interval, 1 for the count
    // and 2 for the timestamp.
    arguments.Add(SQL_CHAR, intervalEncoding);
    arguments.Add(SQL_BIGINT);
    arguments.Add(SQL_TYPE_TIMESTAMP);
}

// One row of an opened call: the result in full, "NULL", or the error key and first parameter.
std::string Row(Call<ETTimestampAddFn>& call)
{
    std::string shown;
    // The read and the formatting run inside the guarded call, so a thrown error is turned into
    // text instead of ending the test. If it throws, the shown text stays empty and the error is
    // returned in its place.
    const std::string thrown = ThrownKeyAndFirstParameter(
        [&] { shown = call.Row() ? Shown(call.Value<Orvex::Support::TDWTimestamp>()) : std::string("NULL"); });
    return ("nothing thrown" == thrown) ? shown : thrown;
}

// Builds a fresh call for a single row, with the keyword as UTF-8 bytes. Returns the string made
// by Row, so an error is an ordinary expected value here.
std::string Add(const std::string& interval, std::int64_t count, const char* timestamp)
{
    Arguments arguments;
    AddArguments(arguments);
    arguments.SetBytes(0, interval);
    arguments.Set(1, count);
    arguments.Set(2, Timestamp(timestamp));
    Call<ETTimestampAddFn> call(arguments, SQL_TYPE_TIMESTAMP);
    return Row(call);
}

struct AddCase
{
    const char* m_name;
    const char* m_interval;
    std::int64_t m_count;
    const char* m_timestamp;
    const char* m_expected;
};

// GoogleTest finds this by the argument's type and prints the case name; without it, a failure
// would show the struct as raw bytes.
void PrintTo(const AddCase& c, std::ostream* os) { *os << c.m_name; }

class ETTimestampAddTest : public ::testing::TestWithParam<AddCase>
{
};

TEST_P(ETTimestampAddTest, AddsTheCount)
{
    const AddCase& c = GetParam();
    EXPECT_EQ(c.m_expected, Add(c.m_interval, c.m_count, c.m_timestamp));
}

// A day missing from the target month falls back to its last day, as in 2024-01-31 plus one month
// giving 2024-02-29. There is no year 0, so the year after -1 is 1 and December of -1 comes right
// before January of 1. The years run from -4713 to 9999, and a result beyond either end gives an
// error naming the year reached. Fractions are nanoseconds, and time units carry into the date:
// 1441 minutes are one day and one minute.
INSTANTIATE_TEST_SUITE_P(Calendar, ETTimestampAddTest,
    ::testing::Values(
        AddCase{"MonthToShorterMonth", "SQL_TSI_MONTH", 1, "2024-01-31 10:00:00", "2024-02-29 10:00:00.000000000"},
        AddCase{"TwelveMonths", "SQL_TSI_MONTH", 12, "2020-12-15", "2021-12-15 00:00:00.000000000"},
        AddCase{"MonthBack", "SQL_TSI_MONTH", -1, "2021-01-15", "2020-12-15 00:00:00.000000000"},
        AddCase{"TwelveMonthsBackFromMarch", "SQL_TSI_MONTH", -12, "2021-03-31", "2020-03-31 00:00:00.000000000"},
        AddCase{"ThirteenMonthsBack", "SQL_TSI_MONTH", -13, "2021-01-31", "2019-12-31 00:00:00.000000000"},
        AddCase{"TwentyFourMonthsBack", "SQL_TSI_MONTH", -24, "2021-12-31", "2019-12-31 00:00:00.000000000"},
        AddCase{"YearFromLeapDay", "SQL_TSI_YEAR", 1, "2024-02-29", "2025-02-28 00:00:00.000000000"},
        AddCase{"DayBackOverLeapDay", "SQL_TSI_DAY", -1, "2024-03-01", "2024-02-29 00:00:00.000000000"},
        AddCase{"LeapYearOfDays", "SQL_TSI_DAY", 366, "2024-01-01", "2025-01-01 00:00:00.000000000"},
        AddCase{"DaysBackOverYears", "SQL_TSI_DAY", -731, "2024-01-01", "2021-12-31 00:00:00.000000000"},
        AddCase{"SecondBackOverYear", "SQL_TSI_SECOND", -1, "2024-01-01 00:00:00", "2023-12-31 23:59:59.000000000"},
        AddCase{"FractionCarry", "SQL_TSI_FRAC_SECOND", 1500000000, "2024-01-01 00:00:00.000000000",
            "2024-01-01 00:00:01.500000000"},
        AddCase{"FractionBorrow", "SQL_TSI_FRAC_SECOND", -1, "2024-01-01 00:00:00", "2023-12-31 23:59:59.999999999"},
        AddCase{"MinutesIntoNextDay", "SQL_TSI_MINUTE", 1441, "2024-02-28 00:00:00", "2024-02-29 00:01:00.000000000"},
        AddCase{"HoursBack", "SQL_TSI_HOUR", -25, "2024-03-01 00:30:00", "2024-02-28 23:30:00.000000000"},
        AddCase{"QuarterToFebruary", "SQL_TSI_QUARTER", 1, "2024-11-30", "2025-02-28 00:00:00.000000000"},
        AddCase{"WeekBack", "SQL_TSI_WEEK", -1, "2024-01-03", "2023-12-27 00:00:00.000000000"},
        AddCase{"YearFromMinusOne", "SQL_TSI_YEAR", 1, "-0001-06-01", "0001-06-01 00:00:00.000000000"},
        AddCase{"YearBackFromOne", "SQL_TSI_YEAR", -1, "0001-06-01", "-0001-06-01 00:00:00.000000000"},
        AddCase{"DayFromMinusOne", "SQL_TSI_DAY", 1, "-0001-12-31", "0001-01-01 00:00:00.000000000"},
        AddCase{"MonthBackFromOne", "SQL_TSI_MONTH", -1, "0001-01-15", "-0001-12-15 00:00:00.000000000"},
        AddCase{"ZeroCount", "SQL_TSI_YEAR", 0, "2024-02-29 12:34:56.789", "2024-02-29 12:34:56.789000000"},
        AddCase{"LastYear", "SQL_TSI_YEAR", 1, "9998-12-31", "9999-12-31 00:00:00.000000000"},
        AddCase{"PastLastYear", "SQL_TSI_YEAR", 1, "9999-06-01", "ScalarFnYearRangeError 10000"},
        AddCase{"PastFirstYear", "SQL_TSI_YEAR", -1, "-4713-06-01", "ScalarFnYearRangeError -4714"},
        AddCase{"DayPastTheEnd", "SQL_TSI_DAY", 1, "9999-12-31", "ScalarFnYearRangeError 10000"},
        AddCase{"SecondBeforeTheStart", "SQL_TSI_SECOND", -1, "-4713-01-01", "ScalarFnYearRangeError -4714"}),
    [](const ::testing::TestParamInfo<AddCase>& info) { return std::string(info.param.m_name); });

// Counts whose sums and products leave 64 bits: each ends as the calendar says, the year-range
// error with the year that would result, or a valid timestamp where the result lies within the
// calendar (nanoseconds, whose 64-bit range spans only about 292 years).
INSTANTIATE_TEST_SUITE_P(Overflow, ETTimestampAddTest,
    ::testing::Values(
        AddCase{"LargestYears", "SQL_TSI_YEAR", MAX_COUNT, "2024-01-15", "ScalarFnYearRangeError 9223372036854777831"},
        AddCase{"SmallestYears", "SQL_TSI_YEAR", MIN_COUNT, "2024-01-15",
            "ScalarFnYearRangeError -9223372036854773785"},
        AddCase{"LargestMonths", "SQL_TSI_MONTH", MAX_COUNT, "2024-01-15",
            "ScalarFnYearRangeError 768614336404566674"},
        AddCase{"SmallestMonths", "SQL_TSI_MONTH", MIN_COUNT + 1, "2024-01-15",
            "ScalarFnYearRangeError -768614336404562628"},
        AddCase{"LargestQuarters", "SQL_TSI_QUARTER", MAX_COUNT, "2024-01-15",
            "ScalarFnYearRangeError 2305843009213695975"},
        AddCase{"LargestWeeks", "SQL_TSI_WEEK", MAX_COUNT, "2024-01-15", "ScalarFnYearRangeError 10000"},
        AddCase{"SmallestWeeks", "SQL_TSI_WEEK", MIN_COUNT, "2024-01-15", "ScalarFnYearRangeError -4714"},
        AddCase{"LargestDays", "SQL_TSI_DAY", MAX_COUNT, "2024-01-31", "ScalarFnYearRangeError 10000"},
        AddCase{"SmallestDays", "SQL_TSI_DAY", MIN_COUNT, "2024-01-15", "ScalarFnYearRangeError -4714"},
        AddCase{"LargestSeconds", "SQL_TSI_SECOND", MAX_COUNT, "2024-01-15 23:59:59", "ScalarFnYearRangeError 10000"},
        AddCase{"SmallestHours", "SQL_TSI_HOUR", MIN_COUNT, "2024-01-15", "ScalarFnYearRangeError -4714"},
        AddCase{"LargestNanoseconds", "SQL_TSI_FRAC_SECOND", MAX_COUNT, "2000-01-01 00:00:00.5",
            "2292-04-10 23:47:17.354775807"},
        AddCase{"SmallestNanoseconds", "SQL_TSI_FRAC_SECOND", MIN_COUNT, "1800-01-01 00:00:00",
            "1507-09-23 00:12:43.145224192"}),
    [](const ::testing::TestParamInfo<AddCase>& info) { return std::string(info.param.m_name); });

// The keyword in any case and any encoding; anything else, a blank included, names no interval.
struct KeywordCase
{
    const char* m_name;
    const char* m_interval;
    Orvex::Support::EncodingType m_encoding;
    const char* m_expected;
};

// Prints the case name in failure messages, as for AddCase.
void PrintTo(const KeywordCase& c, std::ostream* os) { *os << c.m_name; }

class ETTimestampAddKeywordTest : public ::testing::TestWithParam<KeywordCase>
{
};

TEST_P(ETTimestampAddKeywordTest, MatchesTheKeyword)
{
    const KeywordCase& c = GetParam();
    Arguments arguments;
    AddArguments(arguments, c.m_encoding);
    // The keyword goes through a wide string to reach the bytes of the case's encoding, which must
    // be the one the argument was declared with above.
    arguments.SetBytes(0, Orvex::Support::orvex_wstring(std::string(c.m_interval)).GetAsAnsiString(c.m_encoding));
    // A count of 1 on January 31 gives a different result for each interval tried, so the result
    // also shows which keyword was recognized.
    arguments.Set(1, std::int64_t{1});
    arguments.Set(2, Timestamp("2024-01-31 10:00:00"));
    Call<ETTimestampAddFn> call(arguments, SQL_TYPE_TIMESTAMP);
    EXPECT_EQ(c.m_expected, Row(call));
}

// One quarter from January 31 lands on April 30, as April has no day 31, and one fraction unit is
// a single nanosecond. Blanks are not trimmed and the whole word must match, so "SQL_TSI_DAYS" and
// the bare "SQL_TSI_" are refused.
INSTANTIATE_TEST_SUITE_P(Keywords, ETTimestampAddKeywordTest,
    ::testing::Values(
        KeywordCase{"LowerCase", "sql_tsi_day", Orvex::Support::ENC_UTF_8, "2024-02-01 10:00:00.000000000"},
        KeywordCase{"MixedCase", "Sql_Tsi_Month", Orvex::Support::ENC_UTF_8, "2024-02-29 10:00:00.000000000"},
        KeywordCase{"Quarter", "sQL_tsi_QUARTER", Orvex::Support::ENC_UTF_8, "2024-04-30 10:00:00.000000000"},
        KeywordCase{"Wide", "sql_tsi_frac_second", Orvex::Support::ENC_UTF_16LE, "2024-01-31 10:00:00.000000001"},
        KeywordCase{"Utf32", "SQL_TSI_WEEK", Orvex::Support::ENC_UTF_32LE, "2024-02-07 10:00:00.000000000"},
        KeywordCase{"LeadingBlank", " SQL_TSI_DAY", Orvex::Support::ENC_UTF_8, "InvalidFirstArgForTSAddFn"},
        KeywordCase{"TrailingBlank", "SQL_TSI_DAY ", Orvex::Support::ENC_UTF_8, "InvalidFirstArgForTSAddFn"},
        KeywordCase{"Plural", "SQL_TSI_DAYS", Orvex::Support::ENC_UTF_8, "InvalidFirstArgForTSAddFn"},
        KeywordCase{"Prefix", "SQL_TSI_", Orvex::Support::ENC_UTF_8, "InvalidFirstArgForTSAddFn"},
        KeywordCase{"Empty", "", Orvex::Support::ENC_UTF_8, "InvalidFirstArgForTSAddFn"}),
    [](const ::testing::TestParamInfo<KeywordCase>& info) { return std::string(info.param.m_name); });

// The keyword as the materializer hands it over: a character literal converted to the expected
// CHAR(256) type, which keeps the literal's length (no blanks are added).
TEST(ETTimestampAddConvertedKeywordTest, KeywordConvertedToTheExpectedTypeMatches)
{
    Orvex::Support::TypedDataTest::EnsureTypedDataSingletons();
    Orvex::Support::TypedDataTest::RecordingWarningListener listener;
    // Narrow and wide literals both have to arrive as the expected CHAR type; the wide ones are
    // scripted in UTF-16, so their conversion also changes the encoding.
    for (const short literalSqlType : {SQL_VARCHAR, SQL_CHAR, SQL_WVARCHAR, SQL_WCHAR})
    {
        const Orvex::Support::EncodingType encoding =
            (SQL_WVARCHAR == literalSqlType || SQL_WCHAR == literalSqlType) ? Orvex::Support::ENC_UTF_16LE
                                                                           : Orvex::Support::ENC_UTF_8;
        for (const char* keyword : {"sql_tsi_hour", "SQL_TSI_SECOND"})
        {
            Arguments arguments;
            Orvex::Support::AutoPtr<Orvex::Support::SqlTypeMetadata> expected =
                Orvex::SQLEngine::AEScalarFnMetadataFactory::MakeCharacterMetadata(SQL_CHAR, 256);
            // Detach gives up the first pointer's ownership, so the metadata has a single owner
            // once the argument list takes it.
            arguments.Add(std::unique_ptr<Orvex::Support::SqlTypeMetadata>(expected.Detach()));
            std::unique_ptr<Orvex::Support::SqlTypeMetadata> literalType =
                DateFnTestSupport::MakeType(literalSqlType, encoding);
            // The literal type has just the length of its keyword, 12 or 14 characters, far below
            // the 256 of the expected type. Blanks added up to 256 would keep the keyword from
            // matching. The keywords are ASCII, so strlen counts characters for the wide types
            // too.
            literalType->SetLengthOrIntervalPrecision(std::strlen(keyword));
            Orvex::Support::SharedPtr<ETTestSupport::ETScriptedValueExpr> literal(
                new ETTestSupport::ETScriptedValueExpr("literal", Orvex::SQLEngine::ET_NT_LITERAL));
            literal->SetValue(Orvex::Support::orvex_wstring(keyword).GetAsAnsiString(encoding));
            // Has to come before the next Add, while the keyword is still the last argument; later
            // it would replace the count or the timestamp.
            arguments.ReplaceLast(Orvex::SQLEngine::ETConvertFactory::MakeNewConvertNode(literalType.get(),
                Orvex::Support::SharedPtr<Orvex::SQLEngine::ETValueExpr>(literal.Get()), &listener));
            arguments.Add(SQL_BIGINT);
            arguments.Add(SQL_TYPE_TIMESTAMP);
            arguments.Set(1, std::int64_t{-1});
            arguments.Set(2, Timestamp("2024-03-01 00:00:00"));
            Call<ETTimestampAddFn> call(arguments, SQL_TYPE_TIMESTAMP);
            // The lower-case keyword is the hour and the upper-case one the second, so the first
            // letter tells them apart. Going back one unit from midnight on March 1, 2024 lands on
            // the leap day in both cases.
            const std::string expectedResult =
                ('s' == keyword[0]) ? "2024-02-29 23:00:00.000000000" : "2024-02-29 23:59:59.000000000";
            EXPECT_EQ(expectedResult, Row(call)) << keyword << " of type " << literalSqlType;
        }
    }
}

// All three arguments are read for every row, and a NULL in any of them gives NULL without the
// keyword being checked.
TEST(ETTimestampAddNullTest, AnyNullArgumentGivesNull)
{
    for (std::size_t nullArgument = 0; nullArgument < 3; ++nullArgument)
    {
        Arguments arguments;
        AddArguments(arguments);
        // An invalid keyword is used on purpose: if it were checked before the nulls, the rows
        // with a null count or timestamp would show the keyword error instead of NULL.
        arguments.SetBytes(0, "not a keyword");
        arguments.Set(1, std::int64_t{1});
        arguments.Set(2, Timestamp("2024-01-01"));
        arguments.SetNull(nullArgument);
        Call<ETTimestampAddFn> call(arguments, SQL_TYPE_TIMESTAMP);
        EXPECT_EQ("NULL", Row(call)) << "argument " << nullArgument;
        for (std::size_t k = 0; k < 3; ++k)
        {
            // One read of each argument, also of those behind the null one, shows that the node
            // does not stop at the first null.
            EXPECT_EQ(1, arguments.Node(k).Calls("RetrieveData")) << "argument " << k;
        }
    }
}

// The result is computed anew from the arguments of each row.
TEST(ETTimestampAddRowsTest, EachRowStartsFromItsOwnArguments)
{
    Arguments arguments;
    AddArguments(arguments);
    arguments.SetBytes(0, "SQL_TSI_MONTH");
    // The call is built once, before the count and the timestamp have values; they are set
    // afterwards and picked up when a row is read.
    Call<ETTimestampAddFn> call(arguments, SQL_TYPE_TIMESTAMP);
    arguments.Set(1, std::int64_t{1});
    arguments.Set(2, Timestamp("2024-01-31"));
    EXPECT_EQ("2024-02-29 00:00:00.000000000", Row(call));
    arguments.Set(1, std::int64_t{-1});
    arguments.Set(2, Timestamp("2024-03-31"));
    // March 31 minus one month is again February 29. Had the node gone on from its previous
    // result, it would have given January 29.
    EXPECT_EQ("2024-02-29 00:00:00.000000000", Row(call));
    // Only the keyword changes here, so the interval too must be read again for the row: the same
    // count and timestamp now go back one year.
    arguments.SetBytes(0, "SQL_TSI_YEAR");
    EXPECT_EQ("2023-03-31 00:00:00.000000000", Row(call));
}

} // namespace
