/*
 * Checks the conversion node that ETConvertFactory puts over an operand: recoding of character
 * data, numeric conversion, delivery of long values in pieces, and how often the operand is read.
 * Most tests call the fixture's Over, which wraps a scripted operand and keeps a pointer to it,
 * then pull results through an ETDataRequest and compare the bytes and the operand's call count.
 * The count tells two behaviours apart: a column is read again for each row, while a literal is
 * read once and its result repeated. Warnings collect in the fixture's listener, which the node is
 * given by pointer.
 */
#include "ETRecodingCases.h"
#include "ETScriptedValueExpr.h"
#include "ETValueTestSupport.h"

#include "../../Support/TypedDataWrapper/RecordingWarningListener.h"
#include "../../Support/TypedDataWrapper/TypedDataTestSupport.h"

#include "SQLEngine/ETree/ETNodeVisitor.h"
#include "SQLEngine/ETree/ETTreeLog.h"
#include "SQLEngine/ETree/Value/ETConvert.h"
#include "SQLEngine/ETree/Value/ETConvertFactory.h"
#include "SQLEngine/SEErrorPlace.h"
#include "Support/ErrorException.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

#include <gtest/gtest.h>

#include <sqlext.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

using Orvex::SQLEngine::ETConvert;
using Orvex::SQLEngine::ETConvertFactory;
using Orvex::SQLEngine::ETDataRequest;
using Orvex::SQLEngine::ETValueExpr;
using ETTestSupport::Recoding;
using ETTestSupport::RECODINGS;
using ETTestSupport::Repeat;
using Orvex::Support::EncodingType;
using Orvex::Support::SharedPtr;
using Orvex::Support::SqlTypeMetadata;
using Orvex::Support::TypedDataTest::RecordingWarningListener;
using ETTestSupport::ETScriptedValueExpr;

// In bytes. It is a multiple of 2, so a full piece holds whole UTF-16 code units: 65532 / 2 =
// 32766.
constexpr std::intptr_t PIECE = 65532;

// The caller owns the result. The factory singleton has to exist already, which SetUpTestSuite
// takes care of. The encoding is set afterwards because the factory call has no parameter for it;
// numeric types get one too, simply because this helper asks for it.
std::unique_ptr<SqlTypeMetadata> Type(short sqlType, EncodingType encoding)
{
    std::unique_ptr<SqlTypeMetadata> type(
        Orvex::Support::SingletonWrapperT<Orvex::Support::SqlTypeMetadataFactory>::s_instance->CreateNewSqlTypeMetadata(
            sqlType, false, Orvex::Support::TDW_BUFFER_OWNED));
    type->SetEncoding(encoding);
    return type;
}

// Reads the value in pieces of `piece` bytes as a consumer of long data does; the pieces must end.
std::string ReadInPieces(ETValueExpr& node, ETDataRequest& request, std::intptr_t piece)
{
    std::string all;
    request.SetMaxSize(piece);
    // The cap turns a node that keeps announcing more data into a test failure instead of an
    // endless loop.
    for (int round = 0; round < 1000; ++round)
    {
        // The next offset is the number of bytes received so far, not round * piece, so a piece
        // that comes back shorter than asked for leaves no gap. The first round asks for offset 0,
        // which starts a new row. The last offset and the maximum size stay set on the request, so
        // a caller that wants the whole value next has to reset both.
        request.SetOffset(static_cast<std::intptr_t>(all.size()));
        const bool more = node.RetrieveData(request);
        all += ETTestSupport::Shown(request);
        if (!more)
        {
            return all;
        }
    }
    ADD_FAILURE() << "the pieces never end";
    return all;
}

