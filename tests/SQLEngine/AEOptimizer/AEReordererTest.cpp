// The join reorderer over trees built from SQL: which pairs of a cross-join chain become the inner
// cross joins, and the chains it leaves alone.

#include "AEOptimizerTestSupport.h"
#include "SQLEngine/AEOptimizer/AEReorderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace Orvex::SQLEngine;
using namespace Orvex::SQLEngine::Test;

namespace {

struct ReorderCase
{
    const char* m_name;
    const char* m_sql;
    // Either order of the pair that the canonical order (node identity) gives.
    std::vector<std::string> m_expected;
};

class AEReordererTest : public ::testing::TestWithParam<ReorderCase>, public AEOptimizerTestBase
{
};

TEST_P(AEReordererTest, PlacesTheMostConnectedPairsInnermost)
{
    AEStatement* statement = Build(GetParam().m_sql);
    AEReorderer(Context()).Optimize(statement);
    const std::string shape = Shape(statement);
    EXPECT_NE(GetParam().m_expected.end(),
        std::find(GetParam().m_expected.begin(), GetParam().m_expected.end(), shape))
        << shape;
}

INSTANTIATE_TEST_SUITE_P(Queries, AEReordererTest,
    ::testing::ValuesIn(std::vector<ReorderCase>{
        {"PairWithMostConditionsGoesInnermost",
            "SELECT t1.a FROM t1, t2, t3 WHERE t1.x = t3.x AND t1.b = t3.b AND t2.k = t3.k",
            {"Project(Select[(t2.k = t3.k AND (t1.x = t3.x AND t1.b = t3.b))](((t1 x t3) x t2)))",
                "Project(Select[(t2.k = t3.k AND (t1.x = t3.x AND t1.b = t3.b))](((t3 x t1) x t2)))"}},
        {"ComparisonsUnderOrAndNotCount", "SELECT t1.a FROM t1, t2, t3 WHERE t1.a = 1 OR NOT (t2.x = t3.x)",
            {"Project(Select[(t1.a = 1 OR NOT t2.x = t3.x)](((t2 x t3) x t1)))",
                "Project(Select[(t1.a = 1 OR NOT t2.x = t3.x)](((t3 x t2) x t1)))"}},
        {"TwoRelationsAreLeftAlone", "SELECT t1.a FROM t1, t2 WHERE t2.x = t1.x",
            {"Project(Select[t2.x = t1.x]((t1 x t2)))"}},
        {"NoComparisonBetweenRelationsChangesNothing",
            "SELECT t1.a FROM t1, t2, t3 WHERE t3.a = t3.b AND t3.x = 1 AND 2 = t2.a",
            {"Project(Select[(2 = t2.a AND (t3.a = t3.b AND t3.x = 1))](((t1 x t2) x t3)))"}},
        {"RowValueWithLeadingLiteralCountsForNothing", "SELECT t1.a FROM t1, t2, t3 WHERE (1, t2.a) = (t3.a, t3.b)",
            {"Project(Select[AEValueList(1, t2.a) = AEValueList(t3.a, t3.b)](((t1 x t2) x t3)))"}},
        // A relation below an explicit join is no position of the chain and is never moved.
        {"ChainHoldingAnExplicitJoin",
            "SELECT t1.a FROM t1, t2 JOIN t3 ON t2.k = t3.k, t4 WHERE t1.a = t3.a AND t1.b = t3.b AND t4.x = t1.x",
            {"Project(Select[(t4.x = t1.x AND (t1.a = t3.a AND t1.b = t3.b))](((t1 x Join INNER[t2.k = t3.k](t2, t3)) x t4)))",
                "Project(Select[(t4.x = t1.x AND (t1.a = t3.a AND t1.b = t3.b))](((t4 x Join INNER[t2.k = t3.k](t2, t3)) x t1)))"}},
        // The nested query's own cross join gives no slots to the outer chain.
        {"NestedQueryKeepsItsRelations",
            "SELECT t1.a FROM t1, t2, t3, (SELECT t4.a FROM t4, t1 u) d WHERE t1.a = t2.a AND t3.a = d.a",
            {"Project(Select[(t1.a = t2.a AND t3.a = a)]((((t1 x t2) x t3) x SubQuery: d(Project((t4 x u))))))",
                "Project(Select[(t1.a = t2.a AND t3.a = a)]((((t1 x t2) x SubQuery: d(Project((t4 x u)))) x t3)))"}},
    }),
    [](const ::testing::TestParamInfo<ReorderCase>& info) { return std::string(info.param.m_name); });

} // namespace
