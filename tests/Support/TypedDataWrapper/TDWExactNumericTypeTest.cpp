/*
 * Checks the fixed-size exact decimal number against hand-written texts, then against randomly
 * drawn decimals computed with boost's unbounded integers. Values go in as text through Exact and
 * come back through Text, so an expectation covers the scale as well as the numeric value: 1.0 and
 * 1 compare equal but print differently. The reference arithmetic lives in Decimal, which shares
 * no code with the type under test; RandomDecimal draws its operands and AsParsed brings them to
 * the digits and exponent the parser would hold. Errors are checked by key and parameter through
 * the TDWTest helpers.
 */
#include "Support/TypedDataWrapper/TDWExactNumericType.h"
#include "tests/Support/TypedDataWrapper/TDWTestHelpers.h"

#include "Support/orvex_wstring.h"

#include <boost/multiprecision/cpp_int.hpp>
#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <random>
#include <string>
#include <vector>

using namespace Orvex::Support;
using boost::multiprecision::cpp_int;

namespace
{
// The second argument makes an unreadable text throw TDWNumericStringError. Tests that want an
// invalid value instead of an exception call the constructor directly with false.
TDWExactNumericType Exact(const std::string& text)
{
    return TDWExactNumericType(text, true);
}

// Passing true prints a zero before the point, 0.5 rather than .5, which is also how
// Decimal::ToString writes it, so the two texts can be compared directly.
std::string Text(const TDWExactNumericType& value)
{
    return value.ToString(true);
}

// An independent exact decimal: an arbitrary-precision integer times 10^exponent.
struct Decimal
{
    // Carries the sign as well. Trailing zeros are significant: 1.50 is 150 with exponent -2, not
    // 15 with exponent -1.
    cpp_int m_mantissa;
    int m_exponent;

    // Returns 1 for a negative n as well as for zero, so callers must pass a difference of
    // exponents that is not negative.
    static cpp_int Pow10(int n)
    {
        cpp_int result = 1;
        for (int i = 0; i < n; ++i)
        {
            result *= 10;
        }
        return result;
    }

    // The value at a lower exponent, exactly.
    cpp_int At(int in_exponent) const
    {
        // For example, 12 with exponent 1 becomes 12000 at exponent -2. in_exponent must not
        // exceed m_exponent: Pow10 would then return 1 and the value would change unnoticed.
        return m_mantissa * Pow10(m_exponent - in_exponent);
    }

    Decimal operator+(const Decimal& o) const
    {
        // The lower exponent can hold both operands without loss, and it becomes the scale of the
        // sum: 1.5 + 0.25 is 150 + 25 at exponent -2, printed as 1.75.
        const int e = std::min(m_exponent, o.m_exponent);
        return Decimal{At(e) + o.At(e), e};
    }

    Decimal operator-(const Decimal& o) const
    {
        const int e = std::min(m_exponent, o.m_exponent);
        return Decimal{At(e) - o.At(e), e};
    }

    Decimal operator*(const Decimal& o) const
    {
        // The exponent is the plain sum and no zeros are stripped, so 0.5 * 0.2 stays 10 at
        // exponent -2 and prints as 0.10.
        return Decimal{m_mantissa * o.m_mantissa, m_exponent + o.m_exponent};
    }

    // Truncated toward zero at exponent -18 (at the natural exponent when that is lower).
    Decimal operator/(const Decimal& o) const
    {
        // Dividing the mantissas alone would give a quotient at this exponent. For 1 / 3 it is 0,
        // so the dividend is first widened by 18 zeros and the quotient is 333333333333333333 at
        // exponent -18. The truncation toward zero is that of cpp_int division; the divisor must
        // not be zero.
        const int natural = m_exponent - o.m_exponent;
        if (natural > -18)
        {
            return Decimal{m_mantissa * Pow10(natural + 18) / o.m_mantissa, -18};
        }
        return Decimal{m_mantissa / o.m_mantissa, natural};
    }

