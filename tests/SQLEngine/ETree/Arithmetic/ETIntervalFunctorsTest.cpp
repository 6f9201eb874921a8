/*
 * Checks sums, differences, quotients, products and negations of SQL intervals by running a
 * functor on prepared operands and comparing the outcome, as text, with a table. A table row names
 * its SQL type; ForClass turns that into the C++ class holding it, and the test body parses the
 * row's texts into values of that class. For the two-operand tables, Apply then writes the values
 * into the buffers of a Requests object, runs the functor and returns either the formatted result
 * or the text of what was thrown. Refusals and results thus share one expected column. Negation,
 * and one multiplication test whose result precision differs from its operand's, set up their
 * requests themselves.
 */
#include "SQLEngine/ETree/Value/Arithmetic/ETIntervalFunctors.h"

#include "../../ThrownError.h"
#include "../ETValueTestSupport.h"

#include "Support/TypedDataWrapper/TDWDayHourInterval.h"
#include "Support/TypedDataWrapper/TDWDaySecondInterval.h"
#include "Support/TypedDataWrapper/TDWExactNumericType.h"
#include "Support/TypedDataWrapper/TDWHourMinuteInterval.h"
#include "Support/TypedDataWrapper/TDWMinuteSecondInterval.h"
#include "Support/TypedDataWrapper/TDWSecondInterval.h"
#include "Support/TypedDataWrapper/TDWSingleFieldInterval.h"
#include "Support/TypedDataWrapper/TDWYearMonthInterval.h"
#include "Support/orvex_wstring.h"

#include <gtest/gtest.h>
#include <sql.h>
#include <sqlext.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

using namespace Orvex::SQLEngine;
using namespace Orvex::Support;
using SQLEngineTestSupport::ThrownKeyAndFirstParameter;

namespace {

// Texts in the full interval syntax at leading precision 9 and the given seconds precision.
template <typename T>
T Interval(const std::string& text, short precision)
{
    // The constructors differ: classes with fractional seconds take a seconds precision between
    // the leading precision and the flag. The branch not taken is discarded for the given T, so T
    // needs just the constructor it has.
    if constexpr (TDWIntervalOps<T>::HAS_FRACTION)
    {
        // The 9 is the leading precision of the literal, independent of the row's own `leading`.
        // An operand such as "99" or "999999999" therefore parses whatever bound the result is
        // given, and a refusal comes from the arithmetic.
        return T(orvex_wstring(text), 9, static_cast<unsigned>(precision), true);
    }
    else
    {
        (void)precision;
        return T(orvex_wstring(text), 9, true);
    }
}

template <typename T>
std::string Text(const T& value, short precision)
{
    // A fraction keeps its trailing zeros but a zero fraction is left out altogether, so at
    // precision 3 the tables expect "2:00.100" and yet "600000001 00:00:00". Write new expected
    // texts the same way.
    if constexpr (TDWIntervalOps<T>::HAS_FRACTION)
    {
        return value.ToString(static_cast<unsigned short>(precision));
    }
    else
    {
        (void)precision;
        return value.ToString();
    }
}

// The requests an arithmetic node would own, plus the caller's result request; the interval side
// carries the seconds precision, the result its leading and seconds precision.
struct Requests
{
    // The requests own the buffers that operands and result live in, so a Requests object has to
    // outlive the functor and each reference taken to a held value.
    std::unique_ptr<ETDataRequest> left;
    std::unique_ptr<ETDataRequest> right;
    std::unique_ptr<ETDataRequest> result;

