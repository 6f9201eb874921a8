/*
 * Tests decimal register arithmetic against Boost's unbounded integers. A register is an integer
 * in 16-bit words, least significant first, in two's complement with a pure sign word on top,
 * multiplied by ten to m_exponent; a nonzero m_status marks it invalid. FromInt and ToInt carry
 * values between the two forms, and IsNormal checks that a result has its shortest form. Some
 * tests fix single edge cases, while the randomized ones recompute results in exact integers and
 * drop the same digits the registers drop. The conversion helpers themselves use library functions
 * under test, so a fault in digit loading or negation can surface in many tests at once.
 */
#include "Support/numarith.h"

#include <gtest/gtest.h>

#include <boost/multiprecision/cpp_int.hpp>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

using namespace Orvex::Support;
using boost::multiprecision::cpp_int;

namespace
{
    // The register's integer read as two's complement.
    cpp_int ToInt(const NumRegister& r)
    {
        cpp_int value = 0;
        // Words are stored least significant first, so the value is gathered from the top down.
        for (int i = r.m_length - 1; i >= 0; --i)
        {
            value = (value << 16) | r.m_words[i];
        }
        // A nonzero top word means a negative value, so the unsigned reading is lowered by 2^(16 x
        // length). For {0x0000, 0xFFFF} that is 0xFFFF0000 - 2^32 = -65536.
        if (r.m_words[r.m_length - 1] != 0)
        {
            value -= cpp_int(1) << (16 * r.m_length);
        }
        return value;
    }

    // Loads the magnitude as decimal text and then negates, because the digit string carries no
    // sign.
    NumRegister FromInt(const cpp_int& value, std::int16_t exponent = 0)
    {
        const std::string digits = (value < 0 ? cpp_int(-value) : value).str();
        NumRegister r;
        NumConvertDigitStringToRegister(&r, static_cast<std::uint16_t>(digits.size()), exponent, digits.c_str());
        if (value < 0)
        {
            NumNegateRegister(&r);
        }
        return r;
    }

    // Stores the words as given, lowest first, without normalizing. The caller must include the
    // sign word and pass no more than 16 words.
    NumRegister Make(std::initializer_list<std::uint16_t> words, std::int16_t exponent = 0)
    {
        NumRegister r;
        r.m_status = 0;
        r.m_exponent = exponent;
        r.m_length = static_cast<std::uint16_t>(words.size());
        std::copy(words.begin(), words.end(), r.m_words);
        return r;
    }

    ::testing::AssertionResult IsNormal(const NumRegister& r)
    {
        // Even zero takes two words, one of value and one of sign; sixteen is the capacity.
        if (r.m_length < 2 || r.m_length > 16)
        {
            return ::testing::AssertionFailure() << "length " << r.m_length;
        }
        const std::uint16_t sign = r.m_words[r.m_length - 1];
        if (sign != 0 && sign != 0xFFFF)
        {
            return ::testing::AssertionFailure() << "top word " << sign;
        }
        // Above two words, the word below the sign must differ from it, or the top could be
        // dropped without changing the value. {5, 0, 0} is redundant because {5, 0} says the same,
        // while {0xFFFF, 0xFFFF} for -1 is already as short as allowed.
        if (r.m_length > 2 && r.m_words[r.m_length - 2] == sign)
        {
            return ::testing::AssertionFailure() << "redundant sign word at length " << r.m_length;
        }
        return ::testing::AssertionSuccess();
    }

    // Zero or a negative n gives 1, so cutting no digits leaves a value as it is.
    cpp_int Pow10(int n)
    {
        cpp_int p = 1;
        for (int i = 0; i < n; ++i)
        {
            p *= 10;
        }
        return p;
    }

    // Truncating division toward zero, as the register's contraction does.
    cpp_int CutDigits(const cpp_int& v, int digits)
    {
        return v / Pow10(digits);
    }

    // Fifteen words of 16 bits carry the magnitude, and the sixteenth is the sign.
    const cpp_int REGISTER_LIMIT = cpp_int(1) << 240;

    bool Fits(const cpp_int& v)
    {
        // The range is lopsided, as usual in two's complement: -2^240 fits as fifteen zero words
        // under 0xFFFF, but +2^240 would need a seventeenth word.
        return v < REGISTER_LIMIT && v >= -REGISTER_LIMIT;
    }

    std::string Digits(const NumRegister& r, std::uint16_t width, std::uint16_t* lead)
    {
        // The question marks expose any position the conversion leaves unwritten. The returned
        // flag is dropped here, so failures are tested by calling the function directly.
        std::string out(width, '?');
        NumConvertRegisterToDigitString(&r, width, &out[0], lead);
        return out;
    }

    // All draws come from one engine, so the values depend on the order of calls. Adding or moving
    // a draw changes everything generated after it.
    class RandomRegisters
    {
    public:
        explicit RandomRegisters(unsigned seed) : m_engine(seed) {}

        // A value of 1 to 239 bits (or zero), either sign.
        cpp_int Value(int maxBits = 239)
        {
            // The bit length is drawn first, so short registers come up as often as long ones.
            // Drawing 239 random bits directly would almost always give a full-length value.
            const int bits = std::uniform_int_distribution<int>(0, maxBits)(m_engine);
            cpp_int v = 0;
            for (int i = 0; i < bits; i += 16)
            {
                v = (v << 16) | std::uniform_int_distribution<unsigned>(0, 0xFFFF)(m_engine);
            }
            if (bits > 0)
            {
                // Whole words were drawn, so the surplus is masked off and the top bit is set to
                // reach the exact length. For 20 bits, two words give 32 bits, which are cut to 20
                // with bit 19 set.
                v &= (cpp_int(1) << bits) - 1;
                v |= cpp_int(1) << (bits - 1);
            }
            return Sign() ? cpp_int(-v) : v;
        }

        int Int(int lo, int hi)
        {
            return std::uniform_int_distribution<int>(lo, hi)(m_engine);
        }

        bool Sign()
        {
            return std::uniform_int_distribution<int>(0, 1)(m_engine) == 1;
        }