    std::string ToString() const
    {
        const bool negative = m_mantissa < 0;
        // The sign is taken off here and put back at the end, so that the padding below counts
        // digits only.
        std::string digits = (negative ? cpp_int(-m_mantissa) : m_mantissa).str();
        std::string text;
        if (0 <= m_exponent)
        {
            // A zero mantissa gets its zeros too: 0 with exponent 2 prints as 000, as the parsed
            // 0e2 does.
            text = digits + std::string(static_cast<size_t>(m_exponent), '0');
        }
        else
        {
            const size_t fraction = static_cast<size_t>(-m_exponent);
            // Pads until at least one digit is left before the point. For 5 with exponent -3,
            // three zeros are added to give 0005, which splits into 0 and 005 and prints as 0.005.
            if (digits.size() <= fraction)
            {
                digits = std::string(fraction - digits.size() + 1, '0') + digits;
            }
            text = digits.substr(0, digits.size() - fraction) + "." + digits.substr(digits.size() - fraction);
        }
        return ((negative && (0 != m_mantissa)) ? "-" : "") + text;
    }
};

// A random decimal of up to in_maxDigits digits and its text.
Decimal RandomDecimal(std::mt19937_64& io_random, unsigned in_maxDigits, int in_maxExponent)
{
    // Leading digits may be drawn as zero, so the number can have fewer significant digits than
    // this, or be zero altogether.
    const unsigned digits = 1 + static_cast<unsigned>(io_random() % in_maxDigits);
    cpp_int mantissa = 0;
    for (unsigned i = 0; i < digits; ++i)
    {
        mantissa = mantissa * 10 + static_cast<int>(io_random() % 10);
    }
    if (io_random() % 2)
    {
        mantissa = -mantissa;
    }
    // Covers both ends evenly: with a limit of 6 the remainder runs from 0 to 12 and the exponent
    // from -6 to 6.
    const int exponent = static_cast<int>(io_random() % (2 * in_maxExponent + 1)) - in_maxExponent;
    return Decimal{mantissa, exponent};
}

// The form in which the parser holds the decimal's text: a number written
// without a point keeps no trailing zeros in its digits.
Decimal AsParsed(Decimal in_value)
{
    // With a negative exponent the trailing zeros are written fraction digits and belong to the
    // scale, so they stay.
    if (0 <= in_value.m_exponent)
    {
        // A text such as 0000 is a plain zero to the parser. Left at exponent 3, the reference
        // would carry that exponent into products and precision and disagree with the type.
        if (0 == in_value.m_mantissa)
        {
            in_value.m_exponent = 0;
        }
        // Moves zeros from the digits to the exponent: 1200 with exponent 0 becomes 12 with
        // exponent 2. The test for zero ends the loop, as 0 % 10 is 0 for ever.
        while ((0 != in_value.m_mantissa) && (0 == in_value.m_mantissa % 10))
        {
            in_value.m_mantissa /= 10;
            ++in_value.m_exponent;
        }
    }
    return in_value;
}
}

TEST(TDWExactNumericTypeTest, ParseAndFormat)
{
    struct Case
    {
        const char* m_text;
        const char* m_withZero;
        const char* m_withoutZero;
        // Counts fraction digits even when they are leading zeros, but not the zero before the
        // point: -0.05 has 2 and 0.000 has 3. Zeros implied by a positive exponent count too, so
        // 1e+05 has 6.
        short m_precision;
    };
    const Case CASES[] = {
        {"123.4500", "123.4500", "123.4500", 7},
        {"1000", "1000", "1000", 4},
        {"-0", "0", "0", 0},
        {"0.", "0", "0", 0},
        {"0.000", "0.000", ".000", 3},
        {"0e2", "000", "000", 2},
        {".5", "0.5", ".5", 1},
        {"1.E5", "100000", "100000", 6},
        {"1e-3", "0.001", ".001", 3},
        {"1.5e3", "1500", "1500", 4},
        {"1e+05", "100000", "100000", 6},
        {"-0.05", "-0.05", "-.05", 2},
        {"+12.50", "12.50", "12.50", 4},
        {"007", "7", "7", 1},
        {"00.25", "0.25", ".25", 2},
        {"-1234567890123456789012345678901234567890", "-1234567890123456789012345678901234567890", "-1234567890123456789012345678901234567890", 40},
    };
    for (const Case& c : CASES)
    {
        SCOPED_TRACE(c.m_text);
        const TDWExactNumericType value = Exact(c.m_text);
        EXPECT_EQ(c.m_withZero, value.ToString(true));
        EXPECT_EQ(c.m_withoutZero, value.ToString(false));
        EXPECT_EQ(c.m_precision, value.GetPrecision());
        // The printed text must parse back to an equal value, including the forms with several
        // zeros such as 000.
        EXPECT_EQ(value, Exact(value.ToString(true)));
    }
    // Zeros after the point stay in the digits, so 123.4500 has exponent -4, while the trailing
    // zeros of an integer go to the exponent. That is why a 1 followed by 100 zeros fits a
    // register of 72 digits.
    EXPECT_EQ(-4, Exact("123.4500").GetRegister().m_exponent);
    EXPECT_EQ(3, Exact("1000").GetRegister().m_exponent);
    EXPECT_EQ(5, Exact("1e+05").GetRegister().m_exponent);
    EXPECT_EQ(-501, Exact("0." + std::string(500, '0') + "1").GetRegister().m_exponent);
    EXPECT_EQ(100, Exact("1" + std::string(100, '0')).GetRegister().m_exponent);
    EXPECT_EQ(9000, Exact("1e9000").GetRegister().m_exponent);
    EXPECT_EQ("12.5", TDWExactNumericType(orvex_wstring("12.5"), true).ToString(true));

    // ToCharArray writes 0 for 0.000, where ToString gives 0.000, yet it keeps the three zeros of
    // 0e2. The returned array belongs to the caller and is freed with delete[]; the length leaves
    // out the terminator.
    unsigned int length = 0;
    char* zero = Exact("0.000").ToCharArray(length, true);
    EXPECT_STREQ("0", zero);
    EXPECT_EQ(1U, length);
    delete[] zero;
    char* hundred = Exact("0e2").ToCharArray(length, true);
    EXPECT_STREQ("000", hundred);
    delete[] hundred;
    char* half = Exact("-.5").ToCharArray(length, false);
    EXPECT_STREQ("-.5", half);
    EXPECT_EQ(3U, length);
    delete[] half;
}

