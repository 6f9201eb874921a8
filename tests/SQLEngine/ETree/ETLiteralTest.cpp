// Literals: the class the factory picks per type, the value each text reads as or the error it
// raises, piecewise text, and NULL.

#include "ETValueTestSupport.h"

#include "SQLEngine/ETree/Value/ETFixedLiteral.h"
#include "SQLEngine/ETree/Value/ETLiteralFactory.h"
#include "SQLEngine/ETree/Value/ETNull.h"
#include "SQLEngine/ETree/Value/ETVariableLiteral.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SEInvalidOperationException.h"
#include "Support/ErrorException.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/TDWDate.h"
#include "Support/TypedDataWrapper/TDWDaySecondInterval.h"
#include "Support/TypedDataWrapper/TDWExactNumericType.h"
#include "Support/TypedDataWrapper/TDWGuid.h"
#include "Support/TypedDataWrapper/TDWSingleFieldInterval.h"
#include "Support/TypedDataWrapper/TDWTimestamp.h"
#include "Support/TypedDataWrapper/TDWYearMonthInterval.h"

#include <gtest/gtest.h>

#include <sql.h>
#include <sqlext.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace Orvex::SQLEngine;
using namespace Orvex::Support;
using ETTestSupport::HeldValue;

// The caller owns the metadata. EnsureTypeFactories has to run first, because the next statement
// goes through the factory singleton without checking it.
std::unique_ptr<SqlTypeMetadata> MakeType(short sqlType, bool isUnsigned)
{
    ETTestSupport::EnsureTypeFactories();
    return std::unique_ptr<SqlTypeMetadata>(
        SingletonWrapperT<SqlTypeMetadataFactory>::s_instance->CreateNewSqlTypeMetadata(sqlType, isUnsigned, TDW_BUFFER_OWNED));
}

// Turns a value of any tested type into text, so that one table can state all expected values as
// strings.
template <typename T>
std::string Text(const T& value)
{
    // A stream would print these two types as characters. Going through int makes an unsigned char
    // of 255 read "255".
    if constexpr (std::is_same<T, char>::value || std::is_same<T, unsigned char>::value)
    {
        return std::to_string(static_cast<int>(value));
    }
    else if constexpr (std::is_arithmetic<T>::value)
    {
        // Default stream precision is enough here: the floating-point rows that succeed expect
        // only inf, nan or -inf.
        std::ostringstream out;
        out << value;
        return out.str();
    }
    else if constexpr (std::is_same<T, TDWExactNumericType>::value)
    {
        return value.ToString(true);
    }
    else if constexpr (std::is_same<T, TDWTimestamp>::value)
    {
        // With 0 the text has no fractional seconds, as the Timestamp row expects.
        return value.ToString(0);
    }
    else
    {
        return value.ToString();
    }
}

// The literal read through a request of its type, or "not T" when the factory chose another class.
template <typename T>
std::string Read(ETLiteral& literal, SqlTypeMetadata* type)
{
    // The class is checked before any data is read. The text returned on a mismatch equals no
    // expected value in the table, so the comparison in the test fails and shows the reason.
    if (nullptr == dynamic_cast<ETFixedLiteral<T>*>(&literal))
    {
        return "not the expected class";
    }
    ETDataRequest request(type, false);
    // False means that nothing is left to fetch: a fixed-size value arrives whole in one call.
    EXPECT_FALSE(literal.RetrieveData(request));
    return Text(HeldValue<T>(request));
}

// One row of the table. m_expected serves both outcomes, so a row does not say separately whether
// it should succeed.
struct LiteralCase
{
    const char* m_name;
    short m_sqlType;
    bool m_isUnsigned;
    const char* m_text;
    // An instance of Read<T>. Choosing T here also fixes which ETFixedLiteral<T> the factory must
    // have made.
    std::string (*m_read)(ETLiteral&, SqlTypeMetadata*);
    // The value read, or the key of the error the text raises.
    const char* m_expected;
};

class ETLiteralTextTest : public testing::TestWithParam<LiteralCase>
{
};

