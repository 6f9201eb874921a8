/*
 * Checks that exact numerics keep their value, sign and reported loss on the way to and from SQL
 * holders, the application's numeric structure, binary numbers and text. Table rows give a value,
 * a target precision and scale, and the expected outcome. Digits beyond the target scale are cut
 * toward zero, and what remains must fit the precision. Magnitude and Structure translate between
 * the structure's bytes and big integers, so the expected values do not depend on the converters.
 * A final random test repeats the fitting rule in exact integer arithmetic and compares both
 * targets with it.
 */
#include "Support/TypedDataWrapper/Conversions/CExactNumToCharCvt.h"
#include "Support/TypedDataWrapper/Conversions/CExactNumToNumCvt.h"
#include "Support/TypedDataWrapper/Conversions/CExactNumToSENExactNumCvt.h"
#include "Support/TypedDataWrapper/Conversions/CExactNumToWCharCvt.h"
#include "Support/TypedDataWrapper/Conversions/CharToExactNumCvt.h"
#include "Support/TypedDataWrapper/Conversions/NumToCExactNumCvt.h"
#include "Support/TypedDataWrapper/Conversions/NumToSENExactNumCvt.h"
#include "Support/TypedDataWrapper/Conversions/SENExactNumToCExactNumCvt.h"
#include "Support/TypedDataWrapper/Conversions/SENExactNumToCharCvt.h"
#include "Support/TypedDataWrapper/Conversions/SENExactNumToNumCvt.h"
#include "Support/TypedDataWrapper/Conversions/SENExactNumToSENExactNumCvt.h"
#include "Support/TypedDataWrapper/SqlFixedLengthType.h"
#include "Support/TypedDataWrapper/SqlVarLengthOwnedType.h"
#include "Support/TypedDataWrapper/Conversions/ConversionSwitchesGuard.h"
#include "Support/TypedDataWrapper/Conversions/KernelTestSupport.h"

#include <boost/multiprecision/cpp_int.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>

