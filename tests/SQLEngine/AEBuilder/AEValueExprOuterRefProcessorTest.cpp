#include "ValueBuilderTestSupport.h"

#include "SQLEngine/AEBuilder/Value/AEValueExprOuterRefProcessor.h"

#include <gtest/gtest.h>

using namespace ValueBuilderTest;
using AETestNodes::ColumnDef;
using Orvex::SQLEngine::Test::EngineError;

namespace {

// An outer query over t(a, b), grouped by the given expressions and standing at the given clause,
// and a subquery over u(x) in it whose list is processed.
struct OuterRefCase
{
    const char* m_outerGroupBy;
    AEQSClauseType m_outerClause;
    AEQSClauseType m_innerClause;
    const char* m_innerList;
    // The processed list, the size of the outer aggregation list and the number of outer columns
    // recorded for a later refusal.
    const char* m_expected;
};

std::string Process(const OuterRefCase& c)
{
    ValueBuilderFixture fixture;
    AEQueryScope& outer = fixture.Top();
    fixture.AddTable(outer, "t", {ColumnDef{"a"}, ColumnDef{"b"}});
    if ('\0' != c.m_outerGroupBy[0])
    {
        outer.SetCurrentClause(AE_QS_GROUP_BY);
        AutoPtr<AEValueList> items = fixture.BuildList(outer, c.m_outerGroupBy);
        for (unsigned int i = 0; i < items->GetChildCount(); ++i)
        {
            outer.AddGroupingExpr(SharedPtr<AEValueExpr>(items->GetChild(i)->GetAsValueExpr()));
        }
    }
    outer.SetCurrentClause(c.m_outerClause);
    AEQueryScope& inner = fixture.Child(outer);
    fixture.AddTable(inner, "u", {ColumnDef{"x"}});
    inner.SetCurrentClause(c.m_innerClause);

    std::string text;
    const std::string error = EngineError([&] {
        AutoPtr<AEValueList> built = fixture.BuildList(inner, c.m_innerList);
        AEValueExprOuterRefProcessor::Process(built.Get(), &inner);
        text = Dump(built.Get()) + " / " + std::to_string(outer.GetAggrList()->GetChildCount()) + " / " +
               std::to_string(outer.GetSelListSubQueryColRefs().size());
    });
    return "nothing thrown" == error ? text : error;
}

TEST(AEValueExprOuterRefProcessorTest, RewritesOuterReferencesForTheirQuery)
{
    const std::vector<OuterRefCase> cases = {
        // Per group of the outer query: grouping values become its proxies.
        {"a", AE_QS_SELECT_LIST, AE_QS_WHERE, "t.a", "AEValueList(AEProxyColumn #0) / 1 / 0"},
        {"a", AE_QS_SELECT_LIST, AE_QS_WHERE, "t.b", "NonGroupingColInSelList|b"},
        {"a + b", AE_QS_HAVING, AE_QS_SELECT_LIST, "t.a + t.b, u.x",
            "AEValueList(AEProxyColumn #0, AEColumn: C.u.x) / 1 / 0"},
        // An aggregate over outer columns is the outer query's.
        {"a", AE_QS_HAVING, AE_QS_WHERE, "u.x + SUM(t.b)",
            "AEValueList(AEAdd(AEColumn: C.u.x, AEProxyColumn #1)) / 2 / 0"},
        {"a", AE_QS_HAVING, AE_QS_SELECT_LIST, "SUM(u.x), COUNT(*), ?",
            "AEValueList(AEAggrFunction: SUM ALL(AEColumn: C.u.x), AECountStarAggrFunction, AEParameter) / 1 / 0"},
        // Row by row in the outer query: a plain correlated reference.
        {"", AE_QS_WHERE, AE_QS_WHERE, "t.a", "AEValueList(AEColumn: C.t.a) / 0 / 0"},
        // The outer select list does not aggregate yet: recorded, refused later should it aggregate.
        {"", AE_QS_SELECT_LIST, AE_QS_SELECT_LIST, "t.a", "AEValueList(AEColumn: C.t.a) / 0 / 1"},
    };
    for (const OuterRefCase& c : cases)
    {
        EXPECT_EQ(c.m_expected, Process(c)) << c.m_innerList << " GROUP BY " << c.m_outerGroupBy;
    }
}

} // namespace
