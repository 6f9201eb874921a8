/*
 * Checks the conversions between text and numbers in both directions: integers of 8 to 64 bits,
 * float and double. Integer tests are typed and build their cases from the limits of each type, so
 * the same rules are checked at each width. Integer parsing has two cores, one given a length and
 * one reading to the NUL, which can report different errors for the same text. Floating-point
 * tests use fixed tables, random round trips and a locale with a decimal comma. Expected integer
 * texts come from a separate 128-bit formatter, so the converter is not checked against itself.
 */
#include "Support/NumberConverter.h"

#include "Support/NumberConversionInvalidDataException.h"
#include "Support/NumberConversionOutOfRangeException.h"

#include "CommaDecimalLocale.h"
#include "CiRequirement.h"
#include "Support/orvex_int128.h"
#include "orvex_wstringPrinter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

using namespace Orvex::Support;

namespace
{
    // The value as text, or the message key of the exception, with its parameter.
    template <typename F>
    std::string Outcome(F parse)
    {
        // Exactly two exception types become text. Any other one escapes and fails the test, and
        // so does a conversion exception without a parameter, since at(0) throws.
        try
        {
            // The unary plus promotes the char types to int, so an 8-bit result of 127 gives the
            // text "127".
            return std::to_string(+parse());
        }
        catch (const NumberConversionOutOfRangeException& e)
        {
            return e.GetMessageKeyOrText().GetAsUTF8() + "(" + e.GetMessageParams().at(0).GetAsUTF8() + ")";
        }
        catch (const NumberConversionInvalidDataException& e)
        {
            return e.GetMessageKeyOrText().GetAsUTF8() + "(" + e.GetMessageParams().at(0).GetAsUTF8() + ")";
        }
    }

    // Needed because std::to_string has no overload for this type. It takes digits from the low
    // end and puts each in front, and zero is handled apart because the loop would give no digit
    // for it.
    std::string Int128Text(orvex_int128 v)
    {
        if (v == 0)
        {
            return "0";
        }
        const bool negative = v < 0;
        std::string digits;
        for (; v != 0; v /= 10)
        {
            // The remainder has the sign of the dividend, so -128 yields -8, -2 and -1. Turning
            // each digit positive, not the whole value, avoids negating a minimum that has no
            // positive counterpart.
            const int d = static_cast<int>(v % 10);
            digits.insert(digits.begin(), static_cast<char>('0' + (d < 0 ? -d : d)));
        }
        return negative ? "-" + digits : digits;
    }

    // One input with two expected results, since the cores disagree on some texts. Both results
    // use the form that Outcome produces, either a number or "key(text)".
    struct IntegerCase
    {
        std::string text;
        bool strict;
        std::string counted;    // expected of the counted core
        std::string terminated; // expected of the terminated core
    };

    // Builds an expected failure in the same form as Outcome, so the two can be compared as plain
    // strings.
    std::string Err(const char* key, const std::string& text)
    {
        return std::string(key) + "(" + text + ")";
    }

