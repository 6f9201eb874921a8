/*
 * Select lists given as SQL text are built into value trees, and each outcome is compared as a
 * string: the dump of the tree, or the key of the error raised. A query scope first gets its
 * tables and then its current clause, since columns are looked up in the tables and aggregates are
 * judged by the clause. Nested scopes stand for subqueries. Most tests loop over a table of cases,
 * and those that vary connection properties, nested scopes or marker registrations take a new
 * fixture for each case. The marker tests also look into the engine's context, where parameters
 * are registered during the build.
 */
#include "ValueBuilderTestSupport.h"

#include "SQLEngine/AEBuilder/Value/AEColumnBuilder.h"
#include "SQLEngine/AETree/AENodeType.h"
#include "SQLEngine/AETree/AETreeWalker.h"
#include "SQLEngine/AETree/Value/AEParameter.h"
#include "SQLEngine/Parser/PSIdentifierParseNode.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "SQLEngine/DSIExt/DSIExtDataEngineContext.h"

#include <gtest/gtest.h>

using namespace ValueBuilderTest;
using AETestNodes::ColumnDef;

namespace {

// Inheriting from the builder fixture lets tests call its helpers directly on one shared set of
// engine objects. Tests that need untouched state declare a separate ValueBuilderFixture instead.
class AEValueExprBuilderTest : public ::testing::Test, public ValueBuilderFixture
{
protected:
    // Prepares the top scope with t(a, b, c) at the select list on the first call and hands back
    // the same scope afterwards. A clause set by a test therefore survives later calls: after
    // Scope().SetCurrentClause(AE_QS_WHERE), BuildList(Scope(), ...) still builds in WHERE.
    AEQueryScope& Scope()
    {
        AEQueryScope& scope = Top();
        // The table count tells whether the scope is already prepared. Without this check a second
        // call would add t again and put the clause back to the select list.
        if (0 == scope.GetTableSymbolCount())
        {
            AddTable(scope, "t", {ColumnDef{"a"}, ColumnDef{"b"}, ColumnDef{"c"}});
            scope.SetCurrentClause(AE_QS_SELECT_LIST);
        }
        return scope;
    }
};

// The expected text is the dump of the whole list, so even a single item is wrapped in
// AEValueList.
struct ShapeCase
{
    const char* m_list;
    const char* m_expected;
};

TEST_F(AEValueExprBuilderTest, BuildsEachValueKind)
{
    // Children stand in parentheses after their node. Some forms share or lose nodes: + and ||
    // both give AEAdd, and a unary plus leaves no node, so +a dumps just like a. COALESCE(a, b, c)
    // becomes a searched case of three WHEN clauses without ELSE, each holding its argument once
    // in the null test and once as the result.
    const std::vector<ShapeCase> cases = {
        {"a", "AEValueList(AEColumn: C.t.a)"},
        {"COUNT(*), COUNT(a), COUNT(DISTINCT a)",
            "AEValueList(AECountStarAggrFunction, AEAggrFunction: COUNT ALL(AEColumn: C.t.a), "
            "AEAggrFunction: COUNT DISTINCT(AEColumn: C.t.a))"},
        // The sign is no part of the literal: the negated 5 is typed with the signed limits.
        {"-5, 5, -a, +a",
            "AEValueList(AENegate(AELiteral: 5; Signed Integer Literal), AELiteral: 5; Unsigned Integer Literal, "
            "AENegate(AEColumn: C.t.a), AEColumn: C.t.a)"},
        {"1 + 2, 'x' || 'y', a - b, a * b, a / b",
            "AEValueList(AEAdd(AELiteral: 1; Unsigned Integer Literal, AELiteral: 2; Unsigned Integer Literal), "
            "AEAdd(AELiteral: x; Character String Literal, AELiteral: y; Character String Literal), "
            "AESubtract(AEColumn: C.t.a, AEColumn: C.t.b), AEMultiply(AEColumn: C.t.a, AEColumn: C.t.b), "
            "AEDivide(AEColumn: C.t.a, AEColumn: C.t.b))"},
        {"INTERVAL '3' DAY, -INTERVAL '3' DAY",
            "AEValueList(AEIntervalLiteral: 3; Day Interval, AENegate(AEIntervalLiteral: 3; Day Interval))"},
        {"NULL, {d '2020-01-02'}, {ts '2020-01-02 03:04:05'}",
            "AEValueList(AENull, AELiteral: 2020-01-02; Date Literal, "
            "AELiteral: 2020-01-02 03:04:05; Date Time Literal)"},
        {"a AS x, a + b AS y",
            "AEValueList(AERename: x(AEColumn: C.t.a), AERename: y(AEAdd(AEColumn: C.t.a, AEColumn: C.t.b)))"},
        // ELSE is a second tree built from the same text.
        {"NULLIF(a, b)",
            "AEValueList(AESearchedCase(AEValueList(AESearchedWhenClause(AEComparison: EQ(AEValueList(AEColumn: "
            "C.t.a), AEValueList(AEColumn: C.t.b)), AENull)), AEColumn: C.t.a))"},
        {"COALESCE(a, b, c)",
            "AEValueList(AESearchedCase(AEValueList("
            "AESearchedWhenClause(AENot(AENullPredicate(AEValueList(AEColumn: C.t.a))), AEColumn: C.t.a), "
            "AESearchedWhenClause(AENot(AENullPredicate(AEValueList(AEColumn: C.t.b))), AEColumn: C.t.b), "
            "AESearchedWhenClause(AENot(AENullPredicate(AEValueList(AEColumn: C.t.c))), AEColumn: C.t.c))))"},
        {"CASE a WHEN 1 THEN 'a' WHEN 2 THEN 'b' END",
            "AEValueList(AESimpleCase(AEColumn: C.t.a, AEValueList(AESimpleWhenClause(AELiteral: 1; Unsigned "
            "Integer Literal, AELiteral: a; Character String Literal), AESimpleWhenClause(AELiteral: 2; Unsigned "
            "Integer Literal, AELiteral: b; Character String Literal))))"},
        {"CASE WHEN a > 1 THEN 'x' ELSE 'y' END",
            "AEValueList(AESearchedCase(AEValueList(AESearchedWhenClause(AEComparison: GT(AEValueList(AEColumn: "
            "C.t.a), AEValueList(AELiteral: 1; Unsigned Integer Literal)), AELiteral: x; Character String "
            "Literal)), AELiteral: y; Character String Literal))"},
        {"CASE a WHEN 1 THEN b ELSE c END",
            "AEValueList(AESimpleCase(AEColumn: C.t.a, AEValueList(AESimpleWhenClause(AELiteral: 1; Unsigned "
            "Integer Literal, AEColumn: C.t.b)), AEColumn: C.t.c))"},
    };
    for (const ShapeCase& c : cases)
    {
        // DumpList turns a raised error into text as well, so an unexpected failure shows up as a
        // mismatch with the error's key. The streamed list tells which case it was.
        EXPECT_EQ(c.m_expected, DumpList(Scope(), c.m_list)) << c.m_list;
    }
}

// The expected text is the error key, followed by a bar and the error's argument where it has one,
// as in ColumnNotFound|nosuch.
struct ErrorCase
{
    const char* m_list;
    const char* m_expected;
};

TEST_F(AEValueExprBuilderTest, RefusesWhatCannotStandAsAValue)
{
    // An aggregate is refused at any depth shown here: directly in SUM(MAX(a)) and below an
    // addition in SUM(a + COUNT(*)). A bare unknown name and a qualified one raise different
    // errors, and the qualified one reports the name with its prefix. u.a fails although t has a
    // column a, because no table u is in the scope.
    const std::vector<ErrorCase> cases = {
        {"SUM(MAX(a))", "NestedAggrFunctionNotAllowed"},
        {"SUM(a + COUNT(*))", "NestedAggrFunctionNotAllowed"},
        {"nosuch", "ColumnNotFound|nosuch"},
        {"t.nosuch", "MultiPartColNameNotBound|t.nosuch"},
        {"u.a", "MultiPartColNameNotBound|u.a"},
        {"x.*", "InvalidColumnPrefix|x"},
        // A call the catalogue does not know.
        {"{fn NOSUCHFN(a)}", "InvalidScalarFnName|NOSUCHFN"},
    };
    for (const ErrorCase& c : cases)
    {
        EXPECT_EQ(c.m_expected, DumpList(Scope(), c.m_list)) << c.m_list;
    }
}

TEST_F(AEValueExprBuilderTest, StarsStandForTheColumnsOfTheirTables)
{
    // Top() is used because Scope() would bring in its own t with three columns.
    AEQueryScope& scope = Top();
    AddTable(scope, "t", {ColumnDef{"a"}, ColumnDef{"b"}});
    AddTable(scope, "u", {ColumnDef{"c"}});
    scope.SetCurrentClause(AE_QS_SELECT_LIST);
    // A bare star follows the order in which the tables were added, then the order of their
    // columns. A qualified star expands at its own place in the list, so u.*, t.*, a + 1 AS b
    // gives c, then a and b, then the renamed sum: four items.
    EXPECT_EQ("AEValueList(AEColumn: C.t.a, AEColumn: C.t.b, AEColumn: C.u.c)", DumpList(scope, "*"));
    EXPECT_EQ("AEValueList(AEColumn: C.u.c, AEColumn: C.t.a, AEColumn: C.t.b, AERename: b(AEAdd(AEColumn: C.t.a, "
              "AELiteral: 1; Approximate Numeric Literal)))",
        DumpList(scope, "u.*, t.*, a + 1 AS b"));

    // A second fixture is needed because the member scope already has columns that a bare star
    // would pick up.
    ValueBuilderFixture empty;
    AEQueryScope& noColumns = empty.Top();
    empty.AddTable(noColumns, "e", {});
    noColumns.SetCurrentClause(AE_QS_SELECT_LIST);
    // Table e has no columns, so e.* adds nothing and the literal is the one item left.
    EXPECT_EQ("AEValueList(AELiteral: 1; Unsigned Integer Literal)", empty.DumpList(noColumns, "e.*, 1"));
    // A select list must end up with an item.
    EXPECT_EQ("InvalidParseTree", empty.DumpList(noColumns, "*"));
}

// Catalog and schema support decide how the parts of a qualified name are read.
struct QualifierCase
{
    const char* m_catalogsSupported; // connection property 9
    const char* m_schemaTerm;        // connection property 99; empty: no schemas
    const char* m_column;
    const char* m_expected;
};

TEST_F(AEValueExprBuilderTest, ReadsQualifiersAsTheDataSourceNamesThem)
{
    // Without schemas, C.t.a is read as catalog, table and column. With schemas the same column
    // needs a place for the schema, left empty in C..t.a. Switching catalogs off changes the
    // refusal: SchemaNotSupported for the first form, CatalogNotSupported for the second. A
    // supported but unknown catalog is an ordinary failed lookup that reports the name as written.
    const std::vector<QualifierCase> cases = {
        {"Y", "", "C.t.a", "AEValueList(AEColumn: C.t.a)"},
        {"N", "", "C.t.a", "SchemaNotSupported"},
        {"Y", "schema", "C..t.a", "AEValueList(AEColumn: C.t.a)"},
        {"N", "schema", "C..t.a", "CatalogNotSupported"},
        {"Y", "schema", "nosuch..t.a", "MultiPartColNameNotBound|nosuch..t.a"},
    };
    for (const QualifierCase& c : cases)
    {
        // A fixture per case keeps one case's properties out of the next. They are set before
        // anything is built, so names are read under the settings of this case.
        ValueBuilderFixture fixture;
        fixture.m_objects.m_connection.SetText(9, c.m_catalogsSupported);
        fixture.m_objects.m_connection.SetText(99, c.m_schemaTerm);
        AEQueryScope& scope = fixture.Top();
        fixture.AddTable(scope, "t", {ColumnDef{"a"}});
        scope.SetCurrentClause(AE_QS_SELECT_LIST);
        EXPECT_EQ(c.m_expected, fixture.DumpList(scope, c.m_column)) << c.m_column << " " << c.m_catalogsSupported;
    }
}

// Where an aggregate may stand: by the clause of the scope it is built in, and by the query its
// columns belong to.
struct PlacementCase
{
    AEQSClauseType m_clause;
    const char* m_expected;
};

TEST_F(AEValueExprBuilderTest, PlacesAggregatesOfThisQueryByClause)
{
    // SUM(a) is over a column of this scope, so the scope's own clause decides. "nothing thrown"
    // is what EngineError returns when the call succeeds.
    const std::vector<PlacementCase> cases = {
        {AE_QS_GROUP_BY, "AggrFnAndSubQueryInGroupBy"},
        {AE_QS_WHERE, "AggrFunctionInWhere"},
        {AE_QS_HAVING, "nothing thrown"},
        {AE_QS_SELECT_LIST, "nothing thrown"},
        {AE_QS_ORDER_BY, "nothing thrown"},
        {AE_QS_NONE, "nothing thrown"},
    };
    for (const PlacementCase& c : cases)
    {
        // The cases share one scope, so the clause has to be set again for each.
        Scope().SetCurrentClause(c.m_clause);
        EXPECT_EQ(c.m_expected, EngineError([&] { BuildList(Scope(), "SUM(a)"); })) << c.m_clause;
    }
    // In a join condition the columns of this query are not visible yet: an aggregate without any.
    Scope().SetCurrentClause(AE_QS_FROM);
    EXPECT_EQ("AggrFunctionInOn", EngineError([&] { BuildList(Scope(), "SUM(1)"); }));
    Scope().SetCurrentClause(AE_QS_WHERE);
    // COUNT(*) passes in WHERE, where SUM(a) is refused, because the value builder applies no
    // placement check to it.
    EXPECT_EQ("nothing thrown", EngineError([&] { BuildList(Scope(), "COUNT(*)"); }));
}

// The two clauses are those of the enclosing query and of the subquery at the moment the aggregate
// is built.
struct OuterPlacementCase
{
    AEQSClauseType m_outerClause;
    AEQSClauseType m_innerClause;
    const char* m_expected;
};

TEST_F(AEValueExprBuilderTest, PlacesAggregatesOfAnEnclosingQueryByItsClause)
{
    // The outer clause decides whether SUM(t.a) may stand: HAVING and the select list accept it.
    // When the outer clause does not, the inner clause picks the error: WHERE gives
    // AggrFunctionInWhere, FROM gives AggrFunctionInOn, and the select list or HAVING gives
    // AggrFunctionNotInSelListOrHaving. ORDER BY accepts an aggregate of its own query but not one
    // coming from a subquery.
    const std::vector<OuterPlacementCase> cases = {
        {AE_QS_HAVING, AE_QS_WHERE, "nothing thrown"},
        {AE_QS_SELECT_LIST, AE_QS_SELECT_LIST, "nothing thrown"},
        {AE_QS_WHERE, AE_QS_WHERE, "AggrFunctionInWhere"},
        {AE_QS_WHERE, AE_QS_FROM, "AggrFunctionInOn"},
        {AE_QS_WHERE, AE_QS_SELECT_LIST, "AggrFunctionNotInSelListOrHaving"},
        {AE_QS_ORDER_BY, AE_QS_HAVING, "AggrFunctionNotInSelListOrHaving"},
    };
    for (const OuterPlacementCase& c : cases)
    {
        ValueBuilderFixture fixture;
        AEQueryScope& outer = fixture.Top();
        fixture.AddTable(outer, "t", {ColumnDef{"a"}});
        // The inner scope holds just u, so t.a can be found only by going out to the enclosing
        // scope, which makes the aggregate belong to the outer query.
        AEQueryScope& inner = fixture.Child(outer);
        fixture.AddTable(inner, "u", {ColumnDef{"b"}});
        outer.SetCurrentClause(c.m_outerClause);
        inner.SetCurrentClause(c.m_innerClause);
        EXPECT_EQ(c.m_expected, EngineError([&] { fixture.BuildList(inner, "SUM(t.a)"); }))
            << c.m_outerClause << " " << c.m_innerClause;
    }
}

TEST_F(AEValueExprBuilderTest, RefusesAnAggregateOverColumnsOfTwoQueries)
{
    AEQueryScope& outer = Top();
    AddTable(outer, "t", {ColumnDef{"a"}});
    // HAVING outside and the select list inside would each accept an aggregate, so the refusal can
    // come only from mixing t.a with u.b.
    outer.SetCurrentClause(AE_QS_HAVING);
    AEQueryScope& inner = Child(outer);
    AddTable(inner, "u", {ColumnDef{"b"}});
    inner.SetCurrentClause(AE_QS_SELECT_LIST);
    EXPECT_EQ("MultiColumnsInAggrFn", DumpList(inner, "SUM(t.a + u.b)"));
}

// INSERT column lists and SET targets name bare columns.
TEST_F(AEValueExprBuilderTest, ResolvesABareColumnName)
{
    // The identifier node is made by hand, so the column builder is tested without the parser and
    // without a surrounding list.
    PSIdentifierParseNode known(orvex_wstring("b"));
    SharedPtr<AEValueExpr> column = AEColumnBuilder(&Scope()).Build(&known);
    EXPECT_EQ("AEColumn: C.t.b", Dump(column.Get()));
    PSIdentifierParseNode unknown(orvex_wstring("nosuch"));
    EXPECT_EQ("ColumnNotFound|nosuch", EngineError([&] { AEColumnBuilder(&Scope()).Build(&unknown); }));
}

TEST_F(AEValueExprBuilderTest, RegistersMarkersInTheirOrder)
{
    // The context does not own its parameters: the list keeps them.
    AutoPtr<AEValueList> list = BuildList(Scope(), "a + ?, ? + b");
    const std::vector<AEParameter*>& registered = m_objects.m_engine.GetContext()->GetParameters();
    ASSERT_EQ(2u, registered.size());
    // Marker indexes start at 1 while the vector starts at 0, so the first marker in the text is
    // registered[0] with index 1.
    EXPECT_EQ(1, registered[0]->GetIndex());
    EXPECT_EQ(2, registered[1]->GetIndex());
}

// NULLIF and COALESCE build an argument twice; a marker in it is still one parameter, and its
// later copy, which stands where no type can be found, describes itself as the first.
struct DoubledMarkerCase
{
    const char* m_list;
    // The SQL type the marker takes where it is built first; both copies must report it.
    short m_firstType;
};

TEST_F(AEValueExprBuilderTest, RegistersAMarkerBuiltTwiceOnce)
{
    // The type comes from what the marker stands beside: v makes it SQL_VARCHAR, a makes it
    // SQL_INTEGER and the literal 1.5 makes it SQL_DECIMAL.
    const std::vector<DoubledMarkerCase> cases = {
        {"NULLIF(?, v)", SQL_VARCHAR},
        {"COALESCE(?, a)", SQL_INTEGER},
        {"COALESCE(a, ? + 1.5)", SQL_DECIMAL},
    };
    for (const DoubledMarkerCase& c : cases)
    {
        // Registrations collect in the engine's context, so each case starts with an empty one for
        // the count of one to hold.
        ValueBuilderFixture fixture;
        AEQueryScope& scope = fixture.Top();
        fixture.AddTable(scope, "t", {ColumnDef{"a"}, ColumnDef{"v", SQL_VARCHAR, Orvex::DSI::DSI_NULLABLE, 20}});
        scope.SetCurrentClause(AE_QS_SELECT_LIST);
        AEValueExpr* value = nullptr;
        // A failed build would leave the pointer null, so the test stops here before the walker
        // uses it.
        ASSERT_EQ("nothing thrown", EngineError([&] { value = fixture.BuildValue(scope, c.m_list); })) << c.m_list;
        const std::vector<AEParameter*>& registered = fixture.m_objects.m_engine.GetContext()->GetParameters();
        ASSERT_EQ(1u, registered.size()) << c.m_list;
        EXPECT_EQ(c.m_firstType, registered[0]->GetMetadata()->GetSqlType()) << c.m_list;

        std::vector<AEParameter*> nodes;
        // The walk over the whole tree finds the markers as nodes, independent of the registered
        // list, which is how the second copy becomes visible.
        AETreeWalker walker(value);
        while (walker.HasMore())
        {
            AENode* node = walker.GetNext();
            // The node type is checked first because the conversions below apply to parameter
            // nodes.
            if (AE_NT_PARAMETER == node->GetNodeType())
            {
                nodes.push_back(node->GetAsValueExpr()->GetAsParameter());
            }
        }
        ASSERT_EQ(2u, nodes.size()) << c.m_list;
        // Two separate nodes share index 1: the argument was built twice, not one node hung in two
        // places.
        EXPECT_NE(nodes[0], nodes[1]);
        for (AEParameter* node : nodes)
        {
            EXPECT_EQ(1, node->GetIndex());
            EXPECT_EQ(c.m_firstType, node->GetMetadata()->GetSqlType()) << c.m_list;
        }
        EXPECT_NE(nullptr, value->GetMetadata());
    }
}

} // namespace