    private:
        std::mt19937_64 m_engine;
    };

    // A fixed seed lets a failing round be repeated. Each randomized test starts its own generator
    // from it, so the tests do not affect each other's values.
    constexpr unsigned SEED = 20261218;
    constexpr int ROUNDS = 4000;
}

TEST(NumArith, LoadsIntegersInNormalForm)
{
    struct Case
    {
        std::int64_t value;
        std::vector<std::uint16_t> words;
    };
    // The sign has a word of its own even where the value's top bit could serve: 65535 needs a
    // zero word above it, and -32768 keeps 0xFFFF above 0x8000.
    const std::vector<Case> cases = {
        {0, {0x0000, 0x0000}},
        {65535, {0xFFFF, 0x0000}},
        {65536, {0x0000, 0x0001, 0x0000}},
        {-1, {0xFFFF, 0xFFFF}},
        {-65536, {0x0000, 0xFFFF}},
        {-32768, {0x8000, 0xFFFF}},
        {2147483647, {0xFFFF, 0x7FFF, 0x0000}},
        {-2147483647 - 1, {0x0000, 0x8000, 0xFFFF}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.value);
        NumRegister r;
        // The exponent is only stored; the words must come out the same as with exponent 0.
        NumConvertSBIT32ToRegister(&r, 3, static_cast<std::int32_t>(c.value));
        ASSERT_EQ(r.m_length, c.words.size());
        EXPECT_EQ(std::vector<std::uint16_t>(r.m_words, r.m_words + r.m_length), c.words);
        EXPECT_EQ(r.m_exponent, 3);
        EXPECT_EQ(r.m_status, 0);
        // The non-negative cases also serve the unsigned loader, which has to agree with the
        // signed one.
        if (c.value >= 0)
        {
            NumRegister u;
            NumConvertBIT32ToRegister(&u, 0, static_cast<std::uint32_t>(c.value));
            EXPECT_EQ(ToInt(u), c.value);
            EXPECT_TRUE(IsNormal(u));
        }
    }
    NumRegister big;
    NumConvertBIT32ToRegister(&big, 0, 0xFFFFFFFFu);
    // Two full value words and a zero sign word; without the sign word the value would read as -1.
    EXPECT_EQ(big.m_length, 3);
    EXPECT_EQ(ToInt(big), cpp_int(0xFFFFFFFFu));
}

TEST(NumArith, NegationHasNoNegativeZeroAndOverflowsAtTheTop)
{
    // Inverting and adding one to zero carries out of the top, and that carry must vanish instead
    // of leaving a negative or longer zero.
    NumRegister zero = Make({0, 0});
    NumNegateRegister(&zero);
    EXPECT_EQ(zero.m_length, 2);
    EXPECT_EQ(ToInt(zero), 0);

    // -65536 fits in two words but 65536 needs {0, 1, 0}. Negation therefore has to grow the
    // register, and shrink it again on the way back.
    NumRegister power = Make({0, 0xFFFF});
    NumNegateRegister(&power);
    EXPECT_EQ(ToInt(power), 65536);
    EXPECT_TRUE(IsNormal(power));
    NumNegateRegister(&power);
    EXPECT_EQ(ToInt(power), -65536);
    EXPECT_TRUE(IsNormal(power));

    // This is -2^240, the one 16-word value whose opposite does not fit. The overflow sets the
    // status and leaves a two-word zero with exponent 0, dropping the old exponent 4.
    NumRegister full;
    full.m_status = 0;
    full.m_exponent = 4;
    full.m_length = 16;
    std::fill(full.m_words, full.m_words + 15, 0);
    full.m_words[15] = 0xFFFF;
    NumNegateRegister(&full);
    EXPECT_EQ(full.m_status, 1);
    EXPECT_EQ(full.m_exponent, 0);
    EXPECT_EQ(full.m_length, 2);
    EXPECT_EQ(ToInt(full), 0);
}

TEST(NumArith, RoundsHalfAwayFromZeroOnTheFirstRemovedDigit)
{
    struct Case
    {
        std::int64_t value;
        std::int16_t exponent;
        std::int16_t target;
        std::int64_t expected;
        std::int16_t expectedExponent;
    };
    // Only the first removed digit decides: 2.49 looks at the 4 and gives 2, with no carry from
    // the 9 behind it. A target at or below the current exponent changes nothing, so 25e-1 is not
    // padded for target -3. In the last case the carry runs through all the digits: 999999 becomes
    // 100000e1.
    const std::vector<Case> cases = {
        {25, -1, 0, 3, 0},
        {-25, -1, 0, -3, 0},
        {249, -2, 0, 2, 0},
        {25, -1, -1, 25, -1},
        {25, -1, -3, 25, -1},
        {149999, 0, 5, 1, 5},
        {50000, 0, 5, 1, 5},
        {49999, 0, 5, 0, 5},
        {999999, 0, 1, 100000, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.value) + "e" + std::to_string(c.exponent));
        NumRegister r = FromInt(c.value, c.exponent);
        NumRoundRegister(&r, c.target);
        EXPECT_EQ(ToInt(r), c.expected);
        EXPECT_EQ(r.m_exponent, c.expectedExponent);
        EXPECT_TRUE(IsNormal(r));
    }
}

TEST(NumArith, TruncateKeepsTheLowestDigitsAndMarksTheValue)
{
    NumRegister r = FromInt(12345);
    // The precision keeps digits from the low end, so 12345 with three digits is 345. The status
    // records that higher digits were lost.
    NumTruncateRegister(&r, 3, 0);
    EXPECT_EQ(ToInt(r), 345);
    EXPECT_EQ(r.m_status, 1);

    NumRegister scaled = FromInt(-123456, -3);
    // -123.456 is first cut to one decimal, giving -1234e-1. Losing decimals this way is not an
    // error, so the status stays 0.
    NumTruncateRegister(&scaled, 10, -1);
    EXPECT_EQ(ToInt(scaled), -1234);
    EXPECT_EQ(scaled.m_exponent, -1);
    EXPECT_EQ(scaled.m_status, 0);

    // Thirty digits span several words, so keeping the low seven needs a remainder over the whole
    // register.
    NumRegister wide = FromInt(cpp_int("123456789012345678901234567890"));
    NumTruncateRegister(&wide, 7, 0);
    EXPECT_EQ(ToInt(wide), 4567890);
    EXPECT_EQ(wide.m_status, 1);

    // A target exponent of 9000 is refused: the result is marked invalid and its digits are zero.
    NumRegister outOfRange = FromInt(5);
    NumTruncateRegister(&outOfRange, 10, 9000);
    EXPECT_EQ(outOfRange.m_status, 1);
    EXPECT_EQ(ToInt(outOfRange), 0);
}