    // The case table of one width, from its limits.
    template <typename T>
    std::vector<IntegerCase> IntegerCases()
    {
        const bool isUnsigned = std::is_unsigned<T>::value;
        // Held in 128 bits so that one above the maximum and one below the minimum can be computed
        // even for the 64-bit types, where max + 1 is 18446744073709551616 for the unsigned one.
        const orvex_int128 max = std::numeric_limits<T>::max();
        const orvex_int128 min = std::numeric_limits<T>::min();
        const std::string maxText = Int128Text(max);
        const std::string minText = Int128Text(min);
        const std::string above = Int128Text(max + 1);
        const std::string below = Int128Text(min - 1);
        // Covers the usual case in which both cores agree. Entries written out in braces below are
        // those where they may differ.
        auto same = [](std::string text, bool strict, std::string expected) {
            return IntegerCase{text, strict, expected, expected};
        };
        // Shows which error wins when a text has two faults. For a signed 8-bit type "128x" is
        // invalid data in strict mode, because the "x" is seen before the range matters, but an
        // overflow in lenient mode, where parsing stops at the "x" with 128 in hand. Leading zeros
        // do not count towards overflow. Lenient text without a leading number gives 0, except
        // that empty text still fails in the counted core.
        std::vector<IntegerCase> cases = {
            same(maxText, true, maxText),
            same(minText, true, minText),
            same("000" + maxText, true, maxText),
            same(above, true, Err("StrToNumConvFailedOverflow", above)),
            same(above + "9", false, Err("StrToNumConvFailedOverflow", above + "9")),
            same(above + "x", true, Err("StrToNumConvFailed", above + "x")),
            same(above + "x", false, Err("StrToNumConvFailedOverflow", above + "x")),
            same("+5", true, "5"),
            same("+0", true, "0"),
            same(" 1", true, Err("StrToNumConvFailed", " 1")),
            same("1 ", true, Err("StrToNumConvFailed", "1 ")),
            same("1x", true, Err("StrToNumConvFailed", "1x")),
            same("x", true, Err("StrToNumConvFailed", "x")),
            same("+-1", true, Err("StrToNumConvFailed", "+-1")),
            same("+", true, Err("StrToNumConvFailed", "+")),
            same("12a", false, "12"),
            same("a12", false, "0"),
            same(" 12", false, "0"),
            same("+", false, "0"),
            {"", true, Err("StrToNumConvFailed", ""), Err("StrToNumConvFailed", "")},
            {"", false, Err("StrToNumConvFailed", ""), "0"},
        };
        if (isUnsigned)
        {
            // A minus sign is refused for unsigned types even in "-0" and even in lenient mode. In
            // strict mode the terminated core reports the sign as soon as it meets it, while the
            // counted core reports bad characters or missing digits first, so "-1x" gives two
            // different keys.
            const char* unsignedKey = "StrToNumConvFailedUnsigned";
            cases.push_back(same("-1", true, Err(unsignedKey, "-1")));
            cases.push_back(same("-0", true, Err(unsignedKey, "-0")));
            cases.push_back(same("-0", false, Err(unsignedKey, "-0")));
            cases.push_back(same("-" + above, true, Err(unsignedKey, "-" + above)));
            cases.push_back({"-1x", true, Err("StrToNumConvFailed", "-1x"), Err(unsignedKey, "-1x")});
            cases.push_back({"-x", true, Err("StrToNumConvFailed", "-x"), Err(unsignedKey, "-x")});
            cases.push_back({"-", true, Err("StrToNumConvFailed", "-"), Err(unsignedKey, "-")});
            cases.push_back({"--1", true, Err("StrToNumConvFailed", "--1"), Err(unsignedKey, "--1")});
            cases.push_back(same("-", false, Err(unsignedKey, "-")));
        }
        else
        {
            // Signed types report one below the minimum as an underflow, for example "-129" at 8
            // bits. As with overflow, a stray character takes precedence in strict mode.
            cases.push_back(same(below, true, Err("StrToNumConvFailedUnderflow", below)));
            cases.push_back(same(below + "x", true, Err("StrToNumConvFailed", below + "x")));
            cases.push_back(same("-0", true, "0"));
            cases.push_back(same("-" + maxText, true, Int128Text(-max)));
            cases.push_back(same("--1", true, Err("StrToNumConvFailed", "--1")));
            cases.push_back(same("-", true, Err("StrToNumConvFailed", "-")));
            cases.push_back(same("-", false, "0"));
            cases.push_back(same("-12a", false, "-12"));
        }
        return cases;
    }

    // Has no state of its own. It exists to carry the type parameter for the typed tests below.
    template <typename T>
    class IntegerParsing : public ::testing::Test
    {
    };

    using IntegerTypes =
        ::testing::Types<char, unsigned char, short, unsigned short, int, unsigned int, long long, unsigned long long>;

