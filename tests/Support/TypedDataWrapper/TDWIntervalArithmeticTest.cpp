/*
 * Checks interval arithmetic in two ways: hand-picked operands whose results are spelled out as
 * text, and random operands compared with a model that holds an interval as one signed
 * arbitrary-precision count of its smallest units. The model reads a value's count from its
 * printed text and builds a value by parsing text, so it depends on printing and parsing but not
 * on the operators being tested. CompareWithReference draws operands and factors, works out the
 * expected count or error key, and passes both to ExpectResult with a callback that runs the real
 * operation. One random generator is shared by all the types, so their order decides which values
 * each one gets.
 */
#include "tests/Support/TypedDataWrapper/TDWIntervalTestTypes.h"
#include "tests/Support/TypedDataWrapper/TDWTestHelpers.h"

#include "Support/TypedDataWrapper/TDWExactNumericType.h"

#include <boost/multiprecision/cpp_int.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <string>

using namespace Orvex::Support;
using boost::multiprecision::cpp_int;
using TDWTest::IntervalKind;

namespace
{
// Operands that need a leading field above 999,999,999 are not built here: those callers use
// ParseFull directly with false as its last argument.
template <class I>
I Value(const std::string& in_text, unsigned in_precision)
{
    return TDWTest::ParseFull<I>(in_text, 10, in_precision, true);
}

TDWExactNumericType Exact(const std::string& in_text)
{
    return TDWExactNumericType(in_text, true);
}

// Joins the key and the first parameter with a space, so one comparison checks both the error and
// its operator, as in "IntervalArithOverflow +". Without parameters it is the bare key.
std::string Key(const TDWTest::Thrown& in_thrown)
{
    return in_thrown.m_key + (in_thrown.m_params.empty() ? std::string() : " " + in_thrown.m_params[0]);
}
}

TEST(TDWIntervalArithmeticTest, DayTypes)
{
    using DH = TDWDayHourInterval;
    // 1 day 20 hours is 44 hours; adding 5 gives 49, which is 2 days 1 hour. The next case is 44 -
    // 49 = -5 hours, where the minus sign has to survive a leading field of zero.
    EXPECT_EQ("2 01", (Value<DH>("1 20", 0) + Value<DH>("0 05", 0)).ToString());
    EXPECT_EQ("-0 05", (Value<DH>("1 20", 0) + Value<DH>("-2 01", 0)).ToString());
    EXPECT_EQ(DH(), Value<DH>("1 20", 0) - Value<DH>("1 20", 0));
    // Binary + refuses a leading field above 999,999,999 and names the rejected result, carry
    // included, in the error's parameter.
    TDWTest::ExpectThrow([] { Value<DH>("999999999 23", 0) + Value<DH>("0 01", 0); }, "InvalidDayHourIntervalValue", "1000000000 00");
    DH accumulator = Value<DH>("0 05", 0);
    accumulator += Value<DH>("-0 05", 0);
    // In-place addition on this type leaves a negative zero when the negative operand comes
    // second, unlike binary minus above, whose zero equals the default value. The sign and the
    // fields are therefore checked separately.
    EXPECT_TRUE(accumulator.IsNegative);
    EXPECT_EQ(0U, accumulator.Day + accumulator.Hour);
    DH other = Value<DH>("0 07", 0);
    other += Value<DH>("-0 05", 0);
    EXPECT_EQ("0 02", other.ToString());
    // 25 hours halved is 12.5, and the half hour is cut off, not rounded.
    EXPECT_EQ("0 12", (Value<DH>("1 01", 0) / 2).ToString());
    // Doubling gives 1,000,000,000 days, one past the limit. Products report
    // "IntervalArithOverflow" with the operator, whereas sums report the type's own value error.
    TDWTest::ExpectThrow([] { Value<DH>("500000000 00", 0) * 2; }, "IntervalArithOverflow", "*");
    EXPECT_EQ("500000000 00", (Value<DH>("500000000 00", 0) * 1).ToString());

    using DS = TDWDaySecondInterval;
    const auto s = [](const char* text) { return Value<DS>(std::string("0 00:00:") + text, 3); };
    EXPECT_EQ("0 00:00:02.200", s("01.700").Add(s("00.500"), 3).ToString(3));
    // The fraction 200 is smaller than 500, so a whole second must be borrowed: 1200 - 500 = 700
    // thousandths.
    EXPECT_EQ("0 00:00:00.700", s("01.200").Subtract(s("00.500"), 3).ToString(3));
    EXPECT_EQ("-0 00:00:00.700", Value<DS>("-0 00:00:01.200", 3).Add(s("00.500"), 3).ToString(3));
    EXPECT_EQ(DS(), s("00.500").Subtract(s("00.500"), 3));
    // 7 / 2 leaves a remainder of one second, which has to flow into the fraction as 500
    // thousandths instead of being dropped.
    EXPECT_EQ("0 00:00:03.500", s("07.000").Divide(2, 3).ToString(3));
    EXPECT_EQ("0 00:00:01.750", s("07.000").Divide(4, 3).ToString(3));
    EXPECT_EQ("-0 00:00:03.500", s("07.000").Divide(-2, 3).ToString(3));
    EXPECT_EQ("0 00:00:04.500", s("01.500").Multiply(3, 3).ToString(3));
    EXPECT_EQ("-0 00:00:04.500", s("01.500").Multiply(-3, 3).ToString(3));
    EXPECT_EQ("0 00:00:01.200", s("00.600").Divide(0.5, 3).ToString(3));
    // More than 49,710 days: the total in seconds needs more than 32 bits.
    EXPECT_EQ("100000 00:00:00", Value<DS>("50000 00:00:00", 0).Multiply(2, 0).ToString(0));
    // 100,000 days are 8,640,000,000 seconds, and even the halved result, 4,320,000,000, is above
    // the 32-bit maximum of 4,294,967,295.
    EXPECT_EQ("50000 00:00:00", Value<DS>("100000 00:00:00", 0).Divide(2, 0).ToString(0));
    // Precisions outside 0..9 are clamped by Multiply and Divide.
    EXPECT_EQ(Value<DS>("0 00:00:01", 0).Multiply(3, 0), Value<DS>("0 00:00:01", 0).Multiply(3, -1));
    // A precision of 12 acts as 9 here, just as -1 acts as 0 in the case before.
    EXPECT_EQ(Value<DS>("0 00:00:01.5", 9).Divide(2, 9), Value<DS>("0 00:00:01.5", 9).Divide(2, 12));
}