// Shared set-up for the plain and the parameterised tests. The singletons are installed once per
// suite, before any test body asks Type for a description.
class ETConvertTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        ETTestSupport::EnsureTypeFactories();
        Orvex::Support::TypedDataTest::EnsureTypedDataSingletons();
    }

    // A conversion node over a scripted operand of that kind holding `value`.
    SharedPtr<ETValueExpr> Over(const std::string& value, SqlTypeMetadata* operandType,
        Orvex::SQLEngine::ETNodeType kind = Orvex::SQLEngine::ET_NT_COLUMN_REF)
    {
        // The node takes the operand over below, so this pointer is good only while that node
        // lives. A further call to Over replaces it, and call counts read through it then belong
        // to the newest operand.
        m_operand = new ETScriptedValueExpr("operand", kind);
        m_operand->SetValue(value);
        // No target type is passed here; the node meets it in the request. The listener is a
        // member of the fixture and so outlives the nodes that the test bodies hold as locals.
        return ETConvertFactory::MakeNewConvertNode(operandType, SharedPtr<ETValueExpr>(m_operand), &m_listener);
    }

    ETScriptedValueExpr* m_operand = nullptr;
    RecordingWarningListener m_listener;
};

// Joins the fixture with the parameter interface, so that TEST_P bodies can use Over and the
// listener as well.
class ETConvertRecodingTest : public ETConvertTest, public ::testing::WithParamInterface<Recoding>
{
};

// Long values over several pieces: the pieces join into the whole conversion, with no character
// split, doubled or lost, and the operand is read once for the row.
TEST_P(ETConvertRecodingTest, PiecesJoinIntoTheWholeConversion)
{
    const Recoding& recoding = GetParam();
    const std::size_t count = 150001;
    std::unique_ptr<SqlTypeMetadata> sourceType = Type(recoding.sourceType, recoding.sourceEncoding);
    std::unique_ptr<SqlTypeMetadata> targetType = Type(recoding.targetType, recoding.targetEncoding);
    const std::string expected = Repeat(recoding.targetCharacters, count);

    SharedPtr<ETValueExpr> node = Over(Repeat(recoding.sourceCharacters, count), sourceType.get());
    ETDataRequest request(targetType.get(), true);
    // A maximum size of -1 asks for the whole value in one call, so the call must report that
    // nothing is left.
    request.SetMaxSize(-1);
    ASSERT_FALSE(node->RetrieveData(request));
    const std::string whole = ETTestSupport::Shown(request);
    ASSERT_EQ(expected.size(), whole.size());
    // Compared through EXPECT_TRUE because EXPECT_EQ would print both very long strings on a
    // mismatch. The size check before it gives the readable message.
    EXPECT_TRUE(expected == whole);

    // Each pass starts again at offset 0 and so stands for a new row. The count is taken as a
    // difference because the whole read above has already read the operand once; within a pass the
    // many calls may add just one more read.
    for (int row = 0; row < 2; ++row)
    {
        const int readsBefore = m_operand->Calls("RetrieveData");
        const std::string pieces = ReadInPieces(*node, request, PIECE);
        ASSERT_EQ(expected.size(), pieces.size()) << "row " << row;
        EXPECT_TRUE(expected == pieces) << "row " << row;
        EXPECT_EQ(readsBefore + 1, m_operand->Calls("RetrieveData")) << "row " << row;
    }
    // Every character has a counterpart in the target encoding, so neither the whole read nor the
    // pieces may post a warning.
    EXPECT_TRUE(m_listener.m_warnings.empty());
}

INSTANTIATE_TEST_SUITE_P(Recodings, ETConvertRecodingTest, ::testing::ValuesIn(RECODINGS),
    [](const ::testing::TestParamInfo<Recoding>& info) { return std::string(info.param.name); });

