/*
 * Checks which query scope AESemantics::CheckAggrFnColRefs assigns to an aggregate, or which error
 * it raises, when one query block is nested in another. A table row fixes the clause both blocks
 * are building and whose columns the argument reads. The test body builds the two scopes and the
 * argument, calls the check with the inner scope, and folds the returned scope or the error into
 * one string for comparison. So "outer" means the aggregate was assigned to the enclosing block
 * although it was written in the nested one.
 */
#include "../AEBuilder/FakeDataEngine.h"
#include "AERelationalTestNodes.h"

#include "SQLEngine/AEBuilder/AEQueryScope.h"
#include "SQLEngine/AETree/AESemantics.h"
#include "SQLEngine/AETree/Value/AEAdd.h"
#include "SQLEngine/AETree/Value/AEColumn.h"
#include "SQLEngine/AETree/Value/AELiteral.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/DSIExt/DSIExtCoercionHandler.h"
#include "Support/TypedDataWrapper/TypedDataTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace SE = Orvex::SQLEngine;
using Orvex::SQLEngine::Test::EngineError;
using Orvex::SQLEngine::Test::FakeEngineObjects;
using Orvex::Support::SharedPtr;
using SE::AEQueryScope;
using SE::AESemantics;
using SE::AEValueExpr;

