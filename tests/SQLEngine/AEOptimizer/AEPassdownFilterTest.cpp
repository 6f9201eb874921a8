/*
 * Checks how a condition is split into its AND-connected clauses, how clauses are removed by
 * position and how they are offered to a filter handler. Conditions are written in a short
 * notation: a number is a comparison with that literal, parentheses make an AND and square
 * brackets an OR. The walker tests pin down the clause order that the removal positions count in,
 * and the pass-down tests build on both. Describe prints nested ANDs flat, so expected texts show
 * which clauses remain and in what order, not how they nest.
 */
#include "SQLEngine/AEOptimizer/AECNFWalker.h"
#include "SQLEngine/AEOptimizer/AEPassdownFilter.h"

#include "PassdownTestSupport.h"


#include <gtest/gtest.h>

#include <sql.h>

namespace {

using namespace Orvex::SQLEngine;
using namespace Orvex::SQLEngine::Test;
using Orvex::Support::AutoPtr;
using Orvex::Support::SharedPtr;

class PassdownFilterTest : public ::testing::Test
{
protected:
    AutoPtr<AEBooleanExpr> Condition(const std::string& shape) { return m_shapes.Make(shape); }

    FakeEngineObjects m_objects;
    // Built from m_objects, so it must stay declared after it.
    ConditionShapes m_shapes{m_objects};
};

TEST_F(PassdownFilterTest, ClausesInOrderWhateverTheShape)
{
    // Four nestings of the same clauses: the walk goes left to right through the leaves, so all
    // give 1, 2, 3, 4.
    for (const char* where : {"((1 2) (3 4))", "(1 (2 (3 4)))", "((1 (2 3)) 4)", "(((1 2) 3) 4)"})
    {
        AutoPtr<AEBooleanExpr> condition = Condition(where);
        AECNFWalker walker(condition);
        EXPECT_EQ(4u, walker.GetClauseCount()) << where;
        std::string clauses;
        while (walker.HasMoreClauses())
        {
            clauses += Describe(walker.GetNextClause()) + ";";
        }
        EXPECT_EQ("1;2;3;4;", clauses) << where;
        // After the last clause the walker still stands on it, but asking for another is an error.
        EXPECT_TRUE(walker.HasCurClause());
        EXPECT_EQ("InvalidOperation", EngineError([&] { walker.GetNextClause(); }));
    }
}

TEST_F(PassdownFilterTest, WalkerErrors)
{
    AutoPtr<AEBooleanExpr> empty;
    EXPECT_EQ("InvalidArgument", EngineError([&] { AECNFWalker walker(empty); }));
    AutoPtr<AEBooleanExpr> condition = Condition("(1 [2 3])");
    AECNFWalker walker(condition);
    // The OR counts as one clause, so this makes two and not three.
    EXPECT_EQ(2u, walker.GetClauseCount());
    // No clause has been fetched yet, so there is no current one to remove.
    EXPECT_EQ("InvalidOperation", EngineError([&] { walker.RemoveCurClause(); }));
}

struct RemovalCase
{
    const char* m_name;
    const char* m_where;
    // Clause positions removed, and the condition left.
    std::vector<std::uint32_t> m_positions;
    const char* m_left;
};

class ClauseRemovalTest
    : public PassdownFilterTest
    , public ::testing::WithParamInterface<RemovalCase>
{
};

TEST_P(ClauseRemovalTest, RemovesExactlyThoseClausesAndKeepsTheOrder)
{
    const RemovalCase& c = GetParam();
    AutoPtr<AEBooleanExpr> condition = Condition(c.m_where);
    // The walker works on the owning pointer, because a removal can replace the root or leave the
    // condition empty.
    AECNFWalker walker(condition);
    // Positions start at 0 and refer to the clauses before any removal: {0, 3} on 1, 2, 3, 4 takes
    // out 1 and 4, without the first removal shifting the second position.
    DeletePassdownClauses(walker, c.m_positions);
    EXPECT_EQ(c.m_left, Describe(condition.Get()));
    if (condition)
    {
        // The tree stays sound: every child knows its parent.
        AETreeWalker check(condition.Get());
        while (check.HasMore())
        {
            AENode* node = check.GetNext();
            for (unsigned int i = 0; i < node->GetChildCount(); ++i)
            {
                EXPECT_EQ(node, node->GetChild(i)->GetParent());
            }
        }
    }
}

// In EqualClausesByPlace position 2 of 1, 2, 1 goes and "1 & 2" stays; matching by content could
// have dropped the first 1 and left "2 & 1".
const RemovalCase REMOVAL_CASES[] = {
    {"MiddleOfThree", "((1 2) 3)", {1}, "1 & 3"},
    {"FirstOfThree", "((1 2) 3)", {0}, "2 & 3"},
    {"LastOfThree", "((1 2) 3)", {2}, "1 & 2"},
    {"OuterOfBalanced", "((1 2) (3 4))", {0, 3}, "2 & 3"},
    {"InnerOfBalanced", "((1 2) (3 4))", {2}, "1 & 2 & 4"},
    {"AllClauses", "(1 2)", {0, 1}, "<none>"},
    {"OrIsOneClause", "((1 [2 3]) 4)", {1}, "1 & 4"},
    // Equal clauses are told apart by place, not by looks.
    {"EqualClausesByPlace", "((1 2) 1)", {2}, "1 & 2"},
    {"EqualClausesFirst", "((1 2) 1)", {0}, "2 & 1"},
    {"RightLeaning", "(1 (2 (3 4)))", {1, 2}, "1 & 4"},
};

INSTANTIATE_TEST_SUITE_P(Cases, ClauseRemovalTest, ::testing::ValuesIn(REMOVAL_CASES),
    [](const ::testing::TestParamInfo<RemovalCase>& info) { return std::string(info.param.m_name); });

// The accepted set holds the exact texts of offers the handler takes, so accepting "1 & 2" does
// not accept 1 or 2 alone.
struct FilterCase
{
    const char* m_name;
    const char* m_where;
    std::set<std::string> m_accepted;
    bool m_hasResult;
    std::vector<std::string> m_calls;
    const char* m_left;
};

class FilterPassdownTest
    : public PassdownFilterTest
    , public ::testing::WithParamInterface<FilterCase>
{
};

TEST_P(FilterPassdownTest, WholeThenClausesThenOneResult)
{
    const FilterCase& c = GetParam();
    AutoPtr<AEBooleanExpr> condition = Condition(c.m_where);
    std::vector<std::string> log;
    // A null result stands for a handler that takes clauses but then delivers no rows.
    SharedPtr<DSIExtResultSet> rows = c.m_hasResult ? Rows("r", {{"a", SQL_INTEGER}}) : SharedPtr<DSIExtResultSet>();
    ScriptedBooleanHandler handler(log, c.m_accepted, rows);
    SharedPtr<DSIExtResultSet> result = AEPassdownFilter(&handler).Passdown(condition);
    EXPECT_EQ(rows.Get(), result.Get());
    EXPECT_EQ(c.m_calls, log);
    // Taken clauses leave the condition only if a result came back. With 2 taken out of 1, 2, 3
    // the rest is "1 & 3" with rows, but all three without, since nothing else would apply clause
    // 2.
    EXPECT_EQ(c.m_left, Describe(condition.Get()));
}

// The whole condition is offered first, and its clauses one by one only after a refusal. A lone
// clause is not repeated, as that would be the same offer. The result is requested once at the
// end, even when everything was refused.
const FilterCase FILTER_CASES[] = {
    {"WholeTaken", "(1 2)", {"1 & 2"}, true, {"filter offer 1 & 2 taken", "filter result"}, "<none>"},
    {"WholeTakenWithoutResult", "(1 2)", {"1 & 2"}, false, {"filter offer 1 & 2 taken", "filter result"},
        "1 & 2"},
    {"SingleClauseRefusedIsNotOfferedTwice", "1", {}, true, {"filter offer 1 refused", "filter result"}, "1"},
    {"MiddleClauseTaken", "((1 2) 3)", {"2"}, true,
        {"filter offer 1 & 2 & 3 refused", "filter offer 1 refused", "filter offer 2 taken", "filter offer 3 refused",
            "filter result"},
        "1 & 3"},
    {"MiddleClauseTakenWithoutResult", "((1 2) 3)", {"2"}, false,
        {"filter offer 1 & 2 & 3 refused", "filter offer 1 refused", "filter offer 2 taken", "filter offer 3 refused",
            "filter result"},
        "1 & 2 & 3"},
    {"EveryClauseSeparately", "(1 2)", {"1", "2"}, true,
        {"filter offer 1 & 2 refused", "filter offer 1 taken", "filter offer 2 taken", "filter result"}, "<none>"},
    {"OrOfferedAsOneClause", "((1 [2 3]) 4)", {"(2 | 3)"}, true,
        {"filter offer 1 & (2 | 3) & 4 refused", "filter offer 1 refused", "filter offer (2 | 3) taken",
            "filter offer 4 refused", "filter result"},
        "1 & 4"},
    {"OuterClausesOfBalanced", "((1 2) (3 4))", {"1", "4"}, true,
        {"filter offer 1 & 2 & 3 & 4 refused", "filter offer 1 taken", "filter offer 2 refused",
            "filter offer 3 refused", "filter offer 4 taken", "filter result"},
        "2 & 3"},
};

INSTANTIATE_TEST_SUITE_P(Cases, FilterPassdownTest, ::testing::ValuesIn(FILTER_CASES),
    [](const ::testing::TestParamInfo<FilterCase>& info) { return std::string(info.param.m_name); });

} // namespace
