/*
 * Runs the node that ETConvertFactory builds over a scripted child and checks what its columns
 * deliver, in pieces and whole. Over gives the child to the node while the fixture keeps a plain
 * pointer to it, so a test can add rows and count child calls after the node exists. Values go
 * from the child's row through the conversion into the request's holder, and Shown turns that
 * holder into a string to compare. The tests open the node and move to a row before they retrieve,
 * and conversion warnings collect in the fixture's listener.
 */
#include "ETRecodingCases.h"
#include "ETScriptedRelation.h"
#include "ETValueTestSupport.h"

#include "../../Support/TypedDataWrapper/RecordingWarningListener.h"
#include "../../Support/TypedDataWrapper/TypedDataTestSupport.h"
#include "../ThrownError.h"

#include "SQLEngine/ETree/ETTreeLog.h"
#include "SQLEngine/ETree/Relational/ETRelationalConvert.h"
#include "SQLEngine/ETree/Value/ETConvertFactory.h"
#include "SQLEngine/SEErrorPlace.h"
#include "Support/ErrorException.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

#include <gtest/gtest.h>

#include <sqlext.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

using ETTestSupport::ETScriptedRelation;
using ETTestSupport::Recoding;
using ETTestSupport::RECODINGS;
using ETTestSupport::Repeat;
using ETTestSupport::Shown;
using Orvex::SQLEngine::ETConvertFactory;
using Orvex::SQLEngine::ETDataRequest;
using Orvex::SQLEngine::ETMoveRequest;
using Orvex::SQLEngine::ETRelationalExpr;
using Orvex::Support::AutoPtr;
using Orvex::Support::EncodingType;
using Orvex::Support::SqlTypeMetadata;
using Orvex::Support::TypedDataTest::RecordingWarningListener;

// A multiple of 4: one piece holds 16383 UTF-32 units or 32766 UTF-16 units, so a full piece never
// ends inside a code unit.
constexpr std::intptr_t PIECE = 65532;
const ETMoveRequest NEXT{Orvex::DSI::DIR_NEXT, 1};

// The factory returns a raw pointer, which the unique_ptr takes over. The tests pass only raw
// pointers on to the node, so the returned object has to stay in scope while the node is used.
std::unique_ptr<SqlTypeMetadata> Type(short sqlType, EncodingType encoding = Orvex::Support::ENC_UTF_8)
{
    std::unique_ptr<SqlTypeMetadata> type(
        Orvex::Support::SingletonWrapperT<Orvex::Support::SqlTypeMetadataFactory>::s_instance->CreateNewSqlTypeMetadata(
            sqlType, false, Orvex::Support::TDW_BUFFER_OWNED));
    type->SetEncoding(encoding);
    return type;
}

// Reads a column of the current row in pieces of `piece` bytes, as a consumer of long data does;
// the pieces must end.
std::string ReadInPieces(ETRelationalExpr& node, std::uint16_t column, ETDataRequest& request, std::intptr_t piece)
{
    std::string all;
    request.SetMaxSize(piece);
    // The bound only stops a read that never reports its end: the longest value here, 150001
    // characters in UTF-32, is 600004 bytes and needs 10 full pieces.
    for (int round = 0; round < 1000; ++round)
    {
        // The offset counts converted bytes already received, not rounds times the piece size, so
        // a piece shorter than asked for leaves no gap.
        request.SetOffset(static_cast<std::intptr_t>(all.size()));
        const bool more = node.RetrieveData(column, request);
        // Appended before the result is tested, because the last piece comes with a false result
        // and still carries data.
        all += Shown(request);
        if (!more)
        {
            return all;
        }
    }
    ADD_FAILURE() << "the pieces never end";
    return all;
}