TEST(TDWIntervalArithmeticTest, YearMonthAndSingleField)
{
    using YM = TDWYearMonthInterval;
    // In months this is 18 - 24 = -6, so the years are zero and only the sign shows the direction.
    EXPECT_EQ("-0-06", (Value<YM>("1-06", 0) + Value<YM>("-2-00", 0)).ToString());
    EXPECT_EQ(YM(), Value<YM>("1-06", 0) + Value<YM>("-1-06", 0));
    TDWTest::ExpectThrow([] { Value<YM>("999999999-11", 0) + Value<YM>("0-01", 0); }, "InvalidYearMonthIntervalValue", "1000000000-00");
    YM sum = Value<YM>("999999999-11", 0);
    // The same operands that make binary + throw are accepted in place: += lets the leading field
    // pass 999,999,999 as long as it still fits its 32 bits.
    sum += Value<YM>("0-01", 0);
    EXPECT_EQ("1000000000-00", sum.ToString());
    // 400,000,000 years are 4,800,000,000 months, so each operand already needs more than 32 bits
    // once it is turned into a month total.
    EXPECT_EQ("800000000-00", (Value<YM>("400000000-00", 0) + Value<YM>("400000000-00", 0)).ToString());
    EXPECT_EQ("4-06", (Value<YM>("1-06", 0) * 3).ToString());
    EXPECT_EQ("-3-00", (Value<YM>("1-06", 0) * -2).ToString());
    EXPECT_EQ(YM(), Value<YM>("1-06", 0) * 0);
    TDWTest::ExpectThrow([] { Value<YM>("500000000-00", 0) * 2; }, "IntervalArithOverflow", "*");
    EXPECT_EQ("2-03", (Value<YM>("1-06", 0) * 1.5).ToString());
    // Half a month truncates to zero, and the result must equal the default, positive value.
    EXPECT_EQ(YM(), Value<YM>("0-01", 0) * 0.5);
    // 18 / 4 = 4.5 months, cut to 4. The negative divisor gives -4, so the cut is toward zero and
    // not downward.
    EXPECT_EQ("0-04", (Value<YM>("1-06", 0) / 4).ToString());
    EXPECT_EQ("-0-04", (Value<YM>("1-06", 0) / -4).ToString());
    EXPECT_EQ(YM(), Value<YM>("0-05", 0) / 10);
    EXPECT_EQ("2-00", (Value<YM>("1-00", 0) / 0.5).ToString());
    EXPECT_EQ("2-03", (Value<YM>("1-06", 0) * Exact("1.5")).ToString());
    EXPECT_EQ("3-00", (Value<YM>("1-06", 0) / Exact("0.5")).ToString());
    YM twice = Value<YM>("2-03", 0);
    EXPECT_EQ("2-03", (-(-twice)).ToString());
    YM invalid(1U, 6U, false);
    // A factor of 1 cannot enlarge anything, so the exception below comes from the invalid value
    // itself being over the product's bound.
    invalid.SetToInvalidValue();
    TDWTest::ExpectThrow([&] { invalid * 1; }, "IntervalArithOverflow", "*");

    using SF = TDWSingleFieldInterval;
    EXPECT_EQ("-2", (SF(5U, false) + SF(7U, true)).ToString());
    EXPECT_EQ(SF(), SF(5U, false) + SF(5U, true));
    TDWTest::ExpectThrow([] { SF(999999999U, false) + SF(1U, false); }, "InvalidSingleFieldIntervalValue", "1000000000");
    SF total(999999999U, false);
    total += SF(1U, false);
    EXPECT_EQ("1000000000", total.ToString());
    EXPECT_EQ(SF(), SF(5U, true) - SF(5U, true));
    EXPECT_EQ("15", (SF(5U, false) * 3).ToString());
    EXPECT_EQ("-15", (SF(5U, false) * -3).ToString());
    EXPECT_EQ(SF(), SF(5U, true) * 0);
    TDWTest::ExpectThrow([] { SF(500000000U, false) * 2; }, "IntervalArithOverflow", "*");
    // The factor is 2 to the power 32. Cut to 32 bits it would be 0 and the product a plausible
    // zero, so the full 64-bit factor has to take part in the check.
    TDWTest::ExpectThrow([] { SF(5U, false) * 4294967296ULL; }, "IntervalArithOverflow", "*");
    EXPECT_EQ("7", (SF(5U, false) * 1.5).ToString());
    // The exact product is -0.5, which truncates to zero; the minus sign must go with it. The same
    // holds for -1 / 3 below.
    EXPECT_EQ(SF(), SF(5U, false) * -0.1);
    EXPECT_EQ("3", (SF(7U, false) / 2).ToString());
    EXPECT_EQ("-3", (SF(7U, false) / -2).ToString());
    EXPECT_EQ("2", (SF(7U, false) / 2.5).ToString());
    EXPECT_EQ(SF(), SF(1U, true) / 3);
    EXPECT_EQ("2", (SF(10U, false) * Exact("0.25")).ToString());
    EXPECT_EQ("2", (SF(10U, false) / Exact("4")).ToString());
    // A char factor counts as a signed number, not as a character: 10 * -2 = -20, then / 10 gives
    // -2.
    EXPECT_EQ("-2", (SF(10U, false) * static_cast<char>(-2) / 10).ToString());
}

