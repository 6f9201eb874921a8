/*
 * Converts floats and doubles to text in buffers of chosen capacity and encoding, and checks the
 * reported result, the bytes and the lengths. The rule under test is that only fraction digits may
 * be dropped: when the sign, the integer digits, the exponent or a word such as INFINITY would not
 * fit, the conversion reports an out-of-range value and writes nothing. Buffers arrive filled with
 * '#', which makes untouched bytes recognisable. One test sweeps all relevant capacities in six
 * encodings, and the last uses an SQL holder that has no capacity limit set.
 */
#include "Support/TypedDataWrapper/Conversions/ApproxNumToCharCvt.h"
#include "Support/TypedDataWrapper/Conversions/ApproxNumToWCharCvt.h"
#include "Support/TypedDataWrapper/Conversions/ConversionTestSupport.h"
#include "Support/TypedDataWrapper/SqlTypeMetadataFactory.h"
#include "Support/TypedDataWrapper/SqlVarLengthOwnedType.h"

#include <gtest/gtest.h>

#include <sqlext.h>

#include <limits>
#include <string>

namespace Orvex
{
namespace Support
{
namespace
{

using namespace ConversionTest;

class ApproxNumToCharTest : public ConversionFixture
{
};

struct TextCase
{
    double value;
    // Selects the float converter and narrows the value first. The choice changes the text: 1e10
    // is "1e+010" as a float but "10000000000" as a double.
    bool isFloat;
    // In bytes, including the terminating NUL.
    SQLULEN capacity;
    // The digit after '~' tells on which side of the written text the exact value lies: 1 above
    // it, as when 123.456 becomes "123", and 0 below it, as when -123.456 becomes "-123".
    const char* result;
    const char* text; // what the buffer holds before its NUL; null when nothing is written
};

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();

TEST_F(ApproxNumToCharTest, TextsAreCutOnlyInTheirFractionDigits)
{
    // Capacity 4 leaves three characters: enough for "123" but not for "-123", which is refused. A
    // plain number may end in its point ("1." in 3 bytes), but a point directly before an exponent
    // is dropped too: capacity 8 has room for "1.e+020", yet the result is "1e+020".
    const TextCase cases[] = {
        {0.0, false, 8, "ok", "0"},
        {-0.0, true, 8, "ok", "-0"},
        {16777216.0, true, 16, "ok", "16777216"},
        {3.4028235e38, true, 16, "ok", "3.402823e+038"},
        {1e-20, false, 16, "ok", "1e-020"},
        {1e10, false, 16, "ok", "10000000000"},
        {123.456, false, 4, "FractionalTrunc~1", "123"},
        {-123.456, false, 4, "NumericValOutOfRange", nullptr},
        {-123.456, false, 5, "FractionalTrunc~0", "-123"},
        {1.5, false, 1, "NumericValOutOfRange", nullptr},
        {1.5, false, 3, "FractionalTrunc~1", "1."},
        {1.5, false, 0, "NumericValOutOfRange", nullptr},
        // The exponent is never cut: without it the text would be another number.
        {1e10, true, 4, "NumericValOutOfRange", nullptr},
        {1e10, true, 6, "NumericValOutOfRange", nullptr},
        {1e10, true, 7, "ok", "1e+010"},
        {1.23456e20, false, 13, "ok", "1.23456e+020"},
        {1.23456e20, false, 12, "FractionalTrunc~1", "1.2345e+020"},
        {1.23456e20, false, 9, "FractionalTrunc~1", "1.2e+020"},
        {1.23456e20, false, 8, "FractionalTrunc~1", "1e+020"},
        {-1.23456e-20, false, 8, "FractionalTrunc~0", "-1e-020"},
        {1.23456e20, false, 6, "NumericValOutOfRange", nullptr},
        // Words are never cut.
        {NaN, false, 3, "NumericValOutOfRange", nullptr},
        {NaN, false, 4, "ok", "NaN"},
        {-Inf, true, 9, "NumericValOutOfRange", nullptr},
        {-Inf, true, 10, "ok", "-INFINITY"},
        {Inf, false, 9, "ok", "INFINITY"},
    };
    ApproxNumToCharCvt<float> floats;
    ApproxNumToCharCvt<double> doubles;
    for (const TextCase& c : cases)
    {
        const TextOutcome outcome =
            c.isFloat ? SqlToCText(floats, static_cast<float>(c.value), c.capacity, ENC_UTF_8)
                      : SqlToCText(doubles, c.value, c.capacity, ENC_UTF_8);
        const std::string where = std::to_string(c.value) + " cap " + std::to_string(c.capacity);
        EXPECT_EQ(c.result, outcome.result) << where;
        if (nullptr == c.text)
        {
            // Covers the whole capacity plus the four marker bytes behind it, so a refused value
            // must leave even the first byte alone.
            EXPECT_EQ(std::string(c.capacity + 4, '#'), outcome.bytes) << where;
        }
        else
        {
            EXPECT_EQ(std::string(c.text) + '\0', outcome.bytes.substr(0, std::strlen(c.text) + 1)) << where;
        }
    }
}

// The narrow converter reports the size of the uncut text even when it writes less: 7 bytes for
// "123.456" and 8 with the NUL, although only "123" and its NUL fit into 4. A refused value
// reports the 7 as well.
TEST_F(ApproxNumToCharTest, LengthsReportTheWholeText)
{
    ApproxNumToCharCvt<double> converter;
    const TextOutcome cut = SqlToCText(converter, 123.456, 4, ENC_UTF_8);
    EXPECT_EQ(7u, cut.convertedLength);
    EXPECT_EQ(8u, cut.dataLength);
    const TextOutcome refused = SqlToCText(converter, 123.456, 1, ENC_UTF_8);
    EXPECT_EQ(7u, refused.convertedLength);
}

// Capacities are bytes, but cutting happens in whole code units. Unlike the narrow converter, this
// one reports what it wrote: after a cut to "1." in UTF-16 the lengths are 4 and 6.
TEST_F(ApproxNumToCharTest, CodeUnitTextsAreCutAtWholeCharacters)
{
    ApproxNumToWCharCvt<double> converter;
    const TextOutcome whole = SqlToCText(converter, 1.5, 8, ENC_UTF_16LE);
    EXPECT_EQ("ok", whole.result);
    // In the literal, \000 uses all three octal digits so that the '5' after it stays a character
    // of its own.
    EXPECT_EQ(std::string("1\0.\0005\0\0\0", 8), whole.bytes.substr(0, 8));
    EXPECT_EQ(6u, whole.convertedLength);
    EXPECT_EQ(8u, whole.dataLength);

    // 7 bytes hold three UTF-16 units. One is kept for the NUL, two are left for "1.", and the odd
    // byte cannot be used.
    const TextOutcome cut = SqlToCText(converter, 1.5, 7, ENC_UTF_16LE);
    EXPECT_EQ("FractionalTrunc~1", cut.result);
    EXPECT_EQ(std::string("1\0.\0\0\0", 6), cut.bytes.substr(0, 6));
    EXPECT_EQ(4u, cut.convertedLength);
    EXPECT_EQ(6u, cut.dataLength);

    EXPECT_EQ("NumericValOutOfRange", SqlToCText(converter, 1.5, 3, ENC_UTF_16LE).result);
    EXPECT_EQ("NumericValOutOfRange", SqlToCText(converter, Inf, 17, ENC_UTF_16LE).result);
    const TextOutcome word = SqlToCText(converter, Inf, 18, ENC_UTF_16BE);
    EXPECT_EQ("ok", word.result);
    EXPECT_EQ(Encode("INFINITY", ENC_UTF_16BE) + std::string(2, '\0'), word.bytes.substr(0, 18));

    const TextOutcome exponent = SqlToCText(converter, -1.23456e-20, 4 * 8, ENC_UTF_32BE);
    EXPECT_EQ("FractionalTrunc~0", exponent.result);
    EXPECT_EQ(Encode("-1e-020", ENC_UTF_32BE) + std::string(4, '\0'), exponent.bytes.substr(0, 32));
}

TEST_F(ApproxNumToCharTest, EveryCapacityKeepsTheExponentInEveryEncoding)
{
    const EncodingType encodings[] = {ENC_UTF_8,    ENC_UTF_16LE, ENC_UTF_16BE,
                                      ENC_UTF_32LE, ENC_UTF_32BE, ENC_LATIN1};
    ApproxNumToWCharCvt<double> converter;
    const std::string text = "-1.23456789012346e-308";
    const std::string exponent = "e-308";
    for (const EncodingType encoding : encodings)
    {
        const unsigned int unit = EncodingInfo::GetNumBytesInCodeUnit(encoding);
        // Runs from no room at all to slightly more than the 22 characters and their NUL need,
        // including capacities that are not a multiple of the unit.
        for (SQLULEN capacity = 0; capacity <= unit * (text.size() + 1) + 2; ++capacity)
        {
            const TextOutcome outcome = SqlToCText(converter, -1.23456789012346e-308, capacity, encoding);
            const std::string where = "enc " + std::to_string(encoding) + " cap " + std::to_string(capacity);
            // Characters that fit besides the NUL. The comparison comes first because the
            // subtraction is unsigned and would wrap for a capacity below one unit.
            const long long room = capacity < unit ? -1 : static_cast<long long>((capacity - unit) / unit);
            // The shortest acceptable text is "-1e-308", seven characters.
            if (room < 7)
            {
                EXPECT_EQ("NumericValOutOfRange", outcome.result) << where;
                EXPECT_EQ(std::string(capacity + 4, '#'), outcome.bytes) << where;
                continue;
            }
            const SQLULEN kept = outcome.convertedLength / unit;
            EXPECT_EQ(room >= 22 ? "ok" : "FractionalTrunc~0", outcome.result) << where;
            // Not an equality: with room for 8 characters the text may stay at 7, since a point
            // without digits after it can be dropped.
            EXPECT_LE(static_cast<long long>(kept), room) << where;
            EXPECT_EQ(unit * (kept + 1), outcome.dataLength) << where;
            // A cut text is a prefix of the number followed by the full exponent. With 10
            // characters kept, the first 5, "-1.23", are joined to "e-308".
            const std::string expected =
                (kept == text.size()) ? text : text.substr(0, kept - exponent.size()) + exponent;
            EXPECT_EQ(Encode(expected, encoding) + std::string(unit, '\0'),
                      outcome.bytes.substr(0, unit * (kept + 1)))
                << where;
        }
    }
}

TEST_F(ApproxNumToCharTest, AnSqlTargetAlwaysReceivesTheWholeText)
{
    std::unique_ptr<SqlTypeMetadata> metadata(
        SingletonWrapperT<SqlTypeMetadataFactory>::s_instance->CreateNewSqlTypeMetadata(SQL_WVARCHAR, false,
                                                                                        TDW_BUFFER_OWNED));
    metadata->SetEncoding(ENC_UTF_32LE);
    ApproxNumToWCharCvt<float> converter;
    float value = -3.4028235e38f;
    SqlCData source(SQL_C_FLOAT);
    source.SetDataBuffer(&value);
    SqlVarLengthOwnedType target(metadata.get());
    // No record at all is how success is reported.
    EXPECT_EQ(nullptr, Result(converter.Convert(source, target)));
    // The converted length leaves out the terminator: 14 characters of 4 bytes are 56. The
    // holder's own length, used below, includes it and is 60.
    EXPECT_EQ(4u * 14, target.GetConvertedLength());
    EXPECT_EQ(Encode("-3.402823e+038", ENC_UTF_32LE) + std::string(4, '\0'),
              std::string(static_cast<char*>(target.GetBuffer()), target.GetLength()));
}

} // namespace
} // namespace Support
} // namespace Orvex