// Rounding and truncation against exact integers: every length, both signs, the one-word and
// the multi-word paths.
TEST(NumArith, RoundAndTruncateAgainstExactIntegers)
{
    RandomRegisters random(SEED);
    for (int i = 0; i < ROUNDS; ++i)
    {
        const cpp_int x = random.Value();
        // With exponents up to 0, the target and scale ranges below reach both sides of the
        // starting exponent, so digits are removed in some rounds and added or left alone in
        // others.
        const int ex = random.Int(-40, 0);
        const cpp_int magnitude = x < 0 ? cpp_int(-x) : x;
        SCOPED_TRACE("round " + std::to_string(i) + ": " + x.str() + "e" + std::to_string(ex));

        // Half away from zero, decided by the first removed digit.
        const int target = ex + random.Int(-3, 30);
        NumRegister rounded = FromInt(x, static_cast<std::int16_t>(ex));
        NumRoundRegister(&rounded, static_cast<std::int16_t>(target));
        cpp_int roundedRef = x;
        int roundedExponent = ex;
        if (target > ex)
        {
            const cpp_int divisor = Pow10(target - ex);
            cpp_int q = magnitude / divisor;
            // Scaling the remainder by ten before dividing isolates the first removed digit. For
            // 249 and divisor 100 the remainder 49 gives 490 / 100 = 4, so the quotient stays 2.
            if ((magnitude % divisor) * 10 / divisor >= 5)
            {
                ++q;
            }
            roundedRef = x < 0 ? cpp_int(-q) : q;
            roundedExponent = target;
        }
        if (Fits(roundedRef))
        {
            EXPECT_EQ(ToInt(rounded), roundedRef);
            EXPECT_EQ(rounded.m_exponent, roundedExponent);
            EXPECT_EQ(rounded.m_status, 0);
            EXPECT_TRUE(IsNormal(rounded));
        }

        // Brought to the target exponent (truncating), then the lowest p digits kept; more
        // digits than p mark the value.
        const int precision = random.Int(0, 80);
        const int scale = ex + random.Int(-10, 10);
        // The reference works on the magnitude, so cutting goes toward zero for both signs. A
        // scale below ex appends zeros, one above it removes digits.
        const cpp_int scaled = scale < ex ? cpp_int(magnitude * Pow10(ex - scale)) : CutDigits(magnitude, scale - ex);
        // Appending zeros can exceed 240 bits, and such a round has no exact result to compare
        // with. This is the last check of the loop, so nothing else is skipped.
        if (!Fits(scaled))
        {
            continue;
        }
        NumRegister truncated = FromInt(x, static_cast<std::int16_t>(ex));
        NumTruncateRegister(&truncated, static_cast<std::uint16_t>(precision), static_cast<std::int16_t>(scale));
        // With precision 0 the limit is 1, so any nonzero value is too long and is reduced to zero
        // with the status set.
        const bool tooLong = scaled >= Pow10(precision);
        const cpp_int kept = tooLong ? cpp_int(scaled % Pow10(precision)) : scaled;
        EXPECT_EQ(ToInt(truncated), x < 0 ? cpp_int(-kept) : kept);
        EXPECT_EQ(truncated.m_exponent, scale);
        EXPECT_EQ(truncated.m_status, tooLong ? 1 : 0);
        EXPECT_TRUE(IsNormal(truncated));
    }
}

TEST(NumArith, ConvertsToIntegersWithTheirRanges)
{
    std::uint32_t u32 = 0;
    std::int32_t s32 = 0;
    std::uint64_t u64 = 0;
    std::int64_t s64 = 0;

    // The two unsigned conversions differ on -0.5: the 32-bit one refuses it, while the 64-bit one
    // accepts it as 0.
    const NumRegister minusHalf = FromInt(-5, -1);
    EXPECT_FALSE(NumConvertRegisterToBIT32(&minusHalf, &u32));
    EXPECT_TRUE(NumConvertRegisterToBIT64(&minusHalf, &u64));
    EXPECT_EQ(u64, 0u);

    // 2^31 is one past the signed maximum, whereas -2^31 below is still in range.
    const NumRegister above = FromInt(cpp_int(2147483648u));
    EXPECT_FALSE(NumConvertRegisterToSBIT32(&above, &s32));
    const NumRegister minimum = FromInt(cpp_int(-2147483647) - 1);
    EXPECT_TRUE(NumConvertRegisterToSBIT32(&minimum, &s32));
    EXPECT_EQ(s32, std::numeric_limits<std::int32_t>::min());

    // A positive exponent is multiplied out before the range check, so 42e3 arrives as 42000.
    const NumRegister scaled = FromInt(42, 3);
    EXPECT_TRUE(NumConvertRegisterToBIT32(&scaled, &u32));
    EXPECT_EQ(u32, 42000u);
    // -42.99 is cut toward zero, not rounded to -43.
    const NumRegister fraction = FromInt(-4299, -2);
    EXPECT_TRUE(NumConvertRegisterToSBIT32(&fraction, &s32));
    EXPECT_EQ(s32, -42);

    // 2^64 - 1 is the largest value for the unsigned target and far too large for the signed one;
    // one more overflows the unsigned target too.
    const NumRegister maxU64 = FromInt(cpp_int("18446744073709551615"));
    EXPECT_TRUE(NumConvertRegisterToBIT64(&maxU64, &u64));
    EXPECT_EQ(u64, std::numeric_limits<std::uint64_t>::max());
    EXPECT_FALSE(NumConvertRegisterToSBIT64(&maxU64, &s64));
    const NumRegister overU64 = FromInt(cpp_int("18446744073709551616"));
    EXPECT_FALSE(NumConvertRegisterToBIT64(&overU64, &u64));

    // The signed minimum has no positive counterpart in 64 bits, so a conversion that negates
    // first must treat it specially.
    const NumRegister minS64 = FromInt(cpp_int("-9223372036854775808"));
    EXPECT_TRUE(NumConvertRegisterToSBIT64(&minS64, &s64));
    EXPECT_EQ(s64, std::numeric_limits<std::int64_t>::min());
    const NumRegister belowS64 = FromInt(cpp_int("-9223372036854775809"));
    EXPECT_FALSE(NumConvertRegisterToSBIT64(&belowS64, &s64));
}

