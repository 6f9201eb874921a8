/*
 * Checks how a column reference binds to a named relation, compares, clones, logs and answers for
 * its metadata. Each test builds fake relations and makes columns over them by zero-based index. A
 * column joins its relation's list of referenced columns, and the relation holds a counted
 * reference, so several tests read that list and the reference count to prove ownership. The
 * relation can later hand its columns a materialized relation. Whether a column then describes
 * itself from that relation or still from the table depends on the materialized node's type.
 */
#include "AERelationalTestNodes.h"

#include "SQLEngine/AETree/AENodeType.h"

#include <gtest/gtest.h>

using namespace AETestNodes;

namespace {

struct LogTextCase
{
    const char* m_name;
    const char* m_catalog;
    const char* m_schema;
    const char* m_table;
    const char* m_expected;
};

class AEColumnLogTextTest : public ::testing::TestWithParam<LogTextCase>
{
};

TEST_P(AEColumnLogTextTest, QualifiesWithTheNamesTheRelationHas)
{
    const LogTextCase& c = GetParam();
    // The table has two columns so that index 1 must pick C; an index that was ignored would log x
    // instead.
    FakeTable table(c.m_catalog, c.m_schema, c.m_table, {{"x"}, {"C"}});
    SharedPtr<AEValueExpr> column = MakeColumnRef(&table, 1);
    EXPECT_EQ(c.m_expected, column->GetLogString().GetAsUTF8());
}

INSTANTIATE_TEST_SUITE_P(Names, AEColumnLogTextTest,
    ::testing::Values(LogTextCase{"TableOnly", "", "", "T", "AEColumn: T.C"},
        LogTextCase{"FullyQualified", "K", "S", "T", "AEColumn: K.S.T.C"},
        LogTextCase{"Unqualified", "", "", "", "AEColumn: C"},
        LogTextCase{"CatalogWithoutSchema", "K", "", "T", "AEColumn: K.T.C"}),
    [](const ::testing::TestParamInfo<LogTextCase>& info) { return std::string(info.param.m_name); });

TEST(AEColumnTest, EqualityIgnoresScopeAndOuterFlagButNotRelationOrExecution)
{
    FakeTable table("", "", "t", {{"a"}, {"b"}});
    // The twin has the same names and columns as the first table, so a mismatch against it can
    // come only from relation identity, not from a comparison of names.
    FakeTable twin("", "", "t", {{"a"}, {"b"}});
    SharedPtr<AEValueExpr> inner(new AEColumn(InfoFor(&table, 1, 0, false)));
    SharedPtr<AEValueExpr> outer(new AEColumn(InfoFor(&table, 1, 1, true)));
    SharedPtr<AEValueExpr> otherColumn(new AEColumn(InfoFor(&table, 0)));
    SharedPtr<AEValueExpr> otherRelation(new AEColumn(InfoFor(&twin, 1)));
    EXPECT_TRUE(inner->IsEqual(outer.Get()));
    EXPECT_TRUE(inner->IsEquivalent(outer.Get()));
    EXPECT_FALSE(inner->IsEqual(otherColumn.Get()));
    EXPECT_FALSE(inner->IsEqual(otherRelation.Get()));
    EXPECT_TRUE(outer->GetAsColumn()->IsOuterRef());
    EXPECT_EQ(SomeScope(1), outer->GetAsColumn()->GetQueryScopeResolved());

    FakeETRelation executed(62, {{"a"}, {"b"}});
    inner->GetAsColumn()->SetMaterializedRelationalExpr(&executed);
    SharedPtr<AEValueExpr> copy(static_cast<AEValueExpr*>(inner->Clone()));
    EXPECT_EQ(nullptr, copy->GetAsColumn()->GetMaterializedRelationalExpr());
    // Scopes live only while their build runs; a copy may outlive them.
    EXPECT_EQ(nullptr, copy->GetAsColumn()->GetQueryScopeResolved());
    SharedPtr<AEValueExpr> outerCopy(static_cast<AEValueExpr*>(outer->Clone()));
    EXPECT_EQ(nullptr, outerCopy->GetAsColumn()->GetQueryScopeResolved());
    // The clone starts without the materialized relation that inner now has, and that difference
    // alone makes the two unequal. Giving the copy the same relation restores equality.
    EXPECT_FALSE(copy->IsEqual(inner.Get()));
    copy->GetAsColumn()->SetMaterializedRelationalExpr(&executed);
    EXPECT_TRUE(copy->IsEqual(inner.Get()));
}

TEST(AEColumnTest, CloneRegistersWithTheSameRelationAndOutlivesItsSource)
{
    FakeTable table("", "", "t", {{"a"}, {"b"}});
    SharedPtr<AEValueExpr> copy;
    {
        SharedPtr<AEValueExpr> source = MakeColumnRef(&table, 1);
        copy = SharedPtr<AEValueExpr>(static_cast<AEValueExpr*>(source->Clone()));
        // Takes the source out of the list, so the one entry left must be the copy's own
        // registration. The source is then released at the end of the block, and the copy must
        // still reach the relation and its name b.
        table.RemoveReferencedColumn(source->GetAsColumn());
    }
    ASSERT_EQ(1u, table.GetReferencedColumns().size());
    EXPECT_EQ(copy.Get(), table.GetReferencedColumns()[0].Get());
    EXPECT_EQ(&table, copy->GetAsColumn()->GetNamedRelationalExpr());
    EXPECT_EQ("b", NameOf(copy.Get()));
}

TEST(AEColumnTest, MovedColumnIsRegisteredOnceAndStaysAlive)
{
    FakeTable first("", "", "t", {{"a"}});
    FakeTable second("", "", "u", {{"z"}});
    // Held by its relation only, as a column a rewrite re-binds may be.
    AEColumn* column = new AEColumn(InfoFor(&first, 0));
    // The sibling makes list order visible: the column starts at index 0 and the sibling at index
    // 1.
    SharedPtr<AEValueExpr> sibling = MakeColumnRef(&first, 0);

    // Binding again to the same relation moves the column behind its sibling without adding a
    // second entry. The relation holds the sole reference, so the column must survive leaving the
    // list before it is added again; the count of 1 afterwards shows that no extra reference stays
    // behind.
    column->SetNamedRelationalExpr(&first);
    ASSERT_EQ(2u, first.GetReferencedColumns().size());
    EXPECT_EQ(column, first.GetReferencedColumns()[1].Get());
    EXPECT_EQ(1, column->GetRefCount());

    // A move to another relation must clear the old entry as well as add the new one. Index 0 now
    // resolves in the second table, so the name changes from a to z.
    column->SetNamedRelationalExpr(&second);
    ASSERT_EQ(1u, first.GetReferencedColumns().size());
    EXPECT_EQ(sibling.Get(), first.GetReferencedColumns()[0].Get());
    ASSERT_EQ(1u, second.GetReferencedColumns().size());
    EXPECT_EQ(column, second.GetReferencedColumns()[0].Get());
    EXPECT_EQ("z", NameOf(column));
    EXPECT_EQ("AEColumn: u.z", column->GetLogString().GetAsUTF8());

    // No relation would leave the column unowned: refused, and it stays where it was.
    EXPECT_EQ("InvalidArgument AETree/Value/AEColumn", Thrown([&] { column->SetNamedRelationalExpr(nullptr); }));
    EXPECT_EQ(&second, column->GetNamedRelationalExpr());
    EXPECT_EQ(1u, second.GetReferencedColumns().size());
}

struct ExecutionKindCase
{
    const char* m_name;
    int m_nodeType;
    bool m_answersFromExecution;
};

class AEColumnExecutionTest : public ::testing::TestWithParam<ExecutionKindCase>
{
};

// After an outer join is materialized its columns may hold NULLs the table never has.
TEST_P(AEColumnExecutionTest, OuterJoinsAndIndexedResultsDescribeTheColumn)
{
    // Table and materialized relation differ in name, type and nullability, so each of the three
    // answers below shows which side it came from.
    FakeTable table("", "", "t", {{"a", SQL_INTEGER, Orvex::DSI::DSI_NO_NULLS}});
    FakeETRelation executed(GetParam().m_nodeType, {{"j", SQL_BIGINT, Orvex::DSI::DSI_NULLABLE}});
    SharedPtr<AEValueExpr> column = MakeColumnRef(&table, 0);
    EXPECT_EQ(Orvex::DSI::DSI_NO_NULLS, column->IsNullable());
    table.UpdateReferencedColumns(&executed);

    const bool fromExecution = GetParam().m_answersFromExecution;
    EXPECT_EQ(fromExecution ? Orvex::DSI::DSI_NULLABLE : Orvex::DSI::DSI_NO_NULLS, column->IsNullable());
    EXPECT_EQ(fromExecution ? SQL_BIGINT : SQL_INTEGER, column->GetMetadata()->GetSqlType());
    EXPECT_EQ(fromExecution ? "j" : "a", NameOf(column.Get()));
}

// The last four kinds are the counterpart: with the same kind of relation attached, the column
// still answers a, INTEGER and not nullable.
INSTANTIATE_TEST_SUITE_P(Kinds, AEColumnExecutionTest,
    ::testing::Values(ExecutionKindCase{"FullOuterJoin", 47, true},
        ExecutionKindCase{"IndexedLeftOuterJoin", 50, true},
        ExecutionKindCase{"IndexedResult", 51, true},
        ExecutionKindCase{"IndexedRightOuterJoin", 53, true},
        ExecutionKindCase{"LeftOuterJoin", 55, true},
        ExecutionKindCase{"RightOuterJoin", 58, true},
        ExecutionKindCase{"IndexedTable", 52, false},
        ExecutionKindCase{"InnerJoin", 54, false},
        ExecutionKindCase{"Select", 59, false},
        ExecutionKindCase{"Table", 62, false}),
    [](const ::testing::TestParamInfo<ExecutionKindCase>& info) { return std::string(info.param.m_name); });

TEST(AEColumnTest, RefusesAnIncompleteResolutionAndRegistersNothing)
{
    FakeTable table("", "", "t", {{"a"}});
    FakeFilter filter{AutoPtr<AERelationalExpr>(new FakeTable("", "", "u", {{"b"}}))};
    AEColumnInfo noScope = InfoFor(&table, 0);
    noScope.m_queryScope = nullptr;
    AEColumnInfo noColumn = InfoFor(&table, AEColumnInfo::NO_COLUMN);
    AEColumnInfo unnamed = InfoFor(&table, 0);
    unnamed.m_relation = &filter;
    // Covers a missing scope, a missing column index, a relation that is a filter instead of a
    // table, and a default info with nothing filled in.
    for (const AEColumnInfo& info : {noScope, noColumn, unnamed, AEColumnInfo()})
    {
        EXPECT_EQ("InvalidArgument AETree/Value/AEColumn", Thrown([&] { AEColumn column(info); }));
    }
    // A refused constructor must leave no entry behind, since the list would then refer to a
    // column that was never completed.
    EXPECT_TRUE(table.GetReferencedColumns().empty());
}

TEST(AEColumnTest, AnswersAsTheDesignatedColumn)
{
    FakeTable table("k", "s", "t", {{"a"}, {"price", SQL_VARCHAR, Orvex::DSI::DSI_NO_NULLS, 30}});
    table.SetCorName(orvex_wstring("x"));
    // Overrides replace names by position, so column 1 reports q instead of price while its size
    // of 30 and its metadata objects remain those of the table's column.
    table.OverrideColumnNames({orvex_wstring("p"), orvex_wstring("q")}, false);
    SharedPtr<AEValueExpr> column = MakeColumnRef(&table, 1);
    EXPECT_EQ(AE_NT_COLUMN, column->GetNodeType());
    EXPECT_EQ(0u, column->GetChildCount());
    EXPECT_EQ("q", NameOf(column.Get()));
    EXPECT_EQ("q", LabelOf(column.Get()));
    EXPECT_EQ(30u, column->GetColumnSize());
    EXPECT_EQ(table.GetColumn(1)->GetColumnMetadata(), column->GetColumnMetadata());
    EXPECT_EQ(table.GetColumn(1)->GetMetadata(), column->GetMetadata());
    // The correlation name x takes the place of t, but catalog and schema are still written before
    // it.
    EXPECT_EQ("AEColumn: k.s.x.q", column->GetLogString().GetAsUTF8());
    EXPECT_FALSE(column->IsUnnamed());
}

} // namespace