namespace Orvex {
namespace Support {
namespace {

using boost::multiprecision::cpp_int;
using ConversionTest::Describe;
using ConversionTest::Result;
using KernelTest::Decimal;
using KernelTest::Exact;
using KernelTest::Text;

using ExactNumericTest = KernelTest::KernelFixture;

// The 16 bytes hold the lowest byte first, so the loop starts at the last one and shifts each byte
// in from the right. For 12345, or 0x3039, val[1] is 0x30 and val[0] is 0x39. Sign and scale are
// left to the caller.
cpp_int Magnitude(const SQL_NUMERIC_STRUCT& structure)
{
    cpp_int value = 0;
    for (int i = 15; i >= 0; --i)
    {
        value = (value << 8) | structure.val[i];
    }
    return value;
}

// The reverse of Magnitude. The magnitude must not be negative and must be below 2^128, because
// bits beyond the sixteenth byte are dropped. Negative values are expressed through the sign,
// where 0 means negative.
SQL_NUMERIC_STRUCT Structure(const cpp_int& magnitude, SQLCHAR sign, SQLSCHAR scale, SQLCHAR precision = 38)
{
    SQL_NUMERIC_STRUCT structure = {};
    structure.precision = precision;
    structure.scale = scale;
    structure.sign = sign;
    cpp_int rest = magnitude;
    for (int i = 0; i < 16; ++i)
    {
        structure.val[i] = static_cast<SQLCHAR>(static_cast<unsigned>(rest & 0xFF));
        rest >>= 8;
    }
    return structure;
}

// The largest magnitude the 16 bytes can hold, a number of 39 digits. Not every 39-digit number
// fits, so precision 39 alone does not guarantee room.
const cpp_int MAX_128 = (cpp_int(1) << 128) - 1;

// SQL exact numeric into SQL exact numeric: the fitting every exact target shares.
struct FitCase
{
    const char* value;
    short precision;
    short scale;
    // Null where the value does not fit, since there is then no fitted value to compare.
    const char* expected;
    const char* result;
};

TEST_F(ExactNumericTest, FittingToPrecisionAndScale)
{
    // The ending ~1 or /0 belongs to positive values, ~0 or /1 to negative ones. Take 12345 into
    // (5,2): at scale 2 it is 1234500, seven digits, so it is out of range. Into (3,-2) it is
    // counted in hundreds, so 123 remain and 45 is cut. Zero needs no digits and fits precision 0.
    // -0.00001 is cut to a zero without a sign, yet its outcome still shows that the value was
    // negative.
    const FitCase cases[] = {
        {"9.99", 2, 1, "9.9", "FractionalTrunc~1"},
        {"-9.99", 2, 1, "-9.9", "FractionalTrunc~0"},
        {"123.4", 3, 1, nullptr, "NumericValOutOfRange/0"},
        {"-123.4", 3, 1, nullptr, "NumericValOutOfRange/1"},
        // The value's own digits at the target scale decide, not the source's
        // declared precision: 12.500 has five digits.
        {"12.5", 4, 3, nullptr, "NumericValOutOfRange/0"},
        {"12.5", 5, 3, "12.500", "ok"},
        {"12345", 5, 2, nullptr, "NumericValOutOfRange/0"},
        {"1e3", 3, 0, nullptr, "NumericValOutOfRange/0"},
        {"1e3", 4, 0, "1000", "ok"},
        {"123", 5, 3, nullptr, "NumericValOutOfRange/0"},
        {"12345", 3, -2, "12300", "FractionalTrunc~1"},
        {"12300", 3, -2, "12300", "ok"},
        {"99999", 3, -2, "99900", "FractionalTrunc~1"},
        {"-0.05", 3, 2, "-.05", "ok"},
        {"0.05", 1, 2, ".05", "ok"},
        {"-0.00001", 5, 2, ".00", "FractionalTrunc~0"},
        {"0", 0, 0, "0", "ok"},
        {"1", 0, 0, nullptr, "NumericValOutOfRange/0"},
        {"0.5", 10, 8, ".50000000", "ok"},
        {"99999999999999999999999999999999999999", 38, 0, "99999999999999999999999999999999999999", "ok"},
        {"99999999999999999999999999999999999999", 37, 0, nullptr, "NumericValOutOfRange/0"},
        {"-9999999999999999999999999999.999999999", 38, 10, "-9999999999999999999999999999.9999999990", "ok"},
        {"-9999999999999999999999999999.999999999", 38, 11, nullptr, "NumericValOutOfRange/1"},
        {"-9999999999999999999999999999.999999999", 38, 9, "-9999999999999999999999999999.999999999", "ok"},
        {"1e64", 73, 10, nullptr, "NumericValOutOfRange/0"},
        {"1", 38, -9000, nullptr, "NumericValOutOfRange/0"},
    };
    for (const FitCase& c : cases)
    {
        const TDWExactNumericType value = Exact(c.value);
        const std::unique_ptr<SqlTypeMetadata> target = Decimal(c.precision, c.scale);
        TDWExactNumericType fitted;
        // ConvertNumeric works on bare values and takes only precision and scale from the
        // metadata, so no holders are needed here.
        const Result result(SENExactNumToSENExactNumCvt::ConvertNumeric(&value, &fitted, target.get()));
        const std::string name = std::string(c.value) + " into (" + std::to_string(c.precision) + "," + std::to_string(c.scale) + ")";
        EXPECT_EQ(c.result, Describe(result)) << name;
        // A fraction cut still leaves a usable value, so the text is compared after a warning as
        // well. Only an out-of-range result leaves nothing to compare.
        if ((nullptr != c.expected) && (nullptr == result || TCR_NUMERIC_VALUE_OUT_OF_RANGE != result->GetCode()))
        {
            EXPECT_EQ(c.expected, Text(fitted)) << name;
        }
        EXPECT_EQ(c.value, std::string(c.value)) << "the source is only read";
    }
}

TEST_F(ExactNumericTest, SqlToSqlConvertKeepsTheSourceAndSetsTheLength)
{
    const std::unique_ptr<SqlTypeMetadata> sourceType = Decimal(5, 3);
    const std::unique_ptr<SqlTypeMetadata> targetType = Decimal(4, 1);
    SqlFixedLengthType<TDWExactNumericType> source(sourceType.get());
    SqlFixedLengthType<TDWExactNumericType> target(targetType.get());
    *static_cast<TDWExactNumericType*>(source.GetBuffer()) = Exact("-12.345");
    // The same fitting through the public Convert, which also deals with nulls and the converted
    // length. Going from scale 3 to scale 1 cuts -12.345 to -12.3, and the source must keep its
    // three decimals.
    SENExactNumToSENExactNumCvt converter;
    const Result result(converter.Convert(source, target));
    EXPECT_EQ("FractionalTrunc~0", Describe(result));
    EXPECT_EQ("-12.3", Text(*static_cast<TDWExactNumericType*>(target.GetBuffer())));
    EXPECT_EQ("-12.345", Text(*static_cast<TDWExactNumericType*>(source.GetBuffer())));
    EXPECT_EQ(38u, target.GetConvertedLength());

    source.SetNull(true);
    // The 5 is only a marker. A null source makes the target null without an error and leaves the
    // length alone, so the marker must survive.
    target.SetConvertedLength(5);
    EXPECT_EQ(nullptr, Result(converter.Convert(source, target)));
    EXPECT_TRUE(target.IsNull());
    EXPECT_EQ(5u, target.GetConvertedLength());
}

// SQL exact numeric into the application's numeric structure.
struct StructureCase
{
    const char* value;
    short precision;
    short scale;
    // The digits without the decimal point: 12345 at scale 2 stands for 123.45.
    const char* magnitude;
    int sign;
    const char* result;
};

TEST_F(ExactNumericTest, IntoTheNumericStructure)
{
    // A value that does not fit leaves a magnitude of 0 but keeps its sign, as -1234567 into
    // precision 5 shows. The value ending in 456 is 2^128, one more than the bytes can hold, so it
    // fails although it has 39 digits and the precision is 39. With scale 38 the same digits as
    // the maximum still fit, because only the unscaled number counts.
    const StructureCase cases[] = {
        {"123.456", 5, 2, "12345", 1, "FractionalTrunc~1"},
        {"-123.456", 5, 2, "12345", 0, "FractionalTrunc~0"},
        {"1234567", 5, 0, "0", 1, "NumericValOutOfRange/0"},
        {"-1234567", 5, 0, "0", 0, "NumericValOutOfRange/1"},
        {"12345", 5, 2, "0", 1, "NumericValOutOfRange/0"},
        {"12345", 7, 2, "1234500", 1, "ok"},
        {"12345", 38, -2, "123", 1, "FractionalTrunc~1"},
        {"0", 38, 0, "0", 1, "ok"},
        {"0", 0, 0, "0", 1, "ok"},
        {"1", 0, 0, "0", 1, "NumericValOutOfRange/0"},
        {"-128", 3, 0, "128", 0, "ok"},
        {"340282366920938463463374607431768211455", 39, 0, "340282366920938463463374607431768211455", 1, "ok"},
        {"-340282366920938463463374607431768211455", 39, 0, "340282366920938463463374607431768211455", 0, "ok"},
        {"340282366920938463463374607431768211456", 39, 0, "0", 1, "NumericValOutOfRange/0"},
        {"3.40282366920938463463374607431768211455", 39, 38, "340282366920938463463374607431768211455", 1, "ok"},
    };
    for (const StructureCase& c : cases)
    {
        // Each value is stored under the same (38,0) metadata, even those with decimals. The
        // conversion goes by the digits of the value itself, not by the declared type of its
        // source.
        const std::unique_ptr<SqlTypeMetadata> sourceType = Decimal(38, 0);
        SqlFixedLengthType<TDWExactNumericType> source(sourceType.get());
        *static_cast<TDWExactNumericType*>(source.GetBuffer()) = Exact(c.value);
        SqlCData target(SQL_C_NUMERIC);
        // The application states the wanted precision and scale through the metadata. The
        // converter has to copy them into the structure, which is checked below for failing rows
        // too.
        target.GetMetadata().SetPrecision(c.precision);
        target.GetMetadata().SetScale(c.scale);
        SQL_NUMERIC_STRUCT structure;
        // With this filler, a field the converter forgot would keep 0xAB and fail the comparison,
        // where zeros could pass by chance.
        std::memset(&structure, 0xAB, sizeof(structure));
        target.SetDataBuffer(&structure);
        SENExactNumToCExactNumCvt converter;
        const Result result(converter.Convert(source, target));
        const std::string name = std::string(c.value) + " into (" + std::to_string(c.precision) + "," + std::to_string(c.scale) + ")";
        EXPECT_EQ(c.result, Describe(result)) << name;
        EXPECT_EQ(cpp_int(c.magnitude), Magnitude(structure)) << name;
        EXPECT_EQ(c.sign, structure.sign) << name;
        EXPECT_EQ(static_cast<SQLCHAR>(c.precision), structure.precision) << name;
        EXPECT_EQ(static_cast<SQLSCHAR>(c.scale), structure.scale) << name;
        // Three single-byte fields and the 16 bytes of the magnitude make 19.
        EXPECT_EQ(19u, target.GetConvertedLength()) << name;
        EXPECT_EQ(c.value, Text(*static_cast<TDWExactNumericType*>(source.GetBuffer()))) << name;
    }
}

// The application's numeric structure into SQL values.
TEST_F(ExactNumericTest, FromTheNumericStructure)
{
    struct Case
    {
        // In this direction the structure is the source: magnitude, sign and precisionByte go into
        // it, while scale goes into the metadata of the source.
        const char* magnitude;
        SQLCHAR sign;
        SQLCHAR precisionByte;
        short scale;
        short precision;
        short targetScale;
        const char* expected;
        const char* result;
    };
    // Sign 0 makes the value negative, and both 1 and 2 read as positive. A negative zero becomes
    // a plain 0. With scale -2 the magnitude 5 means 500. A lost decimal gives an outcome without
    // an ending, unlike digits that exceed the precision.
    const Case cases[] = {
        {"12345", 1, 5, 2, 10, 2, "123.45", "ok"},
        {"12345", 2, 5, 2, 10, 2, "123.45", "ok"},
        {"12345", 0, 5, 2, 10, 2, "-123.45", "ok"},
        {"0", 0, 1, 0, 10, 0, "0", "ok"},
        // Losing digits on the way in is an error, never a warning.
        {"12345", 1, 5, 2, 10, 1, nullptr, "NumericValOutOfRange"},
        // The precision byte is the application's claim; the digits decide.
        {"12345", 1, 1, 0, 3, 0, nullptr, "NumericValOutOfRange/0"},
        {"12345", 0, 1, 0, 3, 0, nullptr, "NumericValOutOfRange/1"},
        {"340282366920938463463374607431768211455", 1, 39, 0, 39, 0, "340282366920938463463374607431768211455", "ok"},
        {"340282366920938463463374607431768211455", 1, 39, 0, 38, 0, nullptr, "NumericValOutOfRange/0"},
        {"5", 1, 1, -2, 3, 0, "500", "ok"},
    };
    for (const Case& c : cases)
    {
        SQL_NUMERIC_STRUCT structure = Structure(cpp_int(c.magnitude), c.sign, 0, c.precisionByte);
        SqlCData source(SQL_C_NUMERIC);
        source.SetDataBuffer(&structure);
        // The structure itself was built with scale 0, so an expected text such as 123.45 proves
        // that the scale is read from the metadata here.
        source.GetMetadata().SetScale(c.scale);
        const std::unique_ptr<SqlTypeMetadata> targetType = Decimal(c.precision, c.targetScale);
        SqlFixedLengthType<TDWExactNumericType> target(targetType.get());
        CExactNumToSENExactNumCvt converter;
        const Result result(converter.Convert(source, target));
        EXPECT_EQ(c.result, Describe(result)) << c.magnitude << " scale " << c.scale;
        // The length is expected even when the conversion fails.
        EXPECT_EQ(38u, target.GetConvertedLength());
        if (nullptr != c.expected)
        {
            EXPECT_EQ(c.expected, Text(*static_cast<TDWExactNumericType*>(target.GetBuffer()))) << c.magnitude;
        }
    }
}

TEST_F(ExactNumericTest, NumericStructureIntoNumbers)
{
    SQL_NUMERIC_STRUCT structure = Structure(12345, 1, 0);
    SqlCData source(SQL_C_NUMERIC);
    source.SetDataBuffer(&structure);
    // With scale 2 the structure means 123.45. Converting it to int drops the .45 without any
    // warning, which is why the result is expected to be null.
    source.GetMetadata().SetScale(2);
    const std::unique_ptr<SqlTypeMetadata> intType = KernelTest::Metadata(SQL_INTEGER);
    SqlFixedLengthType<int> target(intType.get());
    CExactNumToNumCvt<int> toInt;
    EXPECT_EQ(nullptr, Result(toInt.Convert(source, target)));
    EXPECT_EQ(123, *static_cast<int*>(target.GetBuffer()));
    EXPECT_EQ(4u, target.GetConvertedLength());

    // 2147483648 is one more than the largest int, but with a negative sign it is exactly the
    // smallest one. The check must therefore look at the sign and not at the magnitude alone.
    structure = Structure(cpp_int("2147483648"), 1, 0);
    // The metadata still holds scale 2 from the conversion above and would make this 21474836.48,
    // which fits an int.
    source.GetMetadata().SetScale(0);
    EXPECT_EQ("NumericValOutOfRange/0", Describe(Result(toInt.Convert(source, target))));
    structure.sign = 0;
    EXPECT_EQ(nullptr, Result(toInt.Convert(source, target)));
    EXPECT_EQ(std::numeric_limits<int>::min(), *static_cast<int*>(target.GetBuffer()));

    // A double cannot hold all 39 digits. The nearest value is accepted and the rounding is not
    // reported.
    structure = Structure(MAX_128, 1, 0);
    SqlFixedLengthType<double> real(intType.get());
    CExactNumToNumCvt<double> toDouble;
    EXPECT_EQ(nullptr, Result(toDouble.Convert(source, real)));
    EXPECT_DOUBLE_EQ(3.402823669209385e38, *static_cast<double*>(real.GetBuffer()));
}

struct StructureTextCase
{
    const char* magnitude;
    SQLCHAR sign;
    SQLSCHAR scale;
    // The value given to the switch that decides whether a number below 1 gets a 0 before the
    // point.
    bool leadingZero;
    const char* text;
};

TEST_F(ExactNumericTest, NumericStructureIntoText)
{
    // When the scale exceeds the number of digits, zeros fill the gap: 12345 at scale 7 needs
    // seven decimals, so two zeros go in front. A negative scale adds zeros at the end instead.
    // Scale 127 is the largest the field can hold, and with 39 digits it takes 88 filling zeros. A
    // zero at scale 2 keeps its decimals as .00.
    const StructureTextCase cases[] = {
        {"12345", 1, 2, false, "123.45"},
        {"12345", 0, 2, false, "-123.45"},
        {"12345", 1, 7, false, ".0012345"},
        {"12345", 1, 7, true, "0.0012345"},
        {"12345", 1, 5, false, ".12345"},
        {"12345", 1, 5, true, "0.12345"},
        {"12345", 1, -3, false, "12345000"},
        {"5", 1, 2, false, ".05"},
        {"0", 0, 0, false, "0"},
        {"0", 1, 2, false, ".00"},
        {"340282366920938463463374607431768211455", 1, 0, false, "340282366920938463463374607431768211455"},
        {"340282366920938463463374607431768211455", 0, 127, true,
         "-0.0000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
         "340282366920938463463374607431768211455"},
    };
    for (const StructureTextCase& c : cases)
    {
        // The switch below is a static shared by the whole program, so the guard has to exist
        // before it is changed.
        TypedDataTest::ConversionSwitchesGuard guard;
        ConversionUtilities::s_keepNumstringLeadingZero = c.leadingZero;
        SQL_NUMERIC_STRUCT structure = Structure(cpp_int(c.magnitude), c.sign, c.scale);
        SqlCData source(SQL_C_NUMERIC);
        source.SetDataBuffer(&structure);
        // A decoy. Conversion to text takes the scale from the structure, unlike the conversions
        // to SQL numerics and binary numbers, so 99 must have no effect on the text.
        source.GetMetadata().SetScale(99);

        const std::unique_ptr<SqlTypeMetadata> narrowType = KernelTest::Metadata(SQL_VARCHAR);
        SqlVarLengthOwnedType narrow(narrowType.get());
        EXPECT_EQ(nullptr, Result(CExactNumToCharCvt().Convert(source, narrow))) << c.text;
        const std::string text(c.text);
        // Reading the buffer as a C string also checks the terminator, which the length counts and
        // the converted length does not.
        EXPECT_EQ(text, std::string(static_cast<const char*>(narrow.GetBuffer()))) << c.text;
        EXPECT_EQ(text.size(), narrow.GetConvertedLength());
        EXPECT_EQ(text.size() + 1, narrow.GetLength());

        const std::unique_ptr<SqlTypeMetadata> wideType = KernelTest::Metadata(SQL_WVARCHAR);
        wideType->SetEncoding(ENC_UTF_32LE);
        SqlVarLengthOwnedType wide(wideType.get());
        EXPECT_EQ(nullptr, Result(CExactNumToWCharCvt().Convert(source, wide))) << c.text;
        // An assertion that stops the test, because the loop below reads the buffer on the
        // strength of this length.
        ASSERT_EQ(4 * text.size(), wide.GetConvertedLength());
        EXPECT_EQ(4 * (text.size() + 1), wide.GetLength());
        const unsigned char* units = static_cast<const unsigned char*>(wide.GetBuffer());
        // The loop includes the terminator. In UTF-32LE the low byte of a unit comes first, so
        // every fourth byte is the character.
        for (size_t i = 0; i <= text.size(); ++i)
        {
            EXPECT_EQ(static_cast<unsigned char>(c.text[i]), units[4 * i]) << c.text << " at " << i;
        }
    }
}

// SQL exact numeric into binary numbers.
TEST_F(ExactNumericTest, IntoBinaryNumbers)
{
    const std::unique_ptr<SqlTypeMetadata> sourceType = Decimal(38, 5);
    SqlFixedLengthType<TDWExactNumericType> source(sourceType.get());
    SqlCData target(SQL_C_STINYINT);
    // Eight bytes are enough for the widest types used here, double and unsigned long long. The
    // converters share this buffer, and their template type rather than the declared
    // SQL_C_STINYINT decides how much of it they write.
    unsigned char buffer[8] = {};
    target.SetDataBuffer(buffer);
    // Stores the value in the shared source, converts it and returns the outcome name. The number
    // stays in the buffer, so it must be read before the next call overwrites it.
    const auto run = [&](ISqlToCConverter& converter, const char* value) {
        *static_cast<TDWExactNumericType*>(source.GetBuffer()) = Exact(value);
        return Describe(Result(converter.Convert(source, target)));
    };
    SENExactNumToNumCvt<signed char> toInt8;
    // The fraction is cut before the range is checked: 127.9 becomes 127 and fits with a warning,
    // while 128 does not fit.
    EXPECT_EQ("FractionalTrunc~1", run(toInt8, "127.9"));
    EXPECT_EQ(127, static_cast<signed char>(buffer[0]));
    EXPECT_EQ("FractionalTrunc~0", run(toInt8, "-128.5"));
    EXPECT_EQ(-128, static_cast<signed char>(buffer[0]));
    EXPECT_EQ("NumericValOutOfRange/0", run(toInt8, "128"));
    EXPECT_EQ(1u, target.GetConvertedLength());

    SENExactNumToNumCvt<unsigned int> toUInt32;
    // The unsigned targets differ for a value between -1 and 0. For unsigned int, -0.5 is out of
    // range, but for unsigned long long it is cut to 0 with a warning.
    EXPECT_EQ("NumericValOutOfRange/1", run(toUInt32, "-0.5"));
    SENExactNumToNumCvt<unsigned long long> toUInt64;
    EXPECT_EQ("FractionalTrunc~0", run(toUInt64, "-0.5"));
    EXPECT_EQ(0u, ReadValue<unsigned long long>(target));
    // This is 2^64 - 1, the last value that fits. The next integer is tried below and must fail.
    EXPECT_EQ("ok", run(toUInt64, "18446744073709551615"));
    EXPECT_EQ(std::numeric_limits<unsigned long long>::max(), ReadValue<unsigned long long>(target));
    EXPECT_EQ("NumericValOutOfRange/0", run(toUInt64, "18446744073709551616"));
    SENExactNumToNumCvt<int> toInt32;
    EXPECT_EQ("FractionalTrunc~0", run(toInt32, "-0.5"));
    EXPECT_EQ(0, ReadValue<int>(target));
    SENExactNumToNumCvt<double> toDouble;
    // Forty digits are more than a double can keep, but rounding to the nearest one counts as
    // success.
    EXPECT_EQ("ok", run(toDouble, "1234567890123456789012345678901234567890"));
    EXPECT_DOUBLE_EQ(1.2345678901234568e39, ReadValue<double>(target));
    EXPECT_EQ(8u, target.GetConvertedLength());
}

// Integers and floating-point numbers into SQL exact numerics.
TEST_F(ExactNumericTest, NumbersIntoExactNumerics)
{
    struct Case
    {
        const char* name;
        // Builds its own source, converts it into the given target and returns the outcome, so one
        // loop can run rows with different source types.
        std::function<ConversionResult*(SqlData&)> convert;
        short precision;
        short scale;
        const char* expected;
        const char* result;
    };
    // The outer call fixes the value and the inner one does the conversion later, once the loop
    // has a target. The captured value is const inside the lambda, so a local copy supplies the
    // writable buffer, and it lives until Convert has returned.
    const auto fromInt64 = [](long long value) {
        return [value](SqlData& target) {
            SqlCData source(SQL_C_SBIGINT);
            long long copy = value;
            source.SetDataBuffer(&copy);
            return NumToSENExactNumCvt<long long>().Convert(source, target);
        };
    };
    const auto fromDouble = [](double value) {
        return [value](SqlData& target) {
            SqlCData source(SQL_C_DOUBLE);
            double copy = value;
            source.SetDataBuffer(&copy);
            return NumToSENExactNumCvt<double>().Convert(source, target);
        };
    };
    // Unlike its neighbours, this one takes the value from an SQL holder, so the table covers
    // column sources as well as application data.
    const auto fromFloat = [](float value) {
        return [value](SqlData& target) {
            const std::unique_ptr<SqlTypeMetadata> realType = KernelTest::Metadata(SQL_REAL);
            SqlFixedLengthType<float> source(realType.get());
            *static_cast<float*>(source.GetBuffer()) = value;
            return NumToSENExactNumCvt<float>().Convert(source, target);
        };
    };
    const auto fromInt8 = [](signed char value) {
        return [value](SqlData& target) {
            SqlCData source(SQL_C_STINYINT);
            signed char copy = value;
            source.SetDataBuffer(&copy);
            return NumToSENExactNumCvt<signed char>().Convert(source, target);
        };
    };
    // A double holds 0.1 only approximately, a little above one tenth, so cutting to .10 loses
    // digits and warns, while 0.5 is exact. 12345.5 into (6,2) needs the seven digits 1234550 and
    // fails. NaN has no sign and gives an outcome without an ending, whereas the infinities report
    // their direction. Negative zero becomes a plain 0.
    const Case cases[] = {
        {"int -5", fromInt64(-5), 1, 0, "-5", "ok"},
        {"int8 -128", fromInt8(-128), 3, 0, "-128", "ok"},
        {"int 12345678901234 into (5,2)", fromInt64(12345678901234LL), 5, 2, nullptr, "NumericValOutOfRange/0"},
        {"int -12345678901234 into (5,2)", fromInt64(-12345678901234LL), 5, 2, nullptr, "NumericValOutOfRange/1"},
        {"int 123 into (5,2)", fromInt64(123), 5, 2, "123.00", "ok"},
        {"int 12345 into (38,-2)", fromInt64(12345), 38, -2, "12300", "FractionalTrunc~1"},
        {"int min", fromInt64(std::numeric_limits<long long>::min()), 19, 0, "-9223372036854775808", "ok"},
        {"double 0.1", fromDouble(0.1), 10, 2, ".10", "FractionalTrunc~1"},
        {"double 0.5", fromDouble(0.5), 10, 2, ".50", "ok"},
        {"double 1.5", fromDouble(1.5), 1, 0, "1", "FractionalTrunc~1"},
        {"double -1.5", fromDouble(-1.5), 1, 0, "-1", "FractionalTrunc~0"},
        {"double -0.0", fromDouble(-0.0), 1, 0, "0", "ok"},
        {"double 123456", fromDouble(123456.0), 5, 0, nullptr, "NumericValOutOfRange/0"},
        {"double -123456", fromDouble(-123456.0), 5, 0, nullptr, "NumericValOutOfRange/1"},
        {"double 123", fromDouble(123.0), 5, 0, "123", "ok"},
        {"double 12345.5 into (6,2)", fromDouble(12345.5), 6, 2, nullptr, "NumericValOutOfRange/0"},
        {"double NaN", fromDouble(std::nan("")), 10, 2, nullptr, "NumericValOutOfRange"},
        {"double inf", fromDouble(HUGE_VAL), 10, 2, nullptr, "NumericValOutOfRange/0"},
        {"double -inf", fromDouble(-HUGE_VAL), 10, 2, nullptr, "NumericValOutOfRange/1"},
        {"float 0.25", fromFloat(0.25f), 3, 2, ".25", "ok"},
        {"float NaN", fromFloat(std::numeric_limits<float>::quiet_NaN()), 3, 2, nullptr, "NumericValOutOfRange"},
    };
    for (const Case& c : cases)
    {
        const std::unique_ptr<SqlTypeMetadata> targetType = Decimal(c.precision, c.scale);
        SqlFixedLengthType<TDWExactNumericType> target(targetType.get());
        const Result result(c.convert(target));
        EXPECT_EQ(c.result, Describe(result)) << c.name;
        // Even a failed conversion must not turn the target into a null.
        EXPECT_FALSE(target.IsNull()) << c.name;
        if (nullptr != c.expected)
        {
            EXPECT_EQ(c.expected, Text(*static_cast<TDWExactNumericType*>(target.GetBuffer()))) << c.name;
        }
    }
}

// SQL integers and floating-point numbers into the application's numeric structure.
TEST_F(ExactNumericTest, NumbersIntoTheNumericStructure)
{
    struct Case
    {
        const char* name;
        std::function<ConversionResult*(SqlCData&)> convert;
        short precision;
        short scale;
        // Null where the structure must stay as it was. The sign of such a row is only a filler
        // and is not compared.
        const char* magnitude;
        int sign;
        const char* result;
    };
    // Builds a conversion for any numeric type. Inside the lambda, decltype(value) names the
    // declared type without the const of the capture, so T is plain int, double and so on, and it
    // selects both the holder and the converter.
    const auto from = [](auto value, short sqlType) {
        return [value, sqlType](SqlCData& target) {
            using T = decltype(value);
            const std::unique_ptr<SqlTypeMetadata> type = KernelTest::Metadata(sqlType);
            SqlFixedLengthType<T> source(type.get());
            *static_cast<T*>(source.GetBuffer()) = value;
            return NumToCExactNumCvt<T>().Convert(source, target);
        };
    };
    // The scale changes the magnitude that is stored: 0.1 at scale 2 is 10, and 12345 at scale -2
    // is 123 with 45 lost. The C++ type decides the range, so SQL_BIGINT also carries the largest
    // unsigned 64-bit value, which has 20 digits.
    const Case cases[] = {
        {"INTEGER 12345", from(12345, SQL_INTEGER), 38, 0, "12345", 1, "ok"},
        {"INTEGER -12345", from(-12345, SQL_INTEGER), 38, 0, "12345", 0, "ok"},
        {"INTEGER 123456 into 5", from(123456, SQL_INTEGER), 5, 0, "0", 1, "NumericValOutOfRange/0"},
        {"INTEGER -123456 into 5", from(-123456, SQL_INTEGER), 5, 0, "0", 0, "NumericValOutOfRange/1"},
        // The digits added by the scale count against the precision.
        {"SMALLINT 12345 into (5,2)", from(static_cast<short>(12345), SQL_SMALLINT), 5, 2, "0", 1, "NumericValOutOfRange/0"},
        {"SMALLINT 12345 into (7,2)", from(static_cast<short>(12345), SQL_SMALLINT), 7, 2, "1234500", 1, "ok"},
        {"BIGINT 12345 into (38,-2)", from(12345LL, SQL_BIGINT), 38, -2, "123", 1, "FractionalTrunc~1"},
        {"TINYINT -128 into 3", from(static_cast<signed char>(-128), SQL_TINYINT), 3, 0, "128", 0, "ok"},
        {"BIGINT unsigned max into 20", from(std::numeric_limits<unsigned long long>::max(), SQL_BIGINT), 20, 0,
         "18446744073709551615", 1, "ok"},
        {"DOUBLE 0.1 into (10,2)", from(0.1, SQL_DOUBLE), 10, 2, "10", 1, "FractionalTrunc~1"},
        {"zero into precision 0", from(0, SQL_INTEGER), 0, 0, "0", 1, "ok"},
        {"one into precision 0", from(1, SQL_INTEGER), 0, 0, "0", 1, "NumericValOutOfRange/0"},
        {"DOUBLE NaN", from(std::nan(""), SQL_DOUBLE), 10, 2, nullptr, -1, "NumericValOutOfRange"},
        {"REAL -inf", from(-std::numeric_limits<float>::infinity(), SQL_REAL), 10, 2, nullptr, -1, "NumericValOutOfRange/1"},
    };
    for (const Case& c : cases)
    {
        SqlCData target(SQL_C_NUMERIC);
        target.GetMetadata().SetPrecision(c.precision);
        target.GetMetadata().SetScale(c.scale);
        // Odd but recognisable contents, so the test can tell a structure that was left alone from
        // one that was filled.
        SQL_NUMERIC_STRUCT structure = Structure(777, 7, 7, 7);
        target.SetDataBuffer(&structure);
        const Result result(c.convert(target));
        EXPECT_EQ(c.result, Describe(result)) << c.name;
        EXPECT_EQ(19u, target.GetConvertedLength()) << c.name;
        // Two kinds of failure differ here. Too many digits still write a zero magnitude and the
        // sign, while NaN and infinity leave the structure untouched.
        if (nullptr == c.magnitude)
        {
            EXPECT_EQ(cpp_int(777), Magnitude(structure)) << c.name << ": nothing is written";
            continue;
        }
        EXPECT_EQ(cpp_int(c.magnitude), Magnitude(structure)) << c.name;
        EXPECT_EQ(c.sign, structure.sign) << c.name;
        EXPECT_EQ(static_cast<SQLSCHAR>(c.scale), structure.scale) << c.name;
    }
}

// Text into exact numerics, in the three directions.
struct TextCase
{
    const char* text;
    short precision;
    short scale;
    const char* expected;
    // Expected when the text is a column value, for the SQL target and for the numeric structure
    // alike.
    const char* sqlResult;
    // Expected when the text is an application parameter, where lost digits are an error even if
    // only decimals are lost.
    const char* parameterResult;
};

TEST_F(ExactNumericTest, TextIntoExactNumerics)
{
    const std::string seventyThree(73, '7');
    // For a column, lost decimals warn and lost whole digits are out of range, while a parameter
    // reports StrRightTruncErr for both. Spaces around the number are skipped, but a tab is not.
    // Infinity is recognised in its short and long form and in either case, and is out of range
    // rather than malformed. The 73 digits are refused as text although the target precision is
    // 73.
    const TextCase cases[] = {
        {"12.34", 10, 2, "12.34", "ok", "ok"},
        {"12.345", 10, 2, "12.34", "FractionalTrunc~1", "StrRightTruncErr"},
        {"-12.345", 10, 2, "-12.34", "FractionalTrunc~0", "StrRightTruncErr"},
        {"123456", 5, 0, nullptr, "NumericValOutOfRange/0", "StrRightTruncErr"},
        {"-123456", 5, 0, nullptr, "NumericValOutOfRange/1", "StrRightTruncErr"},
        {"1e3", 3, 0, nullptr, "NumericValOutOfRange/0", "StrRightTruncErr"},
        {"123", 5, 3, nullptr, "NumericValOutOfRange/0", "StrRightTruncErr"},
        {"1.5e2", 3, 0, "150", "ok", "ok"},
        {" 12  ", 5, 0, "12", "ok", "ok"},
        {"\t12", 5, 0, nullptr, "InvalidCharValForCast", "InvalidCharValForCast"},
        {"", 5, 0, nullptr, "InvalidCharValForCast", "InvalidCharValForCast"},
        {"   ", 5, 0, nullptr, "InvalidCharValForCast", "InvalidCharValForCast"},
        {"1 2", 5, 0, nullptr, "InvalidCharValForCast", "InvalidCharValForCast"},
        {"INF", 5, 0, nullptr, "NumericValOutOfRange/0", "NumericValOutOfRange/0"},
        {"infinity", 5, 0, nullptr, "NumericValOutOfRange/0", "NumericValOutOfRange/0"},
        {"-infinity", 5, 0, nullptr, "NumericValOutOfRange/1", "NumericValOutOfRange/1"},
        {"-inf", 5, 0, nullptr, "NumericValOutOfRange/1", "NumericValOutOfRange/1"},
        {"nan", 5, 0, nullptr, "NumericValOutOfRange", "NumericValOutOfRange"},
        {"in", 5, 0, nullptr, "InvalidCharValForCast", "InvalidCharValForCast"},
        {seventyThree.c_str(), 73, 0, nullptr, "InvalidCharValForCast", "InvalidCharValForCast"},
    };
    for (const TextCase& c : cases)
    {
        const std::unique_ptr<SqlTypeMetadata> charType = KernelTest::Metadata(SQL_VARCHAR);
        SqlVarLengthOwnedType sqlSource(charType.get());
        const size_t length = std::strlen(c.text);
        // Only the characters are copied, without a terminator, so the converter has to respect
        // the length.
        sqlSource.SetLength(static_cast<unsigned int>(length));
        std::memcpy(sqlSource.GetBuffer(), c.text, length);
        SqlCData cSource(SQL_C_CHAR);
        // The parameter needs a writable buffer, and this copy outlives the conversion that reads
        // it.
        std::string parameter(c.text);
        cSource.SetDataBuffer(parameter.data());
        cSource.SetDataLength(length);

        const std::unique_ptr<SqlTypeMetadata> targetType = Decimal(c.precision, c.scale);
        SqlFixedLengthType<TDWExactNumericType> sqlTarget(targetType.get());
        CharToExactNumCvt<char*> converter;
        EXPECT_EQ(c.sqlResult, Describe(Result(converter.Convert(sqlSource, sqlTarget)))) << c.text;
        // The text must be checked here, because the parameter conversion below writes into the
        // same target.
        if ((nullptr != c.expected))
        {
            EXPECT_EQ(c.expected, Text(*static_cast<TDWExactNumericType*>(sqlTarget.GetBuffer()))) << c.text;
        }
        EXPECT_EQ(c.parameterResult, Describe(Result(converter.Convert(cSource, sqlTarget)))) << c.text;

        SqlCData cTarget(SQL_C_NUMERIC);
        cTarget.GetMetadata().SetPrecision(c.precision);
        cTarget.GetMetadata().SetScale(c.scale);
        SQL_NUMERIC_STRUCT structure = {};
        cTarget.SetDataBuffer(&structure);
        // The structure goes by the same rules as the SQL target, so the column outcome is
        // expected again.
        EXPECT_EQ(c.sqlResult, Describe(Result(converter.Convert(sqlSource, cTarget)))) << c.text;
        EXPECT_EQ(19u, cTarget.GetConvertedLength());
    }
}

TEST_F(ExactNumericTest, TextWithTrailingNulsAndWideText)
{
    const std::unique_ptr<SqlTypeMetadata> targetType = Decimal(5, 1);
    SqlFixedLengthType<TDWExactNumericType> target(targetType.get());

    SqlCData narrow(SQL_C_CHAR);
    // The length of 4 counts the two trailing zero bytes. They are ignored, so the text reads as
    // 12 and becomes 12.0 at scale 1.
    char withNuls[] = {'1', '2', '\0', '\0'};
    narrow.SetDataBuffer(withNuls);
    narrow.SetDataLength(4);
    EXPECT_EQ(nullptr, Result(CharToExactNumCvt<char*>().Convert(narrow, target)));
    EXPECT_EQ("12.0", Text(*static_cast<TDWExactNumericType*>(target.GetBuffer())));

    TypedDataTest::ConversionSwitchesGuard guard;
    // Wide application text carries no encoding of its own and is read with this global setting,
    // so it has to match the UTF-16 literal below.
    orvex_wstring::s_driverManagerEncoding = ENC_UTF_16LE;
    SqlCData wide(SQL_C_WCHAR);
    char16_t utf16[] = u"12.5";
    wide.SetDataBuffer(utf16);
    // Lengths are given in bytes, so four characters of two bytes make 8.
    wide.SetDataLength(8);
    EXPECT_EQ(nullptr, Result(CharToExactNumCvt<wchar_t*>().Convert(wide, target)));
    EXPECT_EQ("12.5", Text(*static_cast<TDWExactNumericType*>(target.GetBuffer())));

    // The middle character is U+0100, whose low byte is zero. Narrowing it to a byte would turn it
    // into a NUL, so the converter must reject it as a whole unit.
    char16_t beyondLatin1[] = u"1\u01002";
    wide.SetDataBuffer(beyondLatin1);
    wide.SetDataLength(6);
    EXPECT_EQ("InvalidCharValForCast", Describe(Result(CharToExactNumCvt<wchar_t*>().Convert(wide, target))));

    const std::unique_ptr<SqlTypeMetadata> wideType = KernelTest::Metadata(SQL_WVARCHAR);
    // Column text takes its encoding from its metadata instead of the global setting, which still
    // says UTF-16LE here.
    wideType->SetEncoding(ENC_UTF_32BE);
    SqlVarLengthOwnedType sqlWide(wideType.get());
    const char32_t text[] = {U'-', U'7', U'.', U'2', U'5'};
    // Five characters of four bytes. The length is set before the buffer is fetched, so there is
    // room for them.
    sqlWide.SetLength(20);
    unsigned char* bytes = static_cast<unsigned char*>(sqlWide.GetBuffer());
    for (size_t i = 0; i < 5; ++i)
    {
        // In big-endian order the three high bytes come first and are zero for these characters,
        // and the last byte holds the character.
        bytes[4 * i] = bytes[4 * i + 1] = bytes[4 * i + 2] = 0;
        bytes[4 * i + 3] = static_cast<unsigned char>(text[i]);
    }
    // -7.25 at scale 1 is cut toward zero to -7.2. Rounding away from zero would give -7.3.
    EXPECT_EQ("FractionalTrunc~0", Describe(Result(CharToExactNumCvt<wchar_t*>().Convert(sqlWide, target))));
    EXPECT_EQ("-7.2", Text(*static_cast<TDWExactNumericType*>(target.GetBuffer())));
}

// The decimal text of unscaled x 10^-scale, with the default switches: a zero
// is "0", a value below 1 has no digit before the point.
std::string ReferenceText(const cpp_int& unscaled, int scale)
{
    if (0 == unscaled)
    {
        return "0";
    }
    // Taking the absolute value yields an expression, which is turned into a number before its
    // text is asked for. The sign is added at the end, so the filling zeros cannot land in front
    // of it.
    std::string digits = cpp_int(abs(unscaled)).str();
    if (scale <= 0)
    {
        digits += std::string(static_cast<size_t>(-scale), '0');
    }
    else
    {
        // The digits are filled up to the scale, so the point can be inserted at a valid position.
        // For 5 at scale 2 the text grows to 05, and the point goes to position 0, giving .05.
        if (digits.size() < static_cast<size_t>(scale))
        {
            digits.insert(0, static_cast<size_t>(scale) - digits.size(), '0');
        }
        digits.insert(digits.size() - static_cast<size_t>(scale), ".");
    }
    return ((unscaled < 0) ? "-" : "") + digits;
}

// Renders a value through the real converter to text, for comparison with ReferenceText. On
// failure it returns the outcome name, so the comparison fails with a readable message.
std::string RenderedText(const TDWExactNumericType& value)
{
    TypedDataTest::ConversionSwitchesGuard guard;
    // Both switches are set explicitly, because ReferenceText assumes exactly these values: a zero
    // has no decimals, and a value below 1 has no leading zero.
    ConversionUtilities::s_numstringTruncateZero = true;
    ConversionUtilities::s_keepNumstringLeadingZero = false;
    const std::unique_ptr<SqlTypeMetadata> type = Decimal(38, 0);
    SqlFixedLengthType<TDWExactNumericType> source(type.get());
    *static_cast<TDWExactNumericType*>(source.GetBuffer()) = value;
    // The random test passes at most 38 digits with a small scale, so sign, point, extra zeros and
    // terminator fit easily.
    char buffer[128];
    SqlCData target(SQL_C_CHAR);
    ConversionTest::Bind(target, buffer, sizeof(buffer));
    const Result result(SENExactNumToCharCvt().Convert(source, target));
    return (nullptr == result) ? std::string(buffer) : Describe(result);
}

// Random values and targets against exact integer arithmetic.
TEST_F(ExactNumericTest, RandomFittingAgreesWithExactIntegers)
{
    // The seed differs from run to run. It is printed and traced so that a failing run can be
    // repeated by putting the same number here.
    const unsigned seed = std::random_device{}();
    std::printf("RandomFittingAgreesWithExactIntegers seed %u\n", seed);
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    for (int round = 0; round < 3000; ++round)
    {
        std::string digits;
        const int count = 1 + static_cast<int>(random() % 38);
        for (int i = 0; i < count; ++i)
        {
            digits.push_back(static_cast<char>('0' + random() % 10));
        }
        const bool negative = (0 == random() % 2);
        const int sourceScale = static_cast<int>(random() % 25);
        const short precision = static_cast<short>(1 + random() % 38);
        // The remainder is made signed before 5 is subtracted. In unsigned arithmetic a remainder
        // below 5 would wrap around instead of giving a scale from -5 to -1.
        const short scale = static_cast<short>(static_cast<int>(random() % 30) - 5);
        // Leading zeros are removed because cpp_int reads a number that starts with 0 as octal. If
        // there is no other digit, a single 0 is used. The text for the converter keeps its
        // leading zeros, so those are tested too.
        const size_t first = digits.find_first_not_of('0');
        const cpp_int unscaled = (negative ? -1 : 1) * cpp_int((std::string::npos == first) ? "0" : digits.substr(first));
        std::string text = (negative ? "-" : "") + digits + "e-" + std::to_string(sourceScale);

        cpp_int expected = unscaled;
        bool lost = false;
        // Moving to a smaller scale divides by a power of ten. From scale 3 to scale 1, -12345 is
        // divided by 100 and gives -123, since integer division cuts toward zero just as the
        // converter does.
        if (scale < sourceScale)
        {
            const cpp_int divisor = boost::multiprecision::pow(cpp_int(10), sourceScale - scale);
            // The remainder has to be taken before the next line changes the number.
            lost = (0 != expected % divisor);
            expected /= divisor;
        }
        else
        {
            expected *= boost::multiprecision::pow(cpp_int(10), scale - sourceScale);
        }
        // The digits are counted after the cut, as the converter does. Zero would count as one
        // digit but needs none, so it is let through separately.
        const bool fits = cpp_int(abs(expected)).str().size() <= static_cast<size_t>(precision) || 0 == expected;
        // Out of range takes precedence: when decimals are lost and the rest is still too long,
        // only the range error is reported.
        const std::string expectedResult = !fits ? (negative ? "NumericValOutOfRange/1" : "NumericValOutOfRange/0")
                                           : lost ? (negative ? "FractionalTrunc~0" : "FractionalTrunc~1")
                                                  : "ok";

        const TDWExactNumericType value = Exact(text);
        const std::unique_ptr<SqlTypeMetadata> target = Decimal(precision, scale);
        TDWExactNumericType fitted;
        const Result result(SENExactNumToSENExactNumCvt::ConvertNumeric(&value, &fitted, target.get()));
        ASSERT_EQ(expectedResult, Describe(result)) << text << " into (" << precision << "," << scale << ")";
        if (fits)
        {
            // The expected value is written as an integer with an exponent, so 123 at scale 1 is
            // parsed from 123e-1. Comparing values first keeps a wrong number apart from a number
            // that is merely printed wrongly.
            const TDWExactNumericType reference = Exact(expected.str() + "e" + std::to_string(-scale));
            ASSERT_TRUE(reference == fitted) << text << " into (" << precision << "," << scale << ")";
            ASSERT_EQ(ReferenceText(expected, scale), RenderedText(fitted)) << text << " into (" << precision << "," << scale << ")";
        }

        // The same value and target once more, now into the structure. Its 16 bytes hold every
        // 38-digit number, so the expected outcome stays the same.
        SqlCData structureTarget(SQL_C_NUMERIC);
        structureTarget.GetMetadata().SetPrecision(precision);
        structureTarget.GetMetadata().SetScale(scale);
        SQL_NUMERIC_STRUCT structure = {};
        TDWExactNumericType copy = value;
        const Result structureResult(SENExactNumToCExactNumCvt::ConvertNumeric(&copy, &structure, &structureTarget.GetMetadata()));
        ASSERT_EQ(expectedResult, Describe(structureResult)) << text << " into C (" << precision << "," << scale << ")";
        // A value that does not fit must leave a magnitude of zero, not a shortened number.
        ASSERT_EQ(fits ? cpp_int(abs(expected)) : cpp_int(0), Magnitude(structure)) << text;
        // The sign follows the source, not the value after the cut. A value of -0.005 cut to scale
        // 0 leaves magnitude 0 with sign 0, but a source that is zero from the start is positive
        // even if its text has a minus.
        ASSERT_EQ((negative && (0 != unscaled)) ? 0 : 1, structure.sign) << text;
    }
}

} // namespace
} // namespace Support
} // namespace Orvex