TEST(NumArith, DigitStrings)
{
    NumRegister zeros;
    // Zeros alone shrink to the two-word zero, but the given exponent 7 is kept.
    NumConvertDigitStringToRegister(&zeros, 3, 7, "000");
    EXPECT_EQ(zeros.m_length, 2);
    EXPECT_EQ(zeros.m_exponent, 7);
    EXPECT_EQ(ToInt(zeros), 0);

    // 72 significant digits followed by five zeros: the zeros raise the exponent.
    const std::string significant = std::string(9, '7') + std::string(63, '3');
    const std::string text = significant + "00000";
    NumRegister longest;
    NumConvertDigitStringToRegister(&longest, static_cast<std::uint16_t>(text.size()), -2, text.c_str());
    EXPECT_EQ(longest.m_status, 0);
    // Five dropped zeros raise the exponent from -2 to 3.
    EXPECT_EQ(longest.m_exponent, 3);
    EXPECT_EQ(ToInt(longest), cpp_int(significant));

    // The largest magnitude (73 digits) fits; one more overflows the 16 words.
    const cpp_int largest = (cpp_int(1) << 240) - 1;
    const std::string largestText = largest.str();
    NumRegister full;
    NumConvertDigitStringToRegister(&full, static_cast<std::uint16_t>(largestText.size()), 0, largestText.c_str());
    EXPECT_EQ(full.m_status, 0);
    // 2^240 - 1 fills fifteen words with ones and still needs the zero sign word above them.
    EXPECT_EQ(full.m_length, 16);
    EXPECT_EQ(ToInt(full), largest);
    const std::string tooLarge = cpp_int(largest + 1).str();
    NumRegister overflow;
    NumConvertDigitStringToRegister(&overflow, static_cast<std::uint16_t>(tooLarge.size()), 0, tooLarge.c_str());
    EXPECT_EQ(overflow.m_status, 1);

    // Dropped trailing zeros that would carry the exponent past 16 bits are an error, not a wrap.
    const std::string zeroTail = "1" + std::string(80, '0');
    NumRegister raised;
    // Folding all eighty zeros into the exponent would give 32760 + 80 = 32840, beyond the 16-bit
    // maximum of 32767.
    NumConvertDigitStringToRegister(&raised, static_cast<std::uint16_t>(zeroTail.size()), 32760, zeroTail.c_str());
    EXPECT_EQ(raised.m_status, 1);

    std::uint16_t lead = 0;
    // 12e1 is written out as 120 and padded on the left; lead counts the padding zeros.
    EXPECT_EQ(Digits(FromInt(12, 1), 5, &lead), "00120");
    EXPECT_EQ(lead, 2);
    EXPECT_EQ(Digits(FromInt(0), 5, &lead), "00000");
    // The last zero counts as the digit of the value, so lead is 4 and not 5. A caller skipping
    // lead characters still prints "0".
    EXPECT_EQ(lead, 4);
    // The digits are those of the magnitude; the sign has to be taken from the register.
    EXPECT_EQ(Digits(FromInt(-98765), 8, &lead), "00098765");
    EXPECT_EQ(lead, 3);

    NumRegister invalid = FromInt(5);
    invalid.m_status = 1;
    std::string out(3, '?');
    // An invalid register makes the call return false, but the digits are written all the same.
    EXPECT_FALSE(NumConvertRegisterToDigitString(&invalid, 3, &out[0], &lead));
    EXPECT_EQ(out, "005");
}

TEST(NumArith, DigitStringsRoundTripEveryLength)
{
    RandomRegisters random(SEED);
    for (int i = 0; i < ROUNDS; ++i)
    {
        const cpp_int v = random.Value();
        const NumRegister r = FromInt(v);
        ASSERT_TRUE(IsNormal(r)) << "seed " << SEED << " value " << v;
        ASSERT_EQ(ToInt(r), v) << "seed " << SEED;
        const std::string expected = (v < 0 ? cpp_int(-v) : v).str();
        // The width is never below the number of digits, so the surplus is pure padding, including
        // none at all.
        const std::uint16_t width = static_cast<std::uint16_t>(expected.size() + random.Int(0, 10));
        std::uint16_t lead = 0;
        const std::string text = Digits(r, width, &lead);
        ASSERT_EQ(text, std::string(width - expected.size(), '0') + expected) << "seed " << SEED;
        ASSERT_EQ(lead, v == 0 ? width - 1 : width - expected.size()) << "seed " << SEED << " value " << v;
    }
}