// A row fails in either wrong direction: an unexpected error has a key that differs from the
// expected value, and an unexpected success has a value that differs from the expected key.
TEST_P(ETLiteralTextTest, TextReadsAsTheTypesValueOrRaises)
{
    const LiteralCase& c = GetParam();
    std::unique_ptr<SqlTypeMetadata> type = MakeType(c.m_sqlType, c.m_isUnsigned);
    std::unique_ptr<ETLiteral> literal;
    try
    {
        // Only the factory call is inside the try, so the text must be converted while the literal
        // is being made. An error raised later, by reading, would escape and fail the test.
        literal.reset(ETLiteralFactory::MakeNewLiteral(orvex_wstring(c.m_text), type.get()));
    }
    catch (const ErrorException& error)
    {
        EXPECT_EQ(c.m_expected, error.GetMessageKeyOrText().GetAsUTF8());
        return;
    }
    // Stops the test here, since the next line dereferences the literal.
    ASSERT_NE(nullptr, literal.get());
    EXPECT_EQ(c.m_expected, c.m_read(*literal, type.get()));
}

// Several rows sit right at a limit: 2147483648 is one past the largest signed 32-bit value yet
// fits unsigned, -129 is one below the signed 8-bit minimum, and 18446744073709551615 is the
// largest unsigned 64-bit value. The interval rows use the leading precision the metadata is
// created with, which admits the two digits of 12 but not the three of 123.
INSTANTIATE_TEST_SUITE_P(Types, ETLiteralTextTest,
    testing::Values(
        LiteralCase{"IntegerPastSignedRange", SQL_INTEGER, false, "2147483648", &Read<int>, "StrToNumConvFailedOverflow"},
        LiteralCase{"IntegerUnsigned", SQL_INTEGER, true, "2147483648", &Read<unsigned int>, "2147483648"},
        LiteralCase{"IntegerNotANumber", SQL_INTEGER, false, "12a", &Read<int>, "StrToNumConvFailed"},
        LiteralCase{"SmallIntUnsignedNegative", SQL_SMALLINT, true, "-1", &Read<unsigned short>, "StrToNumConvFailedUnsigned"},
        LiteralCase{"SmallIntSigned", SQL_SMALLINT, false, "-1", &Read<short>, "-1"},
        LiteralCase{"TinyIntBelowRange", SQL_TINYINT, false, "-129", &Read<char>, "StrToNumConvFailedUnderflow"},
        LiteralCase{"TinyIntUnsigned", SQL_TINYINT, true, "255", &Read<unsigned char>, "255"},
        LiteralCase{"BigIntUnsignedTop", SQL_BIGINT, true, "18446744073709551615", &Read<unsigned long long>,
            "18446744073709551615"},
        LiteralCase{"BigIntSignedBottom", SQL_BIGINT, false, "-9223372036854775808", &Read<long long>,
            "-9223372036854775808"},
        LiteralCase{"RealInfinity", SQL_REAL, false, "INF", &Read<float>, "inf"},
        LiteralCase{"DoubleNotANumber", SQL_DOUBLE, false, "NaN", &Read<double>, "nan"},
        LiteralCase{"FloatNegativeInfinity", SQL_FLOAT, false, "-infin", &Read<double>, "-inf"},
        LiteralCase{"DoubleTrailingText", SQL_DOUBLE, false, "1.5x", &Read<double>, "StrToNumConvFailed"},
        LiteralCase{"Decimal", SQL_DECIMAL, false, "12.50", &Read<TDWExactNumericType>, "12.50"},
        LiteralCase{"DecimalNotANumber", SQL_NUMERIC, false, "1..2", &Read<TDWExactNumericType>, "TDWNumericStringError"},
        LiteralCase{"Date", SQL_DATE, false, "2020-05-17", &Read<TDWDate>, "2020-05-17"},
        LiteralCase{"TypeDateBadFormat", SQL_TYPE_DATE, false, "2020/05/17", &Read<TDWDate>, "InvalidDateFormat"},
        LiteralCase{"Timestamp", SQL_TYPE_TIMESTAMP, false, "2020-05-17 10:11:12", &Read<TDWTimestamp>,
            "2020-05-17 10:11:12"},
        LiteralCase{"Guid", SQL_GUID, false, "{01234567-89AB-CDEF-0123-456789ABCDEF}", &Read<TDWGuid>,
            "01234567-89AB-CDEF-0123-456789ABCDEF"},
        LiteralCase{"IntervalDay", SQL_INTERVAL_DAY, false, "12", &Read<TDWSingleFieldInterval>, "12"},
        LiteralCase{"IntervalDayPastPrecision", SQL_INTERVAL_DAY, false, "123", &Read<TDWSingleFieldInterval>,
            "LeadingPrecisionExceeded"}),
    [](const testing::TestParamInfo<LiteralCase>& info) { return std::string(info.param.m_name); });