std::string ReadWhole(ETRelationalExpr& node, std::uint16_t column, ETDataRequest& request)
{
    // The caller's request may still hold the offset and size of its last piece; 0 and -1 ask for
    // everything from the start, so a true result would mean that something was held back.
    request.SetOffset(0);
    request.SetMaxSize(-1);
    EXPECT_FALSE(node.RetrieveData(column, request));
    return Shown(request);
}

class ETRelationalConvertTest : public ::testing::Test
{
protected:
    // googletest calls this once per suite, and the parameterized suite below inherits it, so both
    // calls can happen more than once in a process.
    static void SetUpTestSuite()
    {
        ETTestSupport::EnsureTypeFactories();
        Orvex::Support::TypedDataTest::EnsureTypedDataSingletons();
    }

    // A convert node over a scripted child of that many columns; the child stays reachable.
    AutoPtr<ETRelationalExpr> Over(const std::vector<SqlTypeMetadata*>& sourceTypes, std::uint16_t childColumns)
    {
        m_child = new ETScriptedRelation("ETScriptedRelation", Orvex::SQLEngine::ET_NT_TABLE, childColumns);
        return ETConvertFactory::MakeNewRelationalConvertNode(
            sourceTypes, AutoPtr<ETRelationalExpr>(m_child), &m_listener);
    }

    // Owned by the node Over returned and valid only as long as that node; another call to Over
    // replaces it.
    ETScriptedRelation* m_child = nullptr;
    // The node gets the address of this listener. Nodes are locals of the test body, so they are
    // gone before the fixture destroys it.
    RecordingWarningListener m_listener;
};

class ETRelationalConvertRecodingTest : public ETRelationalConvertTest,
                                        public ::testing::WithParamInterface<Recoding>
{
};

// Long values of several rows, read in pieces: each row's pieces join into its whole conversion,
// with no character split, doubled or lost, and the child's value is read once per first piece.
TEST_P(ETRelationalConvertRecodingTest, PiecesOfEveryRowJoinIntoTheWholeConversion)
{
    const Recoding& recoding = GetParam();
    // Neither count is a multiple of the character cycle, so values end partway through it: 150001
    // = 5 * 30000 + 1 ends on "a". In UTF-16 that is 30000 * 12 + 2 = 360002 bytes, at least 6
    // pieces. The second row is shorter, so bytes left over from the first would show.
    const std::vector<std::size_t> counts = {150001, 70003};
    std::unique_ptr<SqlTypeMetadata> sourceType = Type(recoding.sourceType, recoding.sourceEncoding);
    std::unique_ptr<SqlTypeMetadata> targetType = Type(recoding.targetType, recoding.targetEncoding);
    AutoPtr<ETRelationalExpr> node = Over({sourceType.get()}, 1);
    for (const std::size_t count : counts)
    {
        const std::string value = Repeat(recoding.sourceCharacters, count);
        m_child->AddByteRow({&value});
    }
    node->Open(Orvex::DSI::DSICursorType(0));
    ETDataRequest request(targetType.get(), true);
    for (const std::size_t count : counts)
    {
        SCOPED_TRACE(count);
        const std::string expected = Repeat(recoding.targetCharacters, count);
        ASSERT_TRUE(node->Move(NEXT));
        const int readsBefore = m_child->Calls("RetrieveData");
        const std::string pieces = ReadInPieces(*node, 0, request, PIECE);
        // Sizes are compared first, and the contents with a plain ==, so a failure doesn't print
        // hundreds of kilobytes.
        ASSERT_EQ(expected.size(), pieces.size());
        EXPECT_TRUE(expected == pieces);
        // Later pieces have to be cut from a conversion kept since the first one. The count is
        // checked before ReadWhole, which starts again at offset 0 and may read the child anew.
        EXPECT_EQ(readsBefore + 1, m_child->Calls("RetrieveData"));
        const std::string whole = ReadWhole(*node, 0, request);
        ASSERT_EQ(expected.size(), whole.size());
        EXPECT_TRUE(expected == whole);
    }
    EXPECT_FALSE(node->Move(NEXT));
    EXPECT_TRUE(m_listener.m_warnings.empty());
}

