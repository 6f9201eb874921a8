/*
 * Turns interval text into C interval structures and SQL interval values, for the kinds listed in
 * INTERVAL_FOLD_TABLE, and compares a one-line description of value and result. IntervalConverters
 * makes a converter class, chosen at compile time, reachable by a row number known at run time;
 * RowOf supplies that number. The parameterised test runs each FoldCase into a C target and, where
 * the precisions allow, an SQL target. The contract tests cover null text, calls in the wrong
 * direction, targets that held a value before, random text and wide text.
 */
#include "Support/InvalidOperationException.h"
#include "Support/TypedDataWrapper/ConversionResult.h"
#include "Support/TypedDataWrapper/Conversions/CharToIntervalCvt.h"
#include "Support/TypedDataWrapper/Conversions/IntervalTestSupport.h"
#include "Support/TypedDataWrapper/TDWDayHourInterval.h"
#include "Support/TypedDataWrapper/TDWDayMinuteInterval.h"
#include "Support/TypedDataWrapper/TDWDaySecondInterval.h"
#include "Support/TypedDataWrapper/TDWHourMinuteInterval.h"
#include "Support/TypedDataWrapper/TDWHourSecondInterval.h"
#include "Support/TypedDataWrapper/TDWMinuteSecondInterval.h"
#include "Support/TypedDataWrapper/TDWSecondInterval.h"
#include "Support/TypedDataWrapper/TDWSingleFieldInterval.h"
#include "Support/TypedDataWrapper/TDWYearMonthInterval.h"
#include "Support/WideStringConverter.h"
#include "Support/orvex_wstring.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <iostream>
#include <random>
#include <vector>
#include <memory>
#include <string>
#include <utility>

namespace Orvex {
namespace Support {
namespace {

using ConversionTest::Describe;
using ConversionTest::Result;
using IntervalTest::CInterval;
using IntervalTest::DescribeStructure;
using IntervalTest::DescribeValue;
using IntervalTest::Outcome;
using IntervalTest::SqlHolder;

// The converters of one text type, made by the row of the fold table.
template <typename T>
struct IntervalConverters
{
    // The C type code is a template argument, so ROW must be a compile-time constant. The caller
    // takes ownership of the new converter.
    template <std::size_t ROW>
    static ISqlToCConverter* ToC()
    {
        return new CharToIntervalCvt<T, INTERVAL_FOLD_TABLE[ROW].m_cType>();
    }

    // The same class as in SqlToSql, made from the row's SQL type; only the interface it is
    // returned through differs.
    template <std::size_t ROW>
    static ICToSqlConverter* FromCToSql()
    {
        return new CharToIntervalCvt<T, INTERVAL_FOLD_TABLE[ROW].m_sqlType>();
    }

    template <std::size_t ROW>
    static ISqlToSqlConverter* SqlToSql()
    {
        return new CharToIntervalCvt<T, INTERVAL_FOLD_TABLE[ROW].m_sqlType>();
    }

    // Takes the factory functions as template arguments and stores their addresses. The pack must
    // have INTERVAL_FOLD_TABLE_SIZE entries, as a shorter one would leave null pointers at the
    // end.
    template <typename I, I* (*... MAKE)()>
    static std::array<I* (*)(), INTERVAL_FOLD_TABLE_SIZE> Array()
    {
        return {MAKE...};
    }

    // Expands the row numbers 0, 1, 2 and so on in order, so that element i makes the converter of
    // row i. Nothing is created until an element is called.
    template <std::size_t... ROWS>
    static auto ToCAll(std::index_sequence<ROWS...>)
    {
        return Array<ISqlToCConverter, &ToC<ROWS>...>();
    }

    template <std::size_t... ROWS>
    static auto FromCToSqlAll(std::index_sequence<ROWS...>)
    {
        return Array<ICToSqlConverter, &FromCToSql<ROWS>...>();
    }

    template <std::size_t... ROWS>
    static auto SqlToSqlAll(std::index_sequence<ROWS...>)
    {
        return Array<ISqlToSqlConverter, &SqlToSql<ROWS>...>();
    }

    // Builds the whole array of factories but calls just the one at row, so one converter is made
    // and handed to the unique_ptr. The index is not checked: row must be below
    // INTERVAL_FOLD_TABLE_SIZE.
    static std::unique_ptr<ISqlToCConverter> MakeToC(std::size_t row)
    {
        return std::unique_ptr<ISqlToCConverter>(
            ToCAll(std::make_index_sequence<INTERVAL_FOLD_TABLE_SIZE>())[row]());
    }

    static std::unique_ptr<ICToSqlConverter> MakeFromCToSql(std::size_t row)
    {
        return std::unique_ptr<ICToSqlConverter>(
            FromCToSqlAll(std::make_index_sequence<INTERVAL_FOLD_TABLE_SIZE>())[row]());
    }

