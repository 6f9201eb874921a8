/*
 * Checks how a query scope resolves column names, accepts tables, expands stars and gathers
 * grouping items, aggregates and sort specifications. The fixture owns the fake tables and builds
 * the top scope on first use; tests add tables, set the current clause, which decides what is
 * visible, and then resolve names or add expressions. Failures are compared as text, the error key
 * followed by its parameters, as in "ColumnNotFound|nosuch", with "nothing thrown" for success.
 * Tests that change a connection or engine setting do so before the first TopScope() call.
 */
#include "FakeDataEngine.h"

#include "../AETree/AERelationalTestNodes.h"

#include "SQLEngine/AEBuilder/AEQueryScope.h"
#include "SQLEngine/AETree/AEColumnInfo.h"
#include "SQLEngine/AETree/AEQColumnName.h"
#include "SQLEngine/AETree/AEUtils.h"
#include "SQLEngine/AETree/Value/AEProxyColumn.h"
#include "SQLEngine/AETree/Value/AEValueList.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Orvex::SQLEngine;
using Orvex::SQLEngine::Test::EngineError;
using Orvex::SQLEngine::Test::FakeEngineObjects;
using Orvex::Support::AutoPtr;
using Orvex::Support::SharedPtr;
using Orvex::Support::orvex_wstring;
using AETestNodes::ColumnDef;

namespace {

// The parameters do not follow the written order of a qualified name: schema and catalog come last
// because few cases need them. Name("", "a", "s") is a column a with schema s and no table, which
// errors print as "s..a".
AEQColumnName Name(const std::string& table, const std::string& column, const std::string& schema = "",
    const std::string& catalog = "")
{
    AEQColumnName name;
    name.m_catalogName = orvex_wstring(catalog);
    name.m_schemaName = orvex_wstring(schema);
    name.m_tableName = orvex_wstring(table);
    name.m_columnName = orvex_wstring(column);
    return name;
}

class AEQueryScopeTest : public ::testing::Test
{
protected:
    // Tables live as long as the test, as the tree would own them past the scopes.
    AETestNodes::FakeTable* Table(const std::string& schema, const std::string& name, std::vector<std::string> columns,
        const std::string& corName = "")
    {
        std::vector<ColumnDef> defs;
        for (const std::string& column : columns)
        {
            defs.push_back(ColumnDef{column});
        }
        m_tables.emplace_back(new AETestNodes::FakeTable("C", schema, name, defs));
        // Without a correlation name the table answers to its own name. With one, the own name no
        // longer works: t given as x is found as x.k but not as t.k.
        if (!corName.empty())
        {
            m_tables.back()->SetCorName(orvex_wstring(corName));
        }
        return m_tables.back().get();
    }

    // The same scope is returned on later calls, so a test may fetch it again without losing its
    // tables. The context is installed once, before the scope is constructed on the engine.
    AEQueryScope& TopScope()
    {
        if (!m_top)
        {
            m_objects.m_engine.InstallNewContext();
            m_top.reset(new AEQueryScope(&m_objects.m_engine));
        }
        return *m_top;
    }

    // Turns the outcome into text. The column info is copied out even after an error, so callers
    // should read it only when the result is "nothing thrown".
    std::string Resolve(AEQueryScope& scope, const AEQColumnName& name, AEColumnInfo* out = nullptr)
    {
        AEColumnInfo info;
        const std::string error = EngineError([&] { scope.ResolveColumn(name, info); });
        if (nullptr != out)
        {
            *out = info;
        }
        return error;
    }