TEST(TDWIntervalArithmeticTest, HourMinuteSecondTypes)
{
    using HS = TDWHourSecondInterval;
    EXPECT_EQ("1:00:01.100", Value<HS>("1:00:00.600", 3).Add(Value<HS>("0:00:00.500", 3), 3).ToString(3));
    // Taking 0.5 seconds from 1:00:00.200 borrows through seconds, minutes and hours at once.
    EXPECT_EQ("0:59:59.700", Value<HS>("1:00:00.200", 3).Add(Value<HS>("-0:00:00.500", 3), 3).ToString(3));
    EXPECT_EQ(HS(), Value<HS>("0:00:01.000", 3).Add(Value<HS>("-0:00:01.000", 3), 3));
    // The second operand is the larger one, so the fractions must be subtracted the other way
    // round and the sign flipped: 200 - 500 = -300.
    EXPECT_EQ("-0:00:00.300", Value<HS>("0:00:00.200", 3).Add(Value<HS>("-0:00:00.500", 3), 3).ToString(3));
    EXPECT_EQ(HS(), Value<HS>("5:06:07.8", 1).Subtract(Value<HS>("5:06:07.8", 1), 1));
    // 1,000,000 hours are 3,600,000,000 seconds, which is beyond a signed 32-bit integer although
    // an unsigned one could hold it.
    EXPECT_EQ("1000000:00:00", Value<HS>("500000:00:00", 0).Multiply(2, 0).ToString(0));
    // 3600 / 7 = 514.2857 seconds, that is 8 minutes 34 seconds and 285 thousandths after
    // truncation.
    EXPECT_EQ("0:08:34.285", Value<HS>("1:00:00", 3).Divide(7, 3).ToString(3));
    EXPECT_EQ("-0:08:34.285", Value<HS>("1:00:00", 3).Divide(-7, 3).ToString(3));

    using HM = TDWHourMinuteInterval;
    TDWTest::ExpectThrow([] { Value<HM>("999999999:59", 0) + Value<HM>("0:01", 0); }, "InvalidHourMinuteIntervalValue", "1000000000:00");
    HM sum = Value<HM>("999999999:59", 0);
    sum += Value<HM>("0:01", 0);
    EXPECT_EQ("1000000000:00", sum.ToString());
    HM zero = Value<HM>("1:00", 0);
    // An in-place sum of zero is positive here even though the second operand is negative;
    // TDWDayHourInterval keeps the minus sign in the same situation.
    zero += Value<HM>("-1:00", 0);
    EXPECT_EQ(HM(), zero);
    EXPECT_EQ("0:08", (Value<HM>("1:00", 0) / 7).ToString());
    EXPECT_EQ("1:30", (Value<HM>("1:00", 0) * 1.5).ToString());
    // 60 minutes * 0.01 = 0.6 minutes, less than the smallest unit, so nothing is left.
    EXPECT_EQ(HM(), Value<HM>("1:00", 0) * 0.01);
    EXPECT_EQ("-2:00", (Value<HM>("1:00", 0) * static_cast<char>(-2)).ToString());

    using MS = TDWMinuteSecondInterval;
    EXPECT_EQ("0:04.500000", Value<MS>("0:01.500000", 6).Multiply(3, 6).ToString(6));
    EXPECT_EQ("-0:04.500000", Value<MS>("0:01.500000", 6).Multiply(-3, 6).ToString(6));
    EXPECT_EQ(MS(), Value<MS>("0:01.500000", 6).Multiply(0, 6));

    using S = TDWSecondInterval;
    TDWTest::ExpectThrow([] { Value<S>("999999999", 0).Multiply(2, 0); }, "IntervalArithOverflow", "*");
    EXPECT_EQ("2.5", Value<S>("10", 1).Divide(4.0, 1).ToString(1));
    // 1.9 / 1.5 = 1.2666, cut to the single fraction digit asked for; rounding would give 1.3.
    EXPECT_EQ("1.2", Value<S>("1.9", 1).Divide(1.5, 1).ToString(1));
    EXPECT_EQ("3.75", Value<S>("1.5", 2).Multiply(Exact("2.5"), 2).ToString(2));
    EXPECT_EQ("0.60", Value<S>("1.5", 2).Divide(Exact("2.5"), 2).ToString(2));
}