TEST(NumArith, AddAndSubtractEdgeCases)
{
    NumRegister a = FromInt(65535);
    const NumRegister one = FromInt(1);
    // The carry out of 0xFFFF needs a new value word, and the zero sign word must stay above it.
    NumAddRegisters(&a, &one);
    EXPECT_EQ(std::vector<std::uint16_t>(a.m_words, a.m_words + a.m_length),
              (std::vector<std::uint16_t>{0x0000, 0x0001, 0x0000}));

    NumRegister minusOne = FromInt(-1);
    // The carry out of the top word is discarded, leaving a two-word zero.
    NumAddRegisters(&minusOne, &one);
    EXPECT_EQ(minusOne.m_length, 2);
    EXPECT_EQ(ToInt(minusOne), 0);

    NumRegister oneAgain = FromInt(1);
    const NumRegister two = FromInt(2);
    NumSubtractRegisters(&oneAgain, &two);
    EXPECT_EQ(std::vector<std::uint16_t>(oneAgain.m_words, oneAgain.m_words + oneAgain.m_length),
              (std::vector<std::uint16_t>{0xFFFF, 0xFFFF}));

    NumRegister twelveFive = FromInt(125, -1);
    const NumRegister oneTwentyFive = FromInt(125, -2);
    // The operand with the higher exponent is scaled down to the lower one: 125e-1 becomes
    // 1250e-2, and 1250 + 125 = 1375.
    NumAddRegisters(&twelveFive, &oneTwentyFive);
    EXPECT_EQ(ToInt(twelveFive), 1375);
    EXPECT_EQ(twelveFive.m_exponent, -2);

    NumRegister hundred = FromInt(1, 2);
    // Target and operand are the same register, so the subtraction must not spoil its input while
    // writing. A zero result keeps the common exponent 2.
    NumSubtractRegisters(&hundred, &hundred);
    EXPECT_EQ(ToInt(hundred), 0);
    EXPECT_EQ(hundred.m_exponent, 2);
    EXPECT_EQ(hundred.m_length, 2);

    NumRegister invalid = FromInt(1);
    invalid.m_status = 1;
    NumRegister sum = FromInt(2);
    // One invalid operand is enough to mark the result, even when the target was valid.
    NumAddRegisters(&sum, &invalid);
    EXPECT_EQ(sum.m_status, 1);
}

TEST(NumArith, ExponentDifferencesDoNotWrap)
{
    // 30000 - (-30000) does not fit 16 bits; the tiny operand must be the negligible one.
    const NumRegister huge = FromInt(1, 30000);
    const NumRegister tiny = FromInt(1, -30000);
    // Comparison answers 1 for less, 2 for equal and 3 for greater. The difference 60000 would
    // wrap to -5536 in 16 bits and swap the roles of the operands.
    EXPECT_EQ(NumCompareRegisters(&huge, &tiny), 3);
    EXPECT_EQ(NumCompareRegisters(&tiny, &huge), 1);

    NumRegister sum = huge;
    NumAddRegisters(&sum, &tiny);
    EXPECT_EQ(sum.m_status, 0);
    EXPECT_EQ(ToInt(sum), 1);
    EXPECT_EQ(sum.m_exponent, 30000);

    NumRegister other = tiny;
    // The target is the negligible operand this time, so it must take over both digits and
    // exponent of the other.
    NumAddRegisters(&other, &huge);
    EXPECT_EQ(ToInt(other), 1);
    EXPECT_EQ(other.m_exponent, 30000);

    // Products and quotients whose exponents leave the range are errors, never wrapped.
    NumRegister product = huge;
    // The exponents add up to 60000, above 32767.
    NumMultiplyRegisters(&product, &huge);
    EXPECT_EQ(product.m_status, 1);
    NumRegister quotient = huge;
    // The return value and the status are separate signals: division returns 1 here although the
    // quotient is invalid. A zero divisor gives 0, as tested further down.
    EXPECT_EQ(NumDivideRegisters(&quotient, &tiny, -18), 1);
    EXPECT_EQ(quotient.m_status, 1);

    // Scaling near the bottom of the 16-bit range is rejected, not wrapped.
    NumRegister low = FromInt(1, -32760);
    // -32760 - 20 = -32780 lies below the 16-bit minimum of -32768.
    ExpandRegisterScale(&low, 20);
    EXPECT_EQ(low.m_status, 1);
    // Rounding removes 32010 places from a three-digit number, so nothing is left, yet the target
    // exponent is still set.
    NumRegister rounded = FromInt(123, -32000);
    NumRoundRegister(&rounded, 10);
    EXPECT_EQ(ToInt(rounded), 0);
    EXPECT_EQ(rounded.m_exponent, 10);
}

TEST(NumArith, CompareEdgeCases)
{
    const NumRegister tenTenths = FromInt(10, -1);
    const NumRegister one = FromInt(1);
    // 10e-1 and 1e0 are equal once aligned. The checks that follow show that alignment does not
    // alter the operands themselves.
    EXPECT_EQ(NumCompareRegisters(&tenTenths, &one), 2);
    EXPECT_EQ(ToInt(tenTenths), 10);
    EXPECT_EQ(tenTenths.m_exponent, -1);

    // Among negatives the larger magnitude is the smaller number, also when the exponents are far
    // apart.
    const NumRegister minusHuge = FromInt(-5, 100);
    const NumRegister minusThree = FromInt(-3);
    EXPECT_EQ(NumCompareRegisters(&minusHuge, &minusThree), 1);
    EXPECT_EQ(NumCompareRegisters(&minusThree, &minusHuge), 3);

    // Zero ranks above a negative number whatever its own exponent is.
    const NumRegister zero = FromInt(0, 5);
    EXPECT_EQ(NumCompareRegisters(&zero, &minusThree), 3);
    EXPECT_EQ(NumCompareRegisters(&minusThree, &minusThree), 2);
}