    static std::unique_ptr<ISqlToSqlConverter> MakeSqlToSql(std::size_t row)
    {
        return std::unique_ptr<ISqlToSqlConverter>(
            SqlToSqlAll(std::make_index_sequence<INTERVAL_FOLD_TABLE_SIZE>())[row]());
    }
};

using Narrow = IntervalConverters<char*>;
using Wide = IntervalConverters<wchar_t*>;

// Pointer subtraction gives the index, so rule must refer to an element of INTERVAL_FOLD_TABLE
// itself. With a copy of a row the result would be meaningless.
std::size_t RowOf(const IntervalFoldRule& rule)
{
    return static_cast<std::size_t>(&rule - INTERVAL_FOLD_TABLE);
}

// ODBC numbers the SQL and C interval types alike: 100 plus the code.
short IntervalTypeCode(const IntervalFoldRule& rule)
{
    return static_cast<short>(100 + rule.m_intervalCode);
}

// Calls `visit` with the TDW value of the SQL holder of a kind.
template <typename Visit>
auto VisitSqlValue(SqlHolder& holder, const IntervalFoldRule& rule, Visit&& visit)
{
    // The cases are row numbers, not interval codes: YEAR TO MONTH is row 2 but has interval code
    // 7. A change in the table's order needs the same change here. Each branch must give the same
    // return type, since the function's type is deduced from them.
    switch (RowOf(rule))
    {
        case 2:
            return visit(holder.Value<TDWYearMonthInterval>());
        case 6:
            return visit(holder.Value<TDWSecondInterval>());
        case 7:
            return visit(holder.Value<TDWDayHourInterval>());
        case 8:
            return visit(holder.Value<TDWDayMinuteInterval>());
        case 9:
            return visit(holder.Value<TDWDaySecondInterval>());
        case 10:
            return visit(holder.Value<TDWHourMinuteInterval>());
        case 11:
            return visit(holder.Value<TDWHourSecondInterval>());
        case 12:
            return visit(holder.Value<TDWMinuteSecondInterval>());
        // The kinds with one whole-number field share a type; SECOND has its own because it also
        // carries a fraction.
        default:
            return visit(holder.Value<TDWSingleFieldInterval>());
    }
}

std::string DescribeSqlValue(SqlHolder& holder, const IntervalFoldRule& rule)
{
    return VisitSqlValue(holder, rule, [](const auto& value) { return DescribeValue(value); });
}

// Expectations give the sign, the fields from leading to trailing and then the warning, if there
// is one; an error stands alone. For example "+1,30,0,0" under HOUR TO SECOND is 1 hour, 30
// minutes, 0 seconds and no fraction. In the tables below a positive interval gives
// FractionalTrunc~1 or IntervalFieldOverflow/0, and a negative one FractionalTrunc~0 or
// IntervalFieldOverflow/1.
struct FoldCase
{
    const char* kind;
    const char* text;
    SQLULEN leadingPrecision;
    short secondsPrecision;
    const char* expectedC;
    // Null when the SQL target gets what the C target gets.
    const char* expectedSql;
};

// GoogleTest prints a failing parameter through this operator, which it finds because it sits in
// the namespace of FoldCase.
std::ostream& operator<<(std::ostream& out, const FoldCase& c)
{
    return out << c.kind << " \"" << c.text << "\" (" << c.leadingPrecision << "," << c.secondsPrecision << ")";
}

class CharToIntervalFoldTest : public ConversionTest::ConversionFixtureT<FoldCase>
{
protected:
    // SQL VARCHAR text into the application's structure.
    static std::string ConvertToC(const FoldCase& c)
    {
        const IntervalFoldRule& rule = IntervalTest::RuleNamed(c.kind);
        SqlHolder source(SQL_VARCHAR);
        source.SetText(c.text);
        // ExpectOnlyKindFieldsWritten relies on the fields of this structure starting out as
        // 0x5A5A5A5A.
        CInterval target(IntervalTypeCode(rule));
        target.SetPrecisions(c.leadingPrecision, c.secondsPrecision);
        const Result result(Narrow::MakeToC(RowOf(rule))->Convert(source.Data(), target.Data()));
        // The size of SQL_INTERVAL_STRUCT: a 4-byte type, a 2-byte sign with 2 bytes of padding
        // and five 4-byte fields. It is expected even when the conversion fails.
        EXPECT_EQ(28U, target.Data().GetConvertedLength());
        EXPECT_FALSE(target.Data().IsNull());
        // Fractional truncation is a warning that still delivers a value. After an error the type
        // and the untouched fields are not checked.
        if ((nullptr == result) || (TCR_FRACTIONAL_TRUNCATION == result->GetCode()))
        {
            EXPECT_EQ(rule.m_intervalCode, target.Structure().interval_type);
            ExpectOnlyKindFieldsWritten(target.Structure(), rule);
        }
        return Outcome(DescribeStructure(target.Structure(), rule), result);
    }