// The faults mended here: results that the 32-bit fields cannot hold, and
// non-finite factors, raise "IntervalArithOverflow" instead of wrapping.
TEST(TDWIntervalArithmeticTest, ResultsBeyondTheFieldsRaiseOverflow)
{
    using HM = TDWHourMinuteInterval;
    // The final false admits a leading field of 4,000,000,000. Adding 200,000,000 still fits 32
    // bits, while a further 100,000,000 would make 4,300,000,000, over 4,294,967,295.
    HM accumulator = TDWTest::ParseFull<HM>("4000000000:00", 10, 0, false);
    accumulator += Value<HM>("200000000:00", 0);
    EXPECT_EQ("4200000000:00", accumulator.ToString());
    TDWTest::ExpectThrow([&] { accumulator += Value<HM>("100000000:00", 0); }, "IntervalArithOverflow", "+");
    // A failed += must leave the accumulator as it was, so a caller that catches the error still
    // holds the last good total.
    EXPECT_EQ("4200000000:00", accumulator.ToString());

    using SF = TDWSingleFieldInterval;
    SF count;
    count.SetToInvalidValue();
    TDWTest::ExpectThrow([&] { count += SF(1U, false); }, "IntervalArithOverflow", "+");

    // Beyond 999,999,999 but within the field: kept, for the caller to test.
    EXPECT_EQ("1999999998", (SF(999999999U, false) / 0.5).ToString());
    // The quotient is about 9,999,999,990, which no 32-bit field holds. Quotients are bounded by
    // the field itself and not by 999,999,999, as the case before shows.
    TDWTest::ExpectThrow([] { SF(999999999U, false) / 0.1; }, "IntervalArithOverflow", "/");
    TDWTest::ExpectThrow([] { Value<TDWHourSecondInterval>("999999999:00:00", 0).Divide(1e-3, 0); }, "IntervalArithOverflow", "/");
    // The divisor is so small that the quotient, about 1.2e310 months, is beyond double and
    // becomes infinity, which has to be caught before conversion to an integer.
    TDWTest::ExpectThrow([] { Value<TDWYearMonthInterval>("999999999-00", 0) / 1e-300; }, "IntervalArithOverflow", "/");

    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    TDWTest::ExpectThrow([&] { SF(5U, false) * nan; }, "IntervalArithOverflow", "*");
    TDWTest::ExpectThrow([&] { SF(5U, false) * inf; }, "IntervalArithOverflow", "*");
    // Zero times infinity is NaN, so a zero interval gives no shortcut around the check of the
    // factor.
    TDWTest::ExpectThrow([&] { SF() * inf; }, "IntervalArithOverflow", "*");
    TDWTest::ExpectThrow([&] { SF(5U, false) / nan; }, "IntervalArithOverflow", "/");
    TDWTest::ExpectThrow([&] { Value<TDWDaySecondInterval>("1 00:00:00.5", 3).Multiply(nan, 3); }, "IntervalArithOverflow", "*");
    TDWTest::ExpectThrow([&] { Value<TDWDaySecondInterval>("1 00:00:00.5", 3).Divide(nan, 3); }, "IntervalArithOverflow", "/");
    TDWTest::ExpectThrow([&] { Value<TDWMinuteSecondInterval>("1:00.5", 3).Multiply(1e300, 3); }, "IntervalArithOverflow", "*");
    // Dividing by infinity is legitimate: the quotient is a finite zero. With -inf it is a
    // negative zero in floating point, yet the interval must come out positive.
    EXPECT_EQ(SF(), SF(5U, false) / inf);
    EXPECT_EQ(TDWSecondInterval(), Value<TDWSecondInterval>("5.5", 1).Divide(-inf, 1));
}

namespace
{
// A reference model: the value as a signed count of fraction units, in
// arbitrary precision, and the key an operation must raise.
template <class I>
struct Reference
{
    using Kind = IntervalKind<I>;

    // Pow10(0) is 1, which lets the types without a fraction go through the same formulas
    // unchanged.
    static cpp_int Pow10(unsigned n)
    {
        cpp_int result = 1;
        for (unsigned i = 0; i < n; ++i)
        {
            result *= 10;
        }
        return result;
    }

    // The number of smallest whole units in one step of the leading field; dividing a whole total
    // by it yields the leading field.
    static uint64_t LeadingUnit()
    {
        return Kind::UNITS[0];
    }

    /// The value's signed count of 10^-p units, read back from its text.
    static cpp_int Units(const I& in_value, unsigned in_precision)
    {
        // The sign is taken from the text because a value such as "-0 05" has a zero leading field
        // that could not carry it.
        const std::string text = TDWTest::Show(in_value, static_cast<unsigned short>(in_precision));
        const bool negative = ('-' == text[0]);
        uint64_t total = 0;
        uint64_t fraction = 0;
        unsigned field = 0;
        size_t pos = negative ? 1 : 0;
        // Splits the text at single non-digit characters. With field weights 24 and 1, "2 01" adds
        // up to 2 * 24 + 1 = 49.
        while (pos < text.size())
        {
            size_t end = pos;
            while ((end < text.size()) && isdigit(static_cast<unsigned char>(text[end])))
            {
                ++end;
            }
            const std::string digits = text.substr(pos, end - pos);
            // An empty field is recorded as a failure, but the loop goes on; pos still moves past
            // the separator, so it terminates.
            if (digits.empty())
            {
                ADD_FAILURE() << "no digits in " << text;
            }
            else if (field < Kind::WHOLE)
            {
                total += std::stoull(digits) * Kind::UNITS[field];
            }
            else
            {
                // The field after the whole ones is taken as a count of 10^-p units, which
                // requires the text to show exactly p digits: ".285" at precision 3 is 285.
                fraction = std::stoull(digits);
            }
            ++field;
            pos = end + 1;
        }
        // The total is widened before scaling: 999,999,999 days in seconds times 10^9 is about
        // 8.6e22, too much for 64 bits.
        const cpp_int units = cpp_int(total) * Pow10(Kind::HAS_FRACTION ? in_precision : 0) + fraction;
        // Negating a cpp_int yields an expression object, so it is wrapped in cpp_int to give both
        // branches of the conditional one type.
        return negative ? cpp_int(-units) : units;
    }