TEST(TDWExactNumericTypeTest, DigitLimits)
{
    // 72 digits is the most the register holds, and the sign does not count toward it.
    const std::string digits72(72, '7');
    EXPECT_EQ(digits72, Exact(digits72).ToString(true));
    EXPECT_EQ("-" + digits72, Exact("-" + digits72).ToString(true));
    EXPECT_EQ(72, Exact(digits72).GetPrecision());
    const std::string digits73(73, '7');
    TDWTest::ExpectThrow([&] { Exact(digits73); }, "TDWNumericStringError", digits73);
    EXPECT_FALSE(TDWExactNumericType(digits73, false).IsValid());
    // Fraction zeros use up digits, so 70 nines and .000 need 73 and fail. The same zeros without
    // a point go to the exponent and leave only 70 digits.
    const std::string seventy(70, '9');
    EXPECT_FALSE(TDWExactNumericType(seventy + ".000", false).IsValid());
    EXPECT_EQ(seventy + "000", Exact(seventy + "000").ToString(true));
    // The bare leading point matters: the same number written with a 0 before the point parses in
    // ParseAndFormat.
    EXPECT_FALSE(TDWExactNumericType("." + std::string(500, '0') + "1", false).IsValid());
}

TEST(TDWExactNumericTypeTest, InvalidTexts)
{
    // Some of these are close to accepted texts: 0.E5 fails although 1.E5 parses, and 1e99999
    // fails although 1e9000 parses. Surrounding spaces are not trimmed.
    const char* const TEXTS[] = {"", "-", "+", ".", "1.2.3", " 1", "1 ", "1e", "e5", "1x", "-1x", "0.E5", "1e99999", "1,5", "--1", "0x10"};
    for (const char* text : TEXTS)
    {
        EXPECT_FALSE(TDWExactNumericType(text, false).IsValid()) << text;
        TDWTest::ExpectThrow([&] { Exact(text); }, "TDWNumericStringError", text);
    }
}

