// The general value nodes: the cached value and its pieces, column references, DEFAULT and the
// functor-driven two-operand arithmetic.

#include "ETScriptedRelation.h"
#include "ETScriptedValueExpr.h"
#include "ETValueTestSupport.h"

#include "DSI/DSIColumnMetadata.h"
#include "DSI/DSIResultSetColumn.h"
#include "SQLEngine/ETree/Value/ETBinaryArithmeticExpr.h"
#include "SQLEngine/ETree/Value/ETCachedValueExpr.h"
#include "SQLEngine/ETree/Value/ETColumnRef.h"
#include "SQLEngine/ETree/Value/ETDefault.h"
#include "SQLEngine/ETree/Value/ETParameter.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SEInvalidOperationException.h"
#include "Support/TypedDataWrapper/SqlTypeMetadataFactory.h"

#include <gtest/gtest.h>

#include <sql.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace Orvex::SQLEngine;
using namespace Orvex::Support;
using ETTestSupport::ETScriptedRelation;
using ETTestSupport::ETScriptedValueExpr;
using ETTestSupport::MakeRequest;
using ETTestSupport::Shown;

// One read through the cache: the piece asked for and what must come back.
struct CachedRead
{
    std::intptr_t m_offset;
    // The most bytes to return; -1 asks for everything from the offset to the end.
    std::intptr_t m_maxSize;
    std::string m_bytes;
    // True when the value goes on after the returned bytes.
    bool m_more;
    // The operand's read count after this step, added up since the start of the test. The same
    // number as in the entry before means that the cache answered alone.
    int m_operandReads;
};

TEST(ETCachedValueExprTest, PiecesAreServedFromTheCacheOrRefilled)
{
    // The node owns the operand through its shared pointer. The raw pointer is kept to change the
    // script and count calls, and is valid only while the node lives.
    ETScriptedValueExpr* operand = new ETScriptedValueExpr();
    operand->SetValue("0123456789ABCDEF");
    ETCachedValueExpr cached{SharedPtr<ETValueExpr>(operand)};

    // The entries depend on their order, because each starts from the piece the one before left
    // cached. After {0, 10} bytes 0 to 9 are held, so 4 + 6 = 10 still fits while 4 + 7 = 11 does
    // not. The refill then holds bytes 4 to 10, which serves {6, 5} exactly up to its end.
    const std::vector<CachedRead> reads = {
        {0, 10, "0123456789", true, 1},
        // Inside the cached piece: served, and more remains.
        {4, 6, "456789", true, 1},
        // One byte past the cached piece: refilled from offset 4.
        {4, 7, "456789A", true, 2},
        {6, 5, "6789A", true, 2},
        // Before the cached piece: refilled.
        {0, 3, "012", true, 3},
        // The whole value is asked while only a piece is cached: refilled, then complete.
        {0, -1, "0123456789ABCDEF", false, 4},
        {0, -1, "0123456789ABCDEF", false, 4},
        {10, 4, "ABCD", true, 4},
        {12, -1, "CDEF", false, 4},
        // Past the end of a complete cached value: nothing, and nothing is read outside it.
        {20, -1, "", false, 4},
        {20, 3, "", false, 4},
    };
    for (const CachedRead& read : reads)
    {
        SCOPED_TRACE(testing::Message() << "offset " << read.m_offset << " size " << read.m_maxSize);
        // A new request for each entry, so the bytes shown cannot be left over from an earlier
        // read.
        auto request = MakeRequest(SQL_VARCHAR, read.m_offset, read.m_maxSize);
        EXPECT_EQ(read.m_more, cached.RetrieveData(*request));
        EXPECT_EQ(read.m_bytes, Shown(*request));
        EXPECT_EQ(read.m_operandReads, operand->Calls("RetrieveData"));
    }
}