    /// The value of a count of units (its leading field within 32 bits).
    static I FromUnits(const cpp_int& in_units, unsigned in_precision)
    {
        // Splits the magnitude into whole part and fraction and writes the fields as text. With
        // weights 3600, 60 and 1 at precision 3, -3599700 becomes total 3599 and fraction 700,
        // written as "-0:59:59.700". Zero never gets a minus sign.
        const bool negative = in_units < 0;
        const cpp_int magnitude = negative ? cpp_int(-in_units) : in_units;
        const cpp_int unit = Pow10(Kind::HAS_FRACTION ? in_precision : 0);
        cpp_int total = magnitude / unit;
        const cpp_int fraction = magnitude % unit;
        std::string text = negative ? "-" : "";
        text += cpp_int(total / Kind::UNITS[0]).str();
        for (unsigned f = 1; f < Kind::WHOLE; ++f)
        {
            // The remainder by the previous weight removes the larger fields, and the division
            // removes the smaller ones. The fields are not zero-padded, so the parser has to
            // accept "2 1" for "2 01".
            text += Kind::SEPARATORS[f - 1];
            text += cpp_int((total % Kind::UNITS[f - 1]) / Kind::UNITS[f]).str();
        }
        if (Kind::HAS_FRACTION && (0 < in_precision))
        {
            std::string digits = fraction.str();
            // The padding keeps the place value: a fraction of 5 at precision 3 must be written
            // ".005", since ".5" would mean 500. The remainder is below 10^p, so the pad length
            // cannot go negative.
            text += "." + std::string(in_precision - digits.size(), '0') + digits;
        }
        // Parsed with false because accumulator starts may have a leading field above 999,999,999.
        return TDWTest::ParseFull<I>(text, 10, in_precision, false);
    }

    // The leading field a result would have, kept in arbitrary precision so that it can be
    // compared with a limit it exceeds.
    static cpp_int Leading(const cpp_int& in_units, unsigned in_precision)
    {
        const cpp_int magnitude = (in_units < 0) ? cpp_int(-in_units) : in_units;
        return magnitude / Pow10(Kind::HAS_FRACTION ? in_precision : 0) / LeadingUnit();
    }