// Covers the three outcomes of the factory: null for a type code without a literal class,
// ETVariableLiteral for the character codes, and the character flag overriding the code.
TEST(ETLiteralFactoryTest, ClassFollowsFlagsAndTypeCode)
{
    for (short sqlType : std::vector<short>{SQL_BIT, SQL_BINARY, SQL_VARBINARY, SQL_LONGVARBINARY, SQL_UNKNOWN_TYPE, 999})
    {
        // The metadata is created as an integer and given its code afterwards, so a code such as
        // 999 never has to pass through MakeType.
        std::unique_ptr<SqlTypeMetadata> type = MakeType(SQL_INTEGER, false);
        type->SetSqlType(sqlType);
        // An unsupported type is reported by null, not by an exception, so callers have to check
        // the result. Null also leaves nothing here to delete.
        EXPECT_EQ(nullptr, ETLiteralFactory::MakeNewLiteral(orvex_wstring("1"), type.get())) << sqlType;
    }
    for (short sqlType : std::vector<short>{SQL_CHAR, SQL_VARCHAR, SQL_LONGVARCHAR, SQL_WCHAR, SQL_WVARCHAR, SQL_WLONGVARCHAR})
    {
        std::unique_ptr<SqlTypeMetadata> type = MakeType(sqlType, false);
        std::unique_ptr<ETLiteral> literal(ETLiteralFactory::MakeNewLiteral(orvex_wstring("x"), type.get()));
        EXPECT_NE(nullptr, dynamic_cast<ETVariableLiteral*>(literal.get())) << sqlType;
    }
    // The character flag wins over the type code.
    std::unique_ptr<SqlTypeMetadata> flagged = MakeType(SQL_INTEGER, false);
    flagged->SetIsCharacterType(true);
    // This text would raise a conversion error as an integer, so getting a literal at all shows
    // that no conversion was tried.
    std::unique_ptr<ETLiteral> literal(ETLiteralFactory::MakeNewLiteral(orvex_wstring("not a number"), flagged.get()));
    EXPECT_NE(nullptr, dynamic_cast<ETVariableLiteral*>(literal.get()));
}

TEST(ETLiteralFactoryTest, IntervalsReceiveBothPrecisions)
{
    // Fractional precision 6 is ignored by a kind without seconds.
    std::unique_ptr<SqlTypeMetadata> type = MakeType(SQL_INTERVAL_YEAR_TO_MONTH, false);
    // A leading precision of 2 admits the two year digits of "12-06". The three of "123-06" are
    // refused below.
    type->SetLengthOrIntervalPrecision(2);
    type->SetPrecision(6);
    std::unique_ptr<ETLiteral> withSix(ETLiteralFactory::MakeNewLiteral(orvex_wstring("12-06"), type.get()));
    // Built directly with a fractional precision of 0. Its value equals the one made with 6, so
    // the 6 had no effect.
    ETFixedLiteral<TDWYearMonthInterval> withZero(orvex_wstring("12-06"), 2, 0);
    auto* typed = dynamic_cast<ETFixedLiteral<TDWYearMonthInterval>*>(withSix.get());
    ASSERT_NE(nullptr, typed);
    EXPECT_TRUE(withZero.GetValue() == typed->GetValue());
    EXPECT_THROW(ETLiteralFactory::MakeNewLiteral(orvex_wstring("123-06"), type.get()), ErrorException);

    // A kind with seconds takes the precision as its fractional precision.
    std::unique_ptr<SqlTypeMetadata> seconds = MakeType(SQL_INTERVAL_DAY_TO_SECOND, false);
    seconds->SetLengthOrIntervalPrecision(2);
    // One fractional digit is allowed while .56 has two, so the text is refused. Raising the
    // precision to 2 on the same metadata lets the same text through.
    seconds->SetPrecision(1);
    EXPECT_THROW(ETLiteralFactory::MakeNewLiteral(orvex_wstring("1 02:03:04.56"), seconds.get()), ErrorException);
    seconds->SetPrecision(2);
    std::unique_ptr<ETLiteral> fits(ETLiteralFactory::MakeNewLiteral(orvex_wstring("1 02:03:04.56"), seconds.get()));
    EXPECT_NE(nullptr, dynamic_cast<ETFixedLiteral<TDWDaySecondInterval>*>(fits.get()));
}