TEST(NumArith, MultiplyAndDivideEdgeCases)
{
    // Both factors fill 16 words and are shortened to eight before multiplying. Eight words at
    // five digits each cost 40 digits per factor, hence the exponent 80.
    const cpp_int big = (cpp_int(1) << 239) - 12345;
    NumRegister a = FromInt(big);
    const NumRegister b = FromInt(big - 1);
    ASSERT_EQ(a.m_length, 16);
    NumMultiplyRegisters(&a, &b);
    EXPECT_EQ(a.m_status, 0);
    EXPECT_EQ(a.m_exponent, 80);
    EXPECT_EQ(ToInt(a), CutDigits(big, 40) * CutDigits(big - 1, 40));

    NumRegister square = FromInt(-12345);
    // Squaring in place: both factors are read from the register that receives the product.
    NumMultiplyRegisters(&square, &square);
    EXPECT_EQ(ToInt(square), 152399025);

    NumRegister third = FromInt(1);
    const NumRegister three = FromInt(3);
    // The last argument is the wanted exponent: 1 is scaled to 10^18 and divided by 3, which
    // leaves eighteen threes.
    EXPECT_EQ(NumDivideRegisters(&third, &three, -18), 1);
    EXPECT_EQ(ToInt(third), cpp_int("333333333333333333"));
    EXPECT_EQ(third.m_exponent, -18);

    NumRegister byZero = FromInt(7);
    const NumRegister zero = FromInt(0);
    // A zero divisor is reported through the return value 0 as well as the status.
    EXPECT_EQ(NumDivideRegisters(&byZero, &zero, -18), 0);
    EXPECT_EQ(byZero.m_status, 1);

    NumRegister self = FromInt(cpp_int("-123456789012345678901234567"));
    // Dividing a register by itself tests aliasing. Rounding to exponent 0 then makes the check
    // independent of the scale of the quotient.
    EXPECT_EQ(NumDivideRegisters(&self, &self, -18), 1);
    NumRoundRegister(&self, 0);
    EXPECT_EQ(ToInt(self), 1);
}