TEST(ETCachedValueExprTest, OnlyClearResetAndUpdateRecomputeAWholeValue)
{
    // The names are more than labels: they are compared below to pick the expected outcome and are
    // the keys under which the operand counts its calls, so they must match the method names.
    const std::vector<std::pair<std::string, std::function<void(ETCachedValueExpr&)>>> invalidators = {
        {"ClearCache", [](ETCachedValueExpr& node) { node.ClearCache(); }},
        {"Reset", [](ETCachedValueExpr& node) { node.Reset(); }},
        {"Update", [](ETCachedValueExpr& node) { node.Update(); }},
        {"Open", [](ETCachedValueExpr& node) { node.Open(); }},
        {"Close", [](ETCachedValueExpr& node) { node.Close(); }},
    };
    for (const auto& invalidator : invalidators)
    {
        SCOPED_TRACE(invalidator.first);
        ETScriptedValueExpr* operand = new ETScriptedValueExpr();
        operand->SetValue("abc");
        ETCachedValueExpr cached{SharedPtr<ETValueExpr>(operand)};
        auto request = MakeRequest(SQL_VARCHAR);
        EXPECT_FALSE(cached.RetrieveData(*request));
        // The second read leaves the operand's count at one, which proves that the cache is filled
        // before the invalidator runs.
        EXPECT_FALSE(cached.RetrieveData(*request));
        EXPECT_EQ(1, operand->Calls("RetrieveData"));

        // The operand changes without the cache being told, so the text that comes back shows
        // which of the two answered: "abc" the cache, "xyz" the operand.
        operand->SetValue("xyz");
        invalidator.second(cached);
        EXPECT_FALSE(cached.RetrieveData(*request));
        // Open and Close are passed on to the operand but keep the cached value. A caller who
        // needs a new value has to use one of the other three.
        const bool recomputes = ("Open" != invalidator.first) && ("Close" != invalidator.first);
        EXPECT_EQ(recomputes ? "xyz" : "abc", Shown(*request));
        EXPECT_EQ(recomputes ? 2 : 1, operand->Calls("RetrieveData"));
        // Life-cycle steps reach the operand; ClearCache does not.
        if ("ClearCache" != invalidator.first)
        {
            EXPECT_EQ(1, operand->Calls(invalidator.first));
        }
    }
}

TEST(ETCachedValueExprTest, ACachedNullIsServedWithoutRecomputing)
{
    ETScriptedValueExpr* operand = new ETScriptedValueExpr();
    operand->SetNull();
    ETCachedValueExpr cached{SharedPtr<ETValueExpr>(operand)};
    // The first read asks for the whole value and fills the cache. The last asks for two bytes at
    // offset 3: a NULL has no length to run past, so it is still reported as NULL and not as an
    // empty piece.
    for (std::intptr_t offset : {0, 0, 3})
    {
        auto request = MakeRequest(SQL_VARCHAR, offset, (0 == offset) ? -1 : 2);
        EXPECT_FALSE(cached.RetrieveData(*request));
        EXPECT_EQ("NULL", Shown(*request));
    }
    EXPECT_EQ(1, operand->Calls("RetrieveData"));
}

TEST(ETCachedValueExprTest, VisitorsAndCastsSeeTheOperand)
{
    ETParameter* parameter = new ETParameter("x", 1, false, nullptr);
    ETCachedValueExpr cached{SharedPtr<ETValueExpr>(parameter)};
    EXPECT_EQ(parameter, cached.GetAsParameter());
    EXPECT_EQ(parameter, static_cast<const ETCachedValueExpr&>(cached).GetAsParameter());
    // A cast that does not fit the operand throws; it does not return null.
    EXPECT_THROW(cached.GetAsColumnRef(), SEInvalidOperationException);
    // The node type and the child list are the wrapper's own, unlike the casts above and the visit
    // below, which lead to the operand.
    EXPECT_EQ(ET_NT_CACHED_VALUE_EXPR, cached.GetNodeType());
    EXPECT_EQ(1u, cached.GetChildCount());
    EXPECT_EQ(parameter, cached.GetChild(0));
    EXPECT_THROW(cached.GetChild(1), SEInvalidArgumentException);

    struct ParameterVisitor : ETNodeVisitor
    {
        void VisitParameter(ETParameter* node) override { m_seen = node; }
        ETParameter* m_seen = nullptr;
    } visitor;
    // The visitor overrides only VisitParameter, so m_seen stays null unless the wrapper sends the
    // visitor on to its operand.
    cached.AcceptVisitor(&visitor);
    EXPECT_EQ(parameter, visitor.m_seen);
}

// A row source that describes its columns.
class DescribedRelation : public ETScriptedRelation
{
public:
    DescribedRelation() : ETScriptedRelation("DescribedRelation", ET_NT_TABLE, 4) {}

    // Column `number` named with these parts; the other columns are unnamed.
    void Name(std::uint16_t number, const char* catalog, const char* schema, const char* table, const char* name)
    {
        m_named = number;
        m_parts = {catalog, schema, table, name};
    }