TEST(TDWExactNumericTypeTest, ArithmeticCases)
{
    // Quotients are printed with 18 fraction digits, cut off and not rounded, even when the
    // division comes out even, as in the next case.
    EXPECT_EQ("0.333333333333333333", Text(Exact("1") / Exact("3")));
    EXPECT_EQ("4.000000000000000000", Text(Exact("2") / Exact("0.5")));
    TDWTest::ExpectThrow([] { Exact("1") / Exact("0"); }, "TDWNumericArithmeticError", "/");
    // The four sign combinations show that the remainder follows the sign of the dividend and
    // ignores that of the divisor.
    EXPECT_EQ("1", Text(Exact("10") % Exact("3")));
    EXPECT_EQ("-1", Text(Exact("-10") % Exact("3")));
    EXPECT_EQ("1", Text(Exact("10") % Exact("-3")));
    EXPECT_EQ("-1", Text(Exact("-10") % Exact("-3")));
    EXPECT_EQ("1.5", Text(Exact("7.5") % Exact("2")));
    EXPECT_EQ("2", Text(Exact("2") % Exact("7.5")));
    EXPECT_EQ("0.25", Text(Exact("10.25") % Exact("0.5")));
    // Quotients beyond the register's 72 digits: the remainder is still
    // below the divisor and carries the smaller exponent.
    const std::string nines(38, '9');
    const std::string tiny = "0." + std::string(37, '0');
    // The quotient would be near 1.4e75, 76 integer digits. The expected 2 can be worked out
    // modulo 7: in units of 1e-38 the dividend is (10^38 - 1) * 10^38, and 10^38 leaves 2, so the
    // result is (2 - 1) * 2.
    EXPECT_EQ(tiny + "2", Text(Exact(nines) % Exact(tiny + "7")));
    EXPECT_EQ("-" + tiny + "2", Text(Exact("-" + nines) % Exact(tiny + "7")));
    // The division comes out even, and the zero remainder still shows the divisor's 38 fraction
    // digits.
    EXPECT_EQ(tiny + "0", Text(Exact(nines) % Exact(tiny + "1")));
    EXPECT_EQ("0.0000000001", Text(Exact("1e70") % Exact("0.0000000003")));
    // The texts are read again after the comparisons to show that comparing operands of different
    // scale leaves both as they were.
    const TDWExactNumericType one("1.0", true);
    const TDWExactNumericType twelve("12.50", true);
    EXPECT_TRUE(one == 1);
    EXPECT_TRUE(twelve == Exact("12.5"));
    EXPECT_EQ("1.0", Text(one));
    EXPECT_EQ("12.50", Text(twelve));
    EXPECT_TRUE(Exact("-0.5") < 0);
    EXPECT_TRUE(Exact("0.5") > 0);
    EXPECT_TRUE(Exact("0.5") >= 0);
    EXPECT_TRUE(Exact("-0.5") <= 0);
    EXPECT_EQ("7", Text(Exact("5") + 2));
    EXPECT_EQ("-10", Text(Exact("5") * -2));
    EXPECT_EQ("2.500000000000000000", Text(Exact("10") / 4ULL));
    TDWExactNumericType accumulator(5);
    accumulator += 3;
    accumulator *= 2;
    EXPECT_EQ("16", Text(accumulator));
    // The unary minus changes its operand in place: negated holds -2.5 afterwards, and Negate
    // turns it back to 2.5.
    TDWExactNumericType negated("2.5", true);
    EXPECT_EQ("-2.5", Text(-negated));
    negated.Negate();
    EXPECT_EQ("2.5", Text(negated));
}