    static I RandomValue(std::mt19937_64& io_random, unsigned in_precision)
    {
        // The largest valid whole total: a leading field of 999,999,999 with the lower fields
        // full.
        const cpp_int maxTotal = cpp_int(999999999) * LeadingUnit() + (LeadingUnit() - 1);
        // Magnitudes spread over every size, zero included.
        const unsigned bits = static_cast<unsigned>(io_random() % 50);
        // Choosing a bit width first and masking to it makes small values as likely as large ones;
        // an unmasked 64-bit draw would almost always be huge. A width of 0 gives a zero total.
        cpp_int total = cpp_int(io_random() & ((bits >= 64) ? ~0ULL : ((1ULL << bits) - 1)));
        if (total > maxTotal)
        {
            total = total % (maxTotal + 1);
        }
        cpp_int units = total * Pow10(Kind::HAS_FRACTION ? in_precision : 0);
        if (Kind::HAS_FRACTION)
        {
            // At precision 0 this is a remainder by 1, so nothing is added. A zero total can still
            // receive a fraction, which produces values below one second.
            units += cpp_int(io_random() % static_cast<uint64_t>(Pow10(in_precision)));
        }
        return FromUnits((io_random() % 2) ? cpp_int(-units) : units, in_precision);
    }
};

// floor(|a| * |m| / 10^s) with the sign of a*m.
cpp_int ScaledProduct(const cpp_int& a, const cpp_int& m, unsigned s)
{
    // Multiplies before dividing so that only one truncation takes place. For 1.5 at precision 3
    // times 2.5, a = 1500, m = 25 and s = 1 give 37500 / 10 = 3750. Pow10 does not depend on the
    // type, so one instantiation serves them all.
    const cpp_int magnitude = abs(a) * abs(m) / Reference<TDWSecondInterval>::Pow10(s);
    return ((a < 0) != (m < 0)) ? cpp_int(-magnitude) : magnitude;
}

// Dividing by m * 10^-s means multiplying by 10^s first: 150 * 10 / 25 = 60, which is 1.50 / 2.5 =
// 0.60. The caller must rule out m = 0.
cpp_int ScaledQuotient(const cpp_int& a, const cpp_int& m, unsigned s)
{
    const cpp_int magnitude = abs(a) * Reference<TDWSecondInterval>::Pow10(s) / abs(m);
    return ((a < 0) != (m < 0)) ? cpp_int(-magnitude) : magnitude;
}

// An empty in_errorKey means success is expected. The callback then runs twice, once to look for
// an exception and once for the result, so it must give the same outcome each time.
template <class I>
void ExpectResult(const char* in_what, const cpp_int& in_units, unsigned in_precision, const std::string& in_errorKey,
    const std::function<I()>& in_call)
{
    using R = Reference<I>;
    if (!in_errorKey.empty())
    {
        // A key prefix: "Invalid" stands for the type's value error.
        const TDWTest::Thrown thrown = TDWTest::Catch(in_call);
        // Only the prefix is compared, because the value error's key differs by type. If nothing
        // is thrown the key reads "no exception", so a missing error fails here as well.
        EXPECT_EQ(in_errorKey, thrown.m_key.substr(0, in_errorKey.size())) << in_what << " expected " << in_units;
        return;
    }
    const TDWTest::Thrown thrown = TDWTest::Catch(in_call);
    // The fatal assertion leaves this function before in_call runs again outside Catch, where an
    // exception would escape.
    ASSERT_EQ("no exception", thrown.m_key) << in_what << " expected " << in_units;
    const I result = in_call();
    EXPECT_EQ(in_units, R::Units(result, in_precision)) << in_what;
    if (0 == in_units)
    {
        // A negative zero has the same count as a positive one, so the comparison of units cannot
        // tell them apart; comparing with the default value does.
        EXPECT_EQ(I(), result) << in_what << ": a zero result is positive";
    }
}

// Each round draws two operands and checks sums, differences, in-place sums, then integer, exact
// and floating factors against the model. Sums and products are held to a leading field of
// 999,999,999, quotients and in-place sums only to the 32-bit field.
template <class I>
void CompareWithReference(std::mt19937_64& io_random, unsigned in_seed)
{
    using R = Reference<I>;
    using Kind = IntervalKind<I>;
    const cpp_int productLimit = 999999999;
    const cpp_int fieldLimit = 4294967295ULL;
    for (int i = 0; i < 1500; ++i)
    {
        const unsigned precision = Kind::HAS_FRACTION ? static_cast<unsigned>(io_random() % 10) : 0;
        const short p = static_cast<short>(precision);
        const I a = R::RandomValue(io_random, precision);
        const I b = R::RandomValue(io_random, precision);
        // The counts are read back from the operands as printed, so the model starts from what the
        // type really holds.
        const cpp_int va = R::Units(a, precision);
        const cpp_int vb = R::Units(b, precision);
        SCOPED_TRACE(std::string(Kind::NAME) + " seed " + std::to_string(in_seed) + " i " + std::to_string(i) + ": " +
                     TDWTest::Show(a, precision) + " and " + TDWTest::Show(b, precision) + " at " + std::to_string(precision));

        const cpp_int sum = va + vb;
        ExpectResult<I>("sum", sum, precision, (R::Leading(sum, precision) > productLimit) ? "Invalid" : "",
            [&] { return TDWTest::Add(a, b, p); });
        const cpp_int difference = va - vb;
        ExpectResult<I>("difference", difference, precision, (R::Leading(difference, precision) > productLimit) ? "Invalid" : "",
            [&] { return TDWTest::Subtract(a, b, p); });

        // The discarded branch is not instantiated, so the types with a fraction need not provide
        // +=.
        if constexpr (!Kind::HAS_FRACTION)
        {
            // The accumulator may run past 999,999,999 but not past its 32-bit field.
            const cpp_int start = va * static_cast<int>(1 + io_random() % 5);
            // A start of up to five times a valid value can reach 4,999,999,995 in the leading
            // field; those that no field could hold are skipped.
            if (R::Leading(start, 0) <= fieldLimit)
            {
                I accumulator = R::FromUnits(start, 0);
                const cpp_int expected = start + vb;
                // The addition is tried on a copy first, so the accumulator is still untouched
                // when it is added to below.
                const TDWTest::Thrown thrown = TDWTest::Catch([&] { I copy = accumulator; copy += b; });
                if (R::Leading(expected, 0) > fieldLimit)
                {
                    EXPECT_EQ("IntervalArithOverflow +", Key(thrown)) << "in-place sum";
                }
                else
                {
                    ASSERT_EQ("no exception", thrown.m_key) << "in-place sum";
                    accumulator += b;
                    EXPECT_EQ(expected, R::Units(accumulator, 0)) << "in-place sum";
                    if (0 == expected)
                    {
                        // Only the day types keep a sign on a zero sum: the other operand's.
                        const bool dayType = std::is_same<I, TDWDayHourInterval>::value || std::is_same<I, TDWDayMinuteInterval>::value;
                        // With hours as units, 5 + -5 shows a minus sign on the day types and -5 +
                        // 5 does not, since the second operand's sign is kept.
                        const bool opposite = (start < 0) != (vb < 0);
                        const bool startNegative = (start < 0) || ((0 == start) && (va < 0));
                        const bool negative = dayType && (opposite ? (vb < 0) : startNegative);
                        EXPECT_EQ(negative, TDWTest::Show(accumulator, 0)[0] == '-') << "in-place zero";
                    }
                }
            }
        }

        // Signed, unsigned and character factors of every size.
        const unsigned bits = static_cast<unsigned>(io_random() % 64);
        // The shift leaves at most bits + 1 significant bits, so a width of 0 gives a factor of 0
        // or 1 and small factors are common.
        const long long signedFactor = static_cast<long long>(io_random() >> (63 - bits)) * ((io_random() % 2) ? -1 : 1);
        const unsigned long long unsignedFactor = io_random() >> (63 - bits);
        const char charFactor = static_cast<char>(io_random());
        // Checks one factor type in both directions. Callbacks capture the loop's variables by
        // reference, which is fine because they are run before the round ends.
        const auto integerRule = [&](const char* in_what, const cpp_int& in_factor, const std::function<I()>& in_multiply,
                                     const std::function<I()>& in_divide) {
            const cpp_int product = va * in_factor;
            ExpectResult<I>(in_what, product, precision, (R::Leading(product, precision) > productLimit) ? "IntervalArithOverflow" : "",
                in_multiply);
            if (0 != in_factor)
            {
                // An integer factor other than zero has a magnitude of at least 1, so the quotient
                // cannot exceed the operand and no error is expected.
                const cpp_int magnitude = abs(va) / abs(in_factor);
                ExpectResult<I>(in_what, ((va < 0) != (in_factor < 0)) ? cpp_int(-magnitude) : magnitude, precision, "", in_divide);
            }
        };
        integerRule("long long", cpp_int(signedFactor), [&] { return TDWTest::Multiply(a, signedFactor, p); },
            [&] { return TDWTest::Divide(a, signedFactor, p); });
        // The same narrowing cast is applied to the model's factor and to the call, so both see
        // the same number, even where the cast turns a large factor into zero.
        integerRule("int", cpp_int(static_cast<int>(signedFactor)), [&] { return TDWTest::Multiply(a, static_cast<int>(signedFactor), p); },
            [&] { return TDWTest::Divide(a, static_cast<int>(signedFactor), p); });
        integerRule("short", cpp_int(static_cast<short>(signedFactor)), [&] { return TDWTest::Multiply(a, static_cast<short>(signedFactor), p); },
            [&] { return TDWTest::Divide(a, static_cast<short>(signedFactor), p); });
        // Going through signed char fixes the expected range at -128 to 127 even where plain char
        // is unsigned.
        integerRule("char", cpp_int(static_cast<int>(static_cast<signed char>(charFactor))), [&] { return TDWTest::Multiply(a, charFactor, p); },
            [&] { return TDWTest::Divide(a, charFactor, p); });
        integerRule("unsigned long long", cpp_int(unsignedFactor), [&] { return TDWTest::Multiply(a, unsignedFactor, p); },
            [&] { return TDWTest::Divide(a, unsignedFactor, p); });
        integerRule("unsigned int", cpp_int(static_cast<unsigned int>(unsignedFactor)),
            [&] { return TDWTest::Multiply(a, static_cast<unsigned int>(unsignedFactor), p); },
            [&] { return TDWTest::Divide(a, static_cast<unsigned int>(unsignedFactor), p); });
        integerRule("unsigned short", cpp_int(static_cast<unsigned short>(unsignedFactor)),
            [&] { return TDWTest::Multiply(a, static_cast<unsigned short>(unsignedFactor), p); },
            [&] { return TDWTest::Divide(a, static_cast<unsigned short>(unsignedFactor), p); });
        // Here the same bits are read as 0 to 255: the byte that is -2 as a char factor is 254.
        integerRule("unsigned char", cpp_int(static_cast<unsigned int>(static_cast<unsigned char>(unsignedFactor))),
            [&] { return TDWTest::Multiply(a, static_cast<unsigned char>(unsignedFactor), p); },
            [&] { return TDWTest::Divide(a, static_cast<unsigned char>(unsignedFactor), p); });

        // Exact factors: a decimal m * 10^-s, the result truncated exactly.
        const unsigned scale = static_cast<unsigned>(io_random() % 12);
        cpp_int mantissa = cpp_int(io_random() % 100000000000ULL) * ((io_random() % 2) ? -1 : 1);
        if (0 == io_random() % 4)
        {
            // A quarter of the mantissas are cut below 1000. This brings in small and zero
            // factors, which the wide range would hardly ever produce.
            mantissa = mantissa % 1000;
        }
        std::string exactText = mantissa.str() + "e-" + std::to_string(scale);
        const TDWExactNumericType exact(exactText, true);
        {
            SCOPED_TRACE("exact " + exactText);
            const cpp_int product = ScaledProduct(va, mantissa, scale);
            // The whole part in the smallest whole unit. For types without a fraction the
            // precision is 0, so this is the count itself.
            const cpp_int wholeSeconds = abs(product) / R::Pow10(precision);
            // The one-field types read their exact whole parts as 32-bit numbers
            // (products; quotients only for the plain count), the others as 64-bit.
            const cpp_int productWholeMax((1 == Kind::WHOLE) ? UINT32_MAX : UINT64_MAX);
            const cpp_int quotientWholeMax(((1 == Kind::WHOLE) && !Kind::HAS_FRACTION) ? UINT32_MAX : UINT64_MAX);
            // The range of the integer read is tested first, because that error wins when both
            // bounds are broken: 5 * 1e10 is out of range, while 999,999,999 * 2 fits 32 bits and
            // is an interval overflow.
            const std::string productKey = (wholeSeconds > productWholeMax) ? "TDWNumericOutOfRangeError" :
                                           (R::Leading(product, precision) > productLimit) ? "IntervalArithOverflow" : "";
            ExpectResult<I>("exact product", product, precision, productKey, [&] { return TDWTest::Multiply(a, exact, p); });
            if (0 != mantissa)
            {
                const cpp_int quotient = ScaledQuotient(va, mantissa, scale);
                const cpp_int quotientSeconds = abs(quotient) / R::Pow10(precision);
                const std::string quotientKey = (quotientSeconds > quotientWholeMax) ? "TDWNumericOutOfRangeError" :
                                                (R::Leading(quotient, precision) > fieldLimit) ? "IntervalArithOverflow" : "";
                ExpectResult<I>("exact quotient", quotient, precision, quotientKey, [&] { return TDWTest::Divide(a, exact, p); });
            }
        }

        // Floating factors: within the rounding of double arithmetic, and the
        // overflow decided where the result is clearly on one side of the bound.
        const double floating = std::ldexp(static_cast<double>(io_random() % 1000000) + 1.0, static_cast<int>(io_random() % 60) - 40) *
                                ((io_random() % 2) ? -1.0 : 1.0);
        const auto floatingRule = [&](const char* in_what, long double in_exact, const cpp_int& in_limit,
                                      const char* in_key, const std::function<I()>& in_call) {
            const long double unit = std::pow(10.0L, static_cast<long double>(Kind::HAS_FRACTION ? precision : 0));
            const long double leading = std::fabs(in_exact) / unit / static_cast<long double>(R::LeadingUnit());
            const long double limit = static_cast<long double>(in_limit.convert_to<unsigned long long>());
            // Results within about a millionth of the limit match neither branch and go unchecked,
            // because rounding could put them on either side.
            if (leading > limit * 1.000001L)
            {
                EXPECT_EQ(in_key, TDWTest::Catch(in_call).m_key) << in_what;
            }
            else if (leading < limit * 0.999999L)
            {
                const TDWTest::Thrown thrown = TDWTest::Catch(in_call);
                ASSERT_EQ("no exception", thrown.m_key) << in_what;
                const cpp_int units = R::Units(in_call(), precision);
                const long double got = units.convert_to<long double>();
                // At least 3 units are allowed, as a slightly low double can truncate to the next
                // lower count. Large counts get a relative margin: 1e15 units may differ by 1000.
                const long double tolerance = std::max(3.0L, std::fabs(in_exact) * 1e-12L);
                EXPECT_NEAR(static_cast<double>(std::trunc(in_exact)), static_cast<double>(got), static_cast<double>(tolerance)) << in_what;
            }
        };
        const long double units = va.convert_to<long double>();
        floatingRule("double product", units * floating, productLimit, "IntervalArithOverflow",
            [&] { return TDWTest::Multiply(a, floating, p); });
        // The factor cannot be zero, since 1.0 is added before scaling, which leaves a magnitude
        // of at least 2^-40.
        floatingRule("double quotient", units / floating, fieldLimit, "IntervalArithOverflow",
            [&] { return TDWTest::Divide(a, floating, p); });
        // The expected product uses the factor after its conversion to float, so the error of that
        // conversion does not count against the result.
        const float single = static_cast<float>(floating);
        floatingRule("float product", units * static_cast<long double>(single), productLimit, "IntervalArithOverflow",
            [&] { return TDWTest::Multiply(a, single, p); });
    }
}
}