    // Builds a new column on every call and keeps it in m_column, so the returned pointer belongs
    // to the relation and is dead after the next call, whichever column that asks for.
    Orvex::DSI::IColumn* GetColumn(std::uint16_t column) override
    {
        // Must come before the factory instance is used further down.
        ETTestSupport::EnsureTypeFactories();
        Orvex::DSI::DSIColumnMetadata* description = new Orvex::DSI::DSIColumnMetadata();
        if (column == m_named)
        {
            description->m_catalogName = orvex_wstring(m_parts[0]);
            description->m_schemaName = orvex_wstring(m_parts[1]);
            description->m_tableName = orvex_wstring(m_parts[2]);
            description->m_name = orvex_wstring(m_parts[3]);
            description->m_unnamed = false;
        }
        m_column.reset(new Orvex::DSI::DSIResultSetColumn(
            SingletonWrapperT<SqlTypeMetadataFactory>::s_instance->CreateNewSqlTypeMetadata(SQL_INTEGER, false, TDW_BUFFER_OWNED),
            description));
        return m_column.get();
    }

private:
    // Outside the relation's four columns, so no column is named until Name is called.
    std::uint16_t m_named = 0xFFFF;
    std::vector<const char*> m_parts;
    std::unique_ptr<Orvex::DSI::IColumn> m_column;
};

TEST(ETColumnRefTest, LogStringNamesTheColumn)
{
    struct Case
    {
        const char* m_catalog;
        const char* m_schema;
        const char* m_table;
        const char* m_expected;
    };
    // A part without text is left out together with its dot, so a catalog with no schema gives
    // "cat.T.C" and not "cat..T.C".
    const std::vector<Case> cases = {
        {"", "", "T", "ETColumnRef: T.C"},
        {"cat", "", "T", "ETColumnRef: cat.T.C"},
        {"cat", "sch", "T", "ETColumnRef: cat.sch.T.C"},
        {"", "", "", "ETColumnRef: C"},
    };
    for (const Case& c : cases)
    {
        DescribedRelation relation;
        relation.Name(2, c.m_catalog, c.m_schema, c.m_table, "C");
        ETColumnRef named(&relation, 2, false);
        EXPECT_EQ(c.m_expected, named.GetLogString().GetAsUTF8());
    }
    DescribedRelation relation;
    // Column 3 exists but was never named, so the log string falls back to the relation's name and
    // the number exactly as passed in. The third argument is what IsOuterRef reports.
    ETColumnRef unnamed(&relation, 3, true);
    EXPECT_EQ("ETColumnRef: DescribedRelation - column #3", unnamed.GetLogString().GetAsUTF8());
    EXPECT_TRUE(unnamed.IsOuterRef());
}

TEST(ETColumnRefTest, ReadsItsColumnOfTheCurrentRow)
{
    ETScriptedRelation relation("R", ET_NT_TABLE, 2);
    relation.AddRow({"a", "b"});
    relation.AddRow({"c", nullptr});
    // Columns count from zero: 1 is the second one, "b" in the first row and NULL in the second.
    ETColumnRef column(&relation, 1, false);
    relation.Open(Orvex::DSI::CURSOR_FORWARD_ONLY);
    auto request = MakeRequest(SQL_VARCHAR);
    ASSERT_TRUE(relation.Move({Orvex::DSI::DIR_NEXT, 0}));
    EXPECT_FALSE(column.RetrieveData(*request));
    EXPECT_EQ("b", Shown(*request));
    ASSERT_TRUE(relation.Move({Orvex::DSI::DIR_NEXT, 0}));
    // The reference itself is not reset or moved between the rows; it reads whatever row the
    // relation stands on, so moving the relation is enough.
    EXPECT_FALSE(column.RetrieveData(*request));
    EXPECT_EQ("NULL", Shown(*request));

    EXPECT_EQ(&column, column.GetAsColumnRef());
    // Open was called on the relation only, never on the reference.
    EXPECT_TRUE(column.IsOpen());
    EXPECT_EQ(0u, column.GetChildCount());
    // A node without children refuses every index as an invalid operation, whereas the cached node
    // above, which has one child, reports a bad index as an invalid argument.
    EXPECT_THROW(column.GetChild(0), SEInvalidOperationException);
    EXPECT_THROW(ETColumnRef(nullptr, 0, false), SEInvalidArgumentException);
}