// A fixed literal keeps no reading position, so the same request can be answered repeatedly with
// the same value.
TEST(ETFixedLiteralTest, ReadsAgainAndLeavesTheNullFlagAlone)
{
    std::unique_ptr<SqlTypeMetadata> type = MakeType(SQL_INTEGER, false);
    ETFixedLiteral<int> literal(orvex_wstring("42"));
    ETDataRequest request(type.get(), false);
    // An offset of 3 and a maximum size of 1 would cut into the value if they were applied. Both
    // calls below still deliver 42 and report nothing left.
    request.SetOffset(3);
    request.SetMaxSize(1);
    // Set before reading to show that the literal does not clear it. Whoever reuses request data
    // after a NULL has to reset the flag.
    request.GetSqlData()->SetNull(true);
    EXPECT_FALSE(literal.RetrieveData(request));
    EXPECT_FALSE(literal.RetrieveData(request));
    EXPECT_EQ(42, HeldValue<int>(request));
    EXPECT_TRUE(request.GetSqlData()->IsNull());

    EXPECT_EQ(ET_NT_LITERAL, literal.GetNodeType());
    EXPECT_EQ(0u, literal.GetChildCount());
    EXPECT_THROW(literal.GetChild(0), SEInvalidArgumentException);
    EXPECT_THROW(literal.GetAsParameter(), SEInvalidOperationException);
    // True although nothing has opened the literal.
    EXPECT_TRUE(literal.IsOpen());
    EXPECT_EQ("ETFixedLiteral", literal.GetLogString().GetAsUTF8());
    // The log name is the same for every value type, so it cannot tell an int literal from a date
    // literal.
    EXPECT_EQ("ETFixedLiteral", ETFixedLiteral<TDWDate>(orvex_wstring("2020-01-01")).GetLogString().GetAsUTF8());
}

// The position travels in each request, so the caller has to advance the offset by what it has
// already received.
TEST(ETVariableLiteralTest, TextComesPieceByPiece)
{
    ETVariableLiteral literal(orvex_wstring("hello world"));
    // Takes 5 of the 11 characters. Six remain, so RetrieveData answers true.
    auto first = ETTestSupport::MakeRequest(SQL_VARCHAR, 0, 5);
    EXPECT_TRUE(literal.RetrieveData(*first));
    EXPECT_EQ("hello", ETTestSupport::Shown(*first));
    // Continues at offset 5, the space, and -1 sets no limit. The remaining six characters arrive
    // together and the answer is false.
    auto rest = ETTestSupport::MakeRequest(SQL_VARCHAR, 5, -1);
    EXPECT_FALSE(literal.RetrieveData(*rest));
    EXPECT_EQ(" world", ETTestSupport::Shown(*rest));
    EXPECT_EQ(ET_NT_LITERAL, literal.GetNodeType());
    EXPECT_EQ("ETVariableLiteral", literal.GetLogString().GetAsUTF8());
    EXPECT_THROW(literal.GetChild(0), SEInvalidArgumentException);
}

TEST(ETNullTest, SetsOnlyTheNullFlag)
{
    ETNull node;
    auto request = ETTestSupport::MakeRequest(SQL_VARCHAR);
    // Length and bytes are filled in first so that a write to either would show. They survive the
    // read, so a NULL can only be told by IsNull, not by a zero length.
    request->GetSqlData()->SetLength(3);
    std::memcpy(request->GetSqlData()->GetBuffer(), "abc", 3);
    EXPECT_FALSE(node.RetrieveData(*request));
    EXPECT_TRUE(request->GetSqlData()->IsNull());
    EXPECT_EQ(3u, request->GetSqlData()->GetLength());
    EXPECT_EQ(0, std::memcmp(request->GetSqlData()->GetBuffer(), "abc", 3));
    EXPECT_EQ(ET_NT_NULL, node.GetNodeType());
    EXPECT_EQ("ETNull", node.GetLogString().GetAsUTF8());
    // A NULL node refuses a child index with a different exception class than the literals above,
    // which raise SEInvalidArgumentException.
    EXPECT_THROW(node.GetChild(0), SEInvalidOperationException);
    EXPECT_THROW(node.GetAsParameter(), SEInvalidOperationException);
}

} // namespace
