/*
 * Runs values through the output conversions and checks the caller's buffer, the length or
 * indicator, and the diagnostics. The column tests script one row, open it, fetch it and then call
 * GetData on column 1 again and again, each call going on where the last one stopped. The
 * parameter tests need no cursor: they fill a holder, build a converter over it, set a target and
 * then convert. Buffers are filled with marker values beforehand, so a stray write or a missing
 * terminator shows up.
 */
#include "ODBC/DataConversion/OutputDataFixedWidthConverter.h"
#include "ODBC/DataConversion/OutputDataMultipartConverter.h"
#include "ODBC/Fakes/CursorFixture.h"
#include "Support/TypedDataWrapper/SqlDataFactory.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstring>

using namespace Orvex::ODBC;
using namespace Orvex::ODBC::Test;

namespace
{
typedef ScriptedResult::Cell Cell;

struct BinaryCase
{
    // Becomes the last part of the test name, so it may hold only letters, digits and underscores.
    const char* name;
    SQLSMALLINT cType;
    // In bytes for wide targets too. It has to stay below the 32 bytes of the test's buffer,
    // because the byte after a binary piece is read as well.
    SQLLEN bufferLength;
    // What each piece shows, as text for character targets.
    std::vector<std::string> pieces;
};

class BinaryPiecesTest : public CursorFixture, public ::testing::WithParamInterface<BinaryCase>
{
};

// Lets the tests compare hexadecimal digits without fixing their case. The cast to unsigned char
// is needed because toupper is undefined for negative char values.
std::string Upper(std::string text)
{
    for (char& c : text)
    {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return text;
}

// A binary value of 5 bytes: as many source bytes per piece as the buffer
// can show, hexadecimal for text, no terminator for binary targets.
TEST_P(BinaryPiecesTest, ShowsAsManyBytesAsFit)
{
    const BinaryCase& param = GetParam();
    ScriptedResult& result = MakeResult({SQL_VARBINARY}, {10});
    result.AddRow({Cell(std::string("\x0a\x0b\x0c\x0d\x0e", 5))});
    Open(result);
    ASSERT_EQ(SQL_SUCCESS, Fetch(1));
    std::vector<std::string> pieces;
    std::vector<std::string> states;
    // Allows one call more than there are expected pieces: that call should meet NO_DATA, and a
    // surplus piece makes the comparison below fail. The bound also ends the loop if NO_DATA never
    // comes.
    for (std::size_t call = 0; call <= param.pieces.size(); ++call)
    {
        char buffer[32];
        std::memset(buffer, 0x55, sizeof(buffer));
        SQLLEN ind = 0;
        const std::string state = GetData(1, param.cType, buffer, param.bufferLength, &ind);
        if ("NO_DATA" == state)
        {
            break;
        }
        states.push_back(state);
        // Compares two conditions, so it fails both for a truncation without SQL_NO_TOTAL and for
        // SQL_NO_TOTAL without a truncation.
        EXPECT_EQ("01004" == state, SQL_NO_TOTAL == ind) << "call " << call;
        std::string piece;
        if (SQL_C_BINARY == param.cType)
        {
            // A truncated binary piece uses the whole buffer, as no room goes to a terminator. The
            // last piece is as long as the indicator says.
            piece.assign(buffer, static_cast<std::size_t>((SQL_NO_TOTAL == ind) ? param.bufferLength : ind));
            EXPECT_EQ('\x55', buffer[piece.size()]) << "a binary target got a terminator";
        }
        else if (SQL_C_WCHAR == param.cType)
        {
            // Keeps the low byte of each two-byte unit, which is enough for hexadecimal digits on
            // a little-endian platform.
            for (std::size_t i = 0; (i + 1 < sizeof(buffer)) && (0 != buffer[i]); i += 2)
            {
                piece.push_back(buffer[i]);
            }
        }
        else
        {
            piece = Upper(std::string(buffer, strnlen(buffer, sizeof(buffer))));
        }
        pieces.push_back(piece);
    }
    EXPECT_EQ(param.pieces, pieces);
    // Stops here when no call delivered anything, since back() on an empty vector is undefined.
    ASSERT_FALSE(states.empty());
    EXPECT_EQ("", states.back());
}

// Seven char bytes hold six digits and a terminator, so 3 source bytes and then 2. Ten bytes are
// five wide units, four digits and a terminator, so 2, 2 and 1 source bytes. Four binary bytes
// take 4 and then 1.
INSTANTIATE_TEST_SUITE_P(
    Targets,
    BinaryPiecesTest,
    ::testing::Values(
        BinaryCase{"CharOfSeven", SQL_C_CHAR, 7, {"0A0B0C", "0D0E"}},
        BinaryCase{"WCharOfTen", SQL_C_WCHAR, 10, {"0A0B", "0C0D", "0E"}},
        BinaryCase{"BinaryOfFour", SQL_C_BINARY, 4, {std::string("\x0a\x0b\x0c\x0d"), std::string("\x0e")}}),
    [](const ::testing::TestParamInfo<BinaryCase>& info) { return std::string(info.param.name); });

using OutputDataConverterTest = CursorFixture;

// A one-byte buffer holds only the terminator: nothing is consumed.
TEST_F(OutputDataConverterTest, BinaryIntoOneByteConsumesNothing)
{
    ScriptedResult& result = MakeResult({SQL_VARBINARY}, {10});
    result.AddRow({Cell(std::string("\xab\xcd", 2))});
    Open(result);
    ASSERT_EQ(SQL_SUCCESS, Fetch(1));
    char buffer[8] = "xxxxxxx";
    SQLLEN ind = 0;
    EXPECT_EQ("01004", GetData(1, SQL_C_CHAR, buffer, 1, &ind));
    EXPECT_EQ(0, buffer[0]);
    // The same answer a second time shows that the position did not move; the larger buffer below
    // then still gets the value from its first byte.
    EXPECT_EQ("01004", GetData(1, SQL_C_CHAR, buffer, 1, &ind));
    EXPECT_EQ("", GetData(1, SQL_C_CHAR, buffer, 8, &ind));
    EXPECT_EQ("ABCD", Upper(buffer));
    // Counts the four digits written, not the two source bytes.
    EXPECT_EQ(4, ind);
}

// A piece that would fill the buffer exactly leaves room for the terminator
// and says the value goes on.
TEST_F(OutputDataConverterTest, WideStreamPieceFillingTheBufferKeepsTheTerminator)
{
    ScriptedResult& result = MakeResult({SQL_VARCHAR}, {10});
    result.AddRow({Cell("abcd")});
    Open(result);
    ASSERT_EQ(SQL_SUCCESS, Fetch(1));
    // The calls name 8 bytes, which is four units. The fifth element lies outside that and has to
    // keep its marker.
    SQLWCHAR buffer[5] = {1, 1, 1, 1, 0x7777};
    SQLLEN ind = 0;
    EXPECT_EQ("01004", GetData(1, SQL_C_WCHAR, buffer, 8, &ind));
    EXPECT_EQ(SQL_NO_TOTAL, ind);
    EXPECT_EQ((std::vector<SQLWCHAR>{'a', 'b', 'c', 0, 0x7777}), std::vector<SQLWCHAR>(buffer, buffer + 5));
    EXPECT_EQ("", GetData(1, SQL_C_WCHAR, buffer, 8, &ind));
    // One remaining character of two bytes; the terminator is not counted.
    EXPECT_EQ(2, ind);
    EXPECT_EQ('d', buffer[0]);
    EXPECT_EQ("NO_DATA", GetData(1, SQL_C_WCHAR, buffer, 8, &ind));
}

class OutputParameterTest : public CursorFixture
{
protected:
    // Creates the metadata first because the data object is built on a raw pointer to it. Both
    // stay owned by the fixture, so the returned pointer must not be deleted; it stays valid while
    // the vectors grow because they hold pointers, not the objects.
    Orvex::Support::SqlData* Holder(SQLSMALLINT sqlType)
    {
        m_metadata.emplace_back(
            Orvex::Support::SingletonWrapperT<Orvex::Support::SqlTypeMetadataFactory>::s_instance->CreateNewSqlTypeMetadata(
                sqlType, false, Orvex::Support::TDW_BUFFER_OWNED));
        m_data.emplace_back(Orvex::Support::SingletonWrapperT<Orvex::Support::SqlDataFactory>::s_instance->CreateNewSqlData(
            m_metadata.back().get()));
        return m_data.back().get();
    }

    // The length is set before the buffer is asked for, so the copy goes to the buffer that
    // belongs to that length. No terminator is copied.
    static void SetText(Orvex::Support::SqlData* holder, const std::string& text)
    {
        holder->SetLength(static_cast<unsigned int>(text.size()));
        std::memcpy(holder->GetBuffer(), text.data(), text.size());
    }

    // Declared before m_data so that it is destroyed after it: members go in reverse order, and no
    // data object outlives its metadata.
    std::vector<std::unique_ptr<Orvex::Support::SqlTypeMetadata>> m_metadata;
    std::vector<std::unique_ptr<Orvex::Support::SqlData>> m_data;
};

// A truncated output parameter says so with 01004 at its parameter set and
// number, and reports its full length.
TEST_F(OutputParameterTest, TruncatedCharacterValueWarnsAndReportsItsLength)
{
    Orvex::Support::SqlData* holder = Holder(SQL_VARCHAR);
    SetText(holder, "abcdefghij");
    // The 2 given here is the parameter number and the 3 given to each conversion is the parameter
    // set; the expected diagnostic names them as set 3, number 2.
    std::unique_ptr<OutputDataMultipartConverter> converter(
        OutputDataMultipartConverter::MakeNewOutputParameterMultipartConverter(&Diagnostics(), 2, holder));
    char buffer[4];
    Orvex::Support::SqlCData target(SQL_C_CHAR);
    target.SetDataBuffer(buffer);
    target.GetMetadata().SetOctetLength(sizeof(buffer));
    // The first pass uses separate length and indicator variables, the second passes one variable
    // for both. There the length of 10 must survive and not be overwritten by the indicator's 0.
    for (bool sameBuffer : {false, true})
    {
        SQLLEN length = 0;
        SQLLEN indicator = 7;
        converter->SetTarget(&target);
        // Needed in each pass, because a value that was handed out once cannot be converted again
        // without it.
        converter->StartNewValue();
        converter->ConvertVarLengthType(&length, sameBuffer ? &length : &indicator, 3);
        EXPECT_EQ("abc", std::string(buffer));
        EXPECT_EQ(10, length);
        EXPECT_EQ(sameBuffer ? 7 : 0, indicator);
        EXPECT_EQ((std::vector<Diagnostic>{{"01004", 3, 2}}), TakeDiagnostics());
    }
    // The value was handed out; reading it again needs a new value.
    EXPECT_THROW(converter->ConvertVarLengthType(nullptr, nullptr, 3), Orvex::Support::ErrorException);
}

TEST_F(OutputParameterTest, FixedValueAndNullWithoutIndicator)
{
    Orvex::Support::SqlData* holder = Holder(SQL_INTEGER);
    const SQLINTEGER value = 1234;
    std::memcpy(holder->GetBuffer(), &value, sizeof(value));
    std::unique_ptr<OutputDataFixedWidthConverter> converter(
        OutputDataFixedWidthConverter::MakeNewOutputParameterFixedWidthConverter(&Diagnostics(), 1, holder));
    Orvex::Support::SqlCData target(SQL_C_SBIGINT);
    SQLBIGINT out = 0;
    target.SetDataBuffer(&out);
    converter->SetTarget(&target);
    SQLLEN length = 0;
    // The four-byte source is widened to the eight-byte target, and the reported length is that of
    // the target.
    converter->ConvertFixedWidthType(&length, &length, 1);
    EXPECT_EQ(1234, out);
    EXPECT_EQ(8, length);

    // With no indicator there is nowhere to report the null, so the conversion throws 22002 with
    // the set as row number and the parameter as column number.
    holder->SetNull(true);
    try
    {
        converter->ConvertFixedWidthType(nullptr, nullptr, 2);
        FAIL() << "a null value without an indicator was accepted";
    }
    catch (DataWarningOrError& error)
    {
        EXPECT_EQ(Orvex::Support::DIAG_22002, error.GetStateKey());
        EXPECT_EQ(2, error.GetRowNumber());
        EXPECT_EQ(1, error.GetColumnNumber());
    }
}
}