TEST(ETDefaultTest, FlagsTheRequestAndWritesNothing)
{
    ETDefault node;
    auto request = MakeRequest(SQL_VARCHAR);
    // Set beforehand so that the check after the read can tell untouched data from data that was
    // written.
    request->GetSqlData()->SetNull(true);
    EXPECT_FALSE(node.RetrieveData(*request));
    EXPECT_TRUE(request->IsUseDefault());
    EXPECT_TRUE(request->GetSqlData()->IsNull());
    EXPECT_EQ(ET_NT_DEFAULT, node.GetNodeType());
    EXPECT_EQ("ETDefault", node.GetLogString().GetAsUTF8());
    EXPECT_THROW(node.GetChild(0), SEInvalidOperationException);
}

// Joins what the two operand holders show into the result; more always remains.
class ConcatenatingFunctor : public DSIExtBinaryValueFunctor
{
public:
    // Relies on the node having filled both operand holders before the call. The length is set
    // before the buffer is fetched, so the pointer is taken only once the data has its final size.
    // Returning true lets the tests see that the node passes the functor's answer on.
    bool Evaluate(ETDataRequest& output) override
    {
        const std::string text = Shown(*m_leftData) + "|" + Shown(*m_rightData);
        SqlData* data = output.GetSqlData();
        data->SetLength(static_cast<unsigned int>(text.size()));
        std::memcpy(data->GetBuffer(), text.data(), text.size());
        return true;
    }
};

struct ArithmeticCase
{
    SEArithmeticExprType m_operator;
    ETNodeType m_type;
    const char* m_log;
};

// Uses the operator's value as an index, so the names must stay in the order of the enumerators,
// and a further operator in the suite needs a name here.
std::string OperatorName(const testing::TestParamInfo<ArithmeticCase>& info)
{
    static const char* const names[] = {"Plus", "Minus", "Multiply", "Divide"};
    return names[info.param.m_operator];
}

// The fixture serves parameterised and plain tests alike. Those written with TEST_F have no
// parameter and must not call GetParam.
class ETBinaryArithmeticExprTest : public testing::TestWithParam<ArithmeticCase>
{
protected:
    // Gives back the operands through `left` and `right` for scripting and counting, while the
    // returned node owns them; they must not be used after it is gone. The functor goes to the
    // node as well. One metadata object describes both operands and is destroyed when this
    // function returns.
    static ETBinaryArithmeticExpr* Make(SEArithmeticExprType op, ETScriptedValueExpr*& left,
        ETScriptedValueExpr*& right, DSIExtBinaryValueFunctor* functor = nullptr)
    {
        ETTestSupport::EnsureTypeFactories();
        SqlTypeMetadataFactory* types = SingletonWrapperT<SqlTypeMetadataFactory>::s_instance;
        std::unique_ptr<SqlTypeMetadata> type(types->CreateNewSqlTypeMetadata(SQL_VARCHAR, false, TDW_BUFFER_OWNED));
        left = new ETScriptedValueExpr("left");
        right = new ETScriptedValueExpr("right");
        return new ETBinaryArithmeticExpr(op, type.get(), SharedPtr<ETValueExpr>(left), type.get(),
            SharedPtr<ETValueExpr>(right), functor);
    }
};

TEST_P(ETBinaryArithmeticExprTest, NodeTypeAndLogStringFollowTheOperator)
{
    ETScriptedValueExpr* left = nullptr;
    ETScriptedValueExpr* right = nullptr;
    // Built without a functor: the node type and the log string come from the operator alone.
    std::unique_ptr<ETBinaryArithmeticExpr> node(Make(GetParam().m_operator, left, right));
    EXPECT_EQ(GetParam().m_type, node->GetNodeType());
    EXPECT_EQ(GetParam().m_log, node->GetLogString().GetAsUTF8());
}

// The division text is written with an escape, so the log string ends in a single backslash, not
// in a slash.
INSTANTIATE_TEST_SUITE_P(Operators, ETBinaryArithmeticExprTest,
    testing::Values(ArithmeticCase{SE_ARITH_ADD, ET_NT_ADD, "ETBinaryArithmeticExpr +"},
        ArithmeticCase{SE_ARITH_SUBTRACT, ET_NT_SUBTRACT, "ETBinaryArithmeticExpr -"},
        ArithmeticCase{SE_ARITH_MULTIPLY, ET_NT_MULTIPLY, "ETBinaryArithmeticExpr *"},
        ArithmeticCase{SE_ARITH_DIVIDE, ET_NT_DIVIDE, "ETBinaryArithmeticExpr \\"}),
    OperatorName);

