/*
 * Covers two nodes that hold values in different ways: the value list, which is a node but not a
 * value, and the subquery value, which wraps a relation and answers like a single column. For
 * both, the tests check ownership and parent links, what a clone copies, and how far the dynamic
 * parameter flag travels. Errors are compared as text, including the template that raised them.
 */
#include "AEValueTestNodes.h"

#include "SQLEngine/AETree/AENodeType.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/AETree/Value/AEValueSubQuery.h"

#include <gtest/gtest.h>

using namespace AETestNodes;
using Orvex::DSI::DSI_NO_NULLS;
using Orvex::DSI::DSI_NULLABLE;

namespace {

// Builds a list of literals whose log strings are the given texts, so that elements can be told
// apart after cloning.
AutoPtr<AEValueList> MakeValues(std::initializer_list<const char*> texts)
{
    AutoPtr<AEValueList> list(new AEValueList());
    for (const char* text : texts)
    {
        list->AddNode(MakeValue(AE_NT_LITERAL, text));
    }
    return list;
}

TEST(AEValueListTest, CloneHoldsNewElementsParentedToTheCopy)
{
    AutoPtr<AEValueList> list = MakeValues({"a", "b"});
    AutoPtr<AEValueList> copy(static_cast<AEValueList*>(list->Clone()));
    ASSERT_EQ(2u, copy->GetChildCount());
    for (unsigned int i = 0; i < 2; ++i)
    {
        EXPECT_NE(list->GetChild(i), copy->GetChild(i));
        EXPECT_EQ(copy.Get(), copy->GetChild(i)->GetParent());
        EXPECT_EQ(list.Get(), list->GetChild(i)->GetParent());
        EXPECT_EQ(list->GetChild(i)->GetLogString(), copy->GetChild(i)->GetLogString());
    }
    // Frees the source list with its elements. Reading "b" from the copy afterwards works only if
    // the copy holds elements of its own.
    list.Reset();
    EXPECT_EQ("b", copy->GetChild(1)->GetLogString().GetAsUTF8());
    EXPECT_EQ("AEValueList", copy->GetLogString().GetAsUTF8());
    EXPECT_EQ(AE_NT_VALUE_LIST, copy->GetNodeType());
}

TEST(AEValueListTest, ReportsAndSetsTheParameterFlagOfItsElements)
{
    // An empty list has no element that could be flagged. Otherwise a single flagged element is
    // enough, as the middle one of three shows below.
    EXPECT_FALSE(AEValueList().HasDynamicParameterExpr());
    AutoPtr<AEValueList> list = MakeValues({"a", "b", "c"});
    EXPECT_FALSE(list->HasDynamicParameterExpr());
    list->GetChild(1)->GetAsValueExpr()->SetDynamicParameterExpr(true);
    EXPECT_TRUE(list->HasDynamicParameterExpr());
    list->SetDynamicParameterExpr(false);
    EXPECT_FALSE(list->HasDynamicParameterExpr());
    list->SetDynamicParameterExpr(true);
    EXPECT_TRUE(list->GetChild(2)->GetAsValueExpr()->IsDynamicParameterExpr());
}

TEST(AEValueListTest, IsANodeButNotAValue)
{
    AEValueList list;
    EXPECT_FALSE(list.IsValueExpr());
    EXPECT_EQ(&list, list.GetAsValueList());
    EXPECT_EQ("InvalidOperation GetAsValueExpr AETree/AENode", Thrown([&] { list.GetAsValueExpr(); }));
    // Index 0 is already out of range for an empty list and throws instead of returning null.
    EXPECT_EQ("InvalidArgument ../../../Include/SQLEngine/AETree/AENodeListT", Thrown([&] { list.GetChild(0); }));
}

// Puts a filter over the table, so the subquery's root is not a table itself. The equivalence test
// relies on this to get a root of another kind.
AutoPtr<AERelationalExpr> SubqueryOver(const std::vector<ColumnDef>& columns)
{
    return AutoPtr<AERelationalExpr>(new FakeFilter(AutoPtr<AERelationalExpr>(new FakeTable("", "", "t", columns))));
}

TEST(AEValueSubQueryTest, TakesItsTypeFromTheFirstColumnAndIsNullable)
{
    // The second column has another type, which shows that only the first one counts. Its length
    // of 30 comes along, but its name "v" does not. The second constructor argument is what
    // IsCorrelated returns.
    AEValueSubQuery nullableFirst(SubqueryOver({{"v", SQL_VARCHAR, DSI_NULLABLE, 30}, {"w", SQL_INTEGER}}), true);
    EXPECT_EQ(SQL_VARCHAR, nullableFirst.GetMetadata()->GetSqlType());
    EXPECT_EQ(30u, nullableFirst.GetMetadata()->GetLengthOrIntervalPrecision());
    EXPECT_EQ(30u, nullableFirst.GetColumnSize());
    EXPECT_EQ(DSI_NULLABLE, nullableFirst.IsNullable());
    EXPECT_EQ("", NameOf(&nullableFirst));
    EXPECT_TRUE(nullableFirst.IsUnnamed());
    EXPECT_TRUE(nullableFirst.IsCorrelated());

    // No row back yields NULL, whatever the column allows.
    AEValueSubQuery notNullColumn(SubqueryOver({{"v", SQL_INTEGER, DSI_NO_NULLS}}), false);
    EXPECT_EQ(DSI_NULLABLE, notNullColumn.IsNullable());
    EXPECT_EQ(SQL_INTEGER, notNullColumn.GetMetadata()->GetSqlType());
    EXPECT_FALSE(notNullColumn.IsCorrelated());
}

TEST(AEValueSubQueryTest, OwnsItsSubqueryAsItsOnlyChild)
{
    AutoPtr<AERelationalExpr> relation = SubqueryOver({{"v"}});
    // The plain pointer is taken before the move, because afterwards the local AutoPtr no longer
    // gives access to the relation.
    AERelationalExpr* relationNode = relation.Get();
    AEValueSubQuery value(std::move(relation), false);
    EXPECT_EQ(1u, value.GetChildCount());
    EXPECT_EQ(relationNode, value.GetChild(0));
    EXPECT_EQ(&value, relationNode->GetParent());
    EXPECT_EQ(AE_NT_VALUE_SUB_QUERY, value.GetNodeType());
    EXPECT_EQ("AEValueSubQuery", value.GetLogString().GetAsUTF8());
    EXPECT_EQ("InvalidArgument ../../../Include/SQLEngine/AETree/AEUnaryExprT", Thrown([&] { value.GetChild(1); }));

    const int before = LiveNodes();
    // A null subquery is refused while the value is being constructed, so there is never a
    // subquery value without its child. The refusal leaves the number of live nodes as it was.
    EXPECT_EQ("InvalidArgument ../../../Include/SQLEngine/AETree/AEUnaryExprT",
        Thrown([] { AEValueSubQuery empty(AutoPtr<AERelationalExpr>(), false); }));
    EXPECT_EQ(before, LiveNodes());
}

TEST(AEValueSubQueryTest, EqualWhateverTheSubqueryEquivalentOnlyOverEquivalentOnes)
{
    AEValueSubQuery first(SubqueryOver({{"v"}}), false);
    AEValueSubQuery second(SubqueryOver({{"v"}}), true);
    AEValueSubQuery wider(SubqueryOver({{"v"}, {"w"}}), false);
    AutoPtr<AERelationalExpr> plainTable(new FakeTable("", "", "t", {{"v"}}));
    AEValueSubQuery overTable(std::move(plainTable), false);
    // IsEqual ignores both the subquery and the correlation flag, so it holds even between a
    // filter and a table. IsEquivalent compares the subqueries: two filters pass although one has
    // the extra column "w", but a filter against a bare table fails.
    EXPECT_TRUE(first.IsEqual(&second));
    EXPECT_TRUE(first.IsEqual(&overTable));
    EXPECT_TRUE(first.IsEquivalent(&second));
    EXPECT_TRUE(first.IsEquivalent(&wider));
    EXPECT_FALSE(first.IsEquivalent(&overTable));
}

TEST(AEValueSubQueryTest, CloneCopiesTypeFlagAndSubquery)
{
    AutoPtr<AEValueSubQuery> value(new AEValueSubQuery(SubqueryOver({{"v", SQL_DOUBLE}}), true));
    value->SetDynamicParameterExpr(true);
    AutoPtr<AEValueSubQuery> copy(static_cast<AEValueSubQuery*>(value->Clone()));
    // Only the address is kept, for the comparison below. The copy was made while this child was
    // alive, so its own child cannot have received the same address.
    AENode* sourceChild = value->GetChild(0);
    value.Reset();
    EXPECT_TRUE(copy->IsCorrelated());
    EXPECT_TRUE(copy->IsDynamicParameterExpr());
    EXPECT_EQ(SQL_DOUBLE, copy->GetMetadata()->GetSqlType());
    EXPECT_NE(sourceChild, copy->GetChild(0));
    EXPECT_EQ(copy.Get(), copy->GetChild(0)->GetParent());
    EXPECT_EQ("v", NameOf(copy->GetChild(0)->GetAsRelationalExpr()->GetColumn(0)));
}

// The flag belongs to values: setting it passes over the subquery's relation.
TEST(AEValueSubQueryTest, ParameterFlagStopsAtTheRelation)
{
    AEValueSubQuery value(SubqueryOver({{"v"}}), false);
    EXPECT_FALSE(value.IsDynamicParameterExpr());
    value.SetDynamicParameterExpr(true);
    EXPECT_TRUE(value.IsDynamicParameterExpr());
    AEValueList list;
    // A clone goes into the list because the original is a local object and cannot be handed to a
    // SharedPtr. The clone carries the flag set above, so the list has something to clear.
    list.AddNode(SharedPtr<AEValueExpr>(value.Clone()->GetAsValueExpr()));
    list.SetDynamicParameterExpr(false);
    EXPECT_FALSE(list.HasDynamicParameterExpr());
}

} // namespace