    FakeEngineObjects m_objects;
    // Holding pointers keeps each table at its address when the vector grows, as Table() hands out
    // raw pointers that scopes and tests go on using.
    std::vector<std::unique_ptr<AETestNodes::FakeTable>> m_tables;
    // Declared last and so destroyed first, before the tables and the engine objects it was given.
    std::unique_ptr<AEQueryScope> m_top;
};

TEST_F(AEQueryScopeTest, ResolvesTheNamesOfItsTablesAndRefusesTheOthers)
{
    AEQueryScope& scope = TopScope();
    AETestNodes::FakeTable* t1 = Table("", "t1", {"a", "b"});
    scope.AddTableSymbol(t1);
    scope.AddTableSymbol(Table("", "t2", {"a"}));
    scope.AddTableSymbol(Table("", "t", {"k"}, "x"));
    scope.SetCurrentClause(AE_QS_SELECT_LIST);

    struct Case
    {
        AEQColumnName m_name;
        const char* m_expected;
    };
    // Column a is in both t1 and t2, so only t1.a is unique, while b is in t1 alone and B matches
    // it without case. A qualifier that fails gives MultiPartColNameNotBound, whether the table is
    // unknown (nosuch.a) or known but without the column (x.b).
    const std::vector<Case> cases = {
        {Name("", "a"), "NonUniqueColRef|a"},
        {Name("t1", "a"), "nothing thrown"},
        {Name("", "b"), "nothing thrown"},
        {Name("", "B"), "nothing thrown"},
        {Name("", "nosuch"), "ColumnNotFound|nosuch"},
        {Name("x", "b"), "MultiPartColNameNotBound|x.b"},
        {Name("t", "k"), "MultiPartColNameNotBound|t.k"},
        {Name("x", "k"), "nothing thrown"},
        {Name("nosuch", "a"), "MultiPartColNameNotBound|nosuch.a"},
        {Name("", "a", "s"), "MultiPartColNameNotBound|s..a"},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.m_expected, Resolve(scope, c.m_name)) << AEUtils::GetQColString(c.m_name).GetAsUTF8();
    }

    AEColumnInfo info;
    ASSERT_EQ("nothing thrown", Resolve(scope, Name("", "b"), &info));
    EXPECT_EQ(t1, info.m_relation);
    // Column numbers count from 0, so b in t1(a, b) is 1.
    EXPECT_EQ(1, info.m_columnNum);
    EXPECT_EQ(&scope, info.m_queryScope);
    EXPECT_FALSE(info.m_isOuterRef);
    EXPECT_FALSE(scope.IsQueryCorrelated());
}

TEST_F(AEQueryScopeTest, IdentifiersCompareWithCaseOnlyWhenTheConnectionSaysSo)
{
    // With this value the scope reports itself case sensitive. Tables t and T can then stand side
    // by side and a bare a matches only t; T.a fails because the column of T is A.
    m_objects.m_connection.SetUInt16(57, 3);
    AEQueryScope& scope = TopScope();
    EXPECT_TRUE(scope.IsCaseSensitive());
    scope.AddTableSymbol(Table("", "t", {"a"}));
    scope.AddTableSymbol(Table("", "T", {"A"}));
    scope.SetCurrentClause(AE_QS_WHERE);
    EXPECT_EQ("nothing thrown", Resolve(scope, Name("", "a")));
    EXPECT_EQ("nothing thrown", Resolve(scope, Name("T", "A")));
    EXPECT_EQ("MultiPartColNameNotBound|T.a", Resolve(scope, Name("T", "a")));

    // The child is given nothing but its parent, yet follows the same case rule.
    AEQueryScope child(&scope);
    EXPECT_TRUE(child.IsCaseSensitive());
}

TEST_F(AEQueryScopeTest, NamesBeyondAsciiAreFoundWithoutCaseToo)
{
    AEQueryScope& scope = TopScope();
    // The bytes C3 84 and C3 A4 are UTF-8 for capital and small a with diaeresis, so this lookup
    // needs case folding beyond ASCII. The hex escapes end correctly because r and R are not hex
    // digits; a letter from a to f there would be read as part of the escape.
    scope.AddTableSymbol(Table("", "t", {"\xC3\x84rger", "b"}));
    scope.SetCurrentClause(AE_QS_WHERE);
    AEColumnInfo info;
    EXPECT_EQ("nothing thrown", Resolve(scope, Name("", "\xC3\xA4RGER"), &info));
    EXPECT_EQ(0, info.m_columnNum);
    EXPECT_EQ("nothing thrown", Resolve(scope, Name("", "B"), &info));
    EXPECT_EQ(1, info.m_columnNum);
    // The error repeats the name as the caller spelled it, with the small letter.
    EXPECT_EQ("ColumnNotFound|\xC3\xA4rgern", Resolve(scope, Name("", "\xC3\xA4rgern")));
}