TEST_F(ETBinaryArithmeticExprTest, AnUnknownOperatorIsRefused)
{
    ETScriptedValueExpr* left = nullptr;
    ETScriptedValueExpr* right = nullptr;
    // Construction accepts the operator; the refusal comes only when the node type or the log
    // string is asked for.
    std::unique_ptr<ETBinaryArithmeticExpr> node(Make(SE_ARITH_NEGATE, left, right));
    EXPECT_THROW(node->GetNodeType(), SEInvalidArgumentException);
    EXPECT_THROW(node->GetLogString(), SEInvalidArgumentException);
    // A refused operand releases the functor handed over.
    std::unique_ptr<SqlTypeMetadata> type(SingletonWrapperT<SqlTypeMetadataFactory>::s_instance->CreateNewSqlTypeMetadata(
        SQL_VARCHAR, false, TDW_BUFFER_OWNED));
    // The null right operand makes the constructor throw. No node exists after that, so its
    // destructor cannot be what releases the functor.
    EXPECT_THROW(ETBinaryArithmeticExpr(SE_ARITH_ADD, type.get(), SharedPtr<ETValueExpr>(new ETScriptedValueExpr()),
                     type.get(), SharedPtr<ETValueExpr>(), new ConcatenatingFunctor()),
        SEInvalidArgumentException);
    // Without a functor there is nothing to evaluate with.
    auto request = MakeRequest(SQL_VARCHAR);
    EXPECT_THROW(node->RetrieveData(*request), SEInvalidOperationException);
}

TEST_F(ETBinaryArithmeticExprTest, TheFunctorReadsFreshOperandsOfEveryRow)
{
    ETScriptedValueExpr* left = nullptr;
    ETScriptedValueExpr* right = nullptr;
    std::unique_ptr<ETBinaryArithmeticExpr> node(Make(SE_ARITH_ADD, left, right, new ConcatenatingFunctor()));
    auto request = MakeRequest(SQL_VARCHAR);
    left->SetNull();
    right->SetValue("r1");
    // True is the functor's own return value handed through, not a statement about the length of
    // the operands.
    EXPECT_TRUE(node->RetrieveData(*request));
    EXPECT_EQ("NULL|r1", Shown(*request));
    // A NULL of the previous row does not stay behind.
    left->SetValue("l2");
    right->SetValue("");
    EXPECT_TRUE(node->RetrieveData(*request));
    EXPECT_EQ("l2|", Shown(*request));
    // Two rows, two reads of each operand: nothing is cached between evaluations, unlike in
    // ETCachedValueExpr.
    EXPECT_EQ(2, left->Calls("RetrieveData"));
    EXPECT_EQ(2, right->Calls("RetrieveData"));
}

TEST_F(ETBinaryArithmeticExprTest, LifeCycleReachesBothOperands)
{
    ETScriptedValueExpr* left = nullptr;
    ETScriptedValueExpr* right = nullptr;
    std::unique_ptr<ETBinaryArithmeticExpr> node(Make(SE_ARITH_ADD, left, right));
    EXPECT_FALSE(node->IsOpen());
    // Opening one operand directly is not enough for the node to report itself open.
    left->Open();
    EXPECT_FALSE(node->IsOpen());
    node->Open();
    EXPECT_TRUE(node->IsOpen());
    node->Reset();
    node->Update();
    node->Close();
    // Open is not in the list: `left` was also opened directly above, so its count would not speak
    // for the node alone.
    for (const char* call : {"Reset", "Update", "Close"})
    {
        EXPECT_EQ(1, left->Calls(call)) << call;
        EXPECT_EQ(1, right->Calls(call)) << call;
    }
    EXPECT_EQ(2, node->GetChildCount());
    EXPECT_EQ(left, node->GetChild(0));
    EXPECT_EQ(right, node->GetChild(1));

    // A failing left step stops before the right operand.
    left->FailOn("Update");
    EXPECT_THROW(node->Update(), ETTestSupport::ETScriptedFailure);
    // Still the one call from the successful Update above. A count of two would mean that the
    // right operand was reached although the left, which goes first, had failed.
    EXPECT_EQ(1, right->Calls("Update"));
}

} // namespace