TEST(TDWIntervalArithmeticTest, AgreesWithAReferenceModel)
{
    const unsigned seed = 20261218;
    // Every type continues the same random sequence. Adding, removing or reordering the calls
    // below changes the operands of the types that follow, and a failure can only be repeated with
    // the earlier calls in place.
    std::mt19937_64 random(seed);
    CompareWithReference<TDWSingleFieldInterval>(random, seed);
    CompareWithReference<TDWYearMonthInterval>(random, seed);
    CompareWithReference<TDWDayHourInterval>(random, seed);
    CompareWithReference<TDWDayMinuteInterval>(random, seed);
    CompareWithReference<TDWDaySecondInterval>(random, seed);
    CompareWithReference<TDWHourMinuteInterval>(random, seed);
    CompareWithReference<TDWHourSecondInterval>(random, seed);
    CompareWithReference<TDWMinuteSecondInterval>(random, seed);
    CompareWithReference<TDWSecondInterval>(random, seed);
}

// An exact product or quotient whose whole part does not fit the integer it
// is read as raises the exact type's own out-of-range error, naming that
// integer: 32-bit for the one-field types (SECOND only for products), 64-bit
// for the others.
TEST(TDWIntervalArithmeticTest, ExactWholePartsBeyondTheirIntegerRaiseOutOfRange)
{
    struct Case
    {
        const char* m_name;
        std::function<void()> m_call;
        const char* m_target;
    };
    using SF = TDWSingleFieldInterval;
    using YM = TDWYearMonthInterval;
    using HM = TDWHourMinuteInterval;
    using S = TDWSecondInterval;
    // The values lie beyond the integer named: 999,999,999 * 5 = 4,999,999,995 exceeds 32 bits,
    // whereas a factor of 4 would still fit and be an interval overflow instead. The year-month
    // quotient is about 1.2e20 months, above the 64-bit maximum of about 1.8e19.
    const std::vector<Case> cases = {
        {"count quotient", [] { SF(999999999U, false) / Exact("0.1"); }, "uint32"},
        {"count product", [] { SF(5U, false) * Exact("1e10"); }, "uint32"},
        {"second product", [] { Value<S>("999999999", 0).Multiply(Exact("5"), 0); }, "uint32"},
        {"year-month quotient", [] { Value<YM>("999999999-11", 0) / Exact("1e-10"); }, "uint64"},
        {"hour-minute quotient", [] { Value<HM>("999999999:59", 0) / Exact("1e-10"); }, "uint64"},
        {"day-second quotient", [] { Value<TDWDaySecondInterval>("999999999 23:59:59", 0).Divide(Exact("1e-10"), 0); }, "uint64"},
    };
    for (const Case& c : cases)
    {
        const TDWTest::Thrown thrown = TDWTest::Catch(c.m_call);
        EXPECT_EQ("TDWNumericOutOfRangeError", thrown.m_key) << c.m_name;
        // Fatal, because the next check indexes the second parameter.
        ASSERT_EQ(2U, thrown.m_params.size()) << c.m_name;
        EXPECT_EQ(c.m_target, thrown.m_params[1]) << c.m_name;
    }
}

// A single-field product is bounded before its fraction is cut off: a count
// just above 999,999,999 overflows even though its whole part would fit.
TEST(TDWIntervalArithmeticTest, SingleFieldProductBoundAppliesBeforeTruncation)
{
    using SF = TDWSingleFieldInterval;
    // The product is about 999,999,999.1, which would pass if it were truncated before the
    // comparison.
    TDWTest::ExpectThrow([] { SF(999999999U, false) * 1.0000000001; }, "IntervalArithOverflow", "*");
    TDWTest::ExpectThrow([] { SF(999999999U, false) * Exact("1.0000000001"); }, "IntervalArithOverflow", "*");
    TDWTest::ExpectThrow([] { SF(999999999U, true) * Exact("-1.0000000001"); }, "IntervalArithOverflow", "*");
    EXPECT_EQ("999999999", (SF(999999999U, false) * 1.0).ToString());
    EXPECT_EQ("999999999", (SF(999999999U, false) * Exact("1.000")).ToString());
    // The exact product is -999,999,998.000000001. It is within the bound, so only the fraction is
    // cut off, toward zero.
    EXPECT_EQ("-999999998", (SF(999999999U, false) * Exact("-0.999999999")).ToString());
}