    // GoogleTest calls GetName for each type in the list to label the test instances. The final
    // return has no check of its own, so a type added to IntegerTypes needs a line here or it will
    // be labelled "UInt64".
    class TypeNames
    {
    public:
        template <typename T>
        static std::string GetName(int)
        {
            if (std::is_same<T, char>::value) return "Int8";
            if (std::is_same<T, unsigned char>::value) return "UInt8";
            if (std::is_same<T, short>::value) return "Int16";
            if (std::is_same<T, unsigned short>::value) return "UInt16";
            if (std::is_same<T, int>::value) return "Int32";
            if (std::is_same<T, unsigned int>::value) return "UInt32";
            if (std::is_same<T, long long>::value) return "Int64";
            return "UInt64";
        }
    };
}

TYPED_TEST_SUITE(IntegerParsing, IntegerTypes, TypeNames);

TYPED_TEST(IntegerParsing, CountedAndTerminatedCoresFollowTheirErrorPrecedence)
{
    using T = TypeParam;
    for (const IntegerCase& c : IntegerCases<T>())
    {
        SCOPED_TRACE("'" + c.text + "' " + (c.strict ? "strict" : "lenient"));
        // The counted core gets the length from the string, while the terminated one on the next
        // line has to find the end itself.
        EXPECT_EQ(Outcome([&] { return StringToInteger<T>(c.text.data(), c.text.size(), c.strict); }), c.counted);
        EXPECT_EQ(Outcome([&] { return StringToInteger<T>(c.text.c_str(), c.strict); }), c.terminated);
        // Wide text takes the core of the width: counted for 64 bits, terminated below.
        const std::string wide = Outcome([&] {
            return NumberConverter::ConvertWStringToType<T>(orvex_wstring(c.text), c.strict);
        });
        EXPECT_EQ(wide, c.counted);
    }
}

TYPED_TEST(IntegerParsing, DigitCountsAndFormattingOfTheLimits)
{
    using T = TypeParam;
    const T max = std::numeric_limits<T>::max();
    const T min = std::numeric_limits<T>::min();
    EXPECT_EQ(NumberConverter::GetNumberOfDigits<T>(max), Int128Text(max).size());
    // The digit count leaves out the minus sign: "-128" has 4 characters and 3 digits. For an
    // unsigned minimum the text is "0" and the count is 1.
    EXPECT_EQ(NumberConverter::GetNumberOfDigits<T>(min), std::max<std::size_t>(1, Int128Text(min).size() - (min < 0)));
    EXPECT_EQ(NumberConverter::GetNumberOfDigits<T>(0), 1);
    EXPECT_EQ(NumberConverter::ConvertToString<T>(max), Int128Text(max));
    EXPECT_EQ(NumberConverter::ConvertToString<T>(min), Int128Text(min));
    EXPECT_EQ(NumberConverter::ConvertToString<T>(0), "0");
    EXPECT_EQ(NumberConverter::ConvertToWString<T>(max), orvex_wstring(Int128Text(max)));

    // Caller buffers: exactly the text and its NUL, right-aligned.
    const std::string minText = Int128Text(min);
    // Four bytes more than needed. The size passed to the call is smaller than the buffer, so the
    // text must be placed by that size and start at the first byte.
    std::vector<char> buffer(minText.size() + 4, '#');
    const char* first =
        NumberConverter::ConvertToString<T>(min, static_cast<std::uint16_t>(minText.size() + 1), buffer.data());
    EXPECT_EQ(first, buffer.data());
    EXPECT_STREQ(first, minText.c_str());
    // One byte less leaves no room for the NUL, which must throw and not cut the text. A size of 0
    // must throw as well, even for a single digit.
    EXPECT_THROW(NumberConverter::ConvertToString<T>(min, static_cast<std::uint16_t>(minText.size()), buffer.data()),
                 NumberConversionInvalidDataException);
    EXPECT_THROW(NumberConverter::ConvertToString<T>(0, 0, buffer.data()), NumberConversionInvalidDataException);

    // Every value round-trips through text, sampled across the range.
    std::mt19937_64 engine(7);
    for (int i = 0; i < 2000; ++i)
    {
        // The cast keeps the low bits of the 64-bit number, which spreads the samples over the
        // whole range of the type, negative values included.
        const T value = static_cast<T>(engine());
        ASSERT_EQ(StringToInteger<T>(NumberConverter::ConvertToString<T>(value).c_str(), true), value);
    }
}

