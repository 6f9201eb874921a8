/*
 * Checks how the simple pass-down handlers turn nodes of an algebra tree into calls that name only
 * columns, literals and function numbers. SQL text is prepared by a fake data engine, the wanted
 * node is picked from the tree with NodesOfType, and its Passdown runs on a recording subclass.
 * That subclass writes each reduced call as a short string and answers as the test tells it to.
 * The tests then compare the strings, their order and Passdown's own answer, so a refusal made
 * before a call can be told from one made by the handler.
 */
#include "SQLEngine/DSIExt/DSIExtOperationHandlerFactory.h"
#include "SQLEngine/DSIExt/DSIExtPassdownInformation.h"
#include "SQLEngine/DSIExt/DSIExtSimpleAggregationHandler.h"
#include "SQLEngine/DSIExt/DSIExtSimpleBooleanExprHandler.h"

#include "../AEBuilder/FakeDataEngine.h"

#include "SQLEngine/AETree/AENodeType.h"
#include "SQLEngine/AETree/Boolean/AEBooleanExpr.h"
#include "SQLEngine/AETree/Relational/AEAggregate.h"
#include "SQLEngine/AETree/Relational/AESelect.h"
#include "SQLEngine/AETree/Value/AELiteral.h"

#include <gtest/gtest.h>

#include <sql.h>
#include <sqlext.h>

#include <string>
#include <vector>

namespace {

using namespace Orvex::SQLEngine;
using namespace Orvex::SQLEngine::Test;
using Orvex::Support::SharedPtr;

// Gives the literal's text without a sign: for -3 the handlers receive the literal 3 and a
// separate negation flag, and the recorders put the "-" back.
std::string Text(AELiteral* literal)
{
    return literal->GetLiteralValue().GetAsUTF8();
}

// Column numbers count from 0, so in table t "col0" is a and "col2" is c.
std::string Column(const DSIExtColumnRef& column)
{
    return "col" + std::to_string(column.m_columnNumber);
}

// Records every reduced call; answers with m_answer.
class RecordingBooleanHandler : public DSIExtSimpleBooleanExprHandler
{
public:
    bool PassdownSimpleComparison(const DSIExtColumnRef& column, AELiteral* literal, bool isNegated,
        SEComparisonType op) override
    {
        // The operator goes in as its enum number, so b > -3 is recorded as "cmp col1 2 -3":
        // column 1, operator 2, then the sign and the literal.
        m_calls.push_back("cmp " + Column(column) + " " + std::to_string(op) + " " + (isNegated ? "-" : "") +
            Text(literal));
        return m_answer;
    }
    bool PassdownSimpleColumnComparison(const DSIExtColumnRef& left, const DSIExtColumnRef& right,
        SEComparisonType op) override
    {
        m_calls.push_back("colcmp " + Column(left) + " " + std::to_string(op) + " " + Column(right));
        return m_answer;
    }
    bool PassdownSimpleInPredicate(const DSIExtColumnRef& column, const std::vector<LiteralValue>& values) override
    {
        std::string call = "in " + Column(column);
        for (const LiteralValue& value : values)
        {
            // The second half of each pair is the negation flag, which is kept per value, so (1,
            // -2, 3) gives " 1 -2 3".
            call += std::string(" ") + (value.second ? "-" : "") + Text(value.first);
        }
        m_calls.push_back(call);
        return m_answer;
    }
    bool PassdownSimpleNullPredicate(const DSIExtColumnRef& column, bool isNull) override
    {
        m_calls.push_back("null " + Column(column) + (isNull ? " is" : " not"));
        return m_answer;
    }
    // An empty pointer is enough here, since the boolean tests look only at the recorded calls and
    // at what Passdown returns.
    SharedPtr<DSIExtResultSet> GetResult() override { return SharedPtr<DSIExtResultSet>(); }

    std::vector<std::string> m_calls;
    bool m_answer = true;
};

// Records every entry; refuses the entry numbered m_refuseAt (from 0).
class RecordingAggregationHandler : public DSIExtSimpleAggregationHandler
{
public:
    explicit RecordingAggregationHandler(SharedPtr<DSIExtResultSet> result) : m_result(result) {}