TEST_F(AEQueryScopeTest, AQualifiedNameWhoseTableLacksTheColumnIsNotSearchedOutside)
{
    AEQueryScope& outer = TopScope();
    outer.AddTableSymbol(Table("", "u", {"b"}, "x"));
    outer.SetCurrentClause(AE_QS_WHERE);
    AEQueryScope inner(&outer);
    inner.AddTableSymbol(Table("", "t", {"a"}, "x"));
    inner.SetCurrentClause(AE_QS_WHERE);
    // Both tables are called x. The inner one matches the qualifier first and ends the search,
    // although the outer x does have b; since nothing outside was used, the inner scope stays
    // uncorrelated.
    EXPECT_EQ("MultiPartColNameNotBound|x.b", Resolve(inner, Name("x", "b")));
    EXPECT_FALSE(inner.IsQueryCorrelated());
}

TEST_F(AEQueryScopeTest, AnOuterReferenceTwoLevelsUpMarksBothInnerScopesCorrelated)
{
    AEQueryScope& outer = TopScope();
    AETestNodes::FakeTable* o = Table("", "o", {"c"});
    outer.AddTableSymbol(o);
    outer.SetCurrentClause(AE_QS_WHERE);
    AEQueryScope middle(&outer);
    middle.AddTableSymbol(Table("", "m", {"d"}));
    middle.SetCurrentClause(AE_QS_WHERE);
    AEQueryScope inner(&middle);
    inner.AddTableSymbol(Table("", "i", {"e"}));
    inner.SetCurrentClause(AE_QS_WHERE);

    AEColumnInfo info;
    ASSERT_EQ("nothing thrown", Resolve(inner, Name("", "c"), &info));
    EXPECT_EQ(o, info.m_relation);
    // The info names the scope that owns the table, not the one that was asked.
    EXPECT_EQ(&outer, info.m_queryScope);
    EXPECT_TRUE(info.m_isOuterRef);
    EXPECT_TRUE(inner.IsQueryCorrelated());
    // The middle scope names no outer column itself, but the inner query nested in it depends on a
    // row of the outer one, so the mark goes on every scope passed on the way. The outer scope
    // resolves c from its own table and stays unmarked.
    EXPECT_TRUE(middle.IsQueryCorrelated());
    EXPECT_FALSE(outer.IsQueryCorrelated());

    // Not found anywhere: no scope is marked.
    AEQueryScope other(&outer);
    other.SetCurrentClause(AE_QS_WHERE);
    EXPECT_EQ("ColumnNotFound|nosuch", Resolve(other, Name("", "nosuch")));
    EXPECT_FALSE(other.IsQueryCorrelated());
}

TEST_F(AEQueryScopeTest, GroupingItemsNeverReachAnEnclosingQuery)
{
    AEQueryScope& outer = TopScope();
    outer.AddTableSymbol(Table("", "o", {"c"}));
    outer.SetCurrentClause(AE_QS_GROUP_BY);
    AEQueryScope sub(&outer);
    sub.AddTableSymbol(Table("", "s", {"d"}));
    sub.SetCurrentClause(AE_QS_WHERE);
    EXPECT_EQ("nothing thrown", Resolve(sub, Name("", "d")));
    // The subquery's own d is allowed, but c belongs to a query that is building its GROUP BY, and
    // the reference is refused with an error of its own.
    EXPECT_EQ("AggrFnAndSubQueryInGroupBy", Resolve(sub, Name("", "c")));

    // Now the clauses are swapped. A grouping item of the subquery is looked up in its own tables
    // only, so c is simply not found, although the outer table has it.
    outer.SetCurrentClause(AE_QS_WHERE);
    sub.SetCurrentClause(AE_QS_GROUP_BY);
    EXPECT_EQ("ColumnNotFound|c", Resolve(sub, Name("", "c")));
}