// Products of operands too long to multiply in the register as they stand: the exact product
// where the register holds it, the low zeros dropped as before; past the register, the plain
// product keeps its leading digits and the exact one is an error.
TEST(TDWExactNumericTypeTest, WideProducts)
{
    struct Case
    {
        const char* m_name;
        std::string m_left;
        std::string m_right;
        // Empty when the exact product needs more digits than the register has; the loop then
        // takes its other branch.
        std::optional<std::string> m_product;
    };
    const std::string nines36(36, '9');
    const std::string tenPow35PlusOne = "1" + std::string(34, '0') + "1";
    const std::string wideFraction = "0.98765432109876543210987654321098765432";
    // The square of 36 nines has exactly 72 digits and just fits. In LowZerosDropped the full
    // product would have 32 integer and 45 fraction digits, 77 in all; the expected text keeps 30
    // fraction digits, so 15 zeros are given up and no other digit.
    const std::vector<Case> cases = {
        {"SquareOfThirtySixNines", nines36, nines36,
            "999999999999999999999999999999999998000000000000000000000000000000000001"},
        {"OneWideFactorNegative", "-" + nines36, "1" + std::string(34, '0') + "7",
            "-100000000000000000000000000000000006899999999999999999999999999999999993"},
        {"SquareWithFractions", "1234567890123456789012345678901234.567", "1234567890123456789012345678901234.567",
            "1524157875323883675049535156256668192303002611342783114345526596755.677489"},
        {"SelfProductOfTenPow35PlusOne", tenPow35PlusOne, tenPow35PlusOne,
            "10000000000000000000000000000000000200000000000000000000000000000000001"},
        // Only zeros are dropped: the product keeps the scale it had.
        {"LowZerosDropped", "1." + std::string(45, '0'), "12345678901234567890123456789012",
            "12345678901234567890123456789012." + std::string(30, '0')},
        // 76 digits: more than the register holds.
        {"BeyondTheRegister", wideFraction, wideFraction, std::nullopt},
        {"BeyondTheRegisterNegative", "-" + wideFraction, wideFraction, std::nullopt},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.m_name);
        const TDWExactNumericType left = Exact(c.m_left);
        const TDWExactNumericType right = Exact(c.m_right);
        if (!c.m_product)
        {
            // The plain product keeps its leading digits; the exact one refuses.
            const std::string product = Text(left * right);
            // Compares the 30 leading fraction digits only: 32 characters with the 0 and the
            // point, 33 with a minus sign. The digits after them are left unchecked.
            EXPECT_EQ(c.m_left[0] == '-' ? "-0.975461057985063252587258039937" : "0.975461057985063252587258039937",
                product.substr(0, c.m_left[0] == '-' ? 33 : 32));
            TDWExactNumericType accumulator(left);
            TDWTest::ExpectThrow([&] { accumulator.MultiplyExact(right); }, "TDWNumericArithmeticError", "*");
            continue;
        }
        EXPECT_EQ(*c.m_product, Text(left * right));
        // The in-place forms change their left operand, so each starts from a fresh copy of left.
        TDWExactNumericType accumulator(left);
        accumulator *= right;
        EXPECT_EQ(*c.m_product, Text(accumulator)) << "in place";
        TDWExactNumericType exact(left);
        EXPECT_EQ(*c.m_product, Text(exact.MultiplyExact(right))) << "exact";
    }
}

TEST(TDWExactNumericTypeTest, ScaleOperations)
{
    // Halves round away from zero, so -2.5 goes to -3.
    EXPECT_EQ("3", Text(Exact("2.5").Round(0)));
    EXPECT_EQ("-3", Text(Exact("-2.5").Round(0)));
    // Rounding to a negative scale leaves a positive exponent, here 12 with exponent 2. Rounding
    // to a scale finer than the value has adds no zeros: 1.5 stays 1.5.
    EXPECT_EQ("1200", Text(Exact("1234").Round(-2)));
    EXPECT_EQ(2, Exact("1234").Round(-2).GetRegister().m_exponent);
    EXPECT_EQ("1.5", Text(Exact("1.5").Round(2)));
    EXPECT_EQ("2", Text(Exact("2.49").Round(0)));

    // Unlike Round, Truncate brings the value to the requested scale: 12345e3 is written out to
    // exponent 0, and 1.2 at scale 4 becomes 1.2000. An integer such as 125 gets no fraction
    // zeros, though.
    EXPECT_EQ("12345000", Text(Exact("12345e3").Truncate(0)));
    EXPECT_EQ(0, Exact("12345e3").Truncate(0).GetRegister().m_exponent);
    EXPECT_EQ("-7", Text(Exact("-7.9").Truncate(0)));
    EXPECT_EQ("1.23", Text(Exact("1.2345").Truncate(2)));
    EXPECT_EQ("1.2000", Text(Exact("1.2").Truncate(4)));
    // Integer digits are cut at exponent 0 as elsewhere: TRUNCATE(125, -1) is 120.
    EXPECT_EQ("120", Text(Exact("125").Truncate(-1)));
    EXPECT_EQ("-100", Text(Exact("-199").Truncate(-2)));
    EXPECT_EQ("125", Text(Exact("125").Truncate(2)));
    // Scale 9000 would need 9001 digits. The result is an invalid value, not an exception, so
    // callers have to ask IsValid.
    EXPECT_FALSE(Exact("1.5").Truncate(9000).IsValid());

    // SetScale works in place and cuts without rounding. Digits once cut are gone: going back from
    // scale 2 to 4 fills with zeros and gives 1.2300, not 1.2345.
    TDWExactNumericType scaled("1.23456", true);
    scaled.SetScale(2);
    EXPECT_EQ("1.23", Text(scaled));
    scaled.SetScale(4);
    EXPECT_EQ("1.2300", Text(scaled));
    TDWExactNumericType negative("-9.87654321", true);
    negative.SetScale(3);
    EXPECT_EQ("-9.876", Text(negative));
    TDWExactNumericType integer("125", true);
    integer.SetScale(-1);
    EXPECT_EQ("120", Text(integer));

    // The arguments are precision and scale, and integer digits come first: 123.456 has three, so
    // a precision of 4 leaves one fraction digit although the scale allows two. With precision to
    // spare, the scale decides, and the cut does not round.
    EXPECT_EQ("123.4", Text(Exact("123.456").Adjust(4, 2)));
    EXPECT_EQ("-123.4", Text(Exact("-123.456").Adjust(4, 2)));
    EXPECT_EQ("12.34", Text(Exact("12.345").Adjust(10, 2)));

    // Looks at the digits, not the scale: 1.00 has two fraction digits but no fraction.
    EXPECT_TRUE(Exact("1.50").HasFraction());
    EXPECT_FALSE(Exact("1.00").HasFraction());
    EXPECT_FALSE(Exact("100").HasFraction());
    EXPECT_TRUE(Exact("-0.001").HasFraction());
}

