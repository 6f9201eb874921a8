// The node extractor over trees built from SQL: what is taken out of an AND, a selection or a
// join, how the tree closes around the hole, and the holders it refuses.

#include "AEOptimizerTestSupport.h"
#include "PassdownTestSupport.h"
#include "SQLEngine/AEOptimizer/AENodeExtractor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Orvex::SQLEngine;
using namespace Orvex::SQLEngine::Test;

namespace {

struct ExtractCase
{
    const char* m_name;
    const char* m_sql;
    // The first predicate in pre-order with this description (literals of a comparison).
    const char* m_filter;
    // What was taken out ("<none>" for nothing), or the error raised.
    const char* m_taken;
    const char* m_shape;
};

class AENodeExtractorTest : public ::testing::TestWithParam<ExtractCase>, public AEOptimizerTestBase
{
};

TEST_P(AENodeExtractorTest, TakesTheFilterAndClosesTheHole)
{
    AEStatement* statement = Build(GetParam().m_sql);
    AEBooleanExpr* filter = nullptr;
    for (AENode* node : NodesOfType(statement, AE_NT_COMPARISON))
    {
        if (Describe(node) == GetParam().m_filter)
        {
            filter = node->GetAsBooleanExpr();
            break;
        }
    }
    ASSERT_NE(nullptr, filter);
    AENode* holder = filter->GetParent();
    std::string taken;
    const std::string error = EngineError([&] {
        Orvex::Support::AutoPtr<AEBooleanExpr> extracted = holder->IsBooleanExpr()
            ? AENodeExtractor::ExtractFilterFromBooleanExpr(holder->GetAsBooleanExpr(), filter)
            : AENodeExtractor::ExtractFilterFromRelationalExpr(holder->GetAsRelationalExpr());
        taken = Describe(extracted.Get());
    });
    EXPECT_EQ(GetParam().m_taken, "nothing thrown" == error ? taken : error);
    if ("nothing thrown" == error)
    {
        EXPECT_EQ(GetParam().m_shape, Shape(statement));
    }
}

INSTANTIATE_TEST_SUITE_P(Holders, AENodeExtractorTest,
    ::testing::ValuesIn(std::vector<ExtractCase>{
        {"RightConjunctLeavesTheLeft", "SELECT a FROM t1 WHERE a = 1 AND b = 2", "2", "2",
            "Project(Select[t1.a = 1](t1))"},
        // The builder puts a parenthesized right conjunct first: (k = 3 AND x = 4) AND (a = 1 AND b = 2).
        {"ConjunctOfAnInnerAnd", "SELECT a FROM t1 WHERE (a = 1 AND b = 2) AND (k = 3 AND x = 4)", "3", "3",
            "Project(Select[(t1.x = 4 AND (t1.a = 1 AND t1.b = 2))](t1))"},
        // Built as k = 3 AND (a = 1 AND b = 2).
        {"ConjunctOfTheRightAnd", "SELECT a FROM t1 WHERE (a = 1 AND b = 2) AND k = 3", "1", "1",
            "Project(Select[(t1.k = 3 AND t1.b = 2)](t1))"},
        {"WholeConditionRemovesTheSelection", "SELECT t1.a FROM t1, t2 WHERE t1.a = 1", "1", "1",
            "Project((t1 x t2))"},
        {"WholeJoinConditionLeavesTrue", "SELECT t1.a FROM t1 JOIN t2 ON t1.k = 5", "5", "5",
            "Project(Join INNER[TRUE](t1, t2))"},
        {"InsideAnOrNothingIsTaken", "SELECT a FROM t1 WHERE a = 1 OR b = 2", "1", "<none>",
            "Project(Select[(t1.a = 1 OR t1.b = 2)](t1))"},
        {"InsideANotNothingIsTaken", "SELECT a FROM t1 WHERE NOT (a = 1)", "1", "<none>",
            "Project(Select[NOT t1.a = 1](t1))"},
        {"AndUnderAnOrIsRefused", "SELECT a FROM t1 WHERE (a = 1 AND b = 2) OR k = 3", "1", "InvalidOperation", ""},
    }),
    [](const ::testing::TestParamInfo<ExtractCase>& info) { return std::string(info.param.m_name); });

} // namespace