    SharedPtr<DSIExtResultSet> GetResult() override
    {
        // Recorded directly and not through Record, because fetching the result has no yes-or-no
        // answer to give. A trailing "result" in m_calls therefore marks an aggregation that was
        // accepted to the end.
        m_calls.push_back("result");
        return m_result;
    }
    bool SetCountStarFn(SEAggrFunctionID id) override { return Record("count* " + std::to_string(id)); }
    bool SetAggregateFnOnColumn(SEAggrFunctionID id, std::uint16_t column, bool isDistinct) override
    {
        return Record("fn " + std::to_string(id) + " col" + std::to_string(column) + (isDistinct ? " distinct" : ""));
    }
    bool SetAggregateFnOnLiteral(SEAggrFunctionID id, AELiteral* literal, bool isDistinct) override
    {
        return Record("fn " + std::to_string(id) + " lit " + Text(literal) + (isDistinct ? " distinct" : ""));
    }
    bool SetGroupingColumn(std::uint16_t column) override { return Record("group col" + std::to_string(column)); }

    std::vector<std::string> m_calls;
    // The default of -1 refuses nothing, as the positions compared with it start at 0.
    int m_refuseAt = -1;

private:
    bool Record(const std::string& call)
    {
        m_calls.push_back(call);
        // The call is stored before the answer is worked out, so a refused entry still shows in
        // m_calls. With m_refuseAt 0 the first call makes the size 1, 1 - 1 equals 0, and the
        // answer is false.
        return static_cast<int>(m_calls.size()) - 1 != m_refuseAt;
    }

    SharedPtr<DSIExtResultSet> m_result;
};

// Offers two integer columns and a character column in t, plus a one-column table u for
// subqueries. The order of t's columns fixes the numbers expected in the case tables: a is 0, b is
// 1 and c is 2.
class PassdownHandlerTest : public ::testing::Test
{
protected:
    PassdownHandlerTest()
    {
        m_objects.m_engine.AddTable("C", "", "t", {{"a", SQL_INTEGER}, {"b", SQL_INTEGER}, {"c", SQL_VARCHAR, 10}});
        m_objects.m_engine.AddTable("C", "", "u", {{"x", SQL_INTEGER}});
    }

    AENode* Build(const std::string& sql)
    {
        // The executor is kept in the member so that it outlives this call while the test walks
        // the tree. Another Build replaces it, so finish with the nodes of one query before
        // building the next.
        m_executor = m_objects.Prepare(sql);
        return m_executor->GetStatement();
    }

    // The WHERE condition of a one-block query.
    AEBooleanExpr* Where(const std::string& condition)
    {
        const std::vector<AENode*> selects = NodesOfType(Build("SELECT a FROM t WHERE " + condition), AE_NT_SELECT);
        // A function that returns a value cannot use ASSERT_EQ, so the count is only expected
        // here, and at(0) below throws instead of reading past an empty vector.
        EXPECT_EQ(1u, selects.size());
        return static_cast<AESelect*>(selects.at(0))->GetSelectCond();
    }

