// Query statements built through Prepare: the operator stack of a SELECT block, ORDER BY,
// TOP, GROUP BY and HAVING, and the engine errors of those clauses.

#include "AETreeShape.h"
#include "FakeDataEngine.h"

#include "SQLEngine/AETree/AENodeType.h"
#include "SQLEngine/AETree/AESort.h"
#include "SQLEngine/AETree/AETopNSort.h"
#include "SQLEngine/AETree/Relational/AEAggregate.h"
#include "SQLEngine/AETree/Relational/AEProject.h"
#include "SQLEngine/AETree/Relational/AESubQuery.h"
#include "SQLEngine/AETree/Statement/AEQuery.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Orvex::SQLEngine;
using namespace Orvex::SQLEngine::Test;

namespace {

// Shared by the plain and the parameterized tests here. Operation and Stack keep the prepared
// executor in the fixture because the tests go on to walk its tree, while Error discards it and
// keeps just the outcome.
class AEQueryBuilderTest : public ::testing::Test
{
protected:
    AEQueryBuilderTest()
    {
        m_objects.m_engine.AddTable("C", "", "t", {{"a", SQL_INTEGER}, {"b", SQL_INTEGER}, {"c", SQL_VARCHAR, 20}});
        m_objects.m_engine.AddTable("C", "", "u", {{"x", SQL_INTEGER}, {"y", SQL_INTEGER}});
    }

    // The query's operation, below AEQuery.
    AENode* Operation(const std::string& sql)
    {
        // Replacing the executor ends the life of the previous one, so nodes from an earlier
        // Operation call must not be used after this line.
        m_executor = m_objects.Prepare(sql);
        AEStatement* statement = m_executor->GetStatement();
        EXPECT_EQ(AE_NT_QUERY, statement->GetNodeType());
        return statement->GetChild(0);
    }

    // The kinds of the relational operators from the top down the first-operand chain.
    std::string Stack(const std::string& sql)
    {
        std::string text;
        // Follows child 0 only, so a union contributes its left branch and the right one does not
        // show. The walk ends at a node without children.
        for (AENode* node = Operation(sql); node; node = node->GetChildCount() ? node->GetChild(0) : nullptr)
        {
            // Child 0 of some nodes can be a value, which is no longer part of the operator stack.
            if (!node->GetAsRelationalExpr())
            {
                break;
            }
            text += (text.empty() ? "" : " > ") + node->GetLogString().GetAsUTF8();
        }
        return text;
    }

    std::string Error(const std::string& sql)
    {
        // The result of Prepare is dropped at once; m_executor and any tree it holds stay as they
        // were.
        return EngineError([&] { m_objects.Prepare(sql); });
    }