TEST_F(AEQueryScopeTest, InTheFromClauseOnlyTheCurrentJoinIsSearched)
{
    AEQueryScope& outer = TopScope();
    outer.AddTableSymbol(Table("", "o", {"c"}));
    outer.SetCurrentClause(AE_QS_WHERE);
    // No clause is set on this scope: a new one starts in FROM.
    AEQueryScope scope(&outer);
    scope.AddTableSymbol(Table("", "t", {"a"}));
    // FROM without a current join: the scope's own tables are not visible, an outer one is.
    EXPECT_EQ("ColumnNotFound|a", Resolve(scope, Name("", "a")));
    AEColumnInfo info;
    EXPECT_EQ("nothing thrown", Resolve(scope, Name("", "c"), &info));
    EXPECT_TRUE(info.m_isOuterRef);
}

TEST_F(AEQueryScopeTest, AddingATableChecksItsNameAndItsColumns)
{
    AEQueryScope& scope = TopScope();
    scope.AddTableSymbol(Table("s1", "t", {"a"}));
    struct Case
    {
        const char* m_case;
        AETestNodes::FakeTable* m_table;
        const char* m_expected;
    };
    // Unnamed columns are reported by position counted from 1, hence 2 for {"a", ""}. Of several
    // duplicates, the one whose first occurrence comes earliest is named: a, b, b, a reports a,
    // though the two b are adjacent. Table names clash even across schemas, and a correlation name
    // counts in place of the table's own.
    const std::vector<Case> cases = {
        {"same name, other schema", Table("s2", "t", {"a"}), "TableOrCorNameNotUnique|t"},
        {"same name, other case", Table("s2", "T", {"a"}), "TableOrCorNameNotUnique|T"},
        {"correlation name of a used name", Table("s2", "u", {"a"}, "t"), "TableOrCorNameNotUnique|t"},
        {"unnamed column", Table("", "v", {"a", ""}), "NoColumnNameSpecified|2|v"},
        {"two columns of one name", Table("", "w", {"a", "b", "c", "b"}), "DuplicatedColumnName|b|w"},
        {"first pair wins", Table("", "w", {"a", "b", "b", "a"}), "DuplicatedColumnName|a|w"},
        {"names differing by case", Table("", "w", {"x", "X"}), "DuplicatedColumnName|x|w"},
        {"other name", Table("s2", "t", {"a"}, "u"), "nothing thrown"},
    };
    // All cases go to one scope in order. Only the last is accepted, which with the first table
    // makes the 2 counted below.
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.m_expected, EngineError([&] { scope.AddTableSymbol(c.m_table); })) << c.m_case;
    }
    // Refused relations were not added.
    EXPECT_EQ(2u, scope.GetTableSymbolCount());
    EXPECT_EQ("InvalidArgument", EngineError([&] { scope.AddTableSymbol(nullptr); }));
}

TEST_F(AEQueryScopeTest, CaseSensitiveScopesTellColumnNamesApartByCase)
{
    m_objects.m_connection.SetUInt16(57, 3);
    AEQueryScope& scope = TopScope();
    // The pair x and X is refused as a duplicate under the default rule; here it passes, and so
    // does a table W next to w.
    EXPECT_EQ("nothing thrown", EngineError([&] { scope.AddTableSymbol(Table("", "w", {"x", "X"})); }));
    EXPECT_EQ("nothing thrown", EngineError([&] { scope.AddTableSymbol(Table("", "W", {"x"})); }));
}