TEST(TDWExactNumericTypeTest, ConversionsAndRanges)
{
    // The fraction is dropped before the range check, so 127.9 still fits an int8 whose maximum is
    // 127.
    EXPECT_EQ(127, Exact("127.9").GetInt8());
    TDWTest::Thrown thrown = TDWTest::Catch([] { Exact("128").GetInt8(); });
    EXPECT_EQ("TDWNumericOutOfRangeError", thrown.m_key);
    // Must stop the test on failure, as the lines below index both parameters: the value's text,
    // then the name of the target type.
    ASSERT_EQ(2U, thrown.m_params.size());
    EXPECT_EQ("128", thrown.m_params[0]);
    EXPECT_EQ("int8", thrown.m_params[1]);
    // The two unsigned getters differ for -0.5: GetUInt32 reports it as out of range, GetUInt64
    // cuts it to 0. The flag is still true from the first call, so the second must also clear it
    // on success.
    bool outOfRange = false;
    Exact("-0.5").GetUInt32(outOfRange);
    EXPECT_TRUE(outOfRange);
    EXPECT_EQ(0ULL, Exact("-0.5").GetUInt64(outOfRange));
    EXPECT_FALSE(outOfRange);
    EXPECT_EQ(-128, Exact("-128").GetInt8());
    EXPECT_EQ(255, Exact("255.99").GetUInt8());
    EXPECT_EQ("uint8", TDWTest::Catch([] { Exact("256").GetUInt8(); }).m_params.at(1));
    EXPECT_EQ(65535, Exact("65535").GetUInt16());
    EXPECT_EQ("uint16", TDWTest::Catch([] { Exact("65536").GetUInt16(); }).m_params.at(1));
    EXPECT_EQ(-32768, Exact("-32768").GetInt16());
    EXPECT_EQ("int16", TDWTest::Catch([] { Exact("32768").GetInt16(); }).m_params.at(1));
    EXPECT_EQ(4294967295U, Exact("4294967295").GetUInt32());
    EXPECT_EQ("uint32", TDWTest::Catch([] { Exact("4294967296").GetUInt32(); }).m_params.at(1));
    EXPECT_EQ(INT32_MIN, Exact("-2147483648").GetInt32());
    EXPECT_EQ("int32", TDWTest::Catch([] { Exact("2147483648").GetInt32(); }).m_params.at(1));
    EXPECT_EQ(UINT64_MAX, Exact("18446744073709551615").GetUInt64());
    EXPECT_EQ("uint64", TDWTest::Catch([] { Exact("18446744073709551616").GetUInt64(); }).m_params.at(1));
    EXPECT_EQ(INT64_MIN, Exact("-9223372036854775808").GetInt64());
    EXPECT_EQ("int64", TDWTest::Catch([] { Exact("9223372036854775808").GetInt64(); }).m_params.at(1));
    EXPECT_EQ(1.5, Exact("1.5").GetDouble());
    EXPECT_EQ(0.25f, Exact("0.25").GetSingle());
    // Too large a magnitude is an error, as 1e39 is for a float with its maximum near 3.4e38. Too
    // small a one is not: 1e-400 quietly becomes 0.
    EXPECT_EQ("double", TDWTest::Catch([] { Exact("1e400").GetDouble(); }).m_params.at(1));
    EXPECT_EQ("float", TDWTest::Catch([] { Exact("1e39").GetSingle(); }).m_params.at(1));
    EXPECT_EQ(0.0, Exact("1e-400").GetDouble());

    EXPECT_EQ("-1", Text(TDWExactNumericType(-1LL)));
    EXPECT_EQ(2, TDWExactNumericType(-1LL).GetRegister().m_length);
    EXPECT_EQ(5, TDWExactNumericType(1ULL << 48).GetRegister().m_length);
    EXPECT_EQ("18446744073709551615", Text(TDWExactNumericType(static_cast<unsigned long long>(UINT64_MAX))));
    // The minimum has no positive counterpart in 64 bits, so a conversion that simply negated it
    // would overflow.
    EXPECT_EQ("-9223372036854775808", Text(TDWExactNumericType(static_cast<long long>(INT64_MIN))));
    EXPECT_EQ("-128", Text(TDWExactNumericType(static_cast<char>(-128))));
    EXPECT_EQ("65535", Text(TDWExactNumericType(static_cast<unsigned short>(65535))));
}