// The register operations against exact integer arithmetic. Where the registers must drop
// digits (alignment beyond 15 words, pre-contraction of long products), the reference drops the
// same digits toward zero and then computes exactly.
TEST(NumArith, DifferentialAgainstExactIntegers)
{
    RandomRegisters random(SEED);
    for (int i = 0; i < ROUNDS; ++i)
    {
        const cpp_int x = random.Value();
        const cpp_int y = random.Value();
        const int ex = random.Int(-40, 40);
        // About half the rounds share one exponent and test plain arithmetic; the others go
        // through alignment.
        const int ey = random.Sign() ? ex : random.Int(-40, 40);
        const NumRegister a = FromInt(x, static_cast<std::int16_t>(ex));
        const NumRegister b = FromInt(y, static_cast<std::int16_t>(ey));
        const std::string trace = "seed " + std::to_string(SEED) + " round " + std::to_string(i) + ": " +
                                  x.str() + "e" + std::to_string(ex) + ", " + y.str() + "e" + std::to_string(ey);
        SCOPED_TRACE(trace);

        // Alignment as the reference sees it.
        cpp_int ax = x;
        cpp_int by = y;
        int exponent = ex;
        // Remembers that a nonzero operand was dropped as negligible; the comparison treats that
        // case separately.
        bool lowCountsZero = false;
        const int d = ex > ey ? ex - ey : ey - ex;
        if (d != 0)
        {
            const bool aIsHi = ex > ey;
            // References let the alignment below change ax and by in place, whichever of them has
            // the higher exponent.
            cpp_int& hi = aIsHi ? ax : by;
            cpp_int& lo = aIsHi ? by : ax;
            const NumRegister& hiReg = aIsHi ? a : b;
            const int hiExponent = aIsHi ? ex : ey;
            // Room is estimated at four digits per word, since 10^4 is below 2^16. A difference of
            // 10 counts as three words; if the total stays within 15, the higher operand takes all
            // the zeros and nothing is lost.
            if (hiReg.m_length + (d + 3) / 4 <= 15)
            {
                hi *= Pow10(d);
                exponent = hiExponent - d;
            }
            else if (hi == 0)
            {
                // A zero needs no scaling, so the other operand keeps its digits and its exponent.
                exponent = aIsHi ? ey : ex;
            }
            else if (lo == 0 || d > 79)
            {
                // More than 79 places down, the lower operand is treated as zero and the higher
                // one stays as it is.
                lowCountsZero = lo != 0;
                lo = 0;
                exponent = hiExponent;
            }
            else
            {
                // Otherwise the operands meet in between. With 13 words and a difference of 20, e
                // is 8: the higher one gains eight digits, the lower one loses twelve. With 16
                // words e is -4, so the higher one loses four digits as well.
                const int e = 4 * (15 - hiReg.m_length);
                hi = e >= 0 ? cpp_int(hi * Pow10(e)) : CutDigits(hi, -e);
                lo = d - e >= 0 ? CutDigits(lo, d - e) : cpp_int(lo * Pow10(e - d));
                exponent = hiExponent - e;
            }
        }

        NumRegister sum = a;
        NumAddRegisters(&sum, &b);
        const cpp_int expectedSum = ax + by;
        if (Fits(expectedSum))
        {
            ASSERT_EQ(sum.m_status, 0);
            ASSERT_EQ(ToInt(sum), expectedSum);
            // For a zero sum only the value is checked, not the exponent.
            if (expectedSum != 0)
            {
                ASSERT_EQ(sum.m_exponent, exponent);
            }
            ASSERT_TRUE(IsNormal(sum));
        }
        else
        {
            ASSERT_EQ(sum.m_status, 1);
        }

        NumRegister difference = a;
        NumSubtractRegisters(&difference, &b);
        const cpp_int expectedDifference = ax - by;
        if (Fits(expectedDifference))
        {
            ASSERT_EQ(difference.m_status, 0);
            ASSERT_EQ(ToInt(difference), expectedDifference);
            ASSERT_TRUE(IsNormal(difference));
        }
        else
        {
            ASSERT_EQ(difference.m_status, 1);
        }

        const int comparison = NumCompareRegisters(&a, &b);
        int expectedComparison = ax < by ? 1 : (ax == by ? 2 : 3);
        // Different signs decide on the original values, before any digits cut during alignment
        // could matter.
        if ((x < 0) != (y < 0))
        {
            expectedComparison = x < y ? 1 : 3;
        }
        else if (lowCountsZero)
        {
            const cpp_int& survivor = ax != 0 ? ax : by;
            const bool aSurvives = ax != 0;
            // The remaining operand decides by its sign: if it is positive, its side is the
            // greater. For -5e100 against -3 the left one remains and is negative, so the answer
            // is 1.
            expectedComparison = (aSurvives == (survivor > 0)) ? 3 : 1;
        }
        ASSERT_EQ(comparison, expectedComparison);

        // Products: pre-contraction as the reference sees it.
        NumRegister product = a;
        NumMultiplyRegisters(&product, &b);
        cpp_int px = x;
        cpp_int py = y;
        int pe = ex + ey;
        // Together the factors may take at most 16 words; beyond that, digits are removed before
        // multiplying.
        if (a.m_length + b.m_length > 16)
        {
            int lengthA = a.m_length;
            if (lengthA > 8)
            {
                // A factor is reduced to eight words plus whatever room a shorter partner leaves.
                // With lengths 12 and 6, k is 12 - 8 - 2 = 2.
                int k = lengthA - 8 - (b.m_length < 8 ? 8 - b.m_length : 0);
                if (k > 0)
                {
                    // Five digits go for each surplus word, because 10^5 exceeds 2^16 and so frees
                    // at least one word. The exponent rises by the same number.
                    px = CutDigits(px, 5 * k);
                    pe += 5 * k;
                    // The cut can free more words than k, so the length is measured again before
                    // the room for the second factor is worked out.
                    lengthA = FromInt(px).m_length;
                }
            }
            if (b.m_length > 8)
            {
                int k = b.m_length - 8 - (lengthA < 8 ? 8 - lengthA : 0);
                if (k > 0)
                {
                    py = CutDigits(py, 5 * k);
                    pe += 5 * k;
                }
            }
        }
        const cpp_int expectedProduct = px * py;
        ASSERT_EQ(product.m_status, Fits(expectedProduct) ? 0 : 1);
        if (product.m_status == 0)
        {
            ASSERT_EQ(ToInt(product), expectedProduct);
            if (expectedProduct != 0)
            {
                ASSERT_EQ(product.m_exponent, pe);
            }
            ASSERT_TRUE(IsNormal(product));
        }

        // Quotients at the exponent the division chooses, truncated toward zero.
        if (y != 0)
        {
            NumRegister quotient = a;
            ASSERT_EQ(NumDivideRegisters(&quotient, &b, -18), 1);
            cpp_int dividend = x;
            cpp_int divisor = y;
            int qe = 0;
            const int q = ex - ey;
            // If the dividend can take the extra zeros within 15 words, the quotient lands exactly
            // on exponent -18.
            if (q > -18 && a.m_length + (q + 18 + 3) / 4 <= 15)
            {
                dividend *= Pow10(q + 18);
                qe = -18;
            }
            else
            {
                // Otherwise the dividend gets four digits for each free word, and a divisor above
                // eight words is cut. With lengths 14 and 10, the dividend gains eight digits and
                // the divisor loses eight, so the quotient's exponent is ex - 8 - (ey + 8).
                const int grow = 4 * (16 - a.m_length);
                dividend *= Pow10(grow);
                int de = ey;
                if (b.m_length > 8)
                {
                    divisor = CutDigits(divisor, 4 * (b.m_length - 8));
                    de += 4 * (b.m_length - 8);
                }
                qe = ex - grow - de;
            }
            ASSERT_EQ(quotient.m_status, 0);
            ASSERT_EQ(ToInt(quotient), dividend / divisor);
            if (dividend / divisor != 0)
            {
                ASSERT_EQ(quotient.m_exponent, qe);
            }
            ASSERT_TRUE(IsNormal(quotient));
        }
        else
        {
            NumRegister quotient = a;
            // The zero divisor is caught whatever the dividend, even 0 / 0.
            ASSERT_EQ(NumDivideRegisters(&quotient, &b, -18), 0);
        }

        // Rounding and truncation to a random exponent.
        const int target = ex + random.Int(-5, 30);
        NumRegister rounded = a;
        NumRoundRegister(&rounded, static_cast<std::int16_t>(target));
        if (target > ex)
        {
            const cpp_int p = Pow10(target - ex);
            const cpp_int magnitude = x < 0 ? cpp_int(-x) : x;
            cpp_int r = magnitude / p;
            // Same half-away-from-zero rule as in the rounding test: only the first removed digit
            // is looked at.
            if (((magnitude % p) * 10) / p >= 5)
            {
                r += 1;
            }
            ASSERT_EQ(ToInt(rounded), x < 0 ? cpp_int(-r) : r);
            ASSERT_EQ(rounded.m_exponent, target);
        }
        else
        {
            ASSERT_EQ(ToInt(rounded), x);
            ASSERT_EQ(rounded.m_exponent, ex);
        }
        ASSERT_TRUE(IsNormal(rounded));

        const int precision = random.Int(1, 80);
        NumRegister truncated = a;
        NumTruncateRegister(&truncated, static_cast<std::uint16_t>(precision), static_cast<std::int16_t>(target));
        cpp_int scaled = target >= ex ? CutDigits(x, target - ex) : cpp_int(x * Pow10(ex - target));
        // When the added zeros no longer fit, only the status is defined here; digits and exponent
        // are not compared.
        if (!Fits(scaled))
        {
            ASSERT_EQ(truncated.m_status, 1);
            continue;
        }
        const cpp_int limit = Pow10(precision);
        const cpp_int magnitude = scaled < 0 ? cpp_int(-scaled) : scaled;
        if (magnitude >= limit)
        {
            ASSERT_EQ(truncated.m_status, 1);
            // The remainder is taken from the magnitude and the sign put back, so -12345 kept to
            // three digits is -345.
            ASSERT_EQ(ToInt(truncated), scaled < 0 ? cpp_int(-(magnitude % limit)) : cpp_int(magnitude % limit));
        }
        else
        {
            ASSERT_EQ(truncated.m_status, 0);
            ASSERT_EQ(ToInt(truncated), scaled);
        }
        ASSERT_EQ(truncated.m_exponent, target);
    }
}