namespace {

// Which query blocks the aggregate's argument reads.
enum class Reads
{
    Nothing,
    Inner,
    Outer,
    Both
};

struct AggregatePlaceCase
{
    // Used as the gtest parameter name, so it must be unique in the table and hold only letters,
    // digits or underscores.
    const char* m_name;
    SE::AEQSClauseType m_innerClause;  // where the aggregate is being built
    SE::AEQSClauseType m_outerClause;  // what the enclosing query is building meanwhile
    Reads m_reads;
    const char* m_outcome;  // "inner", "outer", "none" for the scope returned, else the error raised
};

class AggregatePlaceTest : public ::testing::TestWithParam<AggregatePlaceCase>
{
};

// Outer query over u(x), a nested query block over t(a) being built inside it.
TEST_P(AggregatePlaceTest, AggregateMayStandThere)
{
    const AggregatePlaceCase& c = GetParam();
    Orvex::Support::TypedDataTest::EnsureTypedDataSingletons();
    FakeEngineObjects objects;
    objects.m_engine.InstallNewContext();
    // Each scope is handed a pointer to the object declared before it, so the order engine, outer,
    // inner matters: destruction runs in reverse and the inner scope goes first.
    AEQueryScope outer(&objects.m_engine);
    AEQueryScope inner(&outer);
    outer.SetCurrentClause(c.m_outerClause);
    inner.SetCurrentClause(c.m_innerClause);

    AETestNodes::FakeTable t("", "", "t", {{"a"}});
    AETestNodes::FakeTable u("", "", "u", {{"x"}});
    const auto column = [](AETestNodes::FakeTable* table, AEQueryScope* scope) {
        SE::AEColumnInfo info;
        info.m_queryScope = scope;
        info.m_relation = table;
        info.m_columnNum = 0;
        return SharedPtr<AEValueExpr>(new SE::AEColumn(info));
    };
    SE::DSIExtCoercionHandler handler;
    SharedPtr<AEValueExpr> argument;
    switch (c.m_reads)
    {
    case Reads::Nothing:
        argument = SharedPtr<AEValueExpr>(new SE::AELiteral(SE::PS_LITERAL_USINT, Orvex::Support::orvex_wstring(L"1"), false, false, true));
        break;
    case Reads::Inner:
        argument = column(&t, &inner);
        break;
    case Reads::Outer:
        argument = column(&u, &outer);
        break;
    case Reads::Both:
        argument = SharedPtr<AEValueExpr>(new SE::AEAdd(&handler, column(&t, &inner), column(&u, &outer)));
        break;
    }

    // Stays null when the call throws; the outcome then already holds the error, and the mapping
    // below is skipped.
    AEQueryScope* found = nullptr;
    std::string outcome = EngineError([&] { found = AESemantics::CheckAggrFnColRefs(argument.Get(), &inner); });
    if ("nothing thrown" == outcome)
    {
        // A pointer to neither local scope becomes "another scope", which no row expects, so such
        // a result fails with a readable message.
        outcome = found == &inner ? "inner" : found == &outer ? "outer" : found ? "another scope" : "none";
    }
    EXPECT_EQ(c.m_outcome, outcome);
}

// Several rows differ in one setting only. An inner WHERE over outer columns gives "outer" while
// the outer query builds its select list, but AggrFunctionInWhere while it builds its own WHERE.
// GROUP BY refuses even the outer reference that WHERE accepts there. An argument without columns
// belongs to no scope, hence "none" in a select list, yet WHERE still refuses it. The ON rows use
// AE_QS_FROM.
const AggregatePlaceCase PLACE_CASES[] = {
    {"SelectListOverItsOwnColumns", SE::AE_QS_SELECT_LIST, SE::AE_QS_WHERE, Reads::Inner, "inner"},
    {"HavingOverItsOwnColumns", SE::AE_QS_HAVING, SE::AE_QS_WHERE, Reads::Inner, "inner"},
    {"OrderByOverItsOwnColumns", SE::AE_QS_ORDER_BY, SE::AE_QS_WHERE, Reads::Inner, "inner"},
    {"SelectListOverConstants", SE::AE_QS_SELECT_LIST, SE::AE_QS_WHERE, Reads::Nothing, "none"},
    {"WhereOverItsOwnColumns", SE::AE_QS_WHERE, SE::AE_QS_SELECT_LIST, Reads::Inner, "AggrFunctionInWhere"},
    {"WhereOverConstants", SE::AE_QS_WHERE, SE::AE_QS_SELECT_LIST, Reads::Nothing, "AggrFunctionInWhere"},
    {"WhereOverAnOuterQueryBuildingItsSelectList", SE::AE_QS_WHERE, SE::AE_QS_SELECT_LIST, Reads::Outer, "outer"},
    {"WhereOverAnOuterQueryBuildingItsWhere", SE::AE_QS_WHERE, SE::AE_QS_WHERE, Reads::Outer, "AggrFunctionInWhere"},
    {"OnOverItsOwnColumns", SE::AE_QS_FROM, SE::AE_QS_SELECT_LIST, Reads::Inner, "AggrFunctionInOn"},
    {"OnOverAnOuterQueryBuildingItsHaving", SE::AE_QS_FROM, SE::AE_QS_HAVING, Reads::Outer, "outer"},
    {"OnOverAnOuterQueryBuildingItsGrouping", SE::AE_QS_FROM, SE::AE_QS_GROUP_BY, Reads::Outer, "AggrFunctionInOn"},
    {"GroupByEvenOverAnOuterQuery", SE::AE_QS_GROUP_BY, SE::AE_QS_SELECT_LIST, Reads::Outer,
        "AggrFnAndSubQueryInGroupBy"},
    {"SelectListOverAnOuterQueryBuildingItsWhere", SE::AE_QS_SELECT_LIST, SE::AE_QS_WHERE, Reads::Outer,
        "AggrFunctionNotInSelListOrHaving"},
    {"HavingOverAnOuterQueryBuildingItsSelectList", SE::AE_QS_HAVING, SE::AE_QS_SELECT_LIST, Reads::Outer, "outer"},
    {"OverTwoQueryBlocks", SE::AE_QS_SELECT_LIST, SE::AE_QS_SELECT_LIST, Reads::Both, "MultiColumnsInAggrFn"},
};

INSTANTIATE_TEST_SUITE_P(AESemanticsTest, AggregatePlaceTest, ::testing::ValuesIn(PLACE_CASES),
    [](const ::testing::TestParamInfo<AggregatePlaceCase>& info) { return std::string(info.param.m_name); });

} // namespace