    Requests(short intervalType, short rightType, bool rightUnsigned, unsigned leading, short precision)
        : left(ETTestSupport::MakeRequest(intervalType)),
          right(ETTestSupport::MakeRequest(rightType, 0, -1, rightUnsigned)),
          result(ETTestSupport::MakeRequest(intervalType))
    {
        // Left operand and result get the same precisions here. A test that needs them to differ
        // has to change the metadata after construction.
        for (ETDataRequest* request : {left.get(), result.get()})
        {
            request->GetSqlData()->GetMetadata()->SetPrecision(precision);
            request->GetSqlData()->GetMetadata()->SetLengthOrIntervalPrecision(leading);
        }
        // The types are equal in a sum or difference, where the right side is an interval too and
        // needs the seconds precision its fraction was parsed with. For a number on the right, the
        // metadata stays as MakeRequest left it.
        if (intervalType == rightType)
        {
            right->GetSqlData()->GetMetadata()->SetPrecision(precision);
        }
    }
};

// Runs functor F once over the two values; the result as text, or what was thrown.
template <template <typename, typename, typename> class F, typename T, typename N>
std::string Apply(short sqlType, const T& left, short rightType, bool rightUnsigned, const N& right, unsigned leading,
    short precision)
{
    // Declared before the functor, so it is destroyed after it. The operands reach the functor
    // through its constructor and the result request through the call.
    Requests requests(sqlType, rightType, rightUnsigned, leading, precision);
    *static_cast<T*>(requests.left->GetSqlData()->GetBuffer()) = left;
    *static_cast<N*>(requests.right->GetSqlData()->GetBuffer()) = right;
    // The result class and the left class are both T, as these operations keep the interval type;
    // N is T again for sums and a number type for division and multiplication.
    F<T, T, N> functor(*requests.left, *requests.right);
    // When the functor throws, control leaves before the expectation is evaluated, so the false
    // return is demanded just of calls that produce a value.
    std::string outcome = ThrownKeyAndFirstParameter([&] { EXPECT_FALSE(functor(*requests.result)); });
    // This literal is what ThrownKeyAndFirstParameter answers when the call completes. It must
    // match that helper's text exactly, or successful runs would return here and their values
    // would not be read.
    if ("nothing thrown" != outcome)
    {
        return outcome;
    }
    return Text(ETTestSupport::HeldValue<T>(*requests.result), precision);
}

} // namespace

