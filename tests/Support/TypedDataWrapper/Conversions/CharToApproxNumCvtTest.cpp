/*
 * Feeds text to the converter for floating-point targets and checks the result, the reported
 * length and the value. Table rows pass through CheckCases, which runs each text once per value of
 * the fromApplication flag. The last test instead writes random doubles with the number-to-text
 * converter, reads them back and compares that reading with orvex_strtod.
 */
#include "Support/TypedDataWrapper/Conversions/CharToApproxNumCvt.h"
#include "Support/TypedDataWrapper/Conversions/ApproxNumToCharCvt.h"
#include "Support/TypedDataWrapper/Conversions/ConversionTestSupport.h"
#include "Support/orvex_strtod.h"

#include <gtest/gtest.h>

#include <sqlext.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace Orvex
{
namespace Support
{
namespace
{

using namespace ConversionTest;

class CharToApproxNumTest : public ConversionFixture
{
};

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();

// A refused row still carries a value of 0, which is not compared. The text is a std::string so
// that a row can hold a NUL byte inside it.
struct ApproxCase
{
    std::string text;
    const char* result;
    double value; // when written
};

template <typename F> void CheckCases(const std::vector<ApproxCase>& cases)
{
    CharToApproxNumCvt<F> converter;
    for (const ApproxCase& c : cases)
    {
        for (const bool fromApplication : {false, true})
        {
            const FixedOutcome<F> outcome = TextToFixed<F>(converter, c.text, ENC_UTF_8, fromApplication);
            EXPECT_EQ(c.result, outcome.result) << "'" << c.text << "'";
            // The full width of F is expected for refused texts too.
            EXPECT_EQ(sizeof(F), outcome.convertedLength);
            EXPECT_EQ(std::string("ok") == c.result, outcome.written) << "'" << c.text << "'";
            if (!outcome.written)
            {
                continue;
            }
            // NaN is unequal to itself, so the equality check below would fail for it.
            if (std::isnan(c.value))
            {
                EXPECT_TRUE(std::isnan(outcome.value)) << "'" << c.text << "'";
            }
            else
            {
                // Rounds the table's double to F, so "0.1" read as float must equal the float
                // nearest to 0.1.
                EXPECT_EQ(static_cast<F>(c.value), outcome.value) << "'" << c.text << "'";
                // Equality treats 0.0 and -0.0 alike; with the sign bit checked, "-0" must give a
                // positive zero.
                EXPECT_EQ(std::signbit(c.value), std::signbit(outcome.value)) << "'" << c.text << "'";
            }
        }
    }
}

const char* OK = "ok";
const char* CAST = "InvalidCharValForCast";

TEST_F(CharToApproxNumTest, WordsBlanksAndForms)
{
    // Trailing spaces are allowed after digits but not after a word such as "inf", and a tab after
    // digits is refused. The explicit length of 4 keeps the NUL in the text, which is then
    // refused.
    CheckCases<double>({
        {"1.5  ", OK, 1.5},
        {"1.5x", CAST, 0},
        {"\t1.5", OK, 1.5},
        {"1.5\t", CAST, 0},
        {"  ", CAST, 0},
        {"", CAST, 0},
        {"inf", OK, Inf},
        {"-INF", OK, -Inf},
        {"nan", OK, NaN},
        {"inf ", CAST, 0},
        {"-inf ", CAST, 0},
        {"-nan", CAST, 0},
        {"in", CAST, 0},
        {"infinityx", CAST, 0},
        {"+inf", CAST, 0},
        {"+2.5e-3", OK, 2.5e-3},
        {"1e", CAST, 0},
        {"1e+", CAST, 0},
        {".", CAST, 0},
        {".5", OK, 0.5},
        {"5.", OK, 5.0},
        {"0x10", CAST, 0},
        {std::string("1.5\0", 4), CAST, 0},
        {"-0", OK, 0.0},
        {"0.1", OK, 0.1},
        {"2.2250738585072014e-308", OK, 2.2250738585072014e-308},
    });
}

TEST_F(CharToApproxNumTest, RangesOfEachWidth)
{
    // 1e-310 lies below the smallest normal double, about 2.2e-308, and becomes zero, with a
    // positive sign even for -1e-310. The overflow suffix is 0 for positive and 1 for negative
    // text.
    CheckCases<double>({
        {"1e400", "NumericValOutOfRange/0", 0},
        {"-1e400", "NumericValOutOfRange/1", 0},
        {"1e-400", OK, 0.0},
        {"1e-310", OK, 0.0},
        {"-1e-310", OK, 0.0},
        {"1.7976931348623157e308", OK, 1.7976931348623157e308},
    });
    // 1e-39 is below the smallest normal float. The largest finite float, 3.4028234663852886e38,
    // is itself refused, unlike the largest double above.
    CheckCases<float>({
        {"1e-39", OK, 0.0},
        {"3.4028234663852886e38", "NumericValOutOfRange/0", 0},
        {"-3.4028234663852886e38", "NumericValOutOfRange/1", 0},
        {"3.4e38", OK, 3.4e38},
        {"1e39", "NumericValOutOfRange/0", 0},
        {"0.1", OK, 0.1},
    });
}

// The fast reader and the exact reader agree on every plain text.
TEST_F(CharToApproxNumTest, DoublesSurviveTheTripThroughTextAndBothReadersAgree)
{
    const std::uint64_t seed = std::random_device()();
    std::printf("double round trip seed %llu\n", static_cast<unsigned long long>(seed));
    std::mt19937_64 random(seed);
    ApproxNumToCharCvt<double> toText;
    CharToApproxNumCvt<double> toNumber;
    for (int i = 0; i < 5000; ++i)
    {
        std::uint64_t bits = random();
        double value;
        std::memcpy(&value, &bits, sizeof(value));
        // Leaves out NaN, infinities, zeros and subnormals; the converter reads the last as zero.
        if (!std::isfinite(value) || std::fabs(value) < std::numeric_limits<double>::min())
        {
            continue;
        }
        FixedValue<double> source(value);
        TextValue text("", ENC_UTF_8);
        ASSERT_EQ(nullptr, Result(toText.Convert(source, text.Holder())));
        const std::string written(static_cast<char*>(text.Holder().GetBuffer()),
                                  text.Holder().GetConvertedLength());
        text.Holder().SetLength(static_cast<unsigned int>(written.size()));
        SqlFixedLengthType<double> back(nullptr);
        ASSERT_EQ(nullptr, Result(toNumber.Convert(text.Holder(), back))) << written;
        const double read = ReadValue<double>(back);
        // 15 significant digits, or 15 fraction digits for the small
        // magnitudes written in plain notation.
        EXPECT_LE(std::fabs(read - value), std::max(std::fabs(value) * 1e-14, 1e-15)) << written;
        // Exact, unlike the tolerance above, since both readers get the same text.
        EXPECT_EQ(orvex_strtod(written.c_str(), nullptr), read) << written;
    }
}

} // namespace
} // namespace Support
} // namespace Orvex