    FakeEngineObjects m_objects;
    std::unique_ptr<FakeQueryExecutor> m_executor;
};

struct ReductionCase
{
    const char* m_name;
    const char* m_condition;
    // The one reduced call, or "" when the condition is refused without a call.
    const char* m_call;
};

// Joins the table fixture with a case parameter, so each row of the case table runs as a test with
// its own engine and tables.
class SimpleBooleanReductionTest
    : public PassdownHandlerTest
    , public ::testing::WithParamInterface<ReductionCase>
{
};

TEST_P(SimpleBooleanReductionTest, ReducesToColumnsAndLiterals)
{
    const ReductionCase& c = GetParam();
    RecordingBooleanHandler handler;
    const bool taken = handler.Passdown(Where(c.m_condition));
    const std::string expected = c.m_call;
    // The handler's answer stays at its default of true, so Passdown must return true exactly when
    // a reduced call is expected.
    EXPECT_EQ(!expected.empty(), taken);
    if (expected.empty())
    {
        EXPECT_TRUE(handler.m_calls.empty());
    }
    else
    {
        // Comparing whole vectors also catches a condition that is reported twice or split into
        // several calls.
        EXPECT_EQ(std::vector<std::string>{expected}, handler.m_calls);
    }
}

// The expected strings fix the operator numbers: 0 for =, 1 for <>, 2 for > and 3 for >=. A
// literal on the left swaps sides and the operator turns with it, so 5 < a is reported as a > 5,
// "cmp col0 2 5", while <> reads the same both ways and stays 1. NOT is folded into a null test
// but not into a comparison. AND and OR are refused whole, with neither side reported.
const ReductionCase REDUCTION_CASES[] = {
    {"ColumnOpLiteral", "a = 1", "cmp col0 0 1"},
    {"LiteralFirstIsMirrored", "5 < a", "cmp col0 2 5"},
    {"NegatedLiteralFirst", "-5 <= b", "cmp col1 3 -5"},
    {"NotEqualKept", "7 <> a", "cmp col0 1 7"},
    {"ColumnOpNegatedLiteral", "b > -3", "cmp col1 2 -3"},
    {"ColumnOpColumn", "a = b", "colcmp col0 0 col1"},
    {"LiteralOpLiteral", "1 = 1", ""},
    {"ExpressionOperand", "a + 1 = 2", ""},
    {"TwoElementRows", "(a, b) = (1, 2)", ""},
    {"InLiterals", "a IN (1, -2, 3)", "in col0 1 -2 3"},
    {"InWithColumn", "a IN (1, b)", ""},
    {"InSubquery", "a IN (SELECT x FROM u)", ""},
    {"IsNull", "c IS NULL", "null col2 is"},
    {"IsNotNull", "c IS NOT NULL", "null col2 not"},
    {"NotIsNull", "NOT (c IS NULL)", "null col2 not"},
    {"NotComparison", "NOT (a = 1)", ""},
    {"Like", "c LIKE 'x%'", ""},
    {"Exists", "EXISTS (SELECT x FROM u)", ""},
    {"Or", "a = 1 OR b = 2", ""},
    {"And", "a = 1 AND b = 2", ""},
    {"Quantified", "a > ALL (SELECT x FROM u)", ""},
};

// The generator uses m_name as the test name, so names in the table must be unique and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(Cases, SimpleBooleanReductionTest, ::testing::ValuesIn(REDUCTION_CASES),
    [](const ::testing::TestParamInfo<ReductionCase>& info) { return std::string(info.param.m_name); });

TEST_F(PassdownHandlerTest, RefusalOfTheReducedCallIsTheHandlersAnswer)
{
    RecordingBooleanHandler handler;
    handler.m_answer = false;
    EXPECT_FALSE(handler.Passdown(Where("a = 1")));
    // The single recorded call shows that the refusal came from the handler's answer and that no
    // other form was tried afterwards.
    EXPECT_EQ(1u, handler.m_calls.size());
}

TEST_F(PassdownHandlerTest, ColumnOfDerivedTableIsNoColumn)
{
    // Both operands are columns of d, a derived table, and not of t itself. The same comparison
    // written directly on t is reported as "colcmp col0 0 col1", so the refusal here comes from
    // where the columns belong.
    const std::vector<AENode*> selects =
        NodesOfType(Build("SELECT d.a FROM (SELECT a, b FROM t) d WHERE d.a = d.b"), AE_NT_SELECT);
    // Only the outer block has a WHERE, hence one select node, and the assertion guards the
    // selects[0] below.
    ASSERT_EQ(1u, selects.size());
    RecordingBooleanHandler handler;
    EXPECT_FALSE(handler.Passdown(static_cast<AESelect*>(selects[0])->GetSelectCond()));
    EXPECT_TRUE(handler.m_calls.empty());
}

TEST_F(PassdownHandlerTest, DefaultsTakeNothingAndAllowEverything)
{
    // Used without a subclass, so what is tested are the base class answers: a null handler for
    // aggregation, filter and join alike.
    DSIExtOperationHandlerFactory factory;
    SharedPtr<DSIExtResultSet> table(new FakeTable("C", "", "t", {{"a", SQL_INTEGER}}));
    EXPECT_EQ(nullptr, factory.CreateAggregationHandler(table).Get());
    EXPECT_EQ(nullptr, factory.CreateFilterHandler(table).Get());
    EXPECT_EQ(nullptr, factory.CreateJoinHandler(table, table, AE_LEFT_OUTER_JOIN).Get());

    DSIExtPassdownInformation information;
    AEBooleanExpr* condition = Where("a = 1");
    EXPECT_TRUE(information.CanHandlePassdown(condition));
    // The parent of a WHERE condition is the select node, which gives this call a relational
    // expression and so exercises the other overload.
    EXPECT_TRUE(information.CanHandlePassdown(condition->GetParent()->GetAsRelationalExpr()));
}