TEST(TDWExactNumericTypeTest, FloatingAssignment)
{
    // A double is taken with 17 significant digits, which brings out the binary error of 0.1; a
    // float gets 7, which hides it.
    EXPECT_EQ("0.10000000000000001", Text(TDWExactNumericType(0.1)));
    const TDWExactNumericType big(1e20);
    EXPECT_EQ("100000000000000000000", Text(big));
    // The zeros are not all gathered in the exponent as the parser does: 1e20 is held as 10^15
    // with exponent 5.
    EXPECT_EQ(5, big.GetRegister().m_exponent);
    const TDWExactNumericType floatTenth(0.1f);
    EXPECT_EQ("0.1000000", Text(floatTenth));
    EXPECT_EQ(-7, floatTenth.GetRegister().m_exponent);
    EXPECT_EQ("16777216", Text(TDWExactNumericType(16777216.0f)));
    EXPECT_TRUE(TDWExactNumericType(-2.5) == Exact("-2.5"));
    TDWExactNumericType assigned;
    assigned = 0.5;
    EXPECT_TRUE(assigned == Exact("0.5"));
    assigned = 0.25f;
    EXPECT_TRUE(assigned == Exact("0.25"));
    // Infinities and NaN have no decimal form; the error names which of them was given.
    TDWTest::ExpectThrow([] { TDWExactNumericType(std::numeric_limits<double>::infinity()); }, "TDWNumericValueError", "INFINITY");
    TDWTest::ExpectThrow([] { TDWExactNumericType(-std::numeric_limits<float>::infinity()); }, "TDWNumericValueError", "-INFINITY");
    TDWTest::ExpectThrow([] { TDWExactNumericType(std::nan("")); }, "TDWNumericValueError", "NaN");
}

TEST(TDWExactNumericTypeTest, InvalidValues)
{
    const TDWExactNumericType invalid("x", false);
    EXPECT_FALSE(invalid.IsValid());
    // Copy construction refuses an invalid value, while assignment below takes it over along with
    // its state.
    TDWTest::ExpectThrow([&] { TDWExactNumericType copy(invalid); }, "TDWNumericValueError", "0");
    TDWExactNumericType assigned;
    assigned = invalid;
    EXPECT_FALSE(assigned.IsValid());
    // The same invalid operand gives different errors: + reports a value error, += an arithmetic
    // one, and += leaves its target invalid.
    EXPECT_EQ("TDWNumericValueError", TDWTest::Catch([&] { invalid + Exact("1"); }).m_key);
    TDWExactNumericType accumulator(1);
    EXPECT_EQ("TDWNumericArithmeticError", TDWTest::Catch([&] { accumulator += invalid; }).m_key);
    EXPECT_FALSE(accumulator.IsValid());
    // Both operands parse, but the quotient 1e16000 lies beyond the exponent range and is reported
    // as an arithmetic error.
    TDWTest::ExpectThrow([] { Exact("1e8000") / Exact("1e-8000"); }, "TDWNumericArithmeticError", "/");
}

