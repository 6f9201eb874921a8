/*
 * Checks orvex_strtod for the value it returns and for where it leaves the end pointer. A table of
 * texts with known answers covers syntax, signed zero, rounding and range limits. Another test
 * runs it while a comma-decimal locale is active. The last one generates 60000 texts from a seeded
 * engine and compares each result bit for bit with std::from_chars, falling back to a
 * zero-or-infinity check where from_chars reports out of range.
 */
#include "Support/orvex_strtod.h"

#include "CommaDecimalLocale.h"
#include "CiRequirement.h"

#include <gtest/gtest.h>

#include <boost/multiprecision/cpp_int.hpp>

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

using Orvex::Support::orvex_strtod;
using boost::multiprecision::cpp_int;

namespace
{
    struct Case
    {
        const char* text;
        double expected;
        // Characters consumed from the start of text, leading whitespace included: "\t-2" gives 3.
        // When no number is found it is 0, even if whitespace came first, as with "   ".
        std::size_t endOffset;
    };

    // Test names may hold only alphanumerics and underscores and must be unique within the suite.
    // Replacing the other characters makes "-" and "." both "_", so the index in front keeps them
    // apart: "6__" and "7__".
    std::string Name(const ::testing::TestParamInfo<Case>& info)
    {
        std::string name;
        for (const char* p = info.param.text; *p; ++p)
        {
            name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
        }
        return std::to_string(info.index) + "_" + name;
    }

    constexpr double MIN_SUBNORMAL = std::numeric_limits<double>::denorm_min();

    // Compares bit patterns because == treats 0.0 and -0.0 as equal, which would hide a lost sign
    // in cases such as "-0".
    bool SameDouble(double a, double b)
    {
        return std::memcmp(&a, &b, sizeof(a)) == 0;
    }

    class StrtodCases : public ::testing::TestWithParam<Case>
    {
    };

    // The exact decimal text of the point halfway between d and the next double up.
    std::string HalfwayText(double d)
    {
        int e = 0;
        const double m = std::frexp(d, &e);
        const std::uint64_t mantissa = static_cast<std::uint64_t>(std::ldexp(m, 53));
        // The mantissa is scaled to a 53-bit integer, so d is mantissa * 2^(e-53). Doubling it and
        // adding one moves up half a step, which costs one more power of two. For 1.0, e is 1 and
        // the mantissa 2^52, giving (2^53 + 1) * 2^-53, or 1 + 2^-53.
        int power = e - 53 - 1;
        cpp_int digits = cpp_int(mantissa) * 2 + 1;
        if (power >= 0)
        {
            digits <<= power;
            return digits.str();
        }
        // Dividing by 2^k equals multiplying by 5^k and dividing by 10^k, so the digits stay an
        // exact integer and the division becomes the decimal exponent.
        for (int i = 0; i < -power; ++i)
        {
            digits *= 5;
        }
        return digits.str() + "e-" + std::to_string(-power);
    }
}

TEST_P(StrtodCases, ConvertsAndStopsWhereTheNumberEnds)
{
    const Case& c = GetParam();
    char* end = nullptr;
    const double value = orvex_strtod(c.text, &end);
    EXPECT_TRUE(SameDouble(value, c.expected)) << value << " vs " << c.expected;
    EXPECT_EQ(static_cast<std::size_t>(end - c.text), c.endOffset);
    // A null end pointer must be accepted and must not change the value.
    EXPECT_TRUE(SameDouble(orvex_strtod(c.text, nullptr), c.expected));
}

// Several rows sit right beside a rounding boundary. 9007199254740993 is 2^53 + 1, a tie that goes
// to the even neighbour ...992, while a nonzero digit far behind the point tips it to ...994.
// Likewise 2.4703282292062328e-324 lies just above half the smallest subnormal and rounds up to
// it, and ...327e-324 lies just below and gives zero.
INSTANTIATE_TEST_SUITE_P(
    Syntax,
    StrtodCases,
    ::testing::Values(
        Case{"  +1.5e3xyz", 1500.0, 8},
        Case{"\t-2", -2.0, 3},
        Case{"1e", 1.0, 1},
        Case{"1e+", 1.0, 1},
        Case{"1e5", 100000.0, 3},
        Case{"", 0.0, 0},
        Case{"-", 0.0, 0},
        Case{".", 0.0, 0},
        Case{"   ", 0.0, 0},
        Case{"abc", 0.0, 0},
        Case{"inf", 0.0, 0},
        Case{"nan", 0.0, 0},
        Case{"0x1A", 0.0, 1},
        Case{"-0", -0.0, 2},
        Case{"-0.0e10", -0.0, 7},
        Case{"00e5", 0.0, 4},
        Case{".5", 0.5, 2},
        Case{"5.", 5.0, 2},
        Case{"1.7976931348623158e308", std::numeric_limits<double>::max(), 22},
        Case{"1.7976931348623159e308", HUGE_VAL, 22},
        Case{"1e400", HUGE_VAL, 5},
        Case{"-1e400", -HUGE_VAL, 6},
        Case{"1e-400", 0.0, 6},
        Case{"2.4703282292062328e-324", MIN_SUBNORMAL, 23},
        Case{"4.9e-324", MIN_SUBNORMAL, 8},
        Case{"2.4703282292062327e-324", 0.0, 23},
        Case{"9007199254740993", 9007199254740992.0, 16},
        Case{"9007199254740993.0000000000000000000000000000000000001", 9007199254740994.0, 54},
        Case{"1e99999999999", HUGE_VAL, 13},
        Case{"1e20000", HUGE_VAL, 7},
        Case{"1e-99999999999", 0.0, 14},
        Case{"0.0000000000000000000000000000001e19999", HUGE_VAL, 39},
        Case{"3,5", 3.0, 1},
        Case{"\v\f\r\n7", 7.0, 5},
        Case{"1_000", 1.0, 1}),
    Name);