    // The application's SQL_C_CHAR text into an SQL value.
    static std::string ConvertToSql(const FoldCase& c)
    {
        const IntervalFoldRule& rule = IntervalTest::RuleNamed(c.kind);
        std::string text = c.text;
        SqlCData source(SQL_C_CHAR);
        ConversionTest::Bind(source, text.data(), text.size());
        // Bind gives the size of the buffer; the length of the input is set separately.
        source.SetDataLength(text.size());
        SqlHolder target(IntervalTypeCode(rule));
        target.Metadata().SetLengthOrIntervalPrecision(c.leadingPrecision);
        if (IntervalTest::HasFraction(rule))
        {
            target.Metadata().SetPrecision(c.secondsPrecision);
        }
        const Result result(Narrow::MakeFromCToSql(RowOf(rule))->Convert(source, target.Data()));
        EXPECT_EQ(target.Data().GetLength(), target.Data().GetConvertedLength());
        return Outcome(DescribeSqlValue(target, rule), result);
    }

    // Proves that fields outside the kind kept their fill pattern. For DAY TO MINUTE, day, hour
    // and minute are its own; year and month are skipped because they overlay day and hour; second
    // and fraction must still be 0x5A5A5A5A.
    static void ExpectOnlyKindFieldsWritten(const SQL_INTERVAL_STRUCT& structure, const IntervalFoldRule& rule)
    {
        SQL_INTERVAL_STRUCT copy = structure;
        // A kind with a fraction owns it as well, so its range runs to IF_FRACTION rather than to
        // the table's trailing field.
        const unsigned int last = IntervalTest::HasFraction(rule) ? IF_FRACTION : rule.m_trailing;
        // Casting the counter back to IntervalField relies on the enumerators from IF_YEAR to
        // IF_FRACTION being consecutive.
        for (unsigned int field = IF_YEAR; field <= IF_FRACTION; ++field)
        {
            const bool ownField = (rule.m_leading <= field) && (field <= last);
            // The year-month fields share their bytes with the day and hour.
            const bool sharesBytes = (rule.m_trailing <= IF_MONTH) ? (field >= IF_DAY && field <= IF_HOUR)
                                                                   : (field <= IF_MONTH);
            if (!ownField && !sharesBytes)
            {
                EXPECT_EQ(0x5A5A5A5AU, IntervalStructFields::Field(copy, static_cast<IntervalField>(field)))
                    << "field " << field;
            }
        }
    }
};

TEST_P(CharToIntervalFoldTest, FoldsTheTextIntoTheKindsFields)
{
    const FoldCase& c = GetParam();
    EXPECT_EQ(c.expectedC, ConvertToC(c)) << "C target";
    // An SQL description keeps both precisions within 0 to 9.
    if ((c.leadingPrecision <= 9) && (0 <= c.secondsPrecision) && (c.secondsPrecision <= 9))
    {
        // A null expectedSql repeats the C expectation, so a row states an SQL result just where
        // the two differ.
        EXPECT_EQ(nullptr == c.expectedSql ? c.expectedC : c.expectedSql, ConvertToSql(c)) << "SQL target";
    }
}

// What an SQL target gets where a C target is cut with a warning because parts of the text below
// its last field are dropped. Digits beyond the seconds precision are different: both targets then
// give FractionalTrunc.
const char* const CUT_SQL = "IntervalFieldOverflow";

// MONTH folds years at twelve months: "-2-11" is 2 * 12 + 11 = 35, negated. The leading precision
// limits the digits after folding, so "9-0" becomes 108 and overflows a precision of 2. The month
// of a pair must stay below 12, which refuses "1-12". Dropping months counts as truncation even
// when they are zero, as "5-0" into YEAR shows.
INSTANTIATE_TEST_SUITE_P(YearMonth, CharToIntervalFoldTest, ::testing::Values(
    FoldCase{"YEAR", "5", 9, 0, "+5", nullptr},
    FoldCase{"YEAR", "5-0", 9, 0, "+5 FractionalTrunc~1", CUT_SQL},
    FoldCase{"YEAR", "-5-6", 9, 0, "-5 FractionalTrunc~0", CUT_SQL},
    FoldCase{"YEAR", "123", 2, 0, "IntervalFieldOverflow/0", nullptr},
    FoldCase{"YEAR", "99", 2, 0, "+99", nullptr},
    FoldCase{"MONTH", "7", 9, 0, "+7", nullptr},
    FoldCase{"MONTH", "1-6", 9, 0, "+18", nullptr},
    FoldCase{"MONTH", "-2-11", 9, 0, "-35", nullptr},
    FoldCase{"MONTH", "9-0", 2, 0, "IntervalFieldOverflow/0", nullptr},
    FoldCase{"YEAR TO MONTH", "1-11", 9, 0, "+1,11", nullptr},
    FoldCase{"YEAR TO MONTH", "15", 9, 0, "+15,0", nullptr},
    FoldCase{"YEAR TO MONTH", "-123-1", 2, 0, "IntervalFieldOverflow/1", nullptr},
    FoldCase{"YEAR TO MONTH", "1-12", 9, 0, "InvalidCharValForCast", nullptr},
    // Day-time texts name no years or months.
    FoldCase{"YEAR TO MONTH", "1:30", 9, 0, "InvalidCharValForCast", nullptr},
    FoldCase{"MONTH", "0 5", 9, 0, "InvalidCharValForCast", nullptr},
    FoldCase{"YEAR", "1:30", 9, 0, "InvalidCharValForCast", nullptr}));

// A bare whole number counts the kind's leading unit, and "0 5" is days and hours. A pair such as
// "1:30" is hours and minutes here, giving 90 for MINUTE, but a fraction makes it minutes and
// seconds: "12:30.5" into HOUR TO MINUTE is 0 hours, 12 minutes. Likewise "90.5" is seconds, of
// which MINUTE keeps 1 minute. Excess hours carry upwards, so "1 25" becomes 2 days, 1 hour, and
// "1 24" into DAY is 2 with nothing left to warn about.
INSTANTIATE_TEST_SUITE_P(WholeUnits, CharToIntervalFoldTest, ::testing::Values(
    FoldCase{"DAY", "2", 9, 0, "+2", nullptr},
    FoldCase{"DAY", "1 24", 9, 0, "+2", nullptr},
    FoldCase{"DAY", "1 12", 9, 0, "+1 FractionalTrunc~1", CUT_SQL},
    FoldCase{"DAY", "123 12", 2, 0, "IntervalFieldOverflow/0", CUT_SQL},
    FoldCase{"DAY", "-123 00", 2, 0, "IntervalFieldOverflow/1", nullptr},
    FoldCase{"DAY", "0 5", 9, 0, "+0 FractionalTrunc~1", CUT_SQL},
    FoldCase{"DAY", "1:30", 9, 0, "+0 FractionalTrunc~1", CUT_SQL},
    FoldCase{"DAY", "2 00:00:00.5", 9, 6, "+2 FractionalTrunc~1", CUT_SQL},
    FoldCase{"DAY", "5:", 9, 0, "InvalidCharValForCast", nullptr},
    FoldCase{"HOUR", "7", 9, 0, "+7", nullptr},
    FoldCase{"HOUR", "1 2", 9, 0, "+26", nullptr},
    FoldCase{"HOUR", "0 5", 9, 0, "+5", nullptr},
    FoldCase{"HOUR", "5:30", 9, 0, "+5 FractionalTrunc~1", CUT_SQL},
    FoldCase{"HOUR", "-1:30", 9, 0, "-1 FractionalTrunc~0", CUT_SQL},
    FoldCase{"HOUR", "5:", 9, 0, "InvalidCharValForCast", nullptr},
    FoldCase{"MINUTE", "5:30", 9, 0, "+330", nullptr},
    FoldCase{"MINUTE", "1:30", 9, 0, "+90", nullptr},
    FoldCase{"MINUTE", "0 5", 9, 0, "+300", nullptr},
    FoldCase{"MINUTE", "90.5", 9, 0, "+1 FractionalTrunc~1", CUT_SQL},
    FoldCase{"MINUTE", "12:30.0", 9, 0, "+12 FractionalTrunc~1", CUT_SQL},
    FoldCase{"DAY TO HOUR", "1 25", 9, 0, "+2,1", nullptr},
    FoldCase{"DAY TO HOUR", "3", 9, 0, "+3,0", nullptr},
    FoldCase{"DAY TO HOUR", "0 5", 9, 0, "+0,5", nullptr},
    FoldCase{"DAY TO HOUR", "1:30", 9, 0, "+0,1 FractionalTrunc~1", CUT_SQL},
    FoldCase{"DAY TO HOUR", "100 0", 2, 0, "IntervalFieldOverflow/0", nullptr},
    FoldCase{"DAY TO MINUTE", "1 2:3", 9, 0, "+1,2,3", nullptr},
    FoldCase{"DAY TO MINUTE", "0 5", 9, 0, "+0,5,0", nullptr},
    FoldCase{"DAY TO MINUTE", "1:30", 9, 0, "+0,1,30", nullptr},
    FoldCase{"DAY TO MINUTE", "1 23:59:30", 9, 0, "+1,23,59 FractionalTrunc~1", CUT_SQL},
    FoldCase{"DAY TO MINUTE", "0 47:120", 9, 0, "InvalidCharValForCast", nullptr},
    FoldCase{"HOUR TO MINUTE", "5:30", 9, 0, "+5,30", nullptr},
    FoldCase{"HOUR TO MINUTE", "1:30", 9, 0, "+1,30", nullptr},
    FoldCase{"HOUR TO MINUTE", "7", 9, 0, "+7,0", nullptr},
    FoldCase{"HOUR TO MINUTE", "0 5", 9, 0, "+5,0", nullptr},
    FoldCase{"HOUR TO MINUTE", "1 2:3", 9, 0, "+26,3", nullptr},
    FoldCase{"HOUR TO MINUTE", "12:30.5", 9, 0, "+0,12 FractionalTrunc~1", CUT_SQL}));

// For SECOND and MINUTE TO SECOND a pair is minutes and seconds, so "5:30" is 330 seconds; for
// kinds that start at hours or days it is hours and minutes. Large fields carry from the right: in
// "1 99:99:99", 99 seconds leave 39, 100 minutes leave 40, 100 hours leave 4 and add 4 days,
// giving 5,4,40,39. The fraction is scaled to the seconds precision, so .5 is 500 at 3, and
// further digits are cut, not rounded. A dropped zero is reported for "1.50" but not for "1.000".
INSTANTIATE_TEST_SUITE_P(Seconds, CharToIntervalFoldTest, ::testing::Values(
    FoldCase{"SECOND", "75", 9, 6, "+75,0", nullptr},
    FoldCase{"SECOND", "5:30", 9, 6, "+330,0", nullptr},
    FoldCase{"SECOND", "1:30", 9, 6, "+90,0", nullptr},
    // Days and hours, whatever their values.
    FoldCase{"SECOND", "0 5", 9, 6, "+18000,0", nullptr},
    FoldCase{"SECOND", "0 0", 9, 6, "+0,0", nullptr},
    FoldCase{"SECOND", "1:00:00", 9, 6, "+3600,0", nullptr},
    FoldCase{"SECOND", "1:30.25", 9, 6, "+90,250000", nullptr},
    FoldCase{"SECOND", "-1 00:00:01", 9, 6, "-86401,0", nullptr},
    FoldCase{"SECOND", "0.1234567", 9, 6, "+0,123456 FractionalTrunc~1", nullptr},
    FoldCase{"SECOND", "1.50", 9, 1, "+1,5 FractionalTrunc~1", nullptr},
    FoldCase{"SECOND", "1.000", 9, 1, "+1,0", nullptr},
    FoldCase{"SECOND", "100000 00:00:00", 9, 6, "IntervalFieldOverflow/0", nullptr},
    FoldCase{"SECOND", "1.5", 9, 10, "IntervalFieldOverflow", nullptr},
    FoldCase{"DAY TO SECOND", "3 04:05:06.7", 2, 6, "+3,4,5,6,700000", nullptr},
    FoldCase{"DAY TO SECOND", "3 04:05:06.12345678", 2, 6, "+3,4,5,6,123456 FractionalTrunc~1", nullptr},
    FoldCase{"DAY TO SECOND", "-3 04:05:06.12345678", 2, 6, "-3,4,5,6,123456 FractionalTrunc~0", nullptr},
    FoldCase{"DAY TO SECOND", "3 04:05:06.00000001", 2, 6, "+3,4,5,6,0 FractionalTrunc~1", nullptr},
    FoldCase{"DAY TO SECOND", "1 99:99:99", 9, 0, "+5,4,40,39,0", nullptr},
    FoldCase{"DAY TO SECOND", "1 00:00:00.5", 9, 0, "+1,0,0,0,0 FractionalTrunc~1", nullptr},
    FoldCase{"DAY TO SECOND", "0 5", 9, 6, "+0,5,0,0,0", nullptr},
    FoldCase{"DAY TO SECOND", "1:30", 9, 6, "+0,1,30,0,0", nullptr},
    FoldCase{"DAY TO SECOND", "99 23:59:59.999999", 2, 6, "+99,23,59,59,999999", nullptr},
    FoldCase{"HOUR TO SECOND", "5:30", 9, 6, "+5,30,0,0", nullptr},
    FoldCase{"HOUR TO SECOND", "1:30", 9, 6, "+1,30,0,0", nullptr},
    FoldCase{"HOUR TO SECOND", "0 5", 9, 6, "+5,0,0,0", nullptr},
    FoldCase{"HOUR TO SECOND", "2", 9, 6, "+2,0,0,0", nullptr},
    FoldCase{"HOUR TO SECOND", "1:02:03.5", 9, 3, "+1,2,3,500", nullptr},
    FoldCase{"MINUTE TO SECOND", "5:30", 9, 6, "+5,30,0", nullptr},
    FoldCase{"MINUTE TO SECOND", "1:30", 9, 6, "+1,30,0", nullptr},
    // Days and hours, whatever their values.
    FoldCase{"MINUTE TO SECOND", "0 5", 9, 6, "+300,0,0", nullptr},
    FoldCase{"MINUTE TO SECOND", "7", 9, 6, "+7,0,0", nullptr},
    FoldCase{"MINUTE TO SECOND", "1:00:00", 9, 6, "+60,0,0", nullptr},
    FoldCase{"MINUTE TO SECOND", "12:30.5", 9, 6, "+12,30,500000", nullptr},
    FoldCase{"MINUTE TO SECOND", "5:90", 9, 6, "+6,30,0", nullptr}));

// Leading precisions beyond the nine digits of a field, which only an
// application's descriptor can carry.
INSTANTIATE_TEST_SUITE_P(WideLeadingPrecision, CharToIntervalFoldTest, ::testing::Values(
    FoldCase{"SECOND", "100000 00:00:00", 10, 6, "InvalidCharValForCast", nullptr},
    FoldCase{"HOUR", "999999999", 10, 0, "+999999999", nullptr}));

} // namespace
} // namespace Support
} // namespace Orvex