TEST(TDWExactNumericTypeTest, AgreesWithAnArbitraryPrecisionReference)
{
    // The fixed seed repeats the same operands on each run, and the trace below prints it with
    // both numbers so that a failing pair can be tried alone.
    const unsigned seed = 424242;
    std::mt19937_64 random(seed);
    for (int i = 0; i < 4000; ++i)
    {
        // Up to 20 digits and exponents within 6, the quotient keeps exactly 18 fraction digits.
        const bool small = (0 == i % 2);
        // Even the wide draws stay inside the register: 24 by 24 digits give at most 48 in a
        // product, and sums span about as many, so the expected results need no cutting.
        const Decimal a = AsParsed(RandomDecimal(random, small ? 20 : 24, small ? 6 : 12));
        Decimal b = AsParsed(RandomDecimal(random, small ? 20 : 24, small ? 6 : 12));
        // A zero divisor would make / and % throw, here and in the reference, so 7 takes its
        // place.
        if (0 == b.m_mantissa)
        {
            b = Decimal{7, 0};
        }
        const TDWExactNumericType x(a.ToString(), true);
        const TDWExactNumericType y(b.ToString(), true);
        SCOPED_TRACE("seed " + std::to_string(seed) + ": " + a.ToString() + " and " + b.ToString());
        EXPECT_EQ(a.ToString(), Text(x));
        EXPECT_EQ((a + b).ToString(), Text(x + y));
        EXPECT_EQ((a - b).ToString(), Text(x - y));
        EXPECT_EQ((a * b).ToString(), Text(x * y));
        if (small)
        {
            EXPECT_EQ((a / b).ToString(), Text(x / y));
        }
        // At a common exponent the plain integers compare and divide as the decimals do.
        const int e = std::min(a.m_exponent, b.m_exponent);
        const cpp_int left = a.At(e);
        const cpp_int right = b.At(e);
        EXPECT_EQ(left < right, x < y);
        EXPECT_EQ(left == right, x == y);
        EXPECT_EQ(left > right, x > y);
        // The remainder of the truncated quotient carries the dividend's sign.
        const cpp_int remainder = left - (left / right) * right;
        const TDWExactNumericType mod = x % y;
        // When the dividend is the smaller, it comes back with its own scale: 2 % 7.5 is 2, not
        // 2.0. Otherwise the remainder has the lower exponent of the two.
        if (cpp_int(abs(left)) < cpp_int(abs(right)))
        {
            EXPECT_EQ(Text(x), Text(mod));
        }
        else
        {
            EXPECT_EQ((Decimal{remainder, e}).ToString(), Text(mod));
        }
        // Rounding half away from zero and truncation to a random scale.
        const short scale = static_cast<short>(static_cast<int>(random() % 30) - 10);
        TDWExactNumericType rounded(x);
        rounded.Round(scale);
        TDWExactNumericType truncated(x);
        truncated.Truncate(scale);
        // True when there are digits to drop. For 12.345 and scale 2, unit is 10: 12345 splits
        // into 1234 and 5, and 5 * 2 reaches 10, so rounding gives 12.35 and truncation 12.34.
        // Working on the magnitude and restoring the sign afterwards makes halves go away from
        // zero.
        if (-scale > a.m_exponent)
        {
            const cpp_int unit = Decimal::Pow10(-scale - a.m_exponent);
            const cpp_int magnitude = abs(a.m_mantissa);
            const cpp_int cut = magnitude / unit;
            const cpp_int half = ((magnitude % unit) * 2 >= unit) ? cut + 1 : cut;
            const int sign = (a.m_mantissa < 0) ? -1 : 1;
            EXPECT_EQ((Decimal{half * sign, -scale}).ToString(), Text(rounded)) << "round " << scale;
            EXPECT_EQ((Decimal{cut * sign, -scale}).ToString(), Text(truncated)) << "truncate " << scale;
        }
        else
        {
            // Truncate is left out here because it may add zeros up to the scale, which changes
            // the text.
            EXPECT_EQ(Text(x), Text(rounded)) << "round " << scale;
        }
        const cpp_int magnitude = abs(a.m_mantissa);
        // Zero would print as one digit, but it counts as none in the precision.
        const int significant = (0 == magnitude) ? 0 : static_cast<int>(magnitude.str().size());
        // 12 with exponent 3 gives 5. For 0.05 the single significant digit is fewer than the two
        // fraction digits, so the precision is 2.
        const int precision = (0 <= a.m_exponent) ? significant + a.m_exponent : std::max(significant, -a.m_exponent);
        EXPECT_EQ(precision, x.GetPrecision());
    }
}