TEST(NumberConverter, NamedMembersUseTheirCores)
{
    // Has 13 digits where the limit has 10, and still fits: the range is judged by value and not
    // by length.
    EXPECT_EQ(NumberConverter::ConvertStringToInt32("0002147483647", true), 2147483647);
    EXPECT_EQ(NumberConverter::ConvertStringToInt8(std::string("-128"), true), -128);
    // The length 20 is the exact number of digits of the largest unsigned 64-bit value.
    EXPECT_EQ(NumberConverter::ConvertStringToUInt64("18446744073709551615", 20, true),
              18446744073709551615ull);
    const NumberConverter::IntNative leastNative = std::numeric_limits<NumberConverter::IntNative>::min();
    EXPECT_EQ(NumberConverter::ConvertStringToIntNative(std::to_string(leastNative), true), leastNative);
    // Empty wide text: terminated core below 64 bits, counted core at 64 bits.
    EXPECT_EQ(NumberConverter::ConvertWStringToInt32(orvex_wstring(""), false), 0);
    // A default-constructed string and one made from "" must act alike.
    EXPECT_EQ(NumberConverter::ConvertWStringToInt32(orvex_wstring(), false), 0);
    EXPECT_THROW(NumberConverter::ConvertWStringToInt64(orvex_wstring(""), false),
                 NumberConversionInvalidDataException);
    EXPECT_EQ(Outcome([] { return NumberConverter::ConvertStringToInt32("99999999999", true); }),
              "StrToNumConvFailedOverflow(99999999999)");
    // A std::string stops at an embedded NUL in the terminated core, not in the counted one.
    const std::string embedded("12\0" "3", 4);
    EXPECT_EQ(NumberConverter::ConvertStringToInt16(embedded, true), 12);
    // The counted core is told that there are 4 characters, so it meets the NUL as an invalid one
    // in strict mode.
    EXPECT_THROW(NumberConverter::ConvertStringToInt64(embedded, true), NumberConversionInvalidDataException);
    EXPECT_EQ(NumberConverter::ConvertStringToUIntNative("42", true), 42u);
}

TEST(NumberConverter, WideTextIsParsedAsAsciiWhateverTheApplicationEncoding)
{
    const EncodingType previous = orvex_wstring::s_appCharEncoding;
    // The strings are built before the encoding is switched, so the parsing alone runs under
    // UTF-16.
    const orvex_wstring twelve("12");
    const orvex_wstring fraction("-1.5e3");
    const orvex_wstring bad("12x");
    orvex_wstring::s_appCharEncoding = ENC_UTF_16LE;
    EXPECT_EQ(NumberConverter::ConvertWStringToInt32(twelve, true), 12);
    EXPECT_EQ(NumberConverter::ConvertWStringToUInt64(twelve, true), 12u);
    EXPECT_EQ(NumberConverter::ConvertWStringToDouble(fraction, true), -1500.0);
    // Uses a flag and a catch block because the exception's parameter has to be compared too, and
    // that it matches the original wide text.
    bool thrown = false;
    try
    {
        NumberConverter::ConvertWStringToInt32(bad, true);
    }
    catch (const NumberConversionInvalidDataException& e)
    {
        thrown = true;
        EXPECT_EQ(e.GetMessageParams().at(0), bad);
    }
    EXPECT_TRUE(thrown);
    // The encoding is a static shared by the whole program, so later tests need the old value
    // back.
    orvex_wstring::s_appCharEncoding = previous;
}