TEST_F(AEQueryScopeTest, StarsWalkTheColumnsOfTheNamedTableOrOfAll)
{
    AEQueryScope& scope = TopScope();
    // A star without tables to expand is an error, not an empty iteration.
    EXPECT_EQ("InvalidArgument", EngineError([&] { scope.GetColumns(); }));
    AETestNodes::FakeTable* t = Table("s", "t", {"a", "b"});
    AETestNodes::FakeTable* u = Table("", "u", {"c"}, "x");
    scope.AddTableSymbol(t);
    scope.AddTableSymbol(u);

    std::vector<std::pair<AEQueryOperation*, int>> all;
    // Columns come table by table in the order the tables were added, and within a table in column
    // order.
    for (AEColumnIterator it = scope.GetColumns(); it.HasNext();)
    {
        const AEColumnInfo info = it.Next();
        // The iterator leaves the scope null, whereas ResolveColumn fills it in.
        EXPECT_EQ(nullptr, info.m_queryScope);
        EXPECT_FALSE(info.m_isOuterRef);
        all.emplace_back(info.m_relation, info.m_columnNum);
    }
    const std::vector<std::pair<AEQueryOperation*, int>> expected = {{t, 0}, {t, 1}, {u, 0}};
    EXPECT_EQ(expected, all);

    AEQTableName x;
    x.m_tableName = orvex_wstring("x");
    AEColumnIterator onlyX = scope.GetColumns(x);
    EXPECT_EQ(u, onlyX.Next().m_relation);
    EXPECT_FALSE(onlyX.HasNext());
    // Table u has a single column, so the first Next() uses it up and another one throws;
    // HasNext() has to be asked first.
    EXPECT_EQ("InvalidOperation", EngineError([&] { onlyX.Next(); }));

    AEQTableName qualified;
    qualified.m_schemaName = orvex_wstring("s");
    qualified.m_tableName = orvex_wstring("t");
    EXPECT_EQ("nothing thrown", EngineError([&] { scope.GetColumns(qualified); }));
    qualified.m_schemaName = orvex_wstring("other");
    // A wrong prefix is reported by GetColumns itself, before any Next(). Below, u fails as well,
    // because that table goes by its correlation name x.
    EXPECT_EQ("InvalidColumnPrefix|other.t", EngineError([&] { scope.GetColumns(qualified); }));
    AEQTableName u2;
    u2.m_tableName = orvex_wstring("u");
    EXPECT_EQ("InvalidColumnPrefix|u", EngineError([&] { scope.GetColumns(u2); }));
}

TEST_F(AEQueryScopeTest, ChildScopesLiveAsLongAsTheirParent)
{
    AEQueryScope& top = TopScope();
    // The test does not delete these raw pointers, unlike the scopes that other tests build on the
    // stack from a parent pointer.
    AEQueryScope* child = top.CreateChildScope();
    AEQueryScope* grandChild = child->CreateChildScope();
    EXPECT_EQ(&top, child->GetParent());
    EXPECT_EQ(child, grandChild->GetParent());
    EXPECT_FALSE(grandChild->IsTopMost());
    grandChild->SetCurrentClause(AE_QS_WHERE);
    EXPECT_EQ(AE_QS_WHERE, grandChild->GetCurrentClause());
}

TEST_F(AEQueryScopeTest, UnnamedColumnsAreNumberedPerQueryBlock)
{
    AEQueryScope& scope = TopScope();
    EXPECT_EQ("EXPR_1", scope.GetNextExprColumnName().GetAsUTF8());
    EXPECT_EQ("EXPR_2", scope.GetNextExprColumnName().GetAsUTF8());
    // A child counts for itself: its EXPR_1 repeats the parent's first name and does not advance
    // the parent, which goes on with EXPR_3.
    AEQueryScope child(&scope);
    EXPECT_EQ("EXPR_1", child.GetNextExprColumnName().GetAsUTF8());
    EXPECT_EQ("EXPR_3", scope.GetNextExprColumnName().GetAsUTF8());
}

