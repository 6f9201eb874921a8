/*
 * Converts wide text to float and double and checks the result, the stored value and its sign.
 * Each case is a row of text, expected result and value, which Check encodes and sends through
 * three routes: SQL holder to SQL value, SQL holder to application variable, and application
 * parameter to SQL value. The value itself is compared on the first route only; the other two
 * compare results. The last test covers a null source on its own.
 */
#include "Support/TypedDataWrapper/Conversions/WCharToApproxNumCvt.h"
#include "Support/TypedDataWrapper/SqlFixedLengthType.h"
#include "Support/TypedDataWrapper/SqlVarLengthOwnedType.h"
#include "Support/TypedDataWrapper/Conversions/ConversionSwitchesGuard.h"
#include "Support/TypedDataWrapper/Conversions/KernelTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

namespace Orvex {
namespace Support {
namespace {

using ConversionTest::Describe;
using ConversionTest::Result;

using WCharToApproxNumCvtTest = KernelTest::KernelFixture;

// Wide text in UTF-16LE, UTF-32BE and, for the application's side, the
// driver manager's UTF-16LE.
std::string Wide(const std::u16string& text, EncodingType encoding)
{
    std::string bytes;
    for (char16_t unit : text)
    {
        // Each unit becomes one UTF-32 character, which is right only for text without surrogate
        // pairs. '1' gives 00 00 00 31 here and 31 00 below; any encoding other than ENC_UTF_32BE
        // is written as UTF-16LE.
        if (ENC_UTF_32BE == encoding)
        {
            bytes += std::string{'\0', '\0', static_cast<char>(unit >> 8), static_cast<char>(unit & 0xFF)};
        }
        else
        {
            bytes += std::string{static_cast<char>(unit & 0xFF), static_cast<char>(unit >> 8)};
        }
    }
    return bytes;
}

// The value counts only when the result is "ok". The number after the slash of an out-of-range
// result is 0 for a positive overflow and 1 for a negative one.
struct Case
{
    std::u16string text;
    const char* result;
    double value;
};

template <typename F>
void Check(const Case& c, EncodingType encoding)
{
    // Used only in failure messages. Each unit is narrowed to a char, so characters beyond ASCII
    // do not show correctly there.
    const std::string name = Wide(c.text, ENC_UTF_16LE).size() < 80 ? std::string(c.text.begin(), c.text.end()) : "long";
    const std::unique_ptr<SqlTypeMetadata> wideType = KernelTest::Metadata(SQL_WVARCHAR);
    wideType->SetEncoding(encoding);
    SqlVarLengthOwnedType source(wideType.get());
    const std::string bytes = Wide(c.text, encoding);
    source.SetLength(static_cast<unsigned int>(bytes.size()));
    std::memcpy(source.GetBuffer(), bytes.data(), bytes.size());

    const std::unique_ptr<SqlTypeMetadata> realType = KernelTest::Metadata(std::is_same<F, float>::value ? SQL_REAL : SQL_DOUBLE);
    // The target starts at -7, which no case expects, so a failing conversion that still stored
    // something would be noticed.
    SqlFixedLengthType<F> target(realType.get());
    *static_cast<F*>(target.GetBuffer()) = static_cast<F>(-7);
    WCharToApproxNumCvt<F> converter;
    EXPECT_EQ(c.result, Describe(Result(converter.Convert(source, target)))) << name;
    // The converted length is the size of the type whether or not the conversion succeeds.
    EXPECT_EQ(sizeof(F), target.GetConvertedLength()) << name;
    const F stored = *static_cast<F*>(target.GetBuffer());
    if (0 != std::strcmp("ok", c.result))
    {
        EXPECT_EQ(static_cast<F>(-7), stored) << name << ": nothing written";
    }
    else if (std::isnan(c.value))
    {
        // NaN is unequal even to itself, so it needs a test of its own.
        EXPECT_TRUE(std::isnan(stored)) << name;
    }
    else
    {
        EXPECT_EQ(static_cast<F>(c.value), stored) << name;
        // Zero and negative zero compare equal, so the sign is checked separately.
        EXPECT_EQ(std::signbit(c.value), std::signbit(stored)) << name;
    }

    F application = 0;
    SqlCData cTarget(std::is_same<F, float>::value ? SQL_C_FLOAT : SQL_C_DOUBLE);
    cTarget.SetDataBuffer(&application);
    EXPECT_EQ(c.result, Describe(Result(converter.Convert(source, cTarget)))) << name;
    EXPECT_EQ(sizeof(F), cTarget.GetConvertedLength()) << name;

    // The guard is created before the encoding is changed and lives to the end of this call. The
    // parameter's text is UTF-16LE on this route, whatever encoding was passed in.
    TypedDataTest::ConversionSwitchesGuard guard;
    orvex_wstring::s_driverManagerEncoding = ENC_UTF_16LE;
    std::string parameterBytes = Wide(c.text, ENC_UTF_16LE);
    SqlCData parameter(SQL_C_WCHAR);
    parameter.SetDataBuffer(parameterBytes.data());
    parameter.SetDataLength(parameterBytes.size());
    EXPECT_EQ(c.result, Describe(Result(converter.Convert(parameter, target)))) << name;
}

TEST_F(WCharToApproxNumCvtTest, WideTextIntoDoubles)
{
    const double inf = std::numeric_limits<double>::infinity();
    // Blanks around a number are accepted, but text of blanks alone is not, nor is a digit outside
    // ASCII such as U+0661. 1e-320 is below the smallest normal double, about 2.2e-308, and is
    // expected to become zero without an error.
    const Case cases[] = {
        {u"  1.5  ", "ok", 1.5},
        {u"-2.25e3", "ok", -2250.0},
        {u"inf", "ok", inf},
        {u"INFINITY", "ok", inf},
        {u"Infinity", "ok", inf},
        {u"-inf", "ok", -inf},
        {u"nan", "ok", std::nan("")},
        {u"in", "InvalidCharValForCast", 0},
        {u"", "InvalidCharValForCast", 0},
        {u"   ", "InvalidCharValForCast", 0},
        {u"1.5x", "InvalidCharValForCast", 0},
        {u"1\u00E9", "InvalidCharValForCast", 0},
        {u"\u0661", "InvalidCharValForCast", 0},
        {u"1e999", "NumericValOutOfRange/0", 0},
        {u"-1e999", "NumericValOutOfRange/1", 0},
        {u"1e-320", "ok", 0.0},
        {u"0.1", "ok", 0.1},
    };
    for (const Case& c : cases)
    {
        Check<double>(c, ENC_UTF_16LE);
        Check<double>(c, ENC_UTF_32BE);
    }
}

TEST_F(WCharToApproxNumCvtTest, WideTextIntoFloats)
{
    // The limits are those of float: 1e39 exceeds its maximum of about 3.4e38, and 1e-39 is below
    // its smallest normal value and becomes zero. "-0" is expected as positive zero, which the
    // sign check in Check enforces.
    const Case cases[] = {
        {u"1.5", "ok", 1.5},
        {u"1e39", "NumericValOutOfRange/0", 0},
        {u"-1e39", "NumericValOutOfRange/1", 0},
        {u"1e-39", "ok", 0.0},
        {u"3.25", "ok", 3.25},
        {u"-0", "ok", 0.0},
    };
    for (const Case& c : cases)
    {
        Check<float>(c, ENC_UTF_16LE);
        Check<float>(c, ENC_UTF_32BE);
    }
}

TEST_F(WCharToApproxNumCvtTest, NullSourceMakesANullTarget)
{
    const std::unique_ptr<SqlTypeMetadata> wideType = KernelTest::Metadata(SQL_WVARCHAR);
    SqlVarLengthOwnedType source(wideType.get());
    source.SetNull(true);
    double value = 3;
    SqlCData target(SQL_C_DOUBLE);
    target.SetDataBuffer(&value);
    // Neither the preset 11 nor the 3 may change: a null source sets the null flag and leaves the
    // length and the application's variable alone.
    target.SetConvertedLength(11);
    EXPECT_EQ(nullptr, Result(WCharToApproxNumCvt<double>().Convert(source, target)));
    EXPECT_TRUE(target.IsNull());
    EXPECT_EQ(11u, target.GetConvertedLength());
    EXPECT_EQ(3, value);
}

} // namespace
} // namespace Support
} // namespace Orvex