// The name becomes part of the test name, so each entry of RECODINGS needs a unique one made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Recodings, ETRelationalConvertRecodingTest, ::testing::ValuesIn(RECODINGS),
    [](const ::testing::TestParamInfo<Recoding>& info) { return std::string(info.param.name); });

// A column without a source type is the child's, piece by piece; converted columns change with
// every row, NULL included; the node moves, opens and counts as its child does.
TEST_F(ETRelationalConvertTest, ConvertsChosenColumnsOfEveryRowAndPassesTheOthers)
{
    std::unique_ptr<SqlTypeMetadata> sourceType = Type(SQL_VARCHAR);
    std::unique_ptr<SqlTypeMetadata> targetType = Type(SQL_WVARCHAR, Orvex::Support::ENC_UTF_16LE);
    // The null entry marks column 0 as passed through; column 1 is converted.
    AutoPtr<ETRelationalExpr> node = Over({nullptr, sourceType.get()}, 2);
    m_child->AddRow({"abcdef", "ab"});
    m_child->AddRow({"gh", nullptr});
    m_child->AddRow({nullptr, "\xC3\xA9"});
    EXPECT_EQ(2, node->GetColumnCount());
    EXPECT_EQ(3u, node->GetRowCount());
    EXPECT_FALSE(node->IsOpen());
    node->Open(Orvex::DSI::DSICursorType(0));
    EXPECT_TRUE(node->IsOpen());

    // Offset 2 and size 3 give three outcomes: "abcdef" yields "cde" with "f" still to come, "gh"
    // is already at its end and yields an empty piece, and NULL stays NULL.
    std::unique_ptr<ETDataRequest> passed = ETTestSupport::MakeRequest(SQL_VARCHAR, 2, 3);
    ETDataRequest converted(targetType.get(), true);
    const std::vector<std::string> expectedPassed = {"cde", "", "NULL"};
    const std::vector<bool> passedMore = {true, false, false};
    // The lengths are explicit because the UTF-16 text contains zero bytes, at which a plain
    // literal would stop. One request serves all rows, so the NULL of the second must not stick to
    // the third.
    const std::vector<std::string> expectedConverted = {std::string("a\0b\0", 4), "NULL", std::string("\xE9\0", 2)};
    for (std::size_t row = 0; row < expectedPassed.size(); ++row)
    {
        SCOPED_TRACE(row);
        ASSERT_TRUE(node->Move(NEXT));
        EXPECT_EQ(passedMore[row], node->RetrieveData(0, *passed));
        EXPECT_EQ(expectedPassed[row], Shown(*passed));
        EXPECT_EQ(expectedConverted[row], ReadWhole(*node, 1, converted));
    }
    EXPECT_FALSE(node->Move(NEXT));

    // Columns 0 and 1 exist, so 2 is the first index out of range.
    EXPECT_EQ("InvalidArgument", SQLEngineTestSupport::ThrownKey([&] { node->RetrieveData(2, converted); }));
    node->Reset();
    EXPECT_EQ(1, m_child->Calls("Reset"));
    node->Close();
    EXPECT_FALSE(node->IsOpen());
    EXPECT_EQ(1, m_child->Calls("Close"));
}

