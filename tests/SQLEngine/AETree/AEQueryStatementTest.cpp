/*
 * Checks the statement node that holds a query operation as its one child, and the result set
 * columns it creates. MakeQuery builds the tree the tests start from, a filter over a three-column
 * table. They then clone it, destroy or alter one tree, and confirm that the others keep their
 * answers.
 */
#include "AERelationalTestNodes.h"
#include "AEStatementTestSupport.h"

#include "DSI/DSIResultSetColumns.h"
#include "SQLEngine/AETree/Statement/AEQuery.h"

#include <gtest/gtest.h>

using namespace AETestNodes;
using Orvex::DSI::DSIResultSetColumns;

namespace {

FakeTable* NewTable()
{
    return new FakeTable("k", "s", "t", {{"a"}, {"b"}, {"c"}});
}

// Ownership nests: the query takes the filter, which takes the table.
AutoPtr<AEQuery> MakeQuery()
{
    return AutoPtr<AEQuery>(new AEQuery(AutoPtr<AEQueryOperation>(new FakeFilter(AutoPtr<AERelationalExpr>(NewTable())))));
}

TEST(AEQueryTest, IsAOneChildStatementOfItsOwnKind)
{
    AutoPtr<AEQuery> query = MakeQuery();
    EXPECT_EQ(AE_NT_QUERY, query->GetNodeType());
    EXPECT_EQ("AEQuery", query->GetLogString().GetAsUTF8());
    EXPECT_EQ("Query", VisitedAs(*query));
    EXPECT_EQ("Query", AnsweringCasts(*query));
    EXPECT_EQ(1u, query->GetChildCount());
    EXPECT_EQ(query.Get(), query->GetChild(0)->GetParent());
    EXPECT_EQ("InvalidArgument ../../../Include/SQLEngine/AETree/AEUnaryExprT", Thrown([&] { query->GetChild(1); }));
    EXPECT_EQ("InvalidArgument ../../../Include/SQLEngine/AETree/AEUnaryExprT",
        Thrown([] { AEQuery query(AutoPtr<AEQueryOperation>{}); }));
}

TEST(AEQueryTest, ClonesAreIndependentTreesWithoutBookkeeping)
{
    // The inner block ends before the count is compared, so the query and both clones are gone by
    // then.
    const int before = LiveNodes();
    {
        AutoPtr<AEQuery> query = MakeQuery();
        query->SetMaterializedParameter(1, nullptr);
        AutoPtr<AEQuery> first(static_cast<AEQuery*>(query->Clone()));
        AutoPtr<AEQuery> second(static_cast<AEQuery*>(query->Clone()));
        EXPECT_TRUE(first->GetMaterializedParameters().empty());
        EXPECT_NE(query->GetOperand(), first->GetOperand());
        EXPECT_NE(first->GetOperand(), second->GetOperand());
        EXPECT_EQ(first.Get(), first->GetOperand()->GetParent());
        EXPECT_TRUE(first->IsEquivalent(query.Get()));

        // One clone is destroyed first; the source and the other clone must still read their own
        // tables.
        first.Reset();
        EXPECT_EQ(3, second->GetOperand()->GetColumnCount());
        EXPECT_EQ("nothing thrown", Thrown([&] { query->Validate(); }));
        EXPECT_EQ(3, query->GetOperand()->GetColumnCount());
    }
    EXPECT_EQ(before, LiveNodes());
}

TEST(AEQueryTest, ResultSetColumnsDescribeTheOperationAndFollowItsColumns)
{
    AutoPtr<AEQuery> query = MakeQuery();
    AutoPtr<DSIResultSetColumns> columns = query->CreateResultSetColumns();
    AutoPtr<DSIResultSetColumns> again = query->CreateResultSetColumns();
    ASSERT_EQ(3, columns->GetColumnCount());
    // A second call creates a new object with column descriptions of its own.
    EXPECT_NE(columns.Get(), again.Get());
    EXPECT_NE(columns->GetColumn(0), again->GetColumn(0));
    EXPECT_EQ("a", NameOf(columns->GetColumn(0)));
    EXPECT_EQ("c", NameOf(columns->GetColumn(2)));

    // Pointed at a copy, the descriptions read the copy's columns.
    AutoPtr<AEQuery> copy(static_cast<AEQuery*>(query->Clone()));
    // Child 0 of the filter is the table. The change touches the copy's tree alone, so columns
    // shows "renamed" after the update, while again, still tied to the source query, shows "b".
    static_cast<FakeTable*>(copy->GetOperand()->GetChild(0))->ReplaceColumn(1, {"renamed"});
    copy->UpdateResultSetColumns(columns.Get());
    EXPECT_EQ("renamed", NameOf(columns->GetColumn(1)));
    EXPECT_EQ("b", NameOf(again->GetColumn(1)));
}

} // namespace
