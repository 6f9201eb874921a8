/*
 * Compares the arithmetic nodes with an independent calculation in unbounded integers, over random
 * operands. Integers are checked for each width and signedness, including the error text for
 * overflow and division by zero. Exact numerics are modelled as a count of units and a decimal
 * scale, and the expected text is derived from these. The generator is seeded anew in each test.
 */
#include "ETArithmeticTestSupport.h"

#include <boost/multiprecision/cpp_int.hpp>
#include <gtest/gtest.h>

#include <iostream>
#include <limits>
#include <random>
#include <string>

using namespace Orvex::SQLEngine;
using namespace Orvex::Support;
using namespace ETTestSupport;

namespace {

constexpr int ROUNDS = 400;

unsigned Seed(const char* what)
{
    const unsigned seed = std::random_device()();
    // Printed because each run draws another seed; without it the operands of a failed run could
    // not be drawn again.
    std::cout << what << " seed " << seed << std::endl;
    return seed;
}

// What exact arithmetic says the integer operation gives in T (unbounded integers, so 32-bit
// builds without a native 128-bit type check the same).
template <typename T>
std::string Expected(int op, T left, T right)
{
    using Exact = boost::multiprecision::cpp_int;
    const Exact l = left;
    const Exact r = right;
    Exact exact = 0;
    switch (op)
    {
        case 0:
            exact = l + r;
            break;
        case 1:
            exact = l - r;
            break;
        case 2:
            exact = l * r;
            break;
        default:
            // Tested before dividing, since cpp_int itself throws on a zero divisor.
            if (0 == r)
            {
                return "DivisionByZero";
            }
            exact = l / r;
            break;
    }
    static const char* const WORDS[] = {"addition", "subtraction", "multiplication", "division"};
    // The range test also covers division: for signed char, -128 / -1 is 128, above 127, and gives
    // "ArithmeticOverflow|division".
    if ((exact < Exact(std::numeric_limits<T>::min())) || (exact > Exact(std::numeric_limits<T>::max())))
    {
        return std::string("ArithmeticOverflow|") + WORDS[op];
    }
    return Shown(exact.convert_to<T>());
}

// Operands drawn near the edges as often as anywhere, so that overflows are common.
template <typename T>
T Draw(std::mt19937_64& random)
{
    // The low two bits choose the case and the bits from the eighth up choose the offset, so the
    // two choices do not depend on each other.
    const unsigned long long bits = random();
    switch (bits % 4)
    {
        case 0:
            return std::numeric_limits<T>::max() - static_cast<T>((bits >> 8) % 3);
        case 1:
            return std::numeric_limits<T>::min() + static_cast<T>((bits >> 8) % 3);
        case 2:
            // Gives -3 to 3, zero divisors included; for an unsigned T the negative ones wrap to
            // values near the maximum.
            return static_cast<T>(static_cast<long long>((bits >> 8) % 7) - 3);
        default:
            return static_cast<T>(bits >> 3);
    }
}

template <typename T>
void CheckIntegers(std::mt19937_64& random)
{
    for (int op = 0; op < 4; ++op)
    {
        ArithmeticRun<T, T, T> run(op);
        for (int round = 0; round < ROUNDS; ++round)
        {
            // Drawn in two statements, so the order of the draws is fixed and a seed gives the
            // same pairs again.
            const T left = Draw<T>(random);
            const T right = Draw<T>(random);
            // A failed ASSERT leaves this function but not the calling test, so the remaining
            // types are still checked.
            ASSERT_EQ(Expected(op, left, right), run.Outcome(left, right))
                << Shown(left) << " op " << op << " " << Shown(right);
        }
    }
}

TEST(ETArithmeticPropertyTest, IntegersAgreeWithWideArithmetic)
{
    std::mt19937_64 random(Seed("integers"));
    CheckIntegers<signed char>(random);
    CheckIntegers<unsigned char>(random);
    CheckIntegers<short>(random);
    CheckIntegers<unsigned short>(random);
    CheckIntegers<int>(random);
    CheckIntegers<unsigned int>(random);
    CheckIntegers<long long>(random);
    CheckIntegers<unsigned long long>(random);
}

using Big = boost::multiprecision::cpp_int;

Big Power10(int exponent)
{
    return boost::multiprecision::pow(Big(10), exponent);
}

// The text of units / 10^scale.
std::string Text(const Big& units, int scale)
{
    std::string digits = (units < 0 ? Big(-units) : units).str();
    if (static_cast<int>(digits.size()) <= scale)
    {
        // Pads so that one digit stays before the point: -5 at scale 2 becomes "005", then "0.05",
        // and finally "-0.05".
        digits.insert(0, static_cast<std::size_t>(scale) + 1 - digits.size(), '0');
    }
    if (scale > 0)
    {
        digits.insert(digits.size() - static_cast<std::size_t>(scale), ".");
    }
    return (units < 0 ? "-" : "") + digits;
}

// units / 10^from as a count of 10^-to, rounded half away from zero or cut toward zero.
Big Rescale(const Big& units, int from, int to, bool round)
{
    // Going to a finer or equal scale loses nothing, so `round` has no effect here.
    if (to >= from)
    {
        return units * Power10(to - from);
    }
    const Big divisor = Power10(from - to);
    Big quotient = units / divisor;
    const Big remainder = units % divisor;
    // Division of cpp_int cuts toward zero and the remainder keeps the sign of units. For 1250
    // from scale 3 to 1, the quotient is 12 and the remainder 50 of 100, so it becomes 13; -1250
    // becomes -13.
    if (round && (2 * (remainder < 0 ? Big(-remainder) : remainder) >= divisor))
    {
        quotient += (units < 0) ? -1 : 1;
    }
    return quotient;
}

TEST(ETArithmeticPropertyTest, ExactNumericsAgreeWithMultiprecision)
{
    std::mt19937_64 random(Seed("exact numerics"));
    for (int round = 0; round < ROUNDS; ++round)
    {
        const int leftScale = static_cast<int>(random() % 7);
        const int rightScale = static_cast<int>(random() % 7);
        const short resultScale = static_cast<short>(random() % 9);
        // The left count lies from -10^12 to 10^12 - 1 and the right from -10^7 to 10^7 - 1, with
        // zero replaced below because one of the checks divides by it.
        const Big left = Big(static_cast<long long>(random() % 2000000000000ULL)) - 1000000000000LL;
        Big right = Big(static_cast<long long>(random() % 20000000ULL)) - 10000000LL;
        if (0 == right)
        {
            right = 7;
        }
        const std::string leftText = Text(left, leftScale);
        const std::string rightText = Text(right, rightScale);

        // The sum is expected in full at the larger operand scale, even where resultScale is
        // smaller; the product is rounded to resultScale and the quotient cut there.
        const int common = std::max(leftScale, rightScale);
        const Big sum = Rescale(left, leftScale, common, false) + Rescale(right, rightScale, common, false);
        const Big product = Rescale(left * right, leftScale + rightScale, resultScale, true);
        // left/right = (left * 10^rightScale) / (right * 10^leftScale), cut at resultScale digits.
        const Big quotient = (left * Power10(rightScale + resultScale)) / (right * Power10(leftScale));

        const struct
        {
            int op;
            std::string expected;
        } checks[] = {{0, Text(sum, common)}, {2, Text(product, resultScale)}, {3, Text(quotient, resultScale)}};
        for (const auto& check : checks)
        {
            ArithmeticRun<TDWExactNumericType, TDWExactNumericType, TDWExactNumericType> run(check.op);
            run.ResultType().SetScale(resultScale);
            const std::string outcome = run.Outcome(Exact(leftText.c_str()), Exact(rightText.c_str()));
            // Both texts are parsed back and compared as numbers, not as strings.
            ASSERT_TRUE(Exact(check.expected.c_str()) == Exact(outcome.c_str()))
                << leftText << " op " << check.op << " " << rightText << " at scale " << resultScale << ": "
                << outcome << ", expected " << check.expected;
        }
    }
}

} // namespace