// A literal longer than one piece is converted once and served piece by piece: the pieces end
// and equal the whole, on every read, while the literal itself is read only once.
TEST_F(ETConvertTest, LongLiteralIsServedInPiecesThatEnd)
{
    std::unique_ptr<SqlTypeMetadata> sourceType = Type(SQL_LONGVARCHAR, Orvex::Support::ENC_UTF_8);
    std::unique_ptr<SqlTypeMetadata> targetType = Type(SQL_WLONGVARCHAR, Orvex::Support::ENC_UTF_16LE);
    const std::size_t count = 200 * 1024;
    // The lengths are given because the UTF-16LE text holds zero bytes, at which a plain C string
    // would end. The character U+00E9 is C3 A9 in UTF-8 and E9 00 here, so each pair of characters
    // grows from 3 source bytes to 4 target bytes.
    const std::string expected = Repeat({std::string("x\0", 2), std::string("\xE9\0", 2)}, count);
    SharedPtr<ETValueExpr> node =
        Over(Repeat({"x", "\xC3\xA9"}, count), sourceType.get(), Orvex::SQLEngine::ET_NT_LITERAL);
    ETDataRequest request(targetType.get(), true);
    for (int read = 0; read < 3; ++read)
    {
        const std::string pieces = ReadInPieces(*node, request, PIECE);
        ASSERT_EQ(expected.size(), pieces.size()) << "read " << read;
        EXPECT_TRUE(expected == pieces) << "read " << read;
    }
    // ReadInPieces left the offset of its last piece and its piece size on the request; without
    // this reset the read would return only the tail.
    request.SetOffset(0);
    request.SetMaxSize(-1);
    EXPECT_FALSE(node->RetrieveData(request));
    EXPECT_TRUE(expected == ETTestSupport::Shown(request));
    // Three piecewise reads and one whole read were served from a single read of the literal.
    EXPECT_EQ(1, m_operand->Calls("RetrieveData"));
}

// A column's value is converted anew for every row (offset 0), and NULL comes through as NULL.
TEST_F(ETConvertTest, ColumnIsConvertedAgainForEveryRow)
{
    std::unique_ptr<SqlTypeMetadata> sourceType = Type(SQL_VARCHAR, Orvex::Support::ENC_UTF_8);
    std::unique_ptr<SqlTypeMetadata> targetType = Type(SQL_WVARCHAR, Orvex::Support::ENC_UTF_16LE);
    SharedPtr<ETValueExpr> node = Over("ab", sourceType.get());
    ETDataRequest request(targetType.get(), true);
    request.SetMaxSize(-1);
    EXPECT_FALSE(node->RetrieveData(request));
    EXPECT_EQ(std::string("a\0b\0", 4), ETTestSupport::Shown(request));
    m_operand->SetValue("\xC3\xA9");
    EXPECT_FALSE(node->RetrieveData(request));
    EXPECT_EQ(std::string("\xE9\0", 2), ETTestSupport::Shown(request));
    m_operand->SetNull();
    EXPECT_FALSE(node->RetrieveData(request));
    EXPECT_EQ("NULL", ETTestSupport::Shown(request));
    // A value after a NULL row checks that the null mark set by the previous row is cleared again.
    m_operand->SetValue("c");
    EXPECT_FALSE(node->RetrieveData(request));
    EXPECT_EQ(std::string("c\0", 2), ETTestSupport::Shown(request));
    // Four calls at offset 0 are four rows, hence four reads of the column.
    EXPECT_EQ(4, m_operand->Calls("RetrieveData"));
}

// The converter writes only the type it was made for: a holder of another type is refused and
// left as it was, and the node still serves its own type afterwards.
TEST_F(ETConvertTest, HolderOfAnotherTypeIsRefusedUnwritten)
{
    std::unique_ptr<SqlTypeMetadata> sourceType = Type(SQL_VARCHAR, Orvex::Support::ENC_UTF_8);
    std::unique_ptr<SqlTypeMetadata> targetType = Type(SQL_WVARCHAR, Orvex::Support::ENC_UTF_16LE);
    // Both kinds are tried because a literal is served from a kept result while a column is
    // converted on each call, and both ways have to check the holder.
    for (const Orvex::SQLEngine::ETNodeType kind : {Orvex::SQLEngine::ET_NT_COLUMN_REF, Orvex::SQLEngine::ET_NT_LITERAL})
    {
        SharedPtr<ETValueExpr> node = Over("ab", sourceType.get(), kind);
        ETDataRequest request(targetType.get(), true);
        request.SetMaxSize(-1);
        // The first read shows the node its own target type; only after that can another type
        // count as the wrong one.
        EXPECT_FALSE(node->RetrieveData(request));

        for (const short other : {SQL_VARCHAR, SQL_INTEGER})
        {
            std::unique_ptr<ETDataRequest> wrong = ETTestSupport::MakeRequest(other);
            // The null mark is the witness: a node that wrote a value would have cleared it, so a
            // holder that is still NULL was not written. One type tried is a character type like
            // the target, the other a fixed-size number.
            wrong->GetSqlData()->SetNull(true);
            EXPECT_THROW(node->RetrieveData(*wrong), Orvex::SQLEngine::SEInvalidOperationException) << other;
            EXPECT_TRUE(wrong->GetSqlData()->IsNull()) << other;
        }
        // The refusals must not have disturbed the node: the same request still yields its text.
        EXPECT_FALSE(node->RetrieveData(request));
        EXPECT_EQ(std::string("a\0b\0", 4), ETTestSupport::Shown(request));
    }
}