TEST(NumArith, DoubleToRegisterIsExact)
{
    const double tenth = 0.1;
    NumRegister r;
    ASSERT_TRUE(NumConvertIEEEDBLToRegister(&r, &tenth));
    // The exact binary value of 0.1 has 55 digits at exponent -55. The register holds it with 13
    // more zeros, which gives -68.
    EXPECT_EQ(r.m_exponent, -68);
    EXPECT_EQ(ToInt(r), cpp_int("1000000000000000055511151231257827021181583404541015625") * Pow10(13));

    // The smallest subnormal has to survive as a nonzero value instead of slipping below the
    // scale.
    const double tiny = std::numeric_limits<double>::denorm_min();
    ASSERT_TRUE(NumConvertIEEEDBLToRegister(&r, &tiny));
    EXPECT_EQ(r.m_status, 0);
    EXPECT_NE(ToInt(r), 0);

    // Two's complement has only one zero, so the sign of -0.0 is lost.
    const double minusZero = -0.0;
    ASSERT_TRUE(NumConvertIEEEDBLToRegister(&r, &minusZero));
    EXPECT_EQ(r.m_length, 2);
    EXPECT_EQ(ToInt(r), 0);

    // 1e308 is far above 2^240, so it needs a positive exponent; the way back must still hit the
    // same double.
    const double large = 1e308;
    ASSERT_TRUE(NumConvertIEEEDBLToRegister(&r, &large));
    EXPECT_EQ(r.m_status, 0);
    EXPECT_GT(r.m_exponent, 0);
    double back = 0;
    NumConvertRegisterToIEEEDBL(&r, &back);
    EXPECT_EQ(back, large);

    for (const double special : {HUGE_VAL, -HUGE_VAL, std::numeric_limits<double>::quiet_NaN()})
    {
        // Infinities and NaN have no register form: the call returns false and leaves an invalid
        // zero.
        ASSERT_FALSE(NumConvertIEEEDBLToRegister(&r, &special));
        EXPECT_EQ(r.m_status, 1);
        EXPECT_EQ(ToInt(r), 0);
    }
    const float floatInfinity = HUGE_VALF;
    EXPECT_FALSE(NumConvertIEEESGLToRegister(&r, &floatInfinity));
}

TEST(NumArith, RegisterToDoubleRoundsCorrectly)
{
    const cpp_int two53 = cpp_int(1) << 53;
    double out = 0;
    // 2^53 + 1 lies halfway between two doubles, and the tie goes to the even neighbour 2^53. 2^53
    // + 3 is also a tie and goes up to 2^53 + 4.
    NumRegister r = FromInt(two53 + 1);
    NumConvertRegisterToIEEEDBL(&r, &out);
    EXPECT_EQ(out, 9007199254740992.0);
    r = FromInt(two53 + 3);
    NumConvertRegisterToIEEEDBL(&r, &out);
    EXPECT_EQ(out, 9007199254740996.0);
    // Ties treat both signs alike, so the negative result mirrors the positive one.
    r = FromInt(-(two53 + 3));
    NumConvertRegisterToIEEEDBL(&r, &out);
    EXPECT_EQ(out, -9007199254740996.0);

    // Beyond the range of double the result becomes infinity at the top and zero at the bottom,
    // without an error return.
    r = FromInt(1, 400);
    NumConvertRegisterToIEEEDBL(&r, &out);
    EXPECT_EQ(out, HUGE_VAL);
    r = FromInt(1, -400);
    NumConvertRegisterToIEEEDBL(&r, &out);
    EXPECT_EQ(out, 0.0);

    float single = 0;
    // 1e39 is a normal double but exceeds the largest float of about 3.4e38, so the limit must be
    // that of the narrower type.
    r = FromInt(1, 39);
    NumConvertRegisterToIEEESGL(&r, &single);
    EXPECT_EQ(single, HUGE_VALF);
    r = FromInt(15, -1);
    NumConvertRegisterToIEEESGL(&r, &single);
    EXPECT_EQ(single, 1.5f);
}

// Every finite double and float goes to a register and back: floats and integral doubles
// unchanged, other doubles within one unit in the last place.
TEST(NumArith, FloatingPointRoundTrips)
{
    std::mt19937_64 engine(SEED);
    for (int i = 0; i < ROUNDS; ++i)
    {
        // Random bit patterns reach all signs and exponents, subnormals included; infinities and
        // NaN are skipped, which also skips the float check of that round.
        std::uint64_t bits = engine();
        double value = 0;
        std::memcpy(&value, &bits, sizeof(value));
        if (!std::isfinite(value))
        {
            continue;
        }
        NumRegister r;
        ASSERT_TRUE(NumConvertIEEEDBLToRegister(&r, &value)) << "seed " << SEED << " bits " << bits;
        ASSERT_EQ(r.m_status, 0);
        ASSERT_TRUE(IsNormal(r));
        double back = 0;
        NumConvertRegisterToIEEEDBL(&r, &back);
        // The integer is rounded to 53 bits before the power of ten is applied in extended
        // precision, so the way back may differ in the last bit; integers come back exactly.
        if (std::trunc(value) == value && std::fabs(value) < 1e19)
        {
            ASSERT_EQ(back, value) << "seed " << SEED;
        }
        // Values at or below 1e-300 in magnitude are converted both ways but not held to the
        // one-step tolerance.
        if (std::fabs(value) > 1e-300)
        {
            // Stepping once from back toward value reaches value only when the two are
            // neighbouring doubles.
            ASSERT_TRUE(back == value || std::nextafter(back, value) == value)
                << "seed " << SEED << " value " << value << " back " << back;
        }

        // The low 32 bits of the same draw serve as an independent float pattern.
        const std::uint32_t floatBits = static_cast<std::uint32_t>(bits);
        float single = 0;
        std::memcpy(&single, &floatBits, sizeof(single));
        if (!std::isfinite(single))
        {
            continue;
        }
        ASSERT_TRUE(NumConvertIEEESGLToRegister(&r, &single));
        float singleBack = 0;
        NumConvertRegisterToIEEESGL(&r, &singleBack);
        // The comparison treats -0.0 and 0.0 as equal, so a negative zero passes although its sign
        // is lost in the register.
        ASSERT_EQ(singleBack, single) << "seed " << SEED << " float bits " << floatBits;
    }
}
