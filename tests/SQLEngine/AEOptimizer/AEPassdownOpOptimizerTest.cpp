/*
 * Runs the pass-down phase on prepared statements with a scripted handler factory, then compares
 * the tree, the conditions left in it and the sequence of handler calls. Optimize prepares the
 * SQL, runs the phase in place and returns the changed statement, which the free functions turn
 * into text. What the factory accepts has to be set before Optimize, and its log keeps growing
 * until a test clears it. The phase works from the bottom up, so a table made by one handler can
 * be the input of the next, as in agg(filter(t)).
 */
#include "SQLEngine/AEOptimizer/AEPassdownOpOptimizer.h"

#include "PassdownTestSupport.h"

#include "SQLEngine/AETree/Boolean/AEBooleanTrue.h"
#include "SQLEngine/AETree/Relational/AESelect.h"
#include "SQLEngine/AETree/Relational/AETable.h"
#include "SQLEngine/AETree/Statement/AESearchedDelete.h"
#include "SQLEngine/AETree/Statement/AEStatement.h"
#include "SQLEngine/AETree/Value/AEColumn.h"
#include "SQLEngine/AETree/Value/AEProxyColumn.h"
#include "SQLEngine/DSIExt/DSIExtExecutorContext.h"
#include "SQLEngine/DSIExt/DSIExtQueryExecutor.h"

#include <gtest/gtest.h>

#include <sql.h>

namespace {

using namespace Orvex::SQLEngine;
using namespace Orvex::SQLEngine::Test;
using Orvex::Support::AutoPtr;

// The names of the tables a tree reads, in pre-order.
std::string TablesOf(AENode* root)
{
    std::string names;
    for (AENode* node : NodesOfType(root, AE_NT_TABLE))
    {
        names += (names.empty() ? "" : " ") + NameOf(static_cast<AETable*>(node)->GetTable());
    }
    return names;
}

// "table.column" for every base column of a tree, in pre-order.
std::string ColumnsOf(AENode* root)
{
    std::string columns;
    for (AENode* node : NodesOfType(root, AE_NT_COLUMN))
    {
        AEColumn* column = static_cast<AEColumn*>(node);
        AENamedRelationalExpr* relation = column->GetNamedRelationalExpr();
        // A column may also belong to a relation that is not a table, such as a derived table.
        // Such an owner has no GetTable, so its log string is used instead.
        const std::string owner = (AE_NT_TABLE == relation->GetNodeType())
            ? NameOf(static_cast<AETable*>(relation)->GetTable())
            : relation->GetLogString().GetAsUTF8();
        // The number rather than the name is printed, because it shows whether a column was
        // renumbered when its table was replaced by a joined one.
        columns += (columns.empty() ? "" : " ") + owner + "." + std::to_string(column->GetColumnNum());
    }
    return columns;
}

class PassdownOpOptimizerTest : public ::testing::Test
{
protected:
    // The column names a, b and x are distinct across the two tables, so queries over both can
    // leave them unqualified.
    PassdownOpOptimizerTest()
    {
        m_objects.m_engine.AddTable("C", "", "t", {{"a", SQL_INTEGER}, {"b", SQL_INTEGER}});
        m_objects.m_engine.AddTable("C", "", "u", {{"x", SQL_INTEGER}});
    }

    AEStatement* Optimize(const std::string& sql)
    {
        // The executor is kept in the fixture because the returned statement is reached through
        // it; a second call replaces it and ends the use of the earlier pointer.
        m_executor = m_objects.Prepare(sql);
        AEStatement* statement = m_executor->GetStatement();
        AEPassdownOpOptimizer(&m_factory).Optimize(statement);
        return statement;
    }