// Fixed-size targets: a column converts on every call; a literal's warning is posted again on every
// read and its error raised again, while the literal is read once.
TEST_F(ETConvertTest, LiteralResultsAreRepeatedAndColumnsConvertEachTime)
{
    std::unique_ptr<SqlTypeMetadata> sourceType = Type(SQL_DOUBLE, Orvex::Support::ENC_UTF_8);
    std::unique_ptr<SqlTypeMetadata> targetType = Type(SQL_INTEGER, Orvex::Support::ENC_UTF_8);
    // The scripted operand holds raw bytes, so a double is passed as its memory image of
    // sizeof(double) bytes.
    const auto bytes = [](double value) { return std::string(reinterpret_cast<const char*>(&value), sizeof value); };

    SharedPtr<ETValueExpr> column = Over(bytes(7.0), sourceType.get());
    ETDataRequest request(targetType.get(), true);
    column->RetrieveData(request);
    EXPECT_EQ(7, ETTestSupport::HeldValue<std::int32_t>(request));
    m_operand->SetValue(bytes(-3.0));
    column->RetrieveData(request);
    EXPECT_EQ(-3, ETTestSupport::HeldValue<std::int32_t>(request));
    // 7.0 and -3.0 are whole numbers and lose nothing. The listener must still be empty here,
    // because the loop below compares its total size with the number of reads.
    EXPECT_TRUE(m_listener.m_warnings.empty());

    SharedPtr<ETValueExpr> truncated = Over(bytes(2.5), sourceType.get(), Orvex::SQLEngine::ET_NT_LITERAL);
    for (std::size_t read = 1; read <= 3; ++read)
    {
        EXPECT_FALSE(truncated->RetrieveData(request));
        EXPECT_EQ(2, ETTestSupport::HeldValue<std::int32_t>(request));
        // 2.5 becomes 2 and loses its fraction, which posts one warning per read: 1, 2 and 3 in
        // total, although the literal is converted once.
        EXPECT_EQ(read, m_listener.m_warnings.size());
    }
    EXPECT_EQ(1, m_operand->Calls("RetrieveData"));

    // 1e20 lies far beyond 2147483647, the largest 32-bit integer. The error has to come on the
    // second read too, when the literal is not read again.
    SharedPtr<ETValueExpr> outOfRange = Over(bytes(1e20), sourceType.get(), Orvex::SQLEngine::ET_NT_LITERAL);
    for (int read = 0; read < 2; ++read)
    {
        EXPECT_THROW(outOfRange->RetrieveData(request), Orvex::Support::ErrorException) << read;
    }
    // Over has replaced m_operand, so this counts the reads of the out-of-range literal alone.
    EXPECT_EQ(1, m_operand->Calls("RetrieveData"));
}