TEST(NumberConverter, ParsesFloatingPointWordsAndText)
{
    struct Case
    {
        const char* text;
        bool strict;
        double expected; // NaN for NaN
        bool fails;
    };
    const double inf = HUGE_VAL;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Infinity is accepted as "inf", "infin" or "infinity" in either case with an optional minus,
    // but not with a plus. A leading blank is allowed and a trailing one is not in strict mode.
    // Empty text gives 0 even in strict mode, while blanks alone fail. A value too large for a
    // double becomes infinity and does not throw. In lenient mode "1,5" stops at the comma and
    // gives 1.
    const std::vector<Case> cases = {
        {"inf", true, inf, false},       {"INFIN", true, inf, false},    {"Infinity", true, inf, false},
        {"-inf", true, -inf, false},     {"-INFINITY", true, -inf, false}, {"nan", true, nan, false},
        {"NaN", false, nan, false},      {"in", true, 0, true},          {"-in", true, 0, true},
        {"+inf", true, 0, true},         {"infinityx", true, 0, true},   {"+inf", false, 0, false},
        {" 1.5", true, 1.5, false},      {"1.5 ", true, 0, true},        {"1,5", true, 0, true},
        {"1,5", false, 1.0, false},      {"", true, 0.0, false},         {"   ", true, 0, true},
        {"-", true, 0, true},            {"1e999", true, inf, false},    {"abc", false, 0.0, false},
        {"-2.5e-3", true, -0.0025, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string("'") + c.text + "' " + (c.strict ? "strict" : "lenient"));
        if (c.fails)
        {
            EXPECT_THROW(NumberConverter::ConvertStringToDouble(c.text, c.strict), NumberConversionInvalidDataException);
            EXPECT_THROW(NumberConverter::ConvertWStringToSingle(orvex_wstring(c.text), c.strict),
                         NumberConversionInvalidDataException);
            // Goes on to the next case, since a text that throws has no value to compare and its
            // expected number is a filler.
            continue;
        }
        const double value = NumberConverter::ConvertStringToDouble(c.text, c.strict);
        const double counted = NumberConverter::ConvertStringToDouble(c.text, std::strlen(c.text), c.strict);
        const double wide = NumberConverter::ConvertWStringToType<double>(orvex_wstring(c.text), c.strict);
        // NaN is not equal to itself, so EXPECT_EQ could not confirm it.
        if (std::isnan(c.expected))
        {
            EXPECT_TRUE(NumberConverter::IsNan(value));
            // Copies the bits out to check for one exact pattern, the positive quiet NaN with an
            // empty payload, even where the text was "NaN" in mixed case.
            std::uint64_t bits = 0;
            std::memcpy(&bits, &value, sizeof(bits));
            EXPECT_EQ(bits, 0x7FF8000000000000ull);
            EXPECT_TRUE(NumberConverter::IsNan(wide));
        }
        else
        {
            EXPECT_EQ(value, c.expected);
            EXPECT_EQ(counted, c.expected);
            EXPECT_EQ(wide, c.expected);
        }
    }
    // 1e39 lies above the largest float, about 3.4028235e38, though it is an ordinary double. The
    // result is infinity with the sign of the text and not an exception.
    EXPECT_EQ(NumberConverter::ConvertStringToSingle("1e39", true), HUGE_VALF);
    EXPECT_EQ(NumberConverter::ConvertStringToSingle("0.1", true), static_cast<float>(0.1));
    EXPECT_EQ(NumberConverter::ConvertStringToType<float>("-1e39", true), -HUGE_VALF);
}