namespace {

// Carries a type as an empty argument, so a generic lambda can recover it with decltype(tag)::Type
// without an interval being built just to name its class.
template <typename T>
struct Tag
{
    using Type = T;
};

// Calls `action` with a tag of the interval class that holds values of that SQL type.
template <typename A>
std::string ForClass(short sqlType, A action)
{
    // Each case instantiates the action with another class, so the action's body must compile for
    // all of them and return something convertible to std::string.
    switch (sqlType)
    {
    // Five SQL types share one class, so the C++ type alone cannot tell years from days. The SQL
    // type has to travel on to the requests as well.
    case SQL_INTERVAL_YEAR:
    case SQL_INTERVAL_MONTH:
    case SQL_INTERVAL_DAY:
    case SQL_INTERVAL_HOUR:
    case SQL_INTERVAL_MINUTE:
        return action(Tag<TDWSingleFieldInterval>());
    case SQL_INTERVAL_YEAR_TO_MONTH:
        return action(Tag<TDWYearMonthInterval>());
    case SQL_INTERVAL_DAY_TO_HOUR:
        return action(Tag<TDWDayHourInterval>());
    case SQL_INTERVAL_HOUR_TO_MINUTE:
        return action(Tag<TDWHourMinuteInterval>());
    case SQL_INTERVAL_DAY_TO_SECOND:
        return action(Tag<TDWDaySecondInterval>());
    case SQL_INTERVAL_MINUTE_TO_SECOND:
        return action(Tag<TDWMinuteSecondInterval>());
    case SQL_INTERVAL_SECOND:
        return action(Tag<TDWSecondInterval>());
    // A type without a case, such as SQL_INTERVAL_HOUR_TO_SECOND, ends as this text, which fails
    // the comparison in the test instead of passing unnoticed.
    default:
        return "no class";
    }
}

// Apply expects a template of three types, while the sum functor takes one class and a flag. The
// alias bridges the two and drops R and N, which equal L in a sum; true in the flag selects
// subtraction.
template <typename R, typename L, typename N>
using Add = ETIntervalSumFunctorT<L, false>;
template <typename R, typename L, typename N>
using Subtract = ETIntervalSumFunctorT<L, true>;

// The SQL type and precision apply to both operands and the result, while `leading` bounds the
// result. `expected` is either the formatted interval or an error key followed by its first
// parameter.
struct SumCase
{
    // Becomes the last part of the test's name, so GoogleTest requires it to be unique within the
    // table and made of letters, digits and underscores.
    const char* name;
    short sqlType;
    unsigned leading;
    short precision;
    const char* left;
    bool subtract;
    const char* right;
    const char* expected;
};

class IntervalSumTest : public ::testing::TestWithParam<SumCase>
{
};

TEST_P(IntervalSumTest, GivesTheSumOrRefusesIt)
{
    const SumCase& c = GetParam();
    // The operands are parsed inside the lambda because their class is known only there. The
    // lambda captures by reference, which is fine as ForClass calls it before returning.
    const std::string outcome = ForClass(c.sqlType, [&](auto tag) {
        using T = typename decltype(tag)::Type;
        const T left = Interval<T>(c.left, c.precision);
        const T right = Interval<T>(c.right, c.precision);
        return c.subtract ? Apply<Subtract>(c.sqlType, left, c.sqlType, false, right, c.leading, c.precision)
                          : Apply<Add>(c.sqlType, left, c.sqlType, false, right, c.leading, c.precision);
    });
    EXPECT_EQ(c.expected, outcome);
}

// Fields carry and borrow through the total: 1-6 less 2-0 is 18 - 24 = -6 months, written "-0-06".
// A refusal reports the leading field without its sign, so -60 days less 40 gives 100. Note the
// two errors: 99 + 99 days at precision 2 exceeds the leading precision, while 999999999 + 1 years
// passes nine digits and is an invalid value. In the last row the total is 500000000 * 12 + 11 + 1
// = 6000000012 months, which is 500000001 years.
const std::vector<SumCase> SUM_CASES = {
    {"DayHourCarriesIntoDays", SQL_INTERVAL_DAY_TO_HOUR, 9, 0, "1 20", false, "0 05", "2 01"},
    {"OppositeSignsGiveTheLargerSign", SQL_INTERVAL_DAY, 9, 0, "3", false, "-5", "-2"},
    {"EqualDifferenceIsPositiveZero", SQL_INTERVAL_DAY, 9, 0, "5", true, "5", "0"},
    {"YearMonthBorrowsIntoNegative", SQL_INTERVAL_YEAR_TO_MONTH, 9, 0, "1-6", true, "2-0", "-0-06"},
    {"HourMinuteBorrowsAnHour", SQL_INTERVAL_HOUR_TO_MINUTE, 9, 0, "2:10", true, "0:20", "1:50"},
    {"BeyondNineDigitsIsTheValueError", SQL_INTERVAL_YEAR, 9, 0, "999999999", false, "1",
        "InvalidSingleFieldIntervalValue 1000000000"},
    // The leading precision of the result bounds a sum as it bounds a literal.
    {"BeyondLeadingPrecisionIsRefused", SQL_INTERVAL_DAY, 2, 0, "99", false, "99", "LeadingPrecisionExceeded 198"},
    {"DifferenceBeyondLeadingPrecision", SQL_INTERVAL_DAY_TO_HOUR, 2, 0, "-60 00", true, "40 00",
        "LeadingPrecisionExceeded 100"},
    {"AtLeadingPrecisionPasses", SQL_INTERVAL_DAY, 2, 0, "90", false, "9", "99"},
    {"FractionsCarryASecond", SQL_INTERVAL_SECOND, 9, 3, "1.750", false, "0.500", "2.250"},
    {"FractionsBorrowASecond", SQL_INTERVAL_SECOND, 9, 3, "1.250", true, "0.500", "0.750"},
    {"NegativeRightOperandWins", SQL_INTERVAL_SECOND, 9, 3, "1.250", false, "-2.500", "-1.250"},
    {"EqualFractionsGivePositiveZero", SQL_INTERVAL_SECOND, 9, 3, "0.500", true, "0.500", "0"},
    {"CarriedSecondCarriesIntoMinutes", SQL_INTERVAL_MINUTE_TO_SECOND, 9, 3, "1:59.500", false, "0:00.600",
        "2:00.100"},
    {"CarryRunsUpToTheDays", SQL_INTERVAL_DAY_TO_SECOND, 9, 6, "0 23:59:59.999999", false, "0 00:00:00.000001",
        "1 00:00:00"},
    {"SecondsBeyondLeadingPrecision", SQL_INTERVAL_MINUTE_TO_SECOND, 2, 3, "99:59.500", false, "0:00.500",
        "LeadingPrecisionExceeded 100"},
    {"BorrowRunsThroughTheMinutes", SQL_INTERVAL_MINUTE_TO_SECOND, 9, 3, "2:00.100", true, "0:00.600", "1:59.500"},
    // Totals past 32 bits, in seconds and in months.
    {"SecondsTotalBeyond32Bits", SQL_INTERVAL_DAY_TO_SECOND, 9, 3, "600000000 23:59:59.999", false,
        "0 00:00:00.001", "600000001 00:00:00"},
    {"MonthsTotalBeyond32Bits", SQL_INTERVAL_YEAR_TO_MONTH, 9, 0, "500000000-11", false, "0-01", "500000001-00"},
};

INSTANTIATE_TEST_SUITE_P(Cases, IntervalSumTest, ::testing::ValuesIn(SUM_CASES),
    [](const ::testing::TestParamInfo<SumCase>& info) { return std::string(info.param.name); });

// Division ------------------------------------------------------------------------------------

template <typename R, typename L, typename N>
using Divide = ETIntervalDivideFunctorT<L, N>;
// As with the sums, the unused R lets the functor fit the three-type template that Apply expects.
// Here N matters, since the functor is instantiated for each number type.
template <typename R, typename L, typename N>
using Multiply = ETIntervalMultiplyFunctorT<L, N>;

// One divisor or factor of any of the number types, with the SQL type its holder is made of.
struct Number
{
    // The kind decides both the C++ type the value is cast to and the SQL type of the right
    // request; RunWithNumber keeps those pairs together.
    enum Kind
    {
        INT8,
        UINT32,
        INT32,
        INT64,
        FLOAT,
        DOUBLE,
        EXACT
    } kind;
    // Carries the value of each kind but EXACT. A double holds the integers used here exactly,
    // including 4294967296, but not every 64-bit integer, so a row needing more than 53 bits would
    // be rounded.
    double value;
    // Set for EXACT and null otherwise. Going by text keeps a decimal such as "2.5" from passing
    // through binary floating point.
    const char* exactText;
};

// Makes a 32-bit number in spite of the wide parameter, so the value must fit an int. Larger ones
// are spelled out in the tables as Number with INT64 or UINT32.
Number Int(long long value) { return {Number::INT32, static_cast<double>(value), nullptr}; }
Number Dbl(double value) { return {Number::DOUBLE, value, nullptr}; }
Number Exact(const char* text) { return {Number::EXACT, 0.0, text}; }

template <template <typename, typename, typename> class F, typename T>
std::string RunWithNumber(short sqlType, const T& left, const Number& number, unsigned leading, short precision)
{
    // The C++ type of the argument becomes N in Apply, which writes it into the buffer of a
    // request made for the SQL type beside it. The two must agree in size and representation, so
    // change them as a pair.
    switch (number.kind)
    {
    case Number::INT8:
        return Apply<F>(sqlType, left, SQL_TINYINT, false, static_cast<char>(number.value), leading, precision);
    case Number::UINT32:
        // The flag makes the holder unsigned, which is what lets 3000000000 stay positive; as a
        // signed 32-bit value the same bits would be -1294967296.
        return Apply<F>(sqlType, left, SQL_INTEGER, true, static_cast<unsigned int>(number.value), leading, precision);
    case Number::INT32:
        return Apply<F>(sqlType, left, SQL_INTEGER, false, static_cast<int>(number.value), leading, precision);
    case Number::INT64:
        return Apply<F>(sqlType, left, SQL_BIGINT, false, static_cast<long long>(number.value), leading, precision);
    case Number::FLOAT:
        return Apply<F>(sqlType, left, SQL_REAL, false, static_cast<float>(number.value), leading, precision);
    case Number::DOUBLE:
        return Apply<F>(sqlType, left, SQL_DOUBLE, false, number.value, leading, precision);
    case Number::EXACT:
        return Apply<F>(sqlType, left, SQL_DECIMAL, false, TDWExactNumericType(number.exactText, true), leading,
            precision);
    }
    // Not reached for the listed kinds, as each case returns. It gives the function a value on the
    // remaining path.
    return "no number";
}

// One layout serves division and multiplication: `number` is the divisor in one table and the
// factor in the other.
struct ByNumberCase
{
    const char* name;
    short sqlType;
    unsigned leading;
    short precision;
    const char* left;
    Number number;
    const char* expected;
};

class IntervalDivideTest : public ::testing::TestWithParam<ByNumberCase>
{
};

TEST_P(IntervalDivideTest, GivesTheTruncatedQuotientOrRefusesIt)
{
    const ByNumberCase& c = GetParam();
    EXPECT_EQ(c.expected, ForClass(c.sqlType, [&](auto tag) {
        using T = typename decltype(tag)::Type;
        // Divide is passed as a template, and RunWithNumber completes it with the interval class
        // and the number's C++ type.
        return RunWithNumber<Divide>(c.sqlType, Interval<T>(c.left, c.precision), c.number, c.leading, c.precision);
    }));
}

const double NaN = std::numeric_limits<double>::quiet_NaN();
const double INF = std::numeric_limits<double>::infinity();

// The expected text is the quotient of the whole interval in its smallest unit, cut toward zero: 1
// 00 by 5 is 24 / 5 = 4.8 hours, so "0 04", and 1.5 seconds by 4 at precision 1 is 0.375, so
// "0.3". One day by 7 is 86400 / 7 = 12342.857 seconds, or 03:25:42.857. An infinite divisor is
// refused as overflow rather than giving zero.
const std::vector<ByNumberCase> DIVIDE_CASES = {
    {"DayByInteger", SQL_INTERVAL_DAY, 9, 0, "10", Int(3), "3"},
    {"MonthByNegative", SQL_INTERVAL_MONTH, 9, 0, "7", Int(-2), "-3"},
    {"YearMonthInMonths", SQL_INTERVAL_YEAR_TO_MONTH, 9, 0, "1-1", Int(2), "0-06"},
    {"DayHourInHours", SQL_INTERVAL_DAY_TO_HOUR, 9, 0, "1 00", Int(5), "0 04"},
    {"DayHourByDouble", SQL_INTERVAL_DAY_TO_HOUR, 9, 0, "0 05", Dbl(2.0), "0 02"},
    {"DayByHalf", SQL_INTERVAL_DAY, 9, 0, "3", Dbl(0.5), "6"},
    {"DayHourByExact", SQL_INTERVAL_DAY_TO_HOUR, 9, 0, "1 00", Exact("2.5"), "0 09"},
    {"MonthByNegativeExact", SQL_INTERVAL_MONTH, 9, 0, "7", Exact("-2.0"), "-3"},
    // A quotient truncated to zero is zero, without a sign.
    {"ZeroQuotientIsPositive", SQL_INTERVAL_DAY, 9, 0, "1", Int(-2), "0"},
    {"ZeroQuotientByNegativeDouble", SQL_INTERVAL_DAY, 9, 0, "1", Dbl(-2.0), "0"},
    {"SecondsAtPrecision3", SQL_INTERVAL_SECOND, 9, 3, "10.500", Int(4), "2.625"},
    {"SecondsByNegative", SQL_INTERVAL_SECOND, 9, 3, "10.500", Int(-4), "-2.625"},
    {"SecondsAtPrecision1", SQL_INTERVAL_SECOND, 9, 1, "1.5", Int(4), "0.3"},
    {"DayToSecondBySeven", SQL_INTERVAL_DAY_TO_SECOND, 9, 3, "1 00:00:00.000", Int(7), "0 03:25:42.857"},
    {"SecondsTotalBeyond32Bits", SQL_INTERVAL_DAY_TO_SECOND, 9, 3, "999999999 00:00:00.000", Int(7),
        "142857142 17:08:34.285"},
    {"MonthsTotalBeyond32Bits", SQL_INTERVAL_YEAR_TO_MONTH, 9, 0, "999999999-11", Int(2), "499999999-11"},
    // Read as signed, this divisor would be negative.
    {"UnsignedDivisor", SQL_INTERVAL_SECOND, 9, 9, "999999999.000000000", Number{Number::UINT32, 3000000000.0, nullptr},
        "0.333333333"},
    // Cut to 32 bits, this divisor would be zero.
    {"WideDivisor", SQL_INTERVAL_SECOND, 9, 9, "999999999.000000000", Number{Number::INT64, 4294967296.0, nullptr},
        "0.232830643"},
    // Fractions of a second divided by a number below 1 carry into the seconds.
    {"SmallDivisorCarriesTheFraction", SQL_INTERVAL_SECOND, 9, 3, "0.600", Dbl(0.5), "1.200"},
    {"SmallExactDivisorCarries", SQL_INTERVAL_MINUTE_TO_SECOND, 9, 3, "0:59.900", Exact("0.5"), "1:59.800"},
    {"ZeroDivisor", SQL_INTERVAL_DAY, 9, 0, "1", Int(0), "DivisionByZero"},
    {"ZeroDoubleDivisor", SQL_INTERVAL_SECOND, 9, 3, "1.000", Dbl(0.0), "DivisionByZero"},
    {"NegativeZeroDivisor", SQL_INTERVAL_DAY_TO_HOUR, 9, 0, "1 00", Dbl(-0.0), "DivisionByZero"},
    {"ZeroExactDivisor", SQL_INTERVAL_MONTH, 9, 0, "1", Exact("0.00"), "DivisionByZero"},
    {"ZeroFloatDivisor", SQL_INTERVAL_DAY_TO_SECOND, 9, 3, "1 00:00:00.000", Number{Number::FLOAT, 0.0, nullptr},
        "DivisionByZero"},
    {"ZeroTinyDivisor", SQL_INTERVAL_SECOND, 9, 3, "1.000", Number{Number::INT8, 0.0, nullptr}, "DivisionByZero"},
    // A NaN or an infinite divisor has no quotient to give.
    {"NaNDivisor", SQL_INTERVAL_DAY, 9, 0, "5", Dbl(NaN), "IntervalArithOverflow /"},
    {"NaNSecondsDivisor", SQL_INTERVAL_SECOND, 9, 3, "5.000", Dbl(NaN), "IntervalArithOverflow /"},
    {"InfiniteDivisor", SQL_INTERVAL_DAY_TO_HOUR, 9, 0, "5 00", Dbl(INF), "IntervalArithOverflow /"},
    {"NegativeInfiniteDivisor", SQL_INTERVAL_SECOND, 9, 3, "5.000", Dbl(-INF), "IntervalArithOverflow /"},
    // A quotient larger than the result type holds is refused, not stored.
    {"QuotientBeyondLeadingPrecision", SQL_INTERVAL_DAY, 2, 0, "60", Dbl(0.5), "LeadingPrecisionExceeded 120"},
    {"QuotientBeyondNineDigits", SQL_INTERVAL_DAY, 9, 0, "999999999", Dbl(0.5),
        "LeadingPrecisionExceeded 1999999998"},
    {"SecondsQuotientBeyondNineDigits", SQL_INTERVAL_MINUTE_TO_SECOND, 9, 3, "999999999:00.000", Exact("0.5"),
        "LeadingPrecisionExceeded 1999999998"},
};

INSTANTIATE_TEST_SUITE_P(Cases, IntervalDivideTest, ::testing::ValuesIn(DIVIDE_CASES),
    [](const ::testing::TestParamInfo<ByNumberCase>& info) { return std::string(info.param.name); });

// Multiplication ------------------------------------------------------------------------------

class IntervalMultiplyTest : public ::testing::TestWithParam<ByNumberCase>
{
};

TEST_P(IntervalMultiplyTest, GivesTheTruncatedProductOrRefusesIt)
{
    const ByNumberCase& c = GetParam();
    EXPECT_EQ(c.expected, ForClass(c.sqlType, [&](auto tag) {
        using T = typename decltype(tag)::Type;
        // The same route as division with the other functor, so a difference between the two
        // tables comes from the functor and not from the setup.
        return RunWithNumber<Multiply>(c.sqlType, Interval<T>(c.left, c.precision), c.number, c.leading, c.precision);
    }));
}

// Two refusals are told apart. A leading field that fits 32 bits but not the precision is reported
// with its value, as 99 * 10 = 990 days at precision 2. One past 4294967295, as 999999999 * 5 =
// 4999999995 days, is an arithmetic overflow naming the operator. Otherwise the product is cut to
// the smallest unit: 1:30 by 1.5 is 135 minutes, "2:15", and 1.001 by 1.5 is 1.5015 seconds,
// "1.501".
const std::vector<ByNumberCase> MULTIPLY_CASES = {
    {"NegativeFactorFlipsTheSign", SQL_INTERVAL_HOUR, 9, 0, "2", Int(-3), "-6"},
    {"NegativeTimesNegative", SQL_INTERVAL_HOUR, 9, 0, "-2", Int(-3), "6"},
    {"ZeroProductPassesPrecisionOne", SQL_INTERVAL_DAY, 1, 0, "-5", Int(0), "0"},
    {"HourMinuteByOneAndAHalf", SQL_INTERVAL_HOUR_TO_MINUTE, 9, 0, "1:30", Dbl(1.5), "2:15"},
    {"PartsOfAMinuteAreDropped", SQL_INTERVAL_HOUR_TO_MINUTE, 9, 0, "0:01", Dbl(1.5), "0:01"},
    {"FractionInThousandths", SQL_INTERVAL_SECOND, 9, 3, "1.001", Exact("1.5"), "1.501"},
    {"TinyFactor", SQL_INTERVAL_DAY_TO_SECOND, 9, 3, "0 00:00:01.500", Number{Number::INT8, 3.0, nullptr},
        "0 00:00:04.500"},
    {"BeyondLeadingPrecision", SQL_INTERVAL_DAY, 2, 0, "99", Int(10), "LeadingPrecisionExceeded 990"},
    {"DayToSecondBeyondPrecision", SQL_INTERVAL_DAY_TO_SECOND, 2, 3, "50 00:00:00.000", Int(2),
        "LeadingPrecisionExceeded 100"},
    // Products whose leading field would not fit 32 bits must not slip past the check by wrapping.
    {"DaysBeyond32Bits", SQL_INTERVAL_DAY_TO_HOUR, 9, 0, "999999999 00", Int(5), "IntervalArithOverflow *"},
    {"MinutesBeyond32Bits", SQL_INTERVAL_MINUTE_TO_SECOND, 9, 3, "999999999:00.000", Dbl(5.0),
        "IntervalArithOverflow *"},
    {"HoursBeyond32BitsByExact", SQL_INTERVAL_HOUR_TO_MINUTE, 9, 0, "999999999:00", Exact("5"),
        "IntervalArithOverflow *"},
    // 4294967296 wraps to 0 in 32 bits, which one digit would pass.
    {"WrapToZeroIsCaught", SQL_INTERVAL_DAY_TO_HOUR, 1, 0, "1 00", Number{Number::INT64, 4294967296.0, nullptr},
        "IntervalArithOverflow *"},
    {"SecondsTotalBeyond32Bits", SQL_INTERVAL_DAY_TO_SECOND, 9, 0, "100000 00:00:00", Int(1000),
        "100000000 00:00:00"},
    {"MonthsTotalBeyond32Bits", SQL_INTERVAL_YEAR_TO_MONTH, 9, 0, "400000000-0", Int(2), "800000000-00"},
};

// GoogleTest puts the prefix before the suite name, so these run under Cases/IntervalMultiplyTest.
// A filter for plain IntervalMultiplyTest.* finds the single test below but not these.
INSTANTIATE_TEST_SUITE_P(Cases, IntervalMultiplyTest, ::testing::ValuesIn(MULTIPLY_CASES),
    [](const ::testing::TestParamInfo<ByNumberCase>& info) { return std::string(info.param.name); });

// The fraction is worked in the interval operand's own precision, whatever the result type carries.
TEST(IntervalMultiplyTest, WorksInTheOperandsFractionPrecision)
{
    Requests requests(SQL_INTERVAL_SECOND, SQL_DOUBLE, false, 9, 3);
    // Has to follow the constructor, which gave operand and result precision 3 alike. Apply offers
    // no way to set them apart, hence the setup by hand.
    requests.result->GetSqlData()->GetMetadata()->SetPrecision(6);
    *static_cast<TDWSecondInterval*>(requests.left->GetSqlData()->GetBuffer()) = Interval<TDWSecondInterval>("1.001", 3);
    *static_cast<double*>(requests.right->GetSqlData()->GetBuffer()) = 1.5;
    ETIntervalMultiplyFunctorT<TDWSecondInterval, double> functor(*requests.left, *requests.right);
    EXPECT_FALSE(functor(*requests.result));
    // The exact product is 1.5015. Three digits keep 1.501, where six would keep 1.501500; the
    // value is therefore read back at the operand's precision of 3.
    EXPECT_EQ("1.501", Text(ETTestSupport::HeldValue<TDWSecondInterval>(*requests.result), 3));
}

// Negation ------------------------------------------------------------------------------------

struct NegateCase
{
    // There are no precision columns: the test uses 3 for the fraction throughout, and classes
    // without a fraction ignore it.
    const char* name;
    short sqlType;
    const char* operand;
    const char* expected;
};

class IntervalNegateTest : public ::testing::TestWithParam<NegateCase>
{
};

TEST_P(IntervalNegateTest, FlipsTheSignAndKeepsZeroPositive)
{
    const NegateCase& c = GetParam();
    EXPECT_EQ(c.expected, ForClass(c.sqlType, [&](auto tag) {
        using T = typename decltype(tag)::Type;
        std::unique_ptr<ETDataRequest> operand = ETTestSupport::MakeRequest(c.sqlType);
        std::unique_ptr<ETDataRequest> result = ETTestSupport::MakeRequest(c.sqlType);
        // Just the operand is given a seconds precision; the result's metadata stays as
        // MakeRequest made it, and the text below is formatted at 3 regardless.
        operand->GetSqlData()->GetMetadata()->SetPrecision(3);
        *static_cast<T*>(operand->GetSqlData()->GetBuffer()) = Interval<T>(c.operand, 3);
        ETIntervalNegateFunctorT<T> functor(*operand);
        EXPECT_FALSE(functor(*result));
        // Refers into the result request's buffer, so it is valid as long as `result` lives; Text
        // copies the value into a string before that ends.
        const T& held = ETTestSupport::HeldValue<T>(*result);
        // A zero result must compare equal to a positive zero, never below it.
        if (TDWIntervalOps<T>::AllZero(held))
        {
            // Tests the held value through its ordering too, so a zero that kept a negative sign
            // is caught even if its text looked right.
            EXPECT_FALSE(held < T());
        }
        return Text(held, 3);
    }));
}

// The zero rows cover a single field, days to seconds and seconds alone. The fraction ".000" of an
// operand does not come back, as a zero fraction is not printed.
const std::vector<NegateCase> NEGATE_CASES = {
    {"DayHour", SQL_INTERVAL_DAY_TO_HOUR, "2 03", "-2 03"},
    {"NegativeBecomesPositive", SQL_INTERVAL_YEAR_TO_MONTH, "-1-02", "1-02"},
    {"ZeroSingleField", SQL_INTERVAL_DAY, "0", "0"},
    {"ZeroDaySecond", SQL_INTERVAL_DAY_TO_SECOND, "0 00:00:00.000", "0 00:00:00"},
    {"ZeroSecond", SQL_INTERVAL_SECOND, "0.000", "0"},
    {"Seconds", SQL_INTERVAL_MINUTE_TO_SECOND, "1:02.500", "-1:02.500"},
};

INSTANTIATE_TEST_SUITE_P(Cases, IntervalNegateTest, ::testing::ValuesIn(NEGATE_CASES),
    [](const ::testing::TestParamInfo<NegateCase>& info) { return std::string(info.param.name); });

} // namespace