namespace Orvex {
namespace Support {
namespace {

class CharToIntervalContractTest : public ConversionTest::ConversionFixture
{
};

TEST_F(CharToIntervalContractTest, NullTextGivesNullInEveryKindAndDirection)
{
    for (const IntervalFoldRule& rule : INTERVAL_FOLD_TABLE)
    {
        SCOPED_TRACE(rule.m_name);
        for (bool wide : {false, true})
        {
            SqlHolder sqlText(wide ? SQL_WVARCHAR : SQL_VARCHAR);
            sqlText.Data().SetNull(true);
            CInterval cTarget(IntervalTypeCode(rule));
            // Taken before the conversion to show that null text leaves the structure byte for
            // byte as it was.
            const SQL_INTERVAL_STRUCT before = cTarget.Structure();
            const Result toC(wide ? Wide::MakeToC(RowOf(rule))->Convert(sqlText.Data(), cTarget.Data())
                                  : Narrow::MakeToC(RowOf(rule))->Convert(sqlText.Data(), cTarget.Data()));
            EXPECT_EQ(nullptr, toC);
            EXPECT_TRUE(cTarget.Data().IsNull());
            EXPECT_EQ(0U, cTarget.Data().GetConvertedLength());
            EXPECT_EQ(0, std::memcmp(&before, &cTarget.Structure(), sizeof(before)));

            SqlCData cText(wide ? SQL_C_WCHAR : SQL_C_CHAR);
            cText.SetNull(true);
            SqlHolder fromC(IntervalTypeCode(rule));
            // A marker value. Null text sets the length of a C target to 0 but must leave that of
            // an SQL target alone.
            fromC.Data().SetConvertedLength(77);
            const Result toSql(wide ? Wide::MakeFromCToSql(RowOf(rule))->Convert(cText, fromC.Data())
                                    : Narrow::MakeFromCToSql(RowOf(rule))->Convert(cText, fromC.Data()));
            EXPECT_EQ(nullptr, toSql);
            EXPECT_TRUE(fromC.Data().IsNull());
            EXPECT_EQ(77U, fromC.Data().GetConvertedLength());

            SqlHolder fromSql(IntervalTypeCode(rule));
            const Result sqlToSql(wide ? Wide::MakeSqlToSql(RowOf(rule))->Convert(sqlText.Data(), fromSql.Data())
                                       : Narrow::MakeSqlToSql(RowOf(rule))->Convert(sqlText.Data(), fromSql.Data()));
            EXPECT_EQ(nullptr, sqlToSql);
            EXPECT_TRUE(fromSql.Data().IsNull());
        }
    }
}

// A converter made with a C type refuses both kinds of SQL target, and one made with an SQL type
// refuses a C target. The targets get a null flag, and the SQL one a length, beforehand, so that a
// write to these before the throw would show.
TEST_F(CharToIntervalContractTest, OverloadsOfTheOtherDirectionThrowAndTouchNothing)
{
    CharToIntervalCvt<char*, TDW_SQL_C_INTERVAL_DAY> toC;
    CharToIntervalCvt<char*, TDW_SQL_INTERVAL_DAY> toSql;
    SqlHolder sqlText(SQL_VARCHAR);
    sqlText.SetText("5");
    SqlHolder sqlDay(SQL_INTERVAL_DAY);
    sqlDay.Data().SetNull(true);
    sqlDay.Data().SetConvertedLength(3);
    CInterval cDay(SQL_C_INTERVAL_DAY);
    cDay.Data().SetNull(true);
    std::string text = "5";
    SqlCData cText(SQL_C_CHAR);
    ConversionTest::Bind(cText, text.data(), text.size());
    cText.SetDataLength(1);

    EXPECT_THROW(toC.Convert(cText, sqlDay.Data()), InvalidOperationException);
    EXPECT_THROW(toC.Convert(sqlText.Data(), sqlDay.Data()), InvalidOperationException);
    EXPECT_TRUE(sqlDay.Data().IsNull());
    EXPECT_EQ(3U, sqlDay.Data().GetConvertedLength());
    EXPECT_EQ(0U, sqlDay.Value<TDWSingleFieldInterval>().m_value);

    const std::optional<ErrorException> error = TypedDataTest::Caught([&] { toSql.Convert(sqlText.Data(), cDay.Data()); });
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ("InvalidOperation", error->GetMessageKeyOrText().GetAsUTF8());
    // Three parameters are required, of which the method name and the class path are compared; the
    // third is left open.
    ASSERT_EQ(3U, error->GetMessageParams().size());
    EXPECT_EQ("Convert", error->GetMessageParams()[0].GetAsUTF8());
    EXPECT_EQ("TypedDataWrapper/Conversions/CharToIntervalCvt", error->GetMessageParams()[1].GetAsUTF8());
    EXPECT_TRUE(cDay.Data().IsNull());
    EXPECT_EQ(0U, cDay.Data().GetConvertedLength());
}

TEST_F(CharToIntervalContractTest, SqlTextConvertsLikeApplicationText)
{
    SqlHolder text(SQL_VARCHAR);
    text.SetText("-1 02:03:04.5");
    SqlHolder target(SQL_INTERVAL_DAY_TO_SECOND);
    target.Metadata().SetLengthOrIntervalPrecision(2);
    target.Metadata().SetPrecision(3);
    // Set beforehand so that the conversion has to clear it.
    target.Data().SetNull(true);
    const Result result(CharToIntervalCvt<char*, TDW_SQL_INTERVAL_DAY_TO_SECOND>().Convert(text.Data(), target.Data()));
    EXPECT_EQ(nullptr, result);
    EXPECT_FALSE(target.Data().IsNull());
    EXPECT_EQ(24U, target.Data().GetConvertedLength());
    EXPECT_EQ("-1,2,3,4,500", DescribeValue(target.Value<TDWDaySecondInterval>()));
}

TEST_F(CharToIntervalContractTest, AnSqlTargetIsWrittenWholeWhateverItHeldBefore)
{
    SqlHolder text(SQL_VARCHAR);
    text.SetText("75");
    SqlHolder target(SQL_INTERVAL_SECOND);
    target.Metadata().SetPrecision(6);
    // The old value has another number and a fraction; either would show up in the result if the
    // conversion set only part of the target.
    target.Value<TDWSecondInterval>() = TDWSecondInterval(3, 500000, true);
    const Result result(CharToIntervalCvt<char*, TDW_SQL_INTERVAL_SECOND>().Convert(text.Data(), target.Data()));
    EXPECT_EQ("+75,0", Outcome(DescribeValue(target.Value<TDWSecondInterval>()), result));
}

// Random texts through every kind: each result is a value, a cut value or
// one of the errors of interval text, and a value always satisfies its type.
TEST_F(CharToIntervalContractTest, RandomTextIntoEveryKindGivesAValueOrAnIntervalError)
{
    const std::uint32_t seed = 977;
    std::cout << "interval conversion seed " << seed << std::endl;
    std::mt19937 random(seed);
    // Made once and filled in table order, so RowOf indexes both vectors. Each converter then
    // handles 2000 texts in turn, errors included, so state carried over from one text could upset
    // the next.
    std::vector<std::unique_ptr<ISqlToCConverter>> toC;
    std::vector<std::unique_ptr<ICToSqlConverter>> toSql;
    for (std::size_t row = 0; row < INTERVAL_FOLD_TABLE_SIZE; ++row)
    {
        toC.push_back(Narrow::MakeToC(row));
        toSql.push_back(Narrow::MakeFromCToSql(row));
    }
    for (int i = 0; i < 2000; ++i)
    {
        const std::string text = IntervalTest::RandomIntervalText(random);
        for (const IntervalFoldRule& rule : INTERVAL_FOLD_TABLE)
        {
            SCOPED_TRACE(std::string(rule.m_name) + " \"" + text + "\" seed " + std::to_string(seed));
            SqlHolder source(SQL_VARCHAR);
            source.SetText(text);
            CInterval cTarget(IntervalTypeCode(rule));
            // Leading precisions run from 0 to 11, past what an SQL description holds; the SQL
            // target below stays within 0 to 9.
            cTarget.SetPrecisions(static_cast<SQLULEN>(random() % 12), static_cast<short>(random() % 10));
            const Result toCResult(toC[RowOf(rule)]->Convert(source.Data(), cTarget.Data()));

            std::vector<char> bytes(text.begin(), text.end());
            SqlCData cText(SQL_C_CHAR);
            ConversionTest::Bind(cText, bytes.data(), bytes.size());
            cText.SetDataLength(bytes.size());
            SqlHolder sqlTarget(IntervalTypeCode(rule));
            sqlTarget.Metadata().SetLengthOrIntervalPrecision(random() % 10);
            if (IntervalTest::HasFraction(rule))
            {
                sqlTarget.Metadata().SetPrecision(static_cast<short>(random() % 10));
            }
            const Result toSqlResult(toSql[RowOf(rule)]->Convert(cText, sqlTarget.Data()));

            for (const Result* result : {&toCResult, &toSqlResult})
            {
                // A null result means success without a warning and has no code to look at.
                if (nullptr != *result)
                {
                    const std::int32_t code = (*result)->GetCode();
                    ASSERT_TRUE((TCR_FRACTIONAL_TRUNCATION == code) || (TCR_INTERVAL_FIELD_OVERFLOW == code) ||
                                (TCR_INVALID_CHARACTER_VALUE_FOR_CAST == code));
                }
            }
            // Errors deliver no value, so IsValid is asked only after success or a fractional
            // truncation.
            if ((nullptr == toSqlResult) || (TCR_FRACTIONAL_TRUNCATION == toSqlResult->GetCode()))
            {
                ASSERT_TRUE(VisitSqlValue(sqlTarget, rule, [](const auto& value) { return value.IsValid(); }))
                    << DescribeSqlValue(sqlTarget, rule);
            }
        }
    }
}

// UTF-16LE or UTF-32BE bytes of an ASCII text.
std::string Encode(const std::string& text, EncodingType encoding)
{
    std::string bytes;
    for (char c : text)
    {
        // One code unit per character: three zero bytes before it in UTF-32BE, one after it
        // otherwise. Any encoding but UTF-32BE is thus treated as UTF-16LE.
        if (ENC_UTF_32BE == encoding)
        {
            bytes += std::string(3, '\0') + c;
        }
        else
        {
            bytes += std::string(1, c) + '\0';
        }
    }
    return bytes;
}

// Wide text depends on the static converter and encoding held by orvex_wstring, so the fixture
// registers a converter and puts the encoding back around each test.
class WideIntervalTextTest : public ConversionTest::ConversionFixture
{
protected:
    void SetUp() override
    {
        orvex_wstring::SetStringConverter(&m_converter);
        m_savedEncoding = orvex_wstring::s_driverManagerEncoding;
    }