    FakeEngineObjects m_objects;
    std::unique_ptr<FakeQueryExecutor> m_executor;
};

struct StackCase
{
    const char* m_name;
    const char* m_sql;
    // Log strings from the top operator down, joined with " > ".
    const char* m_stack;
};

class AEQueryStackTest : public AEQueryBuilderTest, public ::testing::WithParamInterface<StackCase>
{
};

TEST_P(AEQueryStackTest, StacksOperatorsInClauseOrder)
{
    EXPECT_EQ(GetParam().m_stack, Stack(GetParam().m_sql));
}

// In GroupByHaving the lower AESelect is the WHERE, applied before grouping, and the upper one is
// the HAVING, applied to the groups. The ORDER BY after a UNION sorts the whole union, while TOP 3
// stays inside the left operand. TOP together with ORDER BY merges into one AETopNSort, whereas
// TOP over DISTINCT stays a separate operator above it, so that duplicates are gone before rows
// are counted.
INSTANTIATE_TEST_SUITE_P(Queries, AEQueryStackTest,
    ::testing::Values(StackCase{"NoFrom", "SELECT 1", "AEProject > AEDummyTable"},
        StackCase{"Where", "SELECT a FROM t WHERE b = 1", "AEProject > AESelect > AETable: C.t"},
        StackCase{"Distinct", "SELECT DISTINCT a FROM t", "AEDistinct > AEProject > AETable: C.t"},
        StackCase{"Top", "SELECT TOP 5 a FROM t", "AETop > AEProject > AETable: C.t"},
        StackCase{"TopWithOrderBy", "SELECT TOP 5 a FROM t ORDER BY a", "AETopNSort > AEProject > AETable: C.t"},
        StackCase{"LimitWithOrderBy", "SELECT a FROM t ORDER BY a LIMIT 5", "AETopNSort > AEProject > AETable: C.t"},
        StackCase{"OrderBy", "SELECT a FROM t ORDER BY b", "AESort > AEProject > AETable: C.t"},
        StackCase{"AggregateWithoutGrouping", "SELECT COUNT(*) FROM t", "AEProject > AEAggregate > AETable: C.t"},
        StackCase{"GroupByHaving", "SELECT a, COUNT(*) FROM t WHERE b > 0 GROUP BY a HAVING COUNT(*) > 1",
            "AEProject > AESelect > AEAggregate > AESelect > AETable: C.t"},
        StackCase{"HavingWithoutAggregate", "SELECT 1 FROM t HAVING 1 = 0",
            "AEProject > AESelect > AEAggregate > AETable: C.t"},
        StackCase{"UnionSortedWithTopOnTheLeft", "SELECT TOP 3 a FROM t UNION SELECT x FROM u ORDER BY 1",
            "AESort > AEUnion > AETop > AEProject > AETable: C.t"},
        StackCase{"TopMarker", "SELECT TOP ? a FROM t", "AETop > AEProject > AETable: C.t"},
        StackCase{"OrderByHiddenAggregate", "SELECT a FROM t GROUP BY a ORDER BY SUM(b)",
            "AESort > AEProject > AEAggregate > AETable: C.t"},
        StackCase{"DistinctTopOverGroups", "SELECT DISTINCT TOP 2 a FROM t GROUP BY a",
            "AETop > AEDistinct > AEProject > AEAggregate > AETable: C.t"}),
    [](const ::testing::TestParamInfo<StackCase>& info) { return std::string(info.param.m_name); });

// A sort key that is not selected is added to the projection so that the sort can read it, but the
// sort does not pass it on.
TEST_F(AEQueryBuilderTest, HiddenSortKeyIsAppendedButNotReturned)
{
    AENode* sort = Operation("SELECT a FROM t ORDER BY b DESC");
    ASSERT_EQ(AE_NT_SORT, sort->GetNodeType());
    const std::vector<SESortSpec>& specs = static_cast<AESort*>(sort)->GetSortSpecs();
    ASSERT_EQ(1u, specs.size());
    // Sort columns count from 0, so 1 is b, placed after the selected a.
    EXPECT_EQ(1, specs[0].m_column);
    EXPECT_FALSE(specs[0].m_isAscending);
    // The sort returns a alone, although the projection below it holds both a and b.
    EXPECT_EQ(1, sort->GetAsRelationalExpr()->GetColumnCount());
    AEProject* project = sort->GetChild(0)->GetAsRelationalExpr()->GetAsProject();
    EXPECT_EQ(2u, project->GetProjectionList()->GetChildCount());
}

// The same hiding applies to an aggregate: SUM(b) has to be computed by the aggregation first,
// then carried through the projection as column 1 and dropped by the sort.
TEST_F(AEQueryBuilderTest, HiddenAggregateSortKeyIsAggregatedBelowTheProjection)
{
    AENode* sort = Operation("SELECT a FROM t GROUP BY a ORDER BY SUM(b)");
    EXPECT_EQ(1, static_cast<AESort*>(sort)->GetSortSpecs()[0].m_column);
    EXPECT_EQ(1, sort->GetAsRelationalExpr()->GetColumnCount());
    AENode* project = sort->GetChild(0);
    EXPECT_EQ(2, project->GetAsRelationalExpr()->GetColumnCount());
    AEAggregate* aggregate = project->GetChild(0)->GetAsRelationalExpr()->GetAsAggregate();
    // One entry for a and one for SUM(b).
    EXPECT_EQ(2u, aggregate->GetAggregationList()->GetChildCount());
}

// Key a is the second select item and becomes column 1, while the position 1 is the first item and
// becomes column 0. DESC belongs to the second key alone.
TEST_F(AEQueryBuilderTest, SelectedSortKeyUsesItsPosition)
{
    AENode* sort = Operation("SELECT b, a FROM t ORDER BY a, 1 DESC");
    const std::vector<SESortSpec>& specs = static_cast<AESort*>(sort)->GetSortSpecs();
    ASSERT_EQ(2u, specs.size());
    EXPECT_EQ(1, specs[0].m_column);
    EXPECT_TRUE(specs[0].m_isAscending);
    EXPECT_EQ(0, specs[1].m_column);
    EXPECT_FALSE(specs[1].m_isAscending);
    // Both keys were found in the select list, so nothing is appended.
    EXPECT_EQ(2u, sort->GetChild(0)->GetAsRelationalExpr()->GetAsProject()->GetProjectionList()->GetChildCount());
}

// x is the alias of the second item, so the key is column 1 and the projection keeps its two
// items.
TEST_F(AEQueryBuilderTest, SortKeyNamedByAliasUsesItsPosition)
{
    AENode* sort = Operation("SELECT a AS k, b AS x FROM t ORDER BY x");
    EXPECT_EQ(1, static_cast<AESort*>(sort)->GetSortSpecs()[0].m_column);
    EXPECT_EQ(2u, sort->GetChild(0)->GetAsRelationalExpr()->GetAsProject()->GetProjectionList()->GetChildCount());
}

// The number counts unnamed items rather than positions: b * 2 is third in the list but gets
// EXPR_2, because a has a name and uses no number.
TEST_F(AEQueryBuilderTest, UnnamedItemsAreNamedPerBlock)
{
    AENode* project = Operation("SELECT a + 1, a, b * 2 FROM t");
    ASSERT_EQ(AE_NT_PROJECT, project->GetNodeType());
    AEValueList* items = project->GetAsRelationalExpr()->GetAsProject()->GetProjectionList();
    std::vector<std::string> names;
    for (unsigned i = 0; i < items->GetChildCount(); ++i)
    {
        Orvex::Support::orvex_wstring name;
        items->GetChild(i)->GetAsValueExpr()->GetName(name);
        names.push_back(name.GetAsUTF8());
    }
    EXPECT_EQ((std::vector<std::string>{"EXPR_1", "a", "EXPR_2"}), names);
}

// Without GROUP BY there is no grouping list, which is different from an empty one. Ask
// HasGroupingList before reading the list.
TEST_F(AEQueryBuilderTest, AggregateWithoutGroupingHasNoGroupingList)
{
    AENode* project = Operation("SELECT COUNT(*), SUM(a) FROM t");
    AEAggregate* aggregate = project->GetChild(0)->GetAsRelationalExpr()->GetAsAggregate();
    EXPECT_FALSE(aggregate->HasGroupingList());
    EXPECT_EQ(2u, aggregate->GetAggregationList()->GetChildCount());
}

// Fault: a HAVING without any aggregate was built but never placed, so its condition filtered
// nothing. The block is now one group: the condition stands over an aggregation of no columns.
TEST_F(AEQueryBuilderTest, HavingWithoutAggregateFiltersTheOneGroup)
{
    AENode* project = Operation("SELECT 1 FROM t HAVING 1 = 0");
    // Child 0 of an AESelect is its input and child 1 its condition; the checks below use both.
    AENode* having = project->GetChild(0);
    ASSERT_EQ(AE_NT_SELECT, having->GetNodeType());
    EXPECT_EQ("AEComparison: EQ", having->GetChild(1)->GetLogString().GetAsUTF8());
    AEAggregate* aggregate = having->GetChild(0)->GetAsRelationalExpr()->GetAsAggregate();
    EXPECT_FALSE(aggregate->HasGroupingList());
    // No aggregate is named anywhere, so the aggregation yields no columns and exists only to form
    // the group.
    EXPECT_EQ(0u, aggregate->GetAggregationList()->GetChildCount());
}

// The grouping list follows the GROUP BY order, so position 2 puts b first and position 1 puts a
// second.
TEST_F(AEQueryBuilderTest, GroupByPositionsMapToSelectItems)
{
    AENode* project = Operation("SELECT a, b FROM t GROUP BY 2, 1");
    AEAggregate* aggregate = project->GetChild(0)->GetAsRelationalExpr()->GetAsAggregate();
    EXPECT_EQ("AEValueList(AEProxyColumn: C.t.b, AEProxyColumn: C.t.a)", TreeShape(aggregate->GetGroupingList()));
    // Maps an index in the grouping list to an index in the select list, both from 0: group 0 is
    // item 1 (b), and group 1 is item 0 (a).
    EXPECT_EQ((AEAggregate::OrdinalReferenceMap{{0, 1}, {1, 0}}), aggregate->GetGroupingListOrdinalReferenceMap());
}

struct GroupCountCase
{
    const char* m_name;
    const char* m_sql;
    // Text, "Y" to merge equal grouping expressions and "N" to keep them as written.
    const char* m_coalesce; // data-engine property 5
    unsigned m_groups;
};

class AEGroupCountTest : public AEQueryBuilderTest, public ::testing::WithParamInterface<GroupCountCase>
{
};

TEST_P(AEGroupCountTest, DuplicatesCoalesceOnlyWhenTheEngineAsks)
{
    // Must come before Operation, since the grouping list is built during Prepare.
    m_objects.m_engine.SetEngineText(5, GetParam().m_coalesce);
    AENode* project = Operation(GetParam().m_sql);
    AEAggregate* aggregate = project->GetChild(0)->GetAsRelationalExpr()->GetAsAggregate();
    EXPECT_EQ(GetParam().m_groups, aggregate->GetGroupingList()->GetChildCount());
}

// Positions are replaced by the items they name before duplicates are compared. In "+2, b, a" the
// +2 becomes b, the written b merges with it and a remains, which leaves 2 groups. The expression
// a + 1 and the column b are different and both stay.
INSTANTIATE_TEST_SUITE_P(GroupBy, AEGroupCountTest,
    ::testing::Values(GroupCountCase{"SameColumnCoalesced", "SELECT a FROM t GROUP BY a, a", "Y", 1},
        GroupCountCase{"SameColumnKept", "SELECT a FROM t GROUP BY a, a", "N", 2},
        GroupCountCase{"PositionAndNameCoalesced", "SELECT a FROM t GROUP BY 1, a", "Y", 1},
        GroupCountCase{"SignedPositionAndNameCoalesced", "SELECT a, b FROM t GROUP BY +2, b, a", "Y", 2},
        GroupCountCase{"Expression", "SELECT a + 1 FROM t GROUP BY a + 1, b", "Y", 2}),
    [](const ::testing::TestParamInfo<GroupCountCase>& info) { return std::string(info.param.m_name); });

// Position 1 gives the map entry from group 0 to item 0. The a that follows is written by name and
// adds no entry of its own.
TEST_F(AEQueryBuilderTest, CoalescedPositionKeepsItsMapEntry)
{
    AENode* project = Operation("SELECT a FROM t GROUP BY 1, a");
    AEAggregate* aggregate = project->GetChild(0)->GetAsRelationalExpr()->GetAsAggregate();
    EXPECT_EQ((AEAggregate::OrdinalReferenceMap{{0, 0}}), aggregate->GetGroupingListOrdinalReferenceMap());
}

// Another test source defines a struct of this name with other members. Both stand in unnamed
// namespaces, so they remain separate types even when linked into one program.
struct ErrorCase
{
    const char* m_name;
    const char* m_sql;
    const char* m_error;
};

class AEQueryErrorTest : public AEQueryBuilderTest, public ::testing::WithParamInterface<ErrorCase>
{
};

TEST_P(AEQueryErrorTest, RaisesTheEngineError)
{
    // The comparison covers the error key and its parameters, so a different error for the same
    // statement fails as well.
    EXPECT_EQ(GetParam().m_error, Error(GetParam().m_sql));
}

// NonGroupingColInSelList also covers HAVING, ORDER BY and subqueries that read an ungrouped outer
// column, not just the select list. A HAVING alone already makes the block one group, so SELECT a
// with HAVING 1 = 0 fails. Positions must lie between 1 and the number of select items: ORDER BY 5
// over three items is out of range, and so is 70000, which does not fit in 16 bits. In GROUP BY,
// -1, 1.0 and 'x' are not positions but constants, and are refused as such.
INSTANTIATE_TEST_SUITE_P(Queries, AEQueryErrorTest,
    ::testing::Values(
        ErrorCase{"OrderByNotInDistinct", "SELECT DISTINCT a FROM t ORDER BY b", "OrderByExprNotInSelectDistinct"},
        ErrorCase{
            "OrderByNotInUnion", "SELECT a FROM t UNION SELECT x FROM u ORDER BY b", "OrderByExprNotInSelectList"},
        ErrorCase{"ValuesWithOrderBy", "VALUES (1) ORDER BY 1", "InvalidOperation"},
        ErrorCase{"SubqueryOrderByWithoutTop", "SELECT a FROM t WHERE a IN (SELECT x FROM u ORDER BY x)",
            "OrderByInSubQueryWithoutTop"},
        ErrorCase{"ColumnBesideAggregate", "SELECT a, COUNT(*) FROM t", "NonGroupingColInSelList|C..t.a"},
        ErrorCase{"UngroupedColumn", "SELECT a, b FROM t GROUP BY a", "NonGroupingColInSelList|C..t.b"},
        ErrorCase{"ColumnWithHavingOnly", "SELECT a FROM t HAVING 1 = 0", "NonGroupingColInSelList|C..t.a"},
        ErrorCase{"SubqueryWithHavingOnlyReadsAColumn",
            "SELECT (SELECT MAX(x) FROM u WHERE u.x = t.a) FROM t HAVING 1 = 0", "NonGroupingColInSelList|C..t.a"},
        ErrorCase{
            "UngroupedColumnInHaving", "SELECT a FROM t GROUP BY a HAVING b > 1", "NonGroupingColInSelList|C..t.b"},
        ErrorCase{"SubqueryBesideAggregateReadsAColumn",
            "SELECT COUNT(*), (SELECT MAX(x) FROM u WHERE u.x = t.a) FROM t", "NonGroupingColInSelList|C..t.a"},
        ErrorCase{"UngroupedOuterColumnInHavingSubqueryIn",
            "SELECT a FROM t GROUP BY a HAVING EXISTS (SELECT x FROM u WHERE t.b IN (1, 2))",
            "NonGroupingColInSelList|C..t.b"},
        ErrorCase{"UngroupedOuterColumnInHavingSubqueryComparison",
            "SELECT a FROM t GROUP BY a HAVING EXISTS (SELECT x FROM u WHERE t.b = 1)",
            "NonGroupingColInSelList|C..t.b"},
        ErrorCase{"OrderByUngroupedColumn", "SELECT a FROM t GROUP BY a ORDER BY b", "NonGroupingColInSelList|C..t.b"},
        ErrorCase{"OrderByZero", "SELECT a FROM t ORDER BY 0", "OrderByPositionNumberOutOfRange"},
        ErrorCase{"OrderByBeyond16Bits", "SELECT a FROM t ORDER BY 70000", "OrderByPositionNumberOutOfRange"},
        ErrorCase{"OrderByBeyondSelectList", "SELECT a, b, c FROM t ORDER BY 5", "OrderByPositionNumberOutOfRange"},
        ErrorCase{"OrderByString", "SELECT a FROM t ORDER BY 'x'", "ConstantOrderByExpression"},
        ErrorCase{"OrderByDecimal", "SELECT a FROM t ORDER BY 1.5", "ConstantOrderByExpression"},
        ErrorCase{"OrderByMarker", "SELECT a FROM t ORDER BY ?", "DynParamNotAllowed|ORDER BY"},
        ErrorCase{"OrderByAmbiguousAlias", "SELECT a AS x, b AS x FROM t ORDER BY x", "NonUniqueColRef|x"},
        ErrorCase{"OrderByCase", "SELECT a FROM t ORDER BY CASE WHEN a = 1 THEN b END", "InvalidOrderByExpression"},
        ErrorCase{"GroupByZero", "SELECT a, b FROM t GROUP BY 0", "GroupByPositionNumberOutOfRange"},
        ErrorCase{"GroupByBeyondSelectList", "SELECT a, b FROM t GROUP BY 3", "GroupByPositionNumberOutOfRange"},
        ErrorCase{"GroupByBeyond16Bits", "SELECT a FROM t GROUP BY 70000", "GroupByPositionNumberOutOfRange"},
        ErrorCase{"GroupByPositionWithStar", "SELECT * FROM t GROUP BY 1", "GroupByPositionNumberWithStar"},
        ErrorCase{
            "GroupByPositionWithQualifiedStar", "SELECT a, t.* FROM t GROUP BY 1", "GroupByPositionNumberWithStar"},
        ErrorCase{"GroupByMarker", "SELECT a FROM t GROUP BY ?", "DynParamNotAllowed|GROUP BY"},
        ErrorCase{"GroupByPositionOfMarker", "SELECT a + ? FROM t GROUP BY 1", "DynParamNotAllowed|GROUP BY"},
        ErrorCase{"GroupByPositionOfAggregate", "SELECT SUM(a) FROM t GROUP BY 1", "AggrFnAndSubQueryInGroupBy"},
        ErrorCase{"GroupByString", "SELECT a FROM t GROUP BY 'x'", "ExprInGroupByNotRowBased"},
        ErrorCase{"GroupByDecimal", "SELECT a FROM t GROUP BY 1.0", "ExprInGroupByNotRowBased"},
        ErrorCase{"GroupByNegative", "SELECT a FROM t GROUP BY -1", "ExprInGroupByNotRowBased"},
        ErrorCase{"GroupByOuterColumn", "SELECT a FROM t WHERE a IN (SELECT x FROM u GROUP BY t.a)",
            "MultiPartColNameNotBound|t.a"}),
    [](const ::testing::TestParamInfo<ErrorCase>& info) { return std::string(info.param.m_name); });

// Inside a HAVING subquery a grouped column of the outer query stands for its grouping expression,
// on the left of IN as on either side of a comparison.
TEST_F(AEQueryBuilderTest, GroupedOuterColumnInHavingSubqueryIsProxied)
{
    // Tries the grouped column on the left of IN and on both sides of a comparison; the streamed
    // text tells which form failed.
    for (const char* having : {"t.a IN (1, 2)", "t.a = 1", "1 = t.a"})
    {
        EXPECT_EQ("nothing thrown",
            Error(std::string("SELECT a FROM t GROUP BY a HAVING EXISTS (SELECT x FROM u WHERE ") + having + ")"))
            << having;
    }
    // Prepared again through Operation because Error keeps no tree to walk.
    AENode* project = Operation("SELECT a FROM t GROUP BY a HAVING EXISTS (SELECT x FROM u WHERE t.a IN (1, 2))");
    // The projection's child 0 is the HAVING select, whose child 1 is the EXISTS condition.
    AENode* exists = project->GetChild(0)->GetChild(1);
    // Down from EXISTS: its subquery, the projection in that, the WHERE select, and the select's
    // condition, which is the IN predicate.
    AENode* in = exists->GetChild(0)->GetChild(0)->GetChild(0)->GetChild(1);
    // The left side of IN is a value list, so the proxy is one level further down. A plain
    // AEColumn here would mean that t.a was read past the aggregation.
    EXPECT_EQ("AEProxyColumn: C.t.a", in->GetChild(0)->GetChild(0)->GetLogString().GetAsUTF8());
}

// One HAVING condition and the shape of the tree built from it.
struct HavingCase
{
    const char* m_name;
    // Appended after the word HAVING to a query that selects c and groups by it.
    const char* m_having;
    const char* m_condition;
};

class AEHavingTest : public AEQueryBuilderTest, public ::testing::WithParamInterface<HavingCase>
{
};

// Every value operand of a HAVING condition stands for a grouping expression or an aggregate, read
// from the aggregation below (the grouping column is its column 0).
TEST_P(AEHavingTest, ComposesEveryOperand)
{
    AENode* project = Operation(std::string("SELECT c FROM t GROUP BY c HAVING ") + GetParam().m_having);
    AENode* having = project->GetChild(0);
    ASSERT_EQ(AE_NT_SELECT, having->GetNodeType());
    EXPECT_EQ(GetParam().m_condition, TreeShape(having->GetChild(1)));
}

// Aggregates are numbered after the grouping column in the order they appear: in InList, MAX(a) is
// column #1 and SUM(b) column #2. The grouping column is printed by its own name, C.t.c. Literals
// are left as they are. The subquery in Quantified reads its own table, so x stays a plain
// AEColumn there.
INSTANTIATE_TEST_SUITE_P(Having, AEHavingTest,
    ::testing::Values(HavingCase{"Like", "c LIKE 'a!%' ESCAPE '!'",
                          "AELikePredicate(AEProxyColumn: C.t.c, AELiteral: a!%; Character String Literal, "
                          "AELiteral: !; Character String Literal)"},
        HavingCase{"NotIsNull", "NOT SUM(a) IS NULL",
            "AENot(AENullPredicate(AEValueList(AEProxyColumn: AEAggregate - column #1)))"},
        HavingCase{"InList", "MAX(a) IN (1, SUM(b))",
            "AEInPredicate(AEValueList(AEProxyColumn: AEAggregate - column #1), "
            "AEValueList(AELiteral: 1; Unsigned "
            "Integer Literal, AEProxyColumn: AEAggregate - column #2))"},
        HavingCase{"OrOfComparisons", "c = 'x' OR COUNT(*) > 1",
            "AEOr(AEComparison: EQ(AEValueList(AEProxyColumn: C.t.c), AEValueList(AELiteral: x; "
            "Character String "
            "Literal)), AEComparison: GT(AEValueList(AEProxyColumn: AEAggregate - column #1), "
            "AEValueList(AELiteral: 1; Unsigned "
            "Integer Literal)))"},
        HavingCase{"Quantified", "MIN(a) = ANY (SELECT x FROM u)",
            "AEQuantifiedComparison: EQ(AEValueList(AEProxyColumn: AEAggregate - column #1), "
            "AESubQuery: (AEProject(AETable: C.u, "
            "AEValueList(AEColumn: C.u.x))))"}),
    [](const ::testing::TestParamInfo<HavingCase>& info) { return std::string(info.param.m_name); });

// The star clashes with grouping by position, not with grouping by name; here all three columns of
// t are grouped, so none is left ungrouped.
TEST_F(AEQueryBuilderTest, GroupByStarAcceptsNamedItems)
{
    EXPECT_EQ("nothing thrown", Error("SELECT * FROM t GROUP BY a, b, c"));
}

// A leading plus does not turn the number into an expression: +2 maps group 1 to item 1, just as 2
// would.
TEST_F(AEQueryBuilderTest, GroupByPlusPositionIsAPosition)
{
    AENode* project = Operation("SELECT a, b FROM t GROUP BY 1, +2");
    AEAggregate* aggregate = project->GetChild(0)->GetAsRelationalExpr()->GetAsAggregate();
    EXPECT_EQ((AEAggregate::OrdinalReferenceMap{{0, 0}, {1, 1}}), aggregate->GetGroupingListOrdinalReferenceMap());
}

// The subquery sorts by y, which it does not select, so y is appended to its projection. Both
// columns resolve to u inside the subquery, and TOP 2 with ORDER BY gives one AETopNSort there.
TEST_F(AEQueryBuilderTest, SortedSubqueryWithTopIsATopNSortInItsOwnScope)
{
    AENode* project = Operation("SELECT a FROM t WHERE a IN (SELECT TOP 2 x FROM u ORDER BY y)");
    // The outer WHERE select's condition; its child 1 is the right side of IN, the subquery.
    AENode* in = project->GetChild(0)->GetChild(1);
    EXPECT_EQ("AESubQuery: (AETopNSort(AEProject(AETable: C.u, AEValueList(AEColumn: C.u.x, AEColumn: C.u.y)), "
              "AELiteral: 2; Unsigned Integer Literal))",
        TreeShape(in->GetChild(1)));
}

// t is named in two FROM clauses and u in one, which makes 3. The outer reference u.y uses the u
// already open and adds nothing.
TEST_F(AEQueryBuilderTest, EveryTableIsOpenedOncePerReference)
{
    Operation("SELECT a FROM t WHERE EXISTS (SELECT x FROM u WHERE x IN (SELECT b FROM t WHERE b = u.y))");
    EXPECT_EQ(3, m_objects.m_engine.m_openTableCalls);
}

// A reference two levels up makes both subqueries between it and its table correlated.
TEST_F(AEQueryBuilderTest, OuterReferenceTwoDeepCorrelatesBothSubqueries)
{
    // Only the innermost WHERE mentions t.a. The subquery around it is correlated as well, because
    // its result depends on t through the one it contains.
    AENode* project =
        Operation("SELECT a FROM t WHERE EXISTS (SELECT x FROM u WHERE x IN (SELECT y FROM u AS v WHERE v.y = t.a))");
    // From the projection to the WHERE select, then to its EXISTS condition and the subquery below
    // that.
    AESubQuery* outer = static_cast<AESubQuery*>(project->GetChild(0)->GetChild(1)->GetChild(0));
    EXPECT_TRUE(outer->IsCorrelated());
    // The subquery's projection, then its WHERE select, then the select's condition, the IN
    // predicate whose child 1 is the inner subquery.
    AENode* in = outer->GetChild(0)->GetChild(0)->GetChild(1);
    EXPECT_TRUE(static_cast<AESubQuery*>(in->GetChild(1))->IsCorrelated());
}

} // namespace