TEST(NumberConverter, IsNanLooksAtBitsOnly)
{
    // A NaN has all exponent bits set and a mantissa that is not zero. The patterns cover quiet
    // and signalling forms, both signs, and mantissas from a single low bit to all ones.
    for (const std::uint64_t bits : {0x7FF8000000000000ull, 0x7FF0000000000001ull, 0xFFF8000000000000ull,
                                     0xFFFFFFFFFFFFFFFFull})
    {
        double value = 0;
        // Copying the bytes sets the exact pattern, which no arithmetic could be relied on to
        // produce.
        std::memcpy(&value, &bits, sizeof(value));
        EXPECT_TRUE(NumberConverter::IsNan(value)) << std::hex << bits;
    }
    for (const std::uint32_t bits : {0x7FC00000u, 0x7F800001u, 0xFF800001u})
    {
        float value = 0;
        std::memcpy(&value, &bits, sizeof(value));
        EXPECT_TRUE(NumberConverter::IsNan(value)) << std::hex << bits;
    }
    // Infinity has the same exponent bits as NaN but a zero mantissa, so a check of the exponent
    // alone would wrongly accept it.
    const double inf = HUGE_VAL;
    const float finf = -HUGE_VALF;
    EXPECT_FALSE(NumberConverter::IsNan(inf));
    EXPECT_FALSE(NumberConverter::IsNan(finf));
}

TEST(NumberConverter, IntegerFormattingIntoCallerBuffers)
{
    char buffer[12];
    // Filled with a marker so that bytes the conversion did not touch can be recognised.
    std::memset(buffer, '#', sizeof(buffer));
    const char* text = NumberConverter::ConvertInt32ToString(5, 12, buffer);
    // The text is written from the right: of 12 bytes the NUL takes index 11 and the "5" index 10.
    // A caller must use the returned pointer, not the start of the buffer, where the marker still
    // stands.
    EXPECT_EQ(text, buffer + 10);
    EXPECT_EQ(buffer[11], '\0');
    EXPECT_EQ(buffer[9], '#');
    // Three digits and the NUL fill 4 bytes exactly. With a size of 3 the call below throws.
    EXPECT_STREQ(NumberConverter::ConvertInt32ToString(123, 4, buffer), "123");
    EXPECT_THROW(NumberConverter::ConvertInt32ToString(123, 3, buffer), NumberConversionInvalidDataException);
    // The sign needs a byte as well: "-123" and its NUL take 5.
    EXPECT_STREQ(NumberConverter::ConvertInt16ToString(-123, 5, buffer), "-123");
    EXPECT_STREQ(NumberConverter::ConvertUInt8ToString(0, 2, buffer), "0");
    EXPECT_EQ(NumberConverter::ConvertUInt64ToWString(12), orvex_wstring("12"));
    EXPECT_EQ(NumberConverter::ConvertIntNativeToWString(-1), orvex_wstring("-1"));
    EXPECT_EQ(NumberConverter::ConvertToWString<unsigned char>(255), orvex_wstring("255"));
}