struct CoalesceCase
{
    // Used as the suffix of the generated test name, so it must be unique and made of letters,
    // digits or underscores.
    const char* m_name;
    const char* m_property;
    unsigned m_expectedGroups;
};

// WithParamInterface adds only the parameter; TestWithParam would bring in a second Test base
// beside the one inherited from the fixture.
class AEQueryScopeCoalesceTest : public AEQueryScopeTest, public ::testing::WithParamInterface<CoalesceCase>
{
};

TEST_P(AEQueryScopeCoalesceTest, DuplicateGroupingItemsMergeOnlyForAnExactYes)
{
    m_objects.m_engine.SetEngineText(5, GetParam().m_property);
    AEQueryScope& scope = TopScope();
    AETestNodes::FakeTable* t = Table("", "t", {"a"});
    scope.SetCurrentClause(AE_QS_GROUP_BY);
    SharedPtr<AEProxyColumn> first = scope.AddGroupingExpr(AETestNodes::MakeColumnRef(t, 0));
    // A merged duplicate returns a null proxy and leaves the count at 1, so callers must check for
    // null. Unmerged, it gets a proxy and the count becomes 2.
    SharedPtr<AEProxyColumn> second = scope.AddGroupingExpr(AETestNodes::MakeColumnRef(t, 0));
    ASSERT_FALSE(first.IsNull());
    EXPECT_EQ(GetParam().m_expectedGroups == 1, second.IsNull());
    EXPECT_EQ(GetParam().m_expectedGroups, scope.GetGroupingExprCount());
    EXPECT_TRUE(scope.HasGroupBy());
}

// The lower-case y expects two groups, which pins the comparison as case sensitive.
INSTANTIATE_TEST_SUITE_P(Property5, AEQueryScopeCoalesceTest,
    ::testing::Values(CoalesceCase{"Y", "Y", 1}, CoalesceCase{"N", "N", 2}, CoalesceCase{"LowerY", "y", 2}),
    [](const ::testing::TestParamInfo<CoalesceCase>& info) { return std::string(info.param.m_name); });

TEST_F(AEQueryScopeTest, EqualAggregatesShareOneEntryAndEachReferenceGetsItsOwnProxy)
{
    AEQueryScope& scope = TopScope();
    AETestNodes::FakeTable* t = Table("", "t", {"a", "b"});
    scope.SetCurrentClause(AE_QS_GROUP_BY);
    // The grouping item goes in first and takes position 0 of the list, so the first aggregate
    // lands at 1.
    scope.AddGroupingExpr(AETestNodes::MakeColumnRef(t, 1));
    scope.SetCurrentClause(AE_QS_SELECT_LIST);
    // Column references stand in for aggregates: the list compares by equivalence alone.
    SharedPtr<AEProxyColumn> first = scope.AddAggrFunction(AETestNodes::MakeColumnRef(t, 0));
    SharedPtr<AEProxyColumn> second = scope.AddAggrFunction(AETestNodes::MakeColumnRef(t, 0));
    EXPECT_NE(first.Get(), second.Get());
    EXPECT_EQ(first->m_columnNumber, second->m_columnNumber);
    EXPECT_EQ(1, first->m_columnNumber);
    EXPECT_EQ(2u, scope.GetAggrList()->GetChildCount());
    // One proxy for the grouping item and one for each of the two aggregate references, although
    // the list has just two entries.
    EXPECT_EQ(3u, scope.GetProxyColumns().size());
    EXPECT_FALSE(scope.IsProjectionNeeded());

    // A grouping expression met again gives a proxy over the list's own element.
    SharedPtr<AEValueExpr> again = AETestNodes::MakeColumnRef(t, 1);
    SharedPtr<AEProxyColumn> proxy = scope.ProxyGroupingExpr(again.Get());
    ASSERT_FALSE(proxy.IsNull());
    EXPECT_EQ(0, proxy->m_columnNumber);
    // Column a is in the list only as an aggregate, which does not make it a grouping expression,
    // so there is no proxy.
    EXPECT_TRUE(scope.ProxyGroupingExpr(AETestNodes::MakeColumnRef(t, 0).Get()).IsNull());

    // Grouping after an aggregate, or an aggregate of an earlier clause, breaks the build order.
    scope.SetCurrentClause(AE_QS_HAVING);
    // The select list has already been visited, so going back to HAVING is refused; ORDER BY,
    // which comes after it, still accepts aggregates.
    EXPECT_EQ("LogicError", EngineError([&] { scope.AddAggrFunction(AETestNodes::MakeColumnRef(t, 1)); }));
    EXPECT_EQ("LogicError", EngineError([&] { scope.AddGroupingExpr(AETestNodes::MakeColumnRef(t, 0)); }));
    scope.SetCurrentClause(AE_QS_ORDER_BY);
    // Column b is already the grouping item at position 0, yet as an aggregate it gets its own
    // entry, the third. It was not part of the select list, and from here on a projection is
    // needed.
    scope.AddAggrFunction(AETestNodes::MakeColumnRef(t, 1));
    EXPECT_TRUE(scope.IsProjectionNeeded());

    // Taking the list hands it to the caller and leaves the scope without aggregation, so a second
    // take throws.
    AutoPtr<AEValueList> list = scope.TakeAggrList();
    EXPECT_EQ(3u, list->GetChildCount());
    EXPECT_FALSE(scope.HasAggregation());
    EXPECT_EQ("InvalidOperation", EngineError([&] { scope.TakeAggrList(); }));
}