    // Without this, later tests would run with this test's encoding, and orvex_wstring would keep
    // a pointer to m_converter after the fixture is destroyed.
    void TearDown() override
    {
        orvex_wstring::SetDriverManagerEncoding(m_savedEncoding);
        orvex_wstring::SetStringConverter(nullptr);
    }

    // Application wide text in the driver manager's encoding into SQL HOUR TO SECOND.
    static std::string FromApplication(const std::string& bytes, EncodingType encoding)
    {
        // Bytes and encoding must agree, as the converter splits the buffer into code units by
        // this setting.
        orvex_wstring::SetDriverManagerEncoding(encoding);
        std::string buffer = bytes;
        SqlCData source(SQL_C_WCHAR);
        ConversionTest::Bind(source, buffer.data(), buffer.size());
        source.SetDataLength(buffer.size());
        SqlHolder target(SQL_INTERVAL_HOUR_TO_SECOND);
        target.Metadata().SetPrecision(6);
        const Result result(CharToIntervalCvt<wchar_t*, TDW_SQL_INTERVAL_HOUR_TO_SECOND>().Convert(source, target.Data()));
        return Outcome(DescribeValue(target.Value<TDWHourSecondInterval>()), result);
    }

    WideStringConverter m_converter;
    EncodingType m_savedEncoding = ENC_UTF_8;
};

TEST_F(WideIntervalTextTest, NarrowsEachCodeUnitAndRefusesWhatDoesNotFitOneByte)
{
    EXPECT_EQ("+1,2,3,500000", FromApplication(Encode("1:02:03.5", ENC_UTF_16LE), ENC_UTF_16LE));
    EXPECT_EQ("+1,2,3,500000", FromApplication(Encode("1:02:03.5", ENC_UTF_32BE), ENC_UTF_32BE));
    // A trailing partial code unit is ignored.
    EXPECT_EQ("+1,30,0,0", FromApplication(Encode("1:30", ENC_UTF_16LE) + "7", ENC_UTF_16LE));
    // U+0131 narrows to '1' in its low byte only.
    std::string dotless = Encode("1:30", ENC_UTF_16LE);
    // In UTF-16LE byte 1 is the high byte of the first unit, turning 0x0031 into 0x0131. A
    // converter that dropped high bytes would read "1:30" and succeed.
    dotless[1] = '\x01';
    EXPECT_EQ("InvalidCharValForCast", FromApplication(dotless, ENC_UTF_16LE));
    // U+00B5 fits one byte and is then no digit.
    EXPECT_EQ("InvalidCharValForCast", FromApplication(std::string("\xB5\0", 2), ENC_UTF_16LE));
}

TEST_F(WideIntervalTextTest, SqlWideTextTakesTheEncodingOfItsDescription)
{
    SqlHolder text(SQL_WVARCHAR);
    // Here the encoding comes from the source's own metadata; this test does not set the driver
    // manager's encoding.
    text.Metadata().SetEncoding(ENC_UTF_32BE);
    text.SetText(Encode("-2-3", ENC_UTF_32BE));
    CInterval target(SQL_C_INTERVAL_YEAR_TO_MONTH);
    target.SetPrecisions(2, 0);
    const Result result(CharToIntervalCvt<wchar_t*, TDW_SQL_C_INTERVAL_YEAR_TO_MONTH>().Convert(text.Data(), target.Data()));
    EXPECT_EQ("-2,3", Outcome(DescribeStructure(target.Structure(), IntervalTest::RuleNamed("YEAR TO MONTH")), result));
    EXPECT_EQ(SQL_IS_YEAR_TO_MONTH, target.Structure().interval_type);
}

} // namespace
} // namespace Support
} // namespace Orvex