TEST(NumberConverter, FloatingPointGoldenTexts)
{
    struct DoubleCase
    {
        double value;
        const char* text;
    };
    // Doubles carry up to 15 digits and trailing zeros are dropped. 1e-15 is still written in
    // fixed form, while 1.5e-16 goes to the exponent form, whose exponent has at least three
    // digits. Negative zero keeps its sign.
    const std::vector<DoubleCase> doubles = {
        {0.0, "0"},
        {-0.0, "-0"},
        {1.0, "1"},
        {0.1, "0.1"},
        {1.0 / 3, "0.333333333333333"},
        {2.0 / 3, "0.666666666666667"},
        {123.456, "123.456"},
        {1e-5, "0.00001"},
        {1e-15, "0.000000000000001"},
        {1.5e-16, "1.5e-016"},
        {2147483647.5, "2147483647.5"},
        {2147483648.0, "2147483648"},
        {1e15, "1e+015"},
        {1.2345678901234568e17, "1.23456789012346e+017"},
        {1e100, "1e+100"},
        {std::numeric_limits<double>::denorm_min(), "4.94065645841247e-324"},
        {1.0 - 5 * std::ldexp(1.0, -53), "1"},
        {-2.5, "-2.5"},
        {HUGE_VAL, "INFINITY"},
        {-HUGE_VAL, "-INFINITY"},
        {std::numeric_limits<double>::quiet_NaN(), "NaN"},
    };
    for (const DoubleCase& c : doubles)
    {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(NumberConverter::ConvertDouble64ToString(c.value), c.text);
        EXPECT_EQ(NumberConverter::ConvertDouble64ToWString(c.value), orvex_wstring(c.text));
        // The longest text in the table has 21 characters, so 22 bytes with the NUL fit. The
        // returned length leaves the NUL out.
        char buffer[25];
        EXPECT_EQ(NumberConverter::ConvertDouble64ToCharArray(c.value, buffer), std::strlen(c.text));
        EXPECT_STREQ(buffer, c.text);
    }
    struct FloatCase
    {
        float value;
        const char* text;
    };
    // Floats carry up to 7 digits, so 1234567.9f is rounded to "1234568". A whole part is not cut
    // at that number, as the eight digits of "12345678" show.
    const std::vector<FloatCase> floats = {
        {0.1f, "0.1"},
        {1.0f / 3, "0.3333333"},
        {123456.7f, "123456.7"},
        {1234567.9f, "1234568"},
        {12345678.0f, "12345678"},
        {16777216.0f, "16777216"},
        {3.4028235e38f, "3.402823e+038"},
        {1.2e-8f, "1.2e-008"},
        {HUGE_VALF, "INFINITY"},
        {std::numeric_limits<float>::quiet_NaN(), "NaN"},
    };
    for (const FloatCase& c : floats)
    {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(NumberConverter::ConvertDouble32ToString(c.value), c.text);
        EXPECT_EQ(NumberConverter::ConvertToString<float>(c.value), c.text);
        char buffer[25];
        EXPECT_EQ(NumberConverter::ConvertDouble32ToCharArray(c.value, buffer), std::strlen(c.text));
    }
    char buffer[25];
    // A precision of 0 leaves no decimals, and the exact ties 2.5 and 3.5 go to the even
    // neighbour, 2 and 4. In the same way 0.25 with one decimal gives "0.2".
    EXPECT_EQ(modp_dtoa3(2.5, buffer, 0), 1u);
    EXPECT_STREQ(buffer, "2");
    modp_dtoa3(3.5, buffer, 0);
    EXPECT_STREQ(buffer, "4");
    modp_dtoa3(0.25, buffer, 0);
    EXPECT_STREQ(buffer, "0.2");
    // A precision of 20 is held at 15 digits.
    modp_dtoa3(1.0 / 3, buffer, 20);
    EXPECT_STREQ(buffer, "0.333333333333333");
}

namespace
{
    // The unit of the last digit the formatter writes: fixed text between 10^-p and 2147483647
    // carries p digits of which the whole part takes its own, the exponent form p significant
    // digits.
    double LastDigitUnit(double value, int precision)
    {
        // Works on the magnitude, since the sign changes neither the choice of form nor the size
        // of the last digit.
        const double magnitude = std::fabs(value);
        if (magnitude >= std::pow(10.0, -precision) && magnitude <= 2147483647.0)
        {
            const double whole = std::trunc(magnitude);
            // Zero is taken apart because its logarithm is not finite. With precision 15, 123.456
            // has 3 whole digits and its last digit is worth 10^-12.
            const int wholeDigits = whole == 0 ? 0 : static_cast<int>(std::floor(std::log10(whole))) + 1;
            // The lower bound of 0 covers a whole part longer than the precision. At precision 7,
            // 12345678 would give -1, yet its last written digit is worth 1.
            return std::pow(10.0, -std::max(precision - wholeDigits, 0));
        }
        // In the exponent form the first digit has the weight of the value's own power of ten:
        // 1.5e20 with 15 digits ends in a unit of 10^(20 - 14) = 10^6.
        return std::pow(10.0, std::floor(std::log10(magnitude)) - (precision - 1));
    }
}