// One query with the position at which the recorder refuses and the full list of calls that should
// result.
struct AggregationCase
{
    const char* m_name;
    const char* m_sql;
    // Position of the refused entry, counted from 0, or -1 to accept them all.
    int m_refuseAt;
    // Ends with "result" only where the aggregation is taken. The test derives the expected return
    // value from that.
    std::vector<std::string> m_calls;
};

class SimpleAggregationTest
    : public PassdownHandlerTest
    , public ::testing::WithParamInterface<AggregationCase>
{
};

TEST_P(SimpleAggregationTest, EntriesInListOrderUntilTheFirstRefusal)
{
    const AggregationCase& c = GetParam();
    const std::vector<AENode*> aggregates = NodesOfType(Build(c.m_sql), AE_NT_AGGREGATE);
    ASSERT_EQ(1u, aggregates.size());
    // Serves only as an identity: the test checks that Passdown hands back this very object, so
    // its columns need not match the query.
    SharedPtr<DSIExtResultSet> rows(new FakeTable("C", "", "r", {{"a", SQL_INTEGER}}));
    RecordingAggregationHandler handler(rows);
    handler.m_refuseAt = c.m_refuseAt;
    SharedPtr<DSIExtResultSet> result = handler.Passdown(static_cast<AEAggregate*>(aggregates[0]));
    EXPECT_EQ(c.m_calls, handler.m_calls);
    // The empty() check must come first, because back() on an empty vector is undefined and one
    // case expects no calls at all.
    const bool taken = !c.m_calls.empty() && ("result" == c.m_calls.back());
    EXPECT_EQ(taken ? rows.Get() : nullptr, result.Get());
}

// In the first case column a is reported once, as a grouping column, followed by COUNT(*) and SUM.
// COUNT(*) and COUNT(1) differ: the first goes to SetCountStarFn with number 2, the second is
// function 1 on the literal 1. In the last case MAX(a + 1) has an operand that is neither column
// nor literal, so Passdown stops there and MIN(b) is not reported either.
const AggregationCase AGGREGATION_CASES[] = {
    {"AllTaken", "SELECT a, COUNT(*), SUM(DISTINCT b) FROM t GROUP BY a", -1,
        {"group col0", "count* 2", "fn 7 col1 distinct", "result"}},
    {"GroupingRefused", "SELECT a, COUNT(*), SUM(DISTINCT b) FROM t GROUP BY a", 0, {"group col0"}},
    {"CountOfLiteral", "SELECT COUNT(1) FROM t", -1, {"fn 1 lit 1", "result"}},
    {"ExpressionOperandRefusedWithoutCall", "SELECT MAX(a + 1), MIN(b) FROM t", -1, {}},
};

INSTANTIATE_TEST_SUITE_P(Cases, SimpleAggregationTest, ::testing::ValuesIn(AGGREGATION_CASES),
    [](const ::testing::TestParamInfo<AggregationCase>& info) { return std::string(info.param.m_name); });

TEST_F(PassdownHandlerTest, CountStarOverSomethingElseThanATableIsALogicError)
{
    // The WHERE puts a select node between the aggregate and the table, so COUNT(*) does not stand
    // directly on a table.
    const std::vector<AENode*> aggregates = NodesOfType(Build("SELECT COUNT(*) FROM t WHERE a = 1"), AE_NT_AGGREGATE);
    ASSERT_EQ(1u, aggregates.size());
    // The extra parentheses are needed: without them the line would declare a function named
    // handler instead of an object.
    RecordingAggregationHandler handler((SharedPtr<DSIExtResultSet>()));
    EXPECT_EQ("LogicError", EngineError([&] { handler.Passdown(static_cast<AEAggregate*>(aggregates[0])); }));
    // The error has to come before SetCountStarFn is reached, otherwise the recorder would hold an
    // entry.
    EXPECT_TRUE(handler.m_calls.empty());
}

} // namespace