// Visitors reach the node through DefaultVisit, so a tree holding it is logged whole.
TEST_F(ETConvertTest, NodeIsVisitedAndLogged)
{
    // Overrides only DefaultVisit and keeps what it is handed, so exactly one entry means that the
    // node passes itself on and does not walk into its operand.
    struct CountingVisitor : Orvex::SQLEngine::ETNodeVisitor
    {
        void DefaultVisit(Orvex::SQLEngine::ETNode* node) override { seen.push_back(node); }
        std::vector<Orvex::SQLEngine::ETNode*> seen;
    };
    std::unique_ptr<SqlTypeMetadata> sourceType = Type(SQL_VARCHAR, Orvex::Support::ENC_UTF_8);
    SharedPtr<ETValueExpr> node = Over("ab", sourceType.get());
    CountingVisitor visitor;
    node->AcceptVisitor(&visitor);
    ASSERT_EQ(1u, visitor.seen.size());
    EXPECT_EQ(node.Get(), visitor.seen[0]);
    EXPECT_EQ(Orvex::SQLEngine::ET_NT_CONVERT, node->GetNodeType());
    // The operand follows on its own line, indented by four spaces, which shows that the log
    // descends through the conversion node.
    EXPECT_EQ("ETConvert\n    operand", Orvex::SQLEngine::ETTreeLog::DumpToString(node.Get()).GetAsUTF8());
}

// A negation node whose child is a scripted node of the given kind.
class ScriptedNegation : public ETScriptedValueExpr
{
public:
    // The value is set on the negation itself and reads are counted there too; the child serves
    // only to tell a negated literal from a negated column. It is a member, so the pointer from
    // GetChild stays owned by this node.
    explicit ScriptedNegation(Orvex::SQLEngine::ETNodeType childKind)
        : ETScriptedValueExpr("negation", Orvex::SQLEngine::ET_NT_NEGATE), m_child("child", childKind)
    {
    }
    unsigned int GetChildCount() const override { return 1; }
    Orvex::SQLEngine::ETNode* GetChild(unsigned int) override { return &m_child; }

private:
    ETScriptedValueExpr m_child;
};

// Only a literal or a negated literal is read and converted once; anything else on every call.
TEST_F(ETConvertTest, OnlyLiteralsAndNegatedLiteralsConvertOnce)
{
    // The reads field is the number expected after three retrievals: 3 when each one converts
    // again, 1 when the first result is kept.
    struct Case
    {
        const char* name;
        bool negated;
        Orvex::SQLEngine::ETNodeType kind;
        int reads;
    };
    const std::vector<Case> cases = {
        {"column", false, Orvex::SQLEngine::ET_NT_COLUMN_REF, 3},
        {"literal", false, Orvex::SQLEngine::ET_NT_LITERAL, 1},
        {"negated literal", true, Orvex::SQLEngine::ET_NT_LITERAL, 1},
        {"negated column", true, Orvex::SQLEngine::ET_NT_COLUMN_REF, 3},
    };
    std::unique_ptr<SqlTypeMetadata> sourceType = Type(SQL_VARCHAR, Orvex::Support::ENC_UTF_8);
    std::unique_ptr<SqlTypeMetadata> targetType = Type(SQL_WVARCHAR, Orvex::Support::ENC_UTF_16LE);
    for (const Case& c : cases)
    {
        // Built without Over, which can only make a plain scripted operand. The fixture's
        // m_operand therefore stays null in this test.
        ETScriptedValueExpr* operand =
            c.negated ? new ScriptedNegation(c.kind) : new ETScriptedValueExpr("operand", c.kind);
        operand->SetValue("-5");
        SharedPtr<ETValueExpr> node =
            ETConvertFactory::MakeNewConvertNode(sourceType.get(), SharedPtr<ETValueExpr>(operand), &m_listener);
        ETDataRequest request(targetType.get(), true);
        request.SetMaxSize(-1);
        for (int read = 0; read < 3; ++read)
        {
            EXPECT_FALSE(node->RetrieveData(request)) << c.name;
            // The literal is split in two because "\05" would be read as one octal escape, not as
            // a zero byte followed by the digit 5.
            EXPECT_EQ(std::string("-\0" "5\0", 4), ETTestSupport::Shown(request)) << c.name;
        }
        EXPECT_EQ(c.reads, operand->Calls("RetrieveData")) << c.name;
    }
}

} // namespace
