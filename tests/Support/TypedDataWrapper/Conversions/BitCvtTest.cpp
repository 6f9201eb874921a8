/*
 * Checks conversions into and out of a one-byte bit. Inbound sources are text, integers, floats,
 * exact numbers and numeric structures; table rows pair a source with the expected result text and
 * stored bit, and the ConversionTest helpers run the converter and hand back result, written flag,
 * value and converted length for comparison. Only zero and one fit, a fraction between them is cut
 * with a warning, and a negative value is refused rather than cut to zero. Outbound tests cover
 * numeric, text and binary targets, their buffer limits and the directions a converter refuses by
 * throwing.
 */
#include "Support/TypedDataWrapper/Conversions/BitCvt.h"
#include "Support/InvalidOperationException.h"
#include "Support/TypedDataWrapper/Conversions/ApproxNumToBitCvt.h"
#include "Support/TypedDataWrapper/Conversions/CharToBitCvt.h"
#include "Support/TypedDataWrapper/Conversions/ConversionTestSupport.h"
#include "Support/TypedDataWrapper/Conversions/NumToBitCvt.h"

#include <gtest/gtest.h>

#include <sqlext.h>

#include <cmath>
#include <limits>
#include <string>

namespace Orvex
{
namespace Support
{
namespace
{

using namespace ConversionTest;

class BitCvtTest : public ConversionFixture
{
};

// These are the spellings compared with a described result. A number after "/" or "~" carries a
// side: 2 gives "/0" and -1 gives "/1", while NOWAY is a range failure with no side at all.
const char* OK = "ok";
const char* ABOVE = "NumericValOutOfRange/0";
const char* BELOW = "NumericValOutOfRange/1";
const char* NOWAY = "NumericValOutOfRange";
// Both cuts go towards zero: 0.5 stores 0 under "~0" and 1.5 stores 1 under "~1". CUT_UP does not
// mean rounding up, as 1.999 also stores 1.
const char* CUT_DOWN = "FractionalTrunc~0";
const char* CUT_UP = "FractionalTrunc~1";

struct BitCase
{
    // Filled only by the text table; the number tables leave it empty and carry their source
    // beside the case, as the first of a pair.
    std::string text;
    const char* result;
    int bit; // -1: not written
};

TEST_F(BitCvtTest, TextIsJudgedAsANumber)
{
    // Spaces around the digit are skipped but a tab is an invalid character. Empty or blank text
    // is a range failure, not a character failure. Exponents are evaluated before judging, so
    // 10e-1 is exactly 1 and 5e-1 is a cut 0.5. Text infinities carry no side, unlike the
    // infinities in the floating-point table.
    const BitCase cases[] = {
        {"1", OK, 1},
        {"0", OK, 0},
        {"  1  ", OK, 1},
        {"\t1", "InvalidCharValForCast", -1},
        {"", NOWAY, -1},
        {"   ", NOWAY, -1},
        {"true", "InvalidCharValForCast", -1},
        {"yes", "InvalidCharValForCast", -1},
        {"0.5", CUT_DOWN, 0},
        {"1.5", CUT_UP, 1},
        {"1.999", CUT_UP, 1},
        {"2", ABOVE, -1},
        {"10", ABOVE, -1},
        {"-1", BELOW, -1},
        {"-0.5", BELOW, -1},
        {"inf", NOWAY, -1},
        {"-Infinity", NOWAY, -1},
        {"nan", NOWAY, -1},
        {"1e0", OK, 1},
        {"10e-1", OK, 1},
        {"5e-1", CUT_DOWN, 0},
        {"-0", OK, 0},
        {"0e5", OK, 0},
        {"1.00", OK, 1},
    };
    CharToBitCvt<char*> narrow;
    CharToBitCvt<wchar_t*> wide;
    for (const BitCase& c : cases)
    {
        // One row must behave alike as narrow text and as wide text with two-byte little-endian
        // and four-byte big-endian units.
        const FixedOutcome<unsigned char> outcomes[] = {
            TextToFixed<unsigned char>(narrow, c.text, ENC_UTF_8, false),
            TextToFixed<unsigned char>(narrow, c.text, ENC_UTF_8, true),
            TextToFixed<unsigned char>(wide, Encode(c.text, ENC_UTF_16LE), ENC_UTF_16LE, false),
            TextToFixed<unsigned char>(wide, Encode(c.text, ENC_UTF_32BE), ENC_UTF_32BE, true)};
        for (const FixedOutcome<unsigned char>& outcome : outcomes)
        {
            EXPECT_EQ(c.result, outcome.result) << "'" << c.text << "'";
            // A refusal must leave the target untouched, while a cut fraction is only a warning
            // and still writes the bit.
            EXPECT_EQ(c.bit >= 0, outcome.written) << "'" << c.text << "'";
            if (c.bit >= 0)
            {
                EXPECT_EQ(c.bit, outcome.value) << "'" << c.text << "'";
            }
            // The length is 1 even when the value was refused, so it cannot serve as a sign of
            // success.
            EXPECT_EQ(1u, outcome.convertedLength);
        }
    }
    // The two bytes form the single UTF-16LE unit 0x0131, whose low byte is the digit "1". A
    // converter that narrowed units before checking them would accept it as 1.
    EXPECT_EQ("InvalidCharValForCast",
              TextToFixed<unsigned char>(wide, std::string("1\x01", 2), ENC_UTF_16LE, false).result);
}

// Sends each integer through the SQL to C, SQL to SQL and C to SQL paths of one converter and
// expects the same outcome from all three.
template <typename T> void CheckIntegerBits(const std::vector<std::pair<T, BitCase>>& cases)
{
    NumToBitCvt<T> converter;
    for (const auto& c : cases)
    {
        const FixedOutcome<unsigned char> outcomes[] = {SqlToC<unsigned char>(converter, c.first, SQL_C_BIT),
                                                        SqlToSql<unsigned char>(converter, c.first),
                                                        CToSql<unsigned char>(converter, c.first)};
        for (const FixedOutcome<unsigned char>& outcome : outcomes)
        {
            // The unary plus promotes character-sized sources to int, so a failure prints -128 as
            // a number and not as a raw character.
            EXPECT_EQ(c.second.result, outcome.result) << +c.first;
            EXPECT_EQ(c.second.bit >= 0, outcome.written) << +c.first;
            if (c.second.bit >= 0)
            {
                EXPECT_EQ(c.second.bit, outcome.value);
            }
            EXPECT_EQ(1u, outcome.convertedLength);
        }
    }
}

TEST_F(BitCvtTest, IntegersEnterAsZeroOrOne)
{
    // The smallest integer is included because it has no positive counterpart: a range test that
    // negated it would overflow.
    CheckIntegerBits<SQLINTEGER>({{-1, {"", BELOW, -1}},
                                  {0, {"", OK, 0}},
                                  {1, {"", OK, 1}},
                                  {2, {"", ABOVE, -1}},
                                  {std::numeric_limits<SQLINTEGER>::min(), {"", BELOW, -1}}});
    // Read as signed, 4294967295 would be -1 and land on the wrong side; it has to be reported as
    // too large.
    CheckIntegerBits<SQLUINTEGER>({{4294967295u, {"", ABOVE, -1}}, {1u, {"", OK, 1}}});
    CheckIntegerBits<signed char>({{-128, {"", BELOW, -1}}, {127, {"", ABOVE, -1}}});
    // The low 32 bits of 1ULL << 32 are all zero, so a check made after narrowing to 32 bits would
    // take it for a valid 0.
    CheckIntegerBits<unsigned long long>({{1ULL << 32, {"", ABOVE, -1}}, {0, {"", OK, 0}}});
}

TEST_F(BitCvtTest, FloatsEnterAsZeroOrOneAndNaNIsRefused)
{
    // The sign is judged before the fraction is cut: -1e-30 is below range although it would
    // truncate to 0, yet -0.0 passes as 0. Infinities have a side here, and NaN has none.
    const std::pair<double, BitCase> cases[] = {
        {0.999, {"", CUT_DOWN, 0}},
        {2.0, {"", ABOVE, -1}},
        {1.9999, {"", CUT_UP, 1}},
        {-0.0, {"", OK, 0}},
        {1.0, {"", OK, 1}},
        {-1e-30, {"", BELOW, -1}},
        {std::numeric_limits<double>::infinity(), {"", ABOVE, -1}},
        {-std::numeric_limits<double>::infinity(), {"", BELOW, -1}},
        {std::numeric_limits<double>::quiet_NaN(), {"", NOWAY, -1}},
    };
    ApproxNumToBitCvt<double> doubles;
    ApproxNumToBitCvt<float> floats;
    for (const auto& c : cases)
    {
        // The float path narrows the same doubles. The rows still hold, since 0.999 stays under 1,
        // 1.9999 stays under 2 and -1e-30 remains nonzero as a float.
        const FixedOutcome<unsigned char> outcomes[] = {
            SqlToC<unsigned char>(doubles, c.first, SQL_C_BIT), CToSql<unsigned char>(doubles, c.first),
            SqlToSql<unsigned char>(floats, static_cast<float>(c.first))};
        for (const FixedOutcome<unsigned char>& outcome : outcomes)
        {
            EXPECT_EQ(c.second.result, outcome.result) << c.first;
            EXPECT_EQ(c.second.bit >= 0, outcome.written) << c.first;
            if (c.second.bit >= 0)
            {
                EXPECT_EQ(c.second.bit, outcome.value) << c.first;
            }
        }
    }
}

// Builds the structure for value / 10^scale, where sign 1 is positive and 0 negative. Numeric(15,
// 1, 0) is -1.5, and a negative scale multiplies, so Numeric(1, -1, 1) is 10.
SQL_NUMERIC_STRUCT Numeric(unsigned long long value, signed char scale, unsigned char sign)
{
    SQL_NUMERIC_STRUCT numeric;
    // The loop below fills only the low 8 of the 16 value bytes; without this the upper ones would
    // hold garbage and change the number.
    std::memset(&numeric, 0, sizeof(numeric));
    numeric.precision = 38;
    numeric.scale = scale;
    numeric.sign = sign;
    for (int i = 0; i < 8; ++i)
    {
        // The value bytes are little-endian: 256 gives val[0] = 0 and val[1] = 1.
        numeric.val[i] = static_cast<unsigned char>(value >> (8 * i));
    }
    return numeric;
}

TEST_F(BitCvtTest, ExactNumbersAndNumericStructuresAreJudgedExactly)
{
    const std::pair<const char*, BitCase> exact[] = {
        {"0.5", {"", CUT_DOWN, 0}}, {"1.5", {"", CUT_UP, 1}}, {"1.00", {"", OK, 1}},
        {"-0.5", {"", BELOW, -1}},  {"2.0", {"", ABOVE, -1}}, {"0", {"", OK, 0}},
    };
    NumToBitCvt<TDWExactNumericType> fromExact;
    for (const auto& c : exact)
    {
        FixedValue<TDWExactNumericType> source(TDWExactNumericType(c.first, true));
        const FixedOutcome<unsigned char> outcome = [&]
        {
            // The byte starts as 0xA5, which is neither 0 nor 1, so any stored bit changes it and
            // "written" can be read from the difference.
            SqlFixedLengthType<unsigned char> target(nullptr);
            *static_cast<unsigned char*>(target.GetBuffer()) = 0xA5;
            const Result result(fromExact.Convert(source, target));
            const unsigned char out = *static_cast<unsigned char*>(target.GetBuffer());
            return FixedOutcome<unsigned char>{Describe(result), 0xA5 != out, out,
                                               target.GetConvertedLength()};
        }();
        EXPECT_EQ(c.second.result, outcome.result) << c.first;
        EXPECT_EQ(c.second.bit >= 0, outcome.written) << c.first;
        if (c.second.bit >= 0)
        {
            EXPECT_EQ(c.second.bit, outcome.value) << c.first;
        }
    }

    // The scaled values are 1.5, -1.5, 1.00, 0.99, 2.00, a zero with negative sign, 10, 1 and a
    // tiny nonzero number. The last has scale 127 and must come out as a cut 0, not as an exact
    // one.
    const std::pair<SQL_NUMERIC_STRUCT, BitCase> structures[] = {
        {Numeric(15, 1, 1), {"", CUT_UP, 1}},        {Numeric(15, 1, 0), {"", BELOW, -1}},
        {Numeric(100, 2, 1), {"", OK, 1}},           {Numeric(99, 2, 1), {"", CUT_DOWN, 0}},
        {Numeric(200, 2, 1), {"", ABOVE, -1}},       {Numeric(0, 0, 0), {"", OK, 0}},
        {Numeric(1, -1, 1), {"", ABOVE, -1}},        {Numeric(1, 0, 1), {"", OK, 1}},
        {Numeric(~0ULL, 127, 1), {"", CUT_DOWN, 0}},
    };
    NumToBitCvt<SQL_NUMERIC_STRUCT> fromStructure;
    for (const auto& c : structures)
    {
        const FixedOutcome<unsigned char> outcome =
            CToSql<unsigned char>(fromStructure, c.first, SQL_C_NUMERIC);
        EXPECT_EQ(c.second.result, outcome.result) << +c.first.val[0] << " scale " << +c.first.scale;
        if (c.second.bit >= 0)
        {
            EXPECT_EQ(c.second.bit, outcome.value);
        }
    }
}

TEST_F(BitCvtTest, ABitLeavesAsItsByteOrAsATruthValue)
{
    // Plain numeric targets receive the byte itself, so 5 stays 5. The numeric structure and the
    // exact number further down receive a truth value, where 7 and 5 both become 1.
    EXPECT_EQ(5, CToSql<SQLINTEGER>(*std::make_unique<BitCvt<int>>(), static_cast<unsigned char>(5)).value);
    EXPECT_EQ(5.0, CToSql<double>(*std::make_unique<BitCvt<double>>(), static_cast<unsigned char>(5)).value);
    const FixedOutcome<SQLBIGINT> big =
        SqlToC<SQLBIGINT>(*std::make_unique<BitCvt<SQLBIGINT>>(), static_cast<unsigned char>(1));
    EXPECT_EQ(1, big.value);
    EXPECT_EQ(8u, big.convertedLength);

    BitCvt<SQL_NUMERIC_STRUCT> toStructure;
    const FixedOutcome<SQL_NUMERIC_STRUCT> zero =
        SqlToC<SQL_NUMERIC_STRUCT>(toStructure, static_cast<unsigned char>(0));
    // Precision 1, scale 0, sign 1 (positive), then sixteen zero value bytes: 19 in all.
    const unsigned char expected[19] = {1, 0, 1};
    EXPECT_EQ(0, std::memcmp(expected, &zero.value, 19));
    EXPECT_EQ(19u, zero.convertedLength);
    const FixedOutcome<SQL_NUMERIC_STRUCT> one =
        SqlToC<SQL_NUMERIC_STRUCT>(toStructure, static_cast<unsigned char>(7));
    EXPECT_EQ(1, one.value.val[0]);

    BitCvt<TDWExactNumericType> toExact;
    FixedValue<unsigned char> bit(5);
    SqlFixedLengthType<TDWExactNumericType> exact(nullptr);
    EXPECT_EQ(nullptr, Result(toExact.Convert(bit, exact)));
    EXPECT_TRUE(*static_cast<TDWExactNumericType*>(exact.GetBuffer()) == 1);
}

TEST_F(BitCvtTest, TextAndBinaryTargetsNeedRoomForTheWholeValue)
{
    BitCvt<char*> toChar;
    // Two bytes are just enough for the digit and its terminator. The converted length leaves the
    // terminator out (1), the data length counts it (2).
    const TextOutcome fits = SqlToCText(toChar, static_cast<unsigned char>(1), 2, ENC_UTF_8);
    EXPECT_EQ(OK, fits.result);
    EXPECT_EQ(std::string("1\0", 2), fits.bytes.substr(0, 2));
    EXPECT_EQ(1u, fits.convertedLength);
    EXPECT_EQ(2u, fits.dataLength);
    const TextOutcome tooShort = SqlToCText(toChar, static_cast<unsigned char>(1), 1, ENC_UTF_8);
    EXPECT_EQ(NOWAY, tooShort.result);
    // Nothing but "#" is left in the buffer, so a short buffer gets no partial text, while the
    // needed length of 2 is still reported.
    EXPECT_EQ(std::string("#####"), tooShort.bytes);
    EXPECT_EQ(2u, tooShort.dataLength);

    // The driver manager encoding is static and outlives this test, so it is saved, set for the
    // two wide conversions and put back before their results are checked.
    const EncodingType previous = orvex_wstring::s_driverManagerEncoding;
    orvex_wstring::s_driverManagerEncoding = ENC_UTF_16LE;
    BitCvt<wchar_t*> toWChar;
    // In UTF-16 the digit and the terminator take two bytes each: 4 bytes fit exactly, 3 do not.
    const TextOutcome wide = SqlToCText(toWChar, static_cast<unsigned char>(1), 4, ENC_UTF_16LE);
    const TextOutcome wideShort = SqlToCText(toWChar, static_cast<unsigned char>(1), 3, ENC_UTF_16LE);
    orvex_wstring::s_driverManagerEncoding = previous;
    EXPECT_EQ(OK, wide.result);
    EXPECT_EQ(std::string("1\0\0\0", 4), wide.bytes.substr(0, 4));
    EXPECT_EQ(2u, wide.convertedLength);
    EXPECT_EQ(NOWAY, wideShort.result);

    TextValue utf32("", ENC_UTF_32BE, SQL_WVARCHAR);
    FixedValue<unsigned char> bit(0);
    EXPECT_EQ(nullptr, Result(toWChar.Convert(bit, utf32.Holder())));
    // The big-endian digit is 00 00 00 30, followed by a four-byte terminator. The literal is
    // split because "\0" directly followed by "0" would be read as one octal escape.
    EXPECT_EQ(std::string("\0\0\0"
                          "0\0\0\0\0",
                          8),
              std::string(static_cast<char*>(utf32.Holder().GetBuffer()), 8));

    BitCvt<unsigned char*> toBinary;
    // Binary data has no terminator, so one byte would do; with no room the call is refused but
    // still reports the length 1.
    const TextOutcome binary = SqlToCText(toBinary, static_cast<unsigned char>(5), 0, ENC_UTF_8);
    EXPECT_EQ(NOWAY, binary.result);
    EXPECT_EQ(1u, binary.convertedLength);
    TextValue varbinary("", ENC_UTF_8, SQL_VARBINARY);
    FixedValue<unsigned char> five(5);
    EXPECT_EQ(nullptr, Result(toBinary.Convert(five, varbinary.Holder())));
    EXPECT_EQ(1u, varbinary.Holder().GetLength());
    EXPECT_EQ(5, *static_cast<unsigned char*>(varbinary.Holder().GetBuffer()));
}

// Each converter is given a source and target pairing it does not support, and must throw instead
// of returning a result. The first case also checks that the bound buffer stays zero.
TEST_F(BitCvtTest, DirectionsATargetDoesNotServeAreRefused)
{
    FixedValue<unsigned char> bit(1);
    SqlCData cTarget(SQL_C_NUMERIC);
    unsigned char buffer[32] = {};
    Bind(cTarget, buffer, sizeof(buffer));
    BitCvt<TDWExactNumericType> toExact;
    EXPECT_THROW(toExact.Convert(bit, cTarget), InvalidOperationException);
    EXPECT_EQ(0, buffer[0]);

    BitCvt<SQL_NUMERIC_STRUCT> toStructure;
    SqlFixedLengthType<unsigned char> sqlTarget(nullptr);
    EXPECT_THROW(toStructure.Convert(bit, sqlTarget), InvalidOperationException);
    BitCvt<unsigned char*> toBinary;
    SqlCData cSource(SQL_C_BIT);
    cSource.SetDataBuffer(buffer);
    EXPECT_THROW(toBinary.Convert(cSource, sqlTarget), InvalidOperationException);
}

} // namespace
} // namespace Support
} // namespace Orvex