// Fixed-size targets: a truncating conversion posts its warning and still delivers the value; an
// out-of-range one raises the conversion error; a holder of another type is refused unwritten.
TEST_F(ETRelationalConvertTest, WarningsAreListenedErrorsRaisedAndOtherHoldersRefused)
{
    std::unique_ptr<SqlTypeMetadata> sourceType = Type(SQL_DOUBLE);
    std::unique_ptr<SqlTypeMetadata> targetType = Type(SQL_INTEGER);
    AutoPtr<ETRelationalExpr> node = Over({sourceType.get()}, 1);
    // Copies the memory of the double, since the child takes a fixed-size value as raw bytes.
    const auto bytes = [](double value) { return std::string(reinterpret_cast<const char*>(&value), sizeof value); };
    // In order: exact, loses its fraction (2.5 becomes 2), beyond the 32-bit maximum of
    // 2147483647, and a good value that shows the node still works after the error.
    const std::vector<std::string> values = {bytes(7.0), bytes(2.5), bytes(1e20), bytes(-3.0)};
    for (const std::string& value : values)
    {
        m_child->AddByteRow({&value});
    }
    node->Open(Orvex::DSI::DSICursorType(0));
    ETDataRequest request(targetType.get(), true);

    ASSERT_TRUE(node->Move(NEXT));
    EXPECT_FALSE(node->RetrieveData(0, request));
    EXPECT_EQ(7, ETTestSupport::HeldValue<std::int32_t>(request));
    EXPECT_TRUE(m_listener.m_warnings.empty());

    ASSERT_TRUE(node->Move(NEXT));
    EXPECT_FALSE(node->RetrieveData(0, request));
    EXPECT_EQ(2, ETTestSupport::HeldValue<std::int32_t>(request));
    ASSERT_EQ(1u, m_listener.m_warnings.size());
    // The truncated value is in the second row, yet the warning carries row 0: the number is not
    // the row's position.
    EXPECT_EQ(0, m_listener.m_warnings[0].row);
    EXPECT_EQ(0, m_listener.m_warnings[0].column);

    ASSERT_TRUE(node->Move(NEXT));
    EXPECT_THROW(node->RetrieveData(0, request), Orvex::Support::ErrorException);

    ASSERT_TRUE(node->Move(NEXT));
    for (const short other : {SQL_VARCHAR, SQL_BIGINT})
    {
        std::unique_ptr<ETDataRequest> wrong = ETTestSupport::MakeRequest(other);
        // Set beforehand so that a write would show: if the refused call had stored a value, the
        // holder would no longer be NULL.
        wrong->GetSqlData()->SetNull(true);
        EXPECT_THROW(node->RetrieveData(0, *wrong), Orvex::SQLEngine::SEInvalidOperationException) << other;
        EXPECT_TRUE(wrong->GetSqlData()->IsNull()) << other;
    }
    // The refusals above leave the row readable: the matching holder still gets its value.
    EXPECT_FALSE(node->RetrieveData(0, request));
    EXPECT_EQ(-3, ETTestSupport::HeldValue<std::int32_t>(request));
}

// The one-type factory form is the vector form with one entry; the node is visited and logged.
TEST_F(ETRelationalConvertTest, OneTypeFormIsOneColumnNodeAndIsLogged)
{
    std::unique_ptr<SqlTypeMetadata> sourceType = Type(SQL_VARCHAR);
    std::unique_ptr<SqlTypeMetadata> targetType = Type(SQL_WVARCHAR, Orvex::Support::ENC_UTF_16LE);
    // Built by hand because Over goes through the vector form of the factory.
    ETScriptedRelation* child = new ETScriptedRelation();
    child->AddRow({"ab"});
    AutoPtr<ETRelationalExpr> node = ETConvertFactory::MakeNewRelationalConvertNode(
        sourceType.get(), AutoPtr<ETRelationalExpr>(child), &m_listener);
    EXPECT_EQ(Orvex::SQLEngine::ET_NT_RELATIONAL_CONVERT, node->GetNodeType());
    EXPECT_EQ(1, node->GetColumnCount());
    EXPECT_EQ("ETRelationalConvert\n    ETScriptedRelation",
        Orvex::SQLEngine::ETTreeLog::DumpToString(node.Get()).GetAsUTF8());
    node->Open(Orvex::DSI::DSICursorType(0));
    ASSERT_TRUE(node->Move(NEXT));
    ETDataRequest request(targetType.get(), true);
    EXPECT_EQ(std::string("a\0b\0", 4), ReadWhole(*node, 0, request));
}

} // namespace