// The text of a value read back lies within one unit of its last written digit, in the fixed band
// and in the exponent form.
TEST(NumberConverter, FloatingPointTextRoundTrips)
{
    // Fixed and printed with each failure, so the values can be produced again.
    constexpr unsigned SEED = 4242;
    std::mt19937_64 engine(SEED);
    for (int i = 0; i < 20000; ++i)
    {
        // Random bits read as a double spread over all exponents, very large and very small, and
        // now and then give a NaN or an infinity.
        std::uint64_t bits = engine();
        double value = 0;
        std::memcpy(&value, &bits, sizeof(value));
        // Shifting by 11 leaves 53 bits, which the scaling brings into the range from 0 up to but
        // not including 1. The remainder of 19 less 9 then picks a power of ten from -9 to 9.
        if (i % 2 == 0)
        {
            // Half of the values in the fixed band, where the formatter does its own digits.
            value = std::ldexp(static_cast<double>(bits >> 11), -53) * std::pow(10.0, static_cast<int>(bits % 19) - 9);
        }
        // LastDigitUnit takes a logarithm, which zero and non-finite values would spoil.
        if (!std::isfinite(value) || value == 0)
        {
            continue;
        }
        const std::string text = NumberConverter::ConvertDouble64ToString(value);
        const double back = NumberConverter::ConvertStringToDouble(text, true);
        // Allows one unit of the last written digit and does not ask for equality, because 15
        // digits are not enough to identify each double.
        ASSERT_LE(std::fabs(back - value), LastDigitUnit(value, 15))
            << "seed " << SEED << " value " << value << " text " << text;

        const float single = static_cast<float>(value);
        // Checked again because a finite double can become infinity or zero when narrowed to
        // float.
        if (std::isfinite(single) && single != 0)
        {
            const std::string singleText = NumberConverter::ConvertDouble32ToString(single);
            const float singleBack = NumberConverter::ConvertStringToSingle(singleText, true);
            // Subtracts in double so that the difference itself is not rounded to float precision.
            // The unit is that of 7 digits.
            ASSERT_LE(std::fabs(static_cast<double>(singleBack) - single), LastDigitUnit(single, 7))
                << "seed " << SEED << " value " << single << " text " << singleText;
        }
    }
}

TEST(NumberConverter, FloatTextIgnoresACommaDecimalLocale)
{
    // Declared first, so that it stays in place for all the conversions in this test.
    Orvex::Support::Test::CommaDecimalLocale locale;
    // Without an active comma locale the expectations below would say nothing about how the
    // converter treats locales.
    if (!locale.Active())
    {
        ORVEX_SKIP_UNLESS_CI(locale.Failure());
    }
    char platform[32];
    // Probes the C library itself, to prove that the locale is in force before the converter is
    // judged.
    std::snprintf(platform, sizeof(platform), "%.15g", 1.5e20);
    ASSERT_STREQ(platform, "1,5e+20") << "the locale does not change printf, the test proves nothing";
    // Mixes values written in exponent form with ones in the fixed band, such as 1.5 and -0.25,
    // because either form could pick up the comma.
    EXPECT_EQ(NumberConverter::ConvertDouble64ToString(1.5e20), "1.5e+020");
    EXPECT_EQ(NumberConverter::ConvertDouble64ToString(1.5), "1.5");
    EXPECT_EQ(NumberConverter::ConvertDouble64ToString(-2.5e-17), "-2.5e-017");
    EXPECT_EQ(NumberConverter::ConvertDouble64ToString(-0.25), "-0.25");
    EXPECT_EQ(NumberConverter::ConvertDouble32ToString(3.5e10f), "3.5e+010");
    // Reading must ignore the locale too: the point is still the decimal sign, and a comma is an
    // invalid character in strict mode.
    EXPECT_EQ(NumberConverter::ConvertStringToDouble("1.5e+020", true), 1.5e20);
    EXPECT_THROW(NumberConverter::ConvertStringToDouble("1,5", true), NumberConversionInvalidDataException);
}