TEST_F(AEQueryScopeTest, StateHandOversRefuseWhatTheBuildOrderExcludes)
{
    AEQueryScope& scope = TopScope();
    // The top scope has no parent to ask, and no sort specification has been set yet.
    EXPECT_EQ("InvalidOperation", EngineError([&] { scope.GetParentClause(); }));
    EXPECT_EQ("InvalidOperation", EngineError([&] { scope.TakeSortSpec(); }));
    EXPECT_EQ("InvalidArgument", EngineError([&] { scope.SetPtSortSpecList(nullptr); }));
    EXPECT_EQ("InvalidArgument", EngineError([&] { scope.SetSortSpec(AutoPtr<std::vector<SESortSpec>>()); }));
    scope.SetSortSpec(AutoPtr<std::vector<SESortSpec>>(new std::vector<SESortSpec>{{1, true}}));
    // While one specification is held, another is refused, even an empty one.
    EXPECT_EQ("InvalidOperation",
        EngineError([&] { scope.SetSortSpec(AutoPtr<std::vector<SESortSpec>>(new std::vector<SESortSpec>())); }));
    EXPECT_EQ(1u, scope.TakeSortSpec()->size());

    // The mark may go from false to true but not back: the refused call leaves it set.
    scope.SetQueryCorrelated(false);
    scope.SetQueryCorrelated(true);
    EXPECT_EQ("LogicError", EngineError([&] { scope.SetQueryCorrelated(false); }));
    EXPECT_TRUE(scope.IsQueryCorrelated());

    AEQueryScope child(&scope);
    scope.SetCurrentClause(AE_QS_HAVING);
    // The parent's clause was set after the child was built, so the child reads it from the parent
    // when asked. Its own clause still starts at FROM, and the parent's correlation mark is not
    // inherited.
    EXPECT_EQ(AE_QS_HAVING, child.GetParentClause());
    EXPECT_EQ(AE_QS_FROM, child.GetCurrentClause());
    EXPECT_FALSE(child.IsQueryCorrelated());
    // The cast picks the constructor that takes a parent; a bare nullptr would fit the engine
    // pointer as well.
    EXPECT_EQ("InvalidArgument", EngineError([&] { AEQueryScope orphan(static_cast<AEQueryScope*>(nullptr)); }));
}

} // namespace