    FakeEngineObjects m_objects;
    std::unique_ptr<FakeQueryExecutor> m_executor;
    ScriptedHandlerFactory m_factory;
};

// The conditions of every selection, in pre-order.
std::string ConditionsOf(AENode* root)
{
    std::string conditions;
    for (AENode* node : NodesOfType(root, AE_NT_SELECT))
    {
        // Child 1 of a selection is its condition. Join conditions are not collected, which is why
        // a case whose join stays in place can still expect an empty text.
        conditions += (conditions.empty() ? "" : "; ") + Describe(node->GetChild(1));
    }
    return conditions;
}

// Expected values for one run of the phase, along with the script the factory follows. The takes
// are texts of whole offers, such as "1 & 5", or of single clauses.
struct PhaseCase
{
    const char* m_name;
    const char* m_sql;
    std::set<std::string> m_filterTakes;
    std::set<std::string> m_joinTakes;
    // The relational shape after the phase, the conditions left and every factory and handler call.
    const char* m_shape;
    const char* m_conditions;
    std::vector<std::string> m_calls;
    // The cases are filled in by position, so one that sets only m_joinHasResult must spell out
    // this value too.
    bool m_makesFilterHandlers = true;
    bool m_joinHasResult = true;
};

class PassdownPhaseTest
    : public PassdownOpOptimizerTest
    , public ::testing::WithParamInterface<PhaseCase>
{
};

TEST_P(PassdownPhaseTest, OffersBottomUpAndReplacesWhatIsTaken)
{
    const PhaseCase& c = GetParam();
    // The script is copied into the factory first, since the phase runs inside Optimize.
    m_factory.m_filterTakes = c.m_filterTakes;
    m_factory.m_joinTakes = c.m_joinTakes;
    m_factory.m_makesFilterHandlers = c.m_makesFilterHandlers;
    m_factory.m_joinHasResult = c.m_joinHasResult;
    AEStatement* statement = Optimize(c.m_sql);
    EXPECT_EQ(c.m_shape, RelationalShape(statement));
    EXPECT_EQ(c.m_conditions, ConditionsOf(statement));
    EXPECT_EQ(c.m_calls, m_factory.m_log);
}

// The calls for the ON condition t.a + 1 = u.x AND t.b = 5 when only clause 1 is accepted: the
// pair is refused, 1 is taken and 5 is left. The remainder becomes a filter over the joined table,
// hence the last call. PHASE_CASES reads this list while it is initialized, so it has to stay
// above it.
const std::vector<std::string> JOIN_OFFER = {"create join t u 0", "join offer 1 & 5 refused", "join offer 1 taken",
    "join offer 5 refused", "join result", "create filter join(t,u)"};

// The first list is passed by value, so extending it leaves JOIN_OFFER as it was for the other
// cases.
std::vector<std::string> Then(std::vector<std::string> calls, const std::vector<std::string>& more)
{
    calls.insert(calls.end(), more.begin(), more.end());
    return calls;
}

// A partly taken filter leaves a selection over the table, and the aggregation or join above is
// then not offered. Otherwise it would be computed before the remaining clause had removed its
// rows. An inner join may be taken clause by clause, with the rest applied above it. An outer join
// is taken whole or not at all: a leftover ON clause applied above it would discard rows that the
// join must keep with nulls, so after the refusal of "1 & 5" clause 1 is not tried.
const PhaseCase PHASE_CASES[] = {
    {"FilterTakesOneClause", "SELECT a FROM t WHERE a = 1 AND b = 2", {"1"}, {},
        "  AEProject\n    AESelect\n      AETable: C.filter(t)\n", "2",
        {"create filter t", "filter offer 1 & 2 refused", "filter offer 1 taken", "filter offer 2 refused",
            "filter result"}},
    {"FilterTakesEverything", "SELECT a FROM t WHERE a = 1 AND b = 2", {"1 & 2"}, {},
        "  AEProject\n    AETable: C.filter(t)\n", "", {"create filter t", "filter offer 1 & 2 taken", "filter result"}},
    {"NoFilterHandler", "SELECT a FROM t WHERE a = 1", {}, {}, "  AEProject\n    AESelect\n      AETable: C.t\n", "1",
        {"create filter t"}, false},
    {"AggregationAfterItsFilter", "SELECT COUNT(*) FROM t WHERE a = 1", {"1"}, {},
        "  AEProject\n    AETable: C.agg(filter(t))\n", "",
        {"create filter t", "filter offer 1 taken", "filter result", "create aggregation filter(t)",
            "aggregation offer taken"}},
    {"AggregationOverPartialFilterNotOffered", "SELECT COUNT(*) FROM t WHERE a = 1 AND b = 2", {"1"}, {},
        "  AEProject\n    AEAggregate\n      AESelect\n        AETable: C.filter(t)\n", "2",
        {"create filter t", "filter offer 1 & 2 refused", "filter offer 1 taken", "filter offer 2 refused",
            "filter result"}},
    {"NothingBelowUnion", "SELECT a FROM t WHERE a = 1 UNION SELECT x FROM u", {"1"}, {},
        "  AEUnion\n    AEProject\n      AESelect\n        AETable: C.t\n    AEProject\n      AETable: C.u\n", "1", {}},
    {"CrossJoinOperandsOnly", "SELECT t.a FROM t CROSS JOIN (SELECT x FROM u WHERE x = 3) d", {"3"}, {},
        "  AEProject\n    AECrossJoin\n      AETable: C.t\n      AESubQuery: d\n        AEProject\n"
        "          AETable: C.filter(u)\n",
        "", {"create filter u", "filter offer 3 taken", "filter result"}},
    {"InnerJoinTakenWhole", "SELECT t.a, u.x FROM t JOIN u ON t.a + 1 = u.x", {}, {"1"},
        "  AEProject\n    AETable: C.join(t,u)\n", "", {"create join t u 0", "join offer 1 taken", "join result"}},
    {"InnerJoinRestTakenByFilter", "SELECT t.a, u.x FROM t JOIN u ON t.a + 1 = u.x AND t.b = 5", {"5"}, {"1"},
        "  AEProject\n    AETable: C.filter(join(t,u))\n", "",
        Then(JOIN_OFFER, {"filter offer 5 taken", "filter result"})},
    {"InnerJoinRestKeptOverJoinedTable", "SELECT t.a, u.x FROM t JOIN u ON t.a + 1 = u.x AND t.b = 5", {}, {"1"},
        "  AEProject\n    AESelect\n      AETable: C.filter(join(t,u))\n", "5",
        Then(JOIN_OFFER, {"filter offer 5 refused", "filter result"})},
    {"InnerJoinRestWithoutFilterHandler", "SELECT t.a, u.x FROM t JOIN u ON t.a + 1 = u.x AND t.b = 5", {}, {"1"},
        "  AEProject\n    AESelect\n      AETable: C.join(t,u)\n", "5", JOIN_OFFER, false},
    {"InnerJoinWithoutResultKeepsCondition", "SELECT t.a FROM t JOIN u ON t.a + 1 = u.x AND t.b = 5", {}, {"1"},
        "  AEProject\n    AEJoin: AE_INNER_JOIN\n      AETable: C.t\n      AETable: C.u\n", "",
        {"create join t u 0", "join offer 1 & 5 refused", "join offer 1 taken", "join offer 5 refused",
            "join result"},
        true, false},
    {"OuterJoinRefusedAsksNoResult", "SELECT t.a FROM t LEFT OUTER JOIN u ON t.a + 1 = u.x AND t.b = 5", {},
        {"1"}, "  AEProject\n    AEJoin: AE_LEFT_OUTER_JOIN\n      AETable: C.t\n      AETable: C.u\n", "",
        {"create join t u 1", "join offer 1 & 5 refused"}},
    {"OuterJoinTakenWhole", "SELECT t.a FROM t LEFT OUTER JOIN u ON t.a + 1 = u.x AND t.b = 5", {}, {"1 & 5"},
        "  AEProject\n    AETable: C.join(t,u)\n", "",
        {"create join t u 1", "join offer 1 & 5 taken", "join result"}},
    {"JoinOverPartialFilterNotOffered", "SELECT s.a FROM (SELECT a FROM t WHERE a = 1 AND b = 2) s JOIN u ON s.a = u.x",
        {"1"}, {"1"},
        "  AEProject\n    AEJoin: AE_INNER_JOIN\n      AESubQuery: s\n        AEProject\n          AESelect\n"
        "            AETable: C.filter(t)\n      AETable: C.u\n",
        "2",
        {"create filter t", "filter offer 1 & 2 refused", "filter offer 1 taken", "filter offer 2 refused",
            "filter result"}},
};

INSTANTIATE_TEST_SUITE_P(Cases, PassdownPhaseTest, ::testing::ValuesIn(PHASE_CASES),
    [](const ::testing::TestParamInfo<PhaseCase>& info) { return std::string(info.param.m_name); });

TEST_F(PassdownOpOptimizerTest, JoinedColumnsAreResolvedEverywhere)
{
    m_factory.m_joinTakes = {"1"};
    // Without filter handlers the WHERE condition stays in the tree, so its columns are checked
    // along with those of the select list and ORDER BY.
    m_factory.m_makesFilterHandlers = false;
    AEStatement* statement =
        Optimize("SELECT t.b, u.x FROM t JOIN u ON t.a + 1 = u.x WHERE t.a > u.x ORDER BY t.b");
    EXPECT_EQ(std::string::npos, ColumnsOf(statement).find("C.t"));
    for (AENode* node : NodesOfType(statement, AE_NT_COLUMN))
    {
        AENamedRelationalExpr* relation = static_cast<AEColumn*>(node)->GetNamedRelationalExpr();
        // Stops the test before the cast below could be applied to another kind of relation.
        ASSERT_EQ(AE_NT_TABLE, relation->GetNodeType());
        EXPECT_EQ("join(t,u)", NameOf(static_cast<AETable*>(relation)->GetTable()));
    }
    // The joined table lists the columns of t first, then those of u. Counting from 0, t.b stays
    // 1, and u.x moves from 0 to 2 because t has two columns.
    EXPECT_NE(std::string::npos, ColumnsOf(statement).find("join(t,u).1"));
    EXPECT_NE(std::string::npos, ColumnsOf(statement).find("join(t,u).2"));
}

TEST_F(PassdownOpOptimizerTest, TheExecutorContextLendsTheEnginesHooks)
{
    ScriptedHandlerFactory* factory = nullptr;
    m_objects.m_engine.m_makeHandlerFactory = [&factory] {
        // Ownership passes to the returned pointer; the raw copy is kept to compare identities and
        // must not be deleted here.
        factory = new ScriptedHandlerFactory();
        factory->m_filterTakes = {"1"};
        return Orvex::Support::AutoPtr<DSIExtOperationHandlerFactory>(factory);
    };
    m_objects.m_engine.m_makePassdownInformation = [] {
        return Orvex::Support::AutoPtr<DSIExtPassdownInformation>(
            new ScriptedPassdownInformation({AE_NT_COMPARISON}, {AE_NT_JOIN}));
    };
    // With this flag on, Prepare returns the engine's own executor type, which the cast below
    // depends on.
    m_objects.m_engine.m_useEngineExecutor = true;
    // Kept alive to the end of the test, because the context and the factory used further down are
    // reached through it.
    std::unique_ptr<DSIExtQueryExecutor> engineExecutor(
        static_cast<DSIExtQueryExecutor*>(m_objects.m_engine.Prepare(Orvex::Support::orvex_wstring("SELECT a FROM t"))));
    DSIExtExecutorContext* context = engineExecutor->GetContext();
    ASSERT_EQ(factory, context->GetOperationHandlerFactory());

    // Switched back so that the next statement comes with the fake executor, which gives access to
    // its tree.
    m_objects.m_engine.m_useEngineExecutor = false;
    m_executor = m_objects.Prepare("SELECT a FROM t WHERE a = 1 AND b = 2");
    AEStatement* statement = m_executor->GetStatement();
    AESelect* select = static_cast<AESelect*>(NodesOfType(statement, AE_NT_SELECT).at(0));
    EXPECT_TRUE(context->GetPassdownInformation()->CanHandlePassdown(NodesOfType(select, AE_NT_COMPARISON).at(0)
                                                                         ->GetAsBooleanExpr()));
    // The condition is an AND, which is not among the scripted node types, although both of its
    // operands are comparisons.
    EXPECT_FALSE(context->GetPassdownInformation()->CanHandlePassdown(select->GetSelectCond()));
    // The relational list names joins alone, so a selection is refused.
    EXPECT_FALSE(context->GetPassdownInformation()->CanHandlePassdown(select));

    // Uses the factory from the context instead of the fixture's own. It takes clause 1, so the
    // selection stays with clause 2.
    AEPassdownOpOptimizer(context->GetOperationHandlerFactory()).Optimize(statement);
    EXPECT_EQ("  AEProject\n    AESelect\n      AETable: C.filter(t)\n", RelationalShape(statement));
    EXPECT_EQ("2", ConditionsOf(statement));
}

// The base factory makes no change to a tree, so an engine that overrides nothing keeps its plans
// as they were.
TEST_F(PassdownOpOptimizerTest, APlainFactoryTakesNothing)
{
    DSIExtOperationHandlerFactory plain;
    for (const char* sql : {"SELECT COUNT(*) FROM t WHERE a = 1", "SELECT t.a FROM t JOIN u ON t.a = u.x WHERE t.b = 2"})
    {
        m_executor = m_objects.Prepare(sql);
        AEStatement* statement = m_executor->GetStatement();
        // Shape, conditions and columns are joined into one text, so a change in one of them is
        // noticed even if the other two stay the same.
        const std::string before = RelationalShape(statement) + ConditionsOf(statement) + ColumnsOf(statement);
        AEPassdownOpOptimizer(&plain).Optimize(statement);
        EXPECT_EQ(before, RelationalShape(statement) + ConditionsOf(statement) + ColumnsOf(statement)) << sql;
    }
    // The null factory is rejected by the constructor, before there is a statement to work on.
    EXPECT_EQ("InvalidArgument", EngineError([] { AEPassdownOpOptimizer(nullptr); }));
}

TEST_F(PassdownOpOptimizerTest, UnresolvedJoinedColumnIsALogicError)
{
    m_factory.m_joinTakes = {"1"};
    // The join is accepted, but the handler cannot say where t.a is found in the joined table. The
    // phase raises an error rather than leave the column without a place in the new table.
    m_factory.m_joinResolves = false;
    EXPECT_EQ("LogicError", EngineError([&] { Optimize("SELECT t.a FROM t JOIN u ON t.a + 1 = u.x"); }));
}

TEST_F(PassdownOpOptimizerTest, ProxyColumnsReadTheAggregatedTable)
{
    m_factory.m_filterTakes = {"1"};
    AEStatement* statement = Optimize("SELECT COUNT(*) FROM t WHERE a = 1");
    const std::vector<AENode*> proxies = NodesOfType(statement, AE_NT_PROXY_COLUMN);
    // Guards against a loop that passes because there is nothing to check.
    ASSERT_FALSE(proxies.empty());
    const std::vector<AENode*> tables = NodesOfType(statement, AE_NT_TABLE);
    // The filter and the aggregation each replaced the table beneath them, so one table remains,
    // and each proxy column must point to that very node.
    ASSERT_EQ(1u, tables.size());
    for (AENode* proxy : proxies)
    {
        EXPECT_EQ(tables[0], static_cast<AEProxyColumn*>(proxy)->m_relation);
    }
}

TEST_F(PassdownOpOptimizerTest, QueryWithoutFromOffersNothing)
{
    m_factory.m_filterTakes = {"1"};
    for (const char* sql : {"SELECT 1", "SELECT COUNT(*)", "SELECT MAX(1)"})
    {
        // The log is not cleared between queries: it has to stay empty through all three,
        // including those with an aggregate but no table to aggregate.
        EXPECT_EQ("nothing thrown", EngineError([&] { Optimize(sql); })) << sql;
        EXPECT_TRUE(m_factory.m_log.empty()) << sql;
    }
}

// A searched DELETE over t with the WHERE condition of a query, built from that query's nodes.
class SearchedDeleteTest : public PassdownOpOptimizerTest
{
protected:
    AutoPtr<AESearchedDelete> Delete(const std::string& where)
    {
        // The query serves only as a source of nodes; its selection is taken apart below.
        m_executor = m_objects.Prepare("SELECT a FROM t WHERE " + where);
        AESelect* select = static_cast<AESelect*>(NodesOfType(m_executor->GetStatement(), AE_NT_SELECT).at(0));
        AutoPtr<AEBooleanExpr> condition = select->TakeSelectCond();
        // The operand is detached from its general pointer and owned again as a table. Condition
        // and table move together, so the columns in the condition still refer to the table node
        // of the new statement.
        AutoPtr<AETable> table(select->TakeOperand().Detach()->GetAsTable());
        return AutoPtr<AESearchedDelete>(new AESearchedDelete(std::move(table), std::move(condition)));
    }
};

TEST_F(SearchedDeleteTest, ConditionOverTheTarget)
{
    m_factory.m_filterTakes = {"1"};
    AutoPtr<AESearchedDelete> whole = Delete("a = 1");
    AEPassdownOpOptimizer(&m_factory).Optimize(whole.Get());
    // A DELETE keeps a condition operand, so when everything is taken TRUE fills the place, where
    // a query would lose its selection altogether.
    EXPECT_EQ("TRUE", Describe(whole->GetChild(1)));
    EXPECT_EQ("filter(t)", TablesOf(whole.Get()));
    // The new node must know its parent, as later changes to the tree go through that link.
    EXPECT_EQ(whole.Get(), whole->GetChild(1)->GetParent());
    // Released while the executor its nodes came from still exists; the next Delete replaces that
    // executor.
    whole = AutoPtr<AESearchedDelete>();

    m_factory.m_log.clear();
    AutoPtr<AESearchedDelete> part = Delete("a = 1 AND b = 2");
    AEPassdownOpOptimizer(&m_factory).Optimize(part.Get());
    // With clause 1 taken, clause 2 stays as the condition and is applied to the rows of
    // filter(t).
    EXPECT_EQ("2", Describe(part->GetChild(1)));
    EXPECT_EQ("filter(t)", TablesOf(part.Get()));
    EXPECT_EQ((std::vector<std::string>{"create filter t", "filter offer 1 & 2 refused", "filter offer 1 taken",
                  "filter offer 2 refused", "filter result"}),
        m_factory.m_log);
    part = AutoPtr<AESearchedDelete>();

    m_factory.m_log.clear();
    // The comparison is there only to make the builder produce a selection; it is exchanged for
    // TRUE before the phase runs.
    AutoPtr<AESearchedDelete> all = Delete("1 = 1");
    // The old condition is taken out, and destroyed with the temporary pointer, before the new one
    // is set in its place.
    all->TakeRightOperand();
    all->SetRightOperand(AutoPtr<AEBooleanExpr>(new AEBooleanTrue()));
    AEPassdownOpOptimizer(&m_factory).Optimize(all.Get());
    // A DELETE of all rows has nothing to filter, so the factory is not even asked for a handler.
    EXPECT_TRUE(m_factory.m_log.empty());
}

} // namespace