TEST(OrvexStrtod, IgnoresTheProcessLocale)
{
    Orvex::Support::Test::CommaDecimalLocale locale;
    if (!locale.Active())
    {
        ORVEX_SKIP_UNLESS_CI(locale.Failure());
    }
    char* end = nullptr;
    EXPECT_EQ(orvex_strtod("3.25", &end), 3.25);
    EXPECT_EQ(*end, '\0');
    // A conversion that followed the locale would read 3.25 here and stop at the terminator
    // instead of the comma.
    EXPECT_EQ(orvex_strtod("3,25", &end), 3.0);
    EXPECT_EQ(*end, ',');
}

// Random and hard texts against std::from_chars, which is correctly rounded as well.
TEST(OrvexStrtod, DifferentialAgainstFromChars)
{
    constexpr unsigned SEED = 977;
    std::mt19937_64 engine(SEED);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(engine); };
    std::vector<std::string> texts;
    for (int i = 0; i < 60000; ++i)
    {
        const int kind = pick(0, 5);
        std::string text;
        if (kind <= 2)
        {
            // Short and medium digit strings with a point somewhere and an exponent.
            const int digits = kind == 0 ? pick(1, 17) : (kind == 1 ? pick(18, 45) : pick(46, 900));
            for (int d = 0; d < digits; ++d)
            {
                text += static_cast<char>('0' + pick(0, 9));
            }
            text.insert(static_cast<std::size_t>(pick(0, digits)), ".");
            // The exponent range reaches past both ends of double, so some texts overflow or
            // underflow.
            text += "e" + std::to_string(pick(-360, 330));
        }
        else
        {
            // Halfway points between neighbouring doubles (subnormals included), exact, one
            // digit above and one digit below.
            std::uint64_t bits = engine() & 0x7FEFFFFFFFFFFFFFull;
            // Clearing the sign bit and the lowest exponent bit keeps the exponent field from
            // being all ones, so d is finite and not negative. Kind 5 clears the whole exponent
            // too, leaving a subnormal or zero.
            if (kind == 5)
            {
                bits &= 0x000FFFFFFFFFFFFFull;
            }
            double d = 0;
            std::memcpy(&d, &bits, sizeof(d));
            text = HalfwayText(d);
            if (kind == 4)
            {
                const std::size_t e = text.find('e');
                text.insert(e == std::string::npos ? text.size() : e, pick(0, 1) == 0 ? "0000000001" : "");
                if (pick(0, 1) == 0)
                {
                    // The 'e' is searched for again because the insertion may have moved it. Texts
                    // from the integer branch of HalfwayText have no exponent, so there the last
                    // character is the last digit.
                    std::size_t last = (e == std::string::npos ? text.size() : text.find('e')) - 1;
                    if (text[last] > '0')
                    {
                        --text[last];
                    }
                }
            }
        }
        texts.push_back(text);
    }
    for (const std::string& text : texts)
    {
        double expected = 0;
        const auto result = std::from_chars(text.data(), text.data() + text.size(), expected);
        if (result.ec == std::errc::result_out_of_range)
        {
            // from_chars leaves the value alone out of range: only the direction is known.
            char* end = nullptr;
            const double value = orvex_strtod(text.c_str(), &end);
            ASSERT_TRUE(value == 0.0 || std::isinf(value)) << "seed " << SEED << " text " << text;
            // std::strtod settles which direction it is: both must give zero or both must not.
            ASSERT_EQ(value == 0.0, std::strtod(text.c_str(), nullptr) == 0.0) << "seed " << SEED << " " << text;
            continue;
        }
        char* end = nullptr;
        const double value = orvex_strtod(text.c_str(), &end);
        ASSERT_TRUE(SameDouble(value, expected)) << "seed " << SEED << " text " << text;
        ASSERT_EQ(end, text.c_str() + text.size()) << "seed " << SEED << " text " << text;
        // The generated texts carry no sign, so the negative half is covered here. The bitwise
        // comparison also demands -0.0 when expected is zero.
        const std::string negative = "-" + text;
        ASSERT_TRUE(SameDouble(orvex_strtod(negative.c_str(), nullptr), -expected)) << "seed " << SEED;
    }
}
