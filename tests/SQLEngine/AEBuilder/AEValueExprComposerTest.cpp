#include "ValueBuilderTestSupport.h"

#include "SQLEngine/AEBuilder/Value/AEValueExprComposer.h"
#include "SQLEngine/AETree/Value/AEProxyColumn.h"

#include <gtest/gtest.h>

using namespace ValueBuilderTest;
using AETestNodes::ColumnDef;
using Orvex::SQLEngine::Test::EngineError;

namespace {

// A query over t(a, b) grouped by the given expressions (none: aggregation without grouping).
AEQueryScope& Grouped(ValueBuilderFixture& fixture, const std::string& groupBy)
{
    AEQueryScope& scope = fixture.Top();
    fixture.AddTable(scope, "t", {ColumnDef{"a"}, ColumnDef{"b"}});
    if (!groupBy.empty())
    {
        scope.SetCurrentClause(AE_QS_GROUP_BY);
        AutoPtr<AEValueList> items = fixture.BuildList(scope, groupBy);
        for (unsigned int i = 0; i < items->GetChildCount(); ++i)
        {
            scope.AddGroupingExpr(SharedPtr<AEValueExpr>(items->GetChild(i)->GetAsValueExpr()));
        }
    }
    scope.SetCurrentClause(AE_QS_SELECT_LIST);
    return scope;
}

// The composed select list and the size of the scope's aggregation list after it.
std::string Compose(ValueBuilderFixture& fixture, AEQueryScope& scope, const std::string& list)
{
    std::string text;
    const std::string error = EngineError([&] {
        AutoPtr<AEValueList> built = fixture.BuildList(scope, list);
        AEValueExprComposer::Compose(built.Get(), &scope);
        const AEValueList* aggregation = scope.GetAggrList();
        text = Dump(built.Get()) + " / " + std::to_string(nullptr == aggregation ? 0 : aggregation->GetChildCount());
    });
    return "nothing thrown" == error ? text : error;
}

struct ComposeCase
{
    const char* m_groupBy;
    const char* m_list;
    const char* m_expected;
};

TEST(AEValueExprComposerTest, ReplacesGroupedExpressionsAndAggregatesByProxies)
{
    // Proxies name their entry of the aggregation list: grouping expressions first, then aggregates.
    // The test relations describe their columns without a table name.
    const std::vector<ComposeCase> cases = {
        {"a", "a, SUM(b)", "AEValueList(AEProxyColumn #0, AEProxyColumn #1) / 2"},
        {"a", "a + 1", "AEValueList(AEAdd(AEProxyColumn #0, AELiteral: 1; Approximate Numeric Literal)) / 1"},
        // The whole sum is one grouping value although a alone would be refused.
        {"a + b", "a + b", "AEValueList(AEProxyColumn #0) / 1"},
        {"a", "b", "NonGroupingColInSelList|b"},
        {"", "COUNT(*), COUNT(*) + 1",
            "AEValueList(AEProxyColumn #0, AEAdd(AEProxyColumn #0, AELiteral: 1; Approximate Numeric Literal)) / 1"},
        {"", "SUM(a) AS s", "AEValueList(AERename: s(AEProxyColumn #0)) / 1"},
        {"", "?, COUNT(*)", "NonGroupingColInSelList|AEParameter"},
        {"", "1, NULL, COUNT(*)", "AEValueList(AELiteral: 1; Unsigned Integer Literal, AENull, AEProxyColumn #0) / 1"},
        {"a", "CASE a WHEN 1 THEN SUM(b) ELSE a END",
            "AEValueList(AESimpleCase(AEProxyColumn #0, AEValueList(AESimpleWhenClause(AELiteral: 1; Unsigned "
            "Integer Literal, AEProxyColumn #1)), AEProxyColumn #0)) / 2"},
        {"a", "CASE a WHEN 1 THEN b END", "NonGroupingColInSelList|b"},
    };
    for (const ComposeCase& c : cases)
    {
        ValueBuilderFixture fixture;
        AEQueryScope& scope = Grouped(fixture, c.m_groupBy);
        EXPECT_EQ(c.m_expected, Compose(fixture, scope, c.m_list)) << c.m_list << " GROUP BY " << c.m_groupBy;
    }
}

TEST(AEValueExprComposerTest, RefusesAnEmptyList)
{
    ValueBuilderFixture fixture;
    AEValueList empty;
    EXPECT_EQ("InvalidArgument", EngineError([&] { AEValueExprComposer::Compose(&empty, &fixture.Top()); }));
}

} // namespace
