/*
 * Checks the relational nodes AEAggregate, AEDistinct and AEDummyTable: their children, columns,
 * copies, equivalence and errors. The Make functions build nodes over a fake table whose column
 * count differs from the default number of aggregates, so a column count taken from the wrong
 * place shows up. An aggregate answers column questions from its aggregation list, a distinct node
 * passes them to its operand, and a dummy table has none. Data-needed marks go down to the operand
 * for both unary nodes, where the fake table records them.
 */
#include "AEValueTestNodes.h"

#include "SQLEngine/AETree/AEInvalidAetException.h"
#include "SQLEngine/AETree/Relational/AEAggregate.h"
#include "SQLEngine/AETree/Relational/AEDistinct.h"
#include "SQLEngine/AETree/Relational/AEDummyTable.h"
#include "SQLEngine/AETree/Value/AEValueList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace AETestNodes;
using Orvex::SQLEngine::AEAggregate;
using Orvex::SQLEngine::AEDistinct;
using Orvex::SQLEngine::AEDummyTable;
using Orvex::SQLEngine::AEValueList;

namespace {

// Columns are named c0, c1 and so on; zero columns gives a table without any.
AutoPtr<AERelationalExpr> MakeTable(std::size_t columns = 4)
{
    std::vector<ColumnDef> defs;
    for (std::size_t i = 0; i < columns; ++i)
    {
        defs.push_back({"c" + std::to_string(i)});
    }
    return AutoPtr<AERelationalExpr>(new FakeTable("k", "s", "t", defs));
}

// A count of zero gives an empty list, not null, and the grouping tests depend on that difference.
AutoPtr<AEValueList> MakeValues(std::size_t count, AENodeType type = AE_NT_AGGR_FUNCTION)
{
    AutoPtr<AEValueList> list(new AEValueList());
    for (std::size_t i = 0; i < count; ++i)
    {
        list->AddNode(MakeValue(type));
    }
    return list;
}

// The grouping count picks one of three shapes: null when negative, an empty list for 0, otherwise
// that many columns. Detach gives up the temporary's ownership, so both branches of the choice
// yield a plain pointer for the new AutoPtr to own.
AutoPtr<AEAggregate> MakeAggregate(int groupingItems, std::size_t aggregates = 3,
    const AEAggregate::OrdinalReferenceMap& map = {}, int scope = 0)
{
    // A negative count stands for no GROUP BY at all.
    AutoPtr<AEValueList> grouping(groupingItems < 0 ? nullptr : MakeValues(groupingItems, AE_NT_COLUMN).Detach());
    return AutoPtr<AEAggregate>(
        new AEAggregate(MakeTable(), std::move(grouping), map, MakeValues(aggregates), SomeScope(scope)));
}

// The cast is unchecked, so the node's first child must be a FakeTable, as it is for nodes built
// over MakeTable.
FakeTable* TableUnder(AERelationalExpr* node)
{
    return static_cast<FakeTable*>(node->GetChild(0));
}

struct GroupingCase
{
    const char* m_name;
    int m_groupingItems;
    // The operand and the aggregation list make 2; a grouping list with items makes 3.
    unsigned int m_children;
};

class AEAggregateGroupingTest : public ::testing::TestWithParam<GroupingCase>
{
};

// The grouping list comes last among the children, so its absence does not shift the indexes of
// the operand at 0 and the aggregation list at 1.
TEST_P(AEAggregateGroupingTest, ChildrenCountTheGroupingListOnlyWhenItHoldsAnItem)
{
    const GroupingCase& c = GetParam();
    AutoPtr<AEAggregate> node = MakeAggregate(c.m_groupingItems);
    EXPECT_EQ(c.m_children, node->GetChildCount());
    EXPECT_EQ(c.m_children == 3, node->HasGroupingList());
    EXPECT_EQ(node->GetOperand(), node->GetChild(0));
    EXPECT_EQ(node->GetAggregationList(), node->GetChild(1));
    if (c.m_children == 3)
    {
        EXPECT_EQ(node->GetGroupingList(), node->GetChild(2));
    }
    else
    {
        // With an empty grouping list, index 2 is refused just as if there were no list, although
        // GetGroupingList still returns it.
        EXPECT_EQ("InvalidArgument AETree/Relational/AEAggregate", Thrown([&] { node->GetChild(2); }));
    }
    EXPECT_EQ("InvalidArgument AETree/Relational/AEAggregate", Thrown([&] { node->GetChild(3); }));
    // An empty grouping list is still owned and still copied.
    EXPECT_EQ(c.m_groupingItems >= 0, node->GetGroupingList() != nullptr);
    // Clone returns a plain AENode pointer that the caller must own, hence the cast and the
    // AutoPtr around it.
    AutoPtr<AEAggregate> copy(static_cast<AEAggregate*>(node->Clone()));
    EXPECT_EQ(c.m_groupingItems >= 0, copy->GetGroupingList() != nullptr);
    EXPECT_EQ(c.m_children, copy->GetChildCount());
    for (unsigned int i = 0; i < node->GetChildCount(); ++i)
    {
        // Source and copy must each be the parent of their own children, and no child may be
        // shared between them.
        EXPECT_EQ(node.Get(), node->GetChild(i)->GetParent());
        EXPECT_EQ(copy.Get(), copy->GetChild(i)->GetParent());
        EXPECT_NE(node->GetChild(i), copy->GetChild(i));
    }
}

INSTANTIATE_TEST_SUITE_P(Grouping, AEAggregateGroupingTest,
    ::testing::Values(GroupingCase{"NoGroupBy", -1, 2}, GroupingCase{"EmptyGroupBy", 0, 2},
        GroupingCase{"FiveExpressions", 5, 3}),
    [](const ::testing::TestParamInfo<GroupingCase>& info) { return std::string(info.param.m_name); });

TEST(AEAggregateTest, ColumnsAreTheAggregationItemsNotTheGroupingExpressions)
{
    // Five grouping items against three aggregates: a count of 5 or 8 would mean that grouping
    // expressions were taken as columns.
    AutoPtr<AEAggregate> node = MakeAggregate(5, 3);
    ASSERT_EQ(3, node->GetColumnCount());
    for (std::uint16_t i = 0; i < 3; ++i)
    {
        // The column is the list's own item, compared by pointer, not a copy of it.
        EXPECT_EQ(node->GetAggregationList()->GetChild(i)->GetAsValueExpr(), node->GetColumn(i));
    }
    EXPECT_EQ("InvalidArgument AETree/Relational/AEAggregate", Thrown([&] { node->GetColumn(3); }));
}

TEST(AEAggregateTest, RefusesAMissingAggregationListAndFreesWhatItTook)
{
    // Taken before any argument exists, so the comparison at the end covers the lists and tables
    // passed to both refused constructors.
    const int before = LiveNodes();
    EXPECT_EQ("InvalidArgument AETree/Relational/AEAggregate", Thrown([&] {
        AEAggregate refused(MakeTable(), MakeValues(2), {}, AutoPtr<AEValueList>(), SomeScope());
    }));
    // A missing operand is reported from AEUnaryExprT, a missing aggregation list from AEAggregate
    // itself, so the two texts differ in their source name.
    EXPECT_EQ("InvalidArgument ../../../Include/SQLEngine/AETree/AEUnaryExprT", Thrown([&] {
        AEAggregate refused(AutoPtr<AERelationalExpr>(), MakeValues(2), {}, MakeValues(1), SomeScope());
    }));
    EXPECT_EQ(before, LiveNodes());
}

TEST(AEAggregateTest, CopyKeepsTheOrdinalMapAndScopeAndLeavesTheSourceAlone)
{
    // GROUP BY 2, a + b, 1
    const AEAggregate::OrdinalReferenceMap map{{0, 1}, {2, 0}};
    // The map leads from a position in the grouping list to a column index, both from zero. The
    // ordinal 2 stands at position 0 and gives {0, 1}, the ordinal 1 at position 2 gives {2, 0},
    // and a + b at position 1 has no entry. Two aggregates are built, so both column indexes
    // exist.
    AutoPtr<AEAggregate> node = MakeAggregate(3, 2, map, 1);
    AENode* sourceOperand = node->GetOperand();
    AutoPtr<AEAggregate> copy(static_cast<AEAggregate*>(node->Clone()));
    EXPECT_EQ(map, copy->GetGroupingListOrdinalReferenceMap());
    EXPECT_EQ(SomeScope(1), copy->GetQueryScope());
    EXPECT_EQ(node.Get(), copy->GetOrigin());
    // Copying must not move the operand out of the source or change its parent link.
    EXPECT_EQ(sourceOperand, node->GetOperand());
    EXPECT_EQ(node.Get(), sourceOperand->GetParent());
    EXPECT_EQ(2, copy->GetColumnCount());
    EXPECT_EQ(copy->GetAggregationList()->GetChild(1)->GetAsValueExpr(), copy->GetColumn(1));
}

struct EquivalenceCase
{
    const char* m_name;
    // The node it is compared with has two grouping items and three aggregates; -1 again means no
    // grouping list.
    int m_otherGrouping;
    std::size_t m_otherAggregates;
    bool m_equivalent;
};

class AEAggregateEquivalenceTest : public ::testing::TestWithParam<EquivalenceCase>
{
};

TEST_P(AEAggregateEquivalenceTest, ChildrenDecideMapAndScopeDoNot)
{
    const EquivalenceCase& c = GetParam();
    // The two nodes differ in map and scope in each case, so the one case expected to be equal
    // proves that neither counts.
    AutoPtr<AEAggregate> node = MakeAggregate(2, 3, {{0, 1}}, 0);
    AutoPtr<AEAggregate> other = MakeAggregate(c.m_otherGrouping, c.m_otherAggregates, {{1, 0}}, 1);
    EXPECT_EQ(c.m_equivalent, node->IsEquivalent(other.Get()));
    // Asked both ways round, since the answer must not depend on which node is asked.
    EXPECT_EQ(c.m_equivalent, other->IsEquivalent(node.Get()));
}

// Each case after the first changes just one list, so a failure points to the comparison of that
// list.
INSTANTIATE_TEST_SUITE_P(Equivalence, AEAggregateEquivalenceTest,
    ::testing::Values(EquivalenceCase{"SameChildren", 2, 3, true},
        EquivalenceCase{"FewerAggregates", 2, 2, false}, EquivalenceCase{"NoGroupBy", -1, 3, false},
        EquivalenceCase{"LongerGroupBy", 3, 3, false}),
    [](const ::testing::TestParamInfo<EquivalenceCase>& info) { return std::string(info.param.m_name); });

TEST(AEUnaryRelationalTest, DataNeededReachesTheOperandsColumnOfTheSameIndex)
{
    AutoPtr<AEAggregate> aggregate = MakeAggregate(1, 1);
    AEDistinct distinct(MakeTable());
    // The vector holds plain pointers and owns nothing; the aggregate and the distinct node
    // outlive the loop.
    for (AERelationalExpr* node : std::vector<AERelationalExpr*>{aggregate.Get(), &distinct})
    {
        ASSERT_TRUE(node->IsUnaryRelationalExpr());
        EXPECT_EQ(node, node->GetAsUnaryRelationalExpr());
        // Column 3 of the operand, although an aggregation node has a single column.
        node->SetDataNeeded(3, true);
        node->SetDataNeeded(1, false);
        // The whole map is compared, so a call forwarded under another index, or an extra one,
        // fails too.
        EXPECT_EQ((std::map<std::uint16_t, bool>{{1, false}, {3, true}}), TableUnder(node)->m_needed);
    }
}

TEST(AEUnaryRelationalTest, WithoutAnOperandColumnAccessAndDataNeededAreRefused)
{
    AEDistinct distinct(MakeTable(4));
    // Ownership passes to the local pointer and the node is left without an operand, the state the
    // three calls below must refuse.
    AutoPtr<AERelationalExpr> taken = distinct.TakeOperand();
    EXPECT_EQ("InvalidAET AETree/Relational/AEDistinct", Thrown([&] { distinct.GetColumnCount(); }));
    EXPECT_EQ("InvalidAET AETree/Relational/AEDistinct", Thrown([&] { distinct.GetColumn(0); }));
    // The source name shows that this check sits in the common unary base, while the two before it
    // belong to AEDistinct.
    EXPECT_EQ("InvalidAET AETree/Relational/AEUnaryRelationalExpr", Thrown([&] { distinct.SetDataNeeded(0, true); }));
    // Giving the operand back makes the node usable again, so the refused calls did it no lasting
    // harm.
    distinct.SetOperand(taken);
    EXPECT_EQ(4, distinct.GetColumnCount());
}

TEST(AEDistinctTest, ColumnsAreTheOperandsAndItsRangeCheckApplies)
{
    AEDistinct overTable(MakeTable(4));
    ASSERT_EQ(4, overTable.GetColumnCount());
    for (std::uint16_t i = 0; i < 4; ++i)
    {
        EXPECT_EQ(overTable.GetOperand()->GetColumn(i), overTable.GetColumn(i));
    }
    // The aggregate is detached and wrapped again because the constructor takes an AutoPtr to the
    // base type.
    AEDistinct overAggregate(AutoPtr<AERelationalExpr>(MakeAggregate(1, 2).Detach()));
    EXPECT_EQ(2, overAggregate.GetColumnCount());
    // The error names AEAggregate: the distinct node passes index 7 on, and its operand, with two
    // columns, refuses it.
    EXPECT_EQ("InvalidArgument AETree/Relational/AEAggregate", Thrown([&] { overAggregate.GetColumn(7); }));

    AutoPtr<AEDistinct> copy(static_cast<AEDistinct*>(overTable.Clone()));
    EXPECT_NE(overTable.GetOperand(), copy->GetOperand());
    EXPECT_EQ(copy.Get(), copy->GetOperand()->GetParent());
    EXPECT_EQ(4, copy->GetColumnCount());
    EXPECT_TRUE(copy->IsEquivalent(&overTable));
    // Both are distinct nodes, but one has a table and the other an aggregate below it, so the
    // operand decides.
    EXPECT_FALSE(copy->IsEquivalent(&overAggregate));
}

TEST(AEDummyTableTest, HasNoNamesColumnsChildrenOrIndexes)
{
    AEDummyTable dummy;
    for (void (AEDummyTable::*getter)(orvex_wstring&) :
        {&AEDummyTable::GetCatalogName, &AEDummyTable::GetSchemaName, &AEDummyTable::GetTableName})
    {
        // A non-empty start value shows that the getter clears the name and does not merely leave
        // it alone.
        orvex_wstring name(L"held");
        (dummy.*getter)(name);
        EXPECT_TRUE(name.IsEmpty());
    }
    EXPECT_EQ(0, dummy.GetColumnCount());
    EXPECT_EQ(0u, dummy.GetChildCount());
    // Column access returns null here for an index out of range, unlike GetChild below, which
    // throws.
    EXPECT_EQ(nullptr, dummy.GetColumn(0));
    EXPECT_EQ(nullptr, dummy.GetBaseColumn(5));
    EXPECT_EQ(0u, dummy.GetIndexes().GetIndexCount());
    EXPECT_EQ("InvalidArgument ../../../Include/SQLEngine/AETree/AETerminalExprT", Thrown([&] { dummy.GetChild(0); }));
    // There is no column to mark, so the call only has to return without an error.
    dummy.SetDataNeeded(0, true);
    EXPECT_TRUE(dummy.IsNamed());
}

TEST(AEDummyTableTest, IsEquivalentToAnyDummyTableAndNothingElse)
{
    AEDummyTable dummy;
    // Only this node gets a correlation name, so its match with the fresh node shows that the name
    // does not count.
    dummy.SetCorName(orvex_wstring(L"x"));
    AutoPtr<AEDummyTable> copy(static_cast<AEDummyTable*>(dummy.Clone()));
    AEDummyTable fresh;
    // Even a table without columns is not equivalent, and neither is a distinct node over a dummy
    // table: the kind of the node itself decides.
    AutoPtr<AERelationalExpr> table = MakeTable(0);
    AEDistinct distinct(AutoPtr<AERelationalExpr>(new AEDummyTable()));
    EXPECT_TRUE(dummy.IsEquivalent(copy.Get()));
    EXPECT_TRUE(dummy.IsEquivalent(&fresh));
    EXPECT_FALSE(dummy.IsEquivalent(table.Get()));
    EXPECT_FALSE(dummy.IsEquivalent(&distinct));
    EXPECT_EQ(&dummy, copy->GetOrigin());
    EXPECT_EQ(0u, copy->GetIndexes().GetIndexCount());
    // The copy must have an index collection of its own, not a reference to the source's.
    EXPECT_NE(&dummy.GetIndexes(), &copy->GetIndexes());
}

class KindRecorder : public AENodeVisitor
{
public:
    void VisitAggregate(AEAggregate*) override { m_seen = "Aggregate"; }
    void VisitDistinct(AEDistinct*) override { m_seen = "Distinct"; }
    void VisitDummyTable(AEDummyTable*) override { m_seen = "DummyTable"; }

    // Stays empty unless one of the three visits above is called, and then the name check fails.
    std::string m_seen;
};

TEST(AEUnaryRelationalTest, KindsLogStringsAndCastsFollowTheClass)
{
    AutoPtr<AEAggregate> aggregate = MakeAggregate(0);
    AEDistinct distinct(MakeTable());
    AEDummyTable dummy;
    struct Row
    {
        AERelationalExpr* m_node;
        AENodeType m_type;
        const char* m_name;
    };
    for (const Row& row : std::vector<Row>{{aggregate.Get(), AE_NT_AGGREGATE, "Aggregate"},
             {&distinct, AE_NT_DISTINCT, "Distinct"}, {&dummy, AE_NT_DUMMY_TABLE, "DummyTable"}})
    {
        // A new recorder for each row keeps a name seen earlier from hiding a missing visit.
        KindRecorder recorder;
        row.m_node->AcceptVisitor(recorder);
        EXPECT_EQ(row.m_name, recorder.m_seen);
        EXPECT_EQ(row.m_type, row.m_node->GetNodeType());
        // The same name serves twice: Distinct is the visit expected above and, with AE in front,
        // the log string AEDistinct.
        EXPECT_EQ(std::string("AE") + row.m_name, row.m_node->GetLogString().GetAsUTF8());
    }
    EXPECT_EQ(aggregate.Get(), aggregate->GetAsAggregate());
    EXPECT_EQ(&distinct, distinct.GetAsDistinct());
    EXPECT_EQ(&dummy, dummy.GetAsDummyTable());
    // A cast to the wrong kind throws and names the refused method; it does not return null.
    EXPECT_EQ("InvalidOperation GetAsDistinct AETree/Relational/AERelationalExpr",
        Thrown([&] { aggregate->GetAsDistinct(); }));
    EXPECT_FALSE(dummy.IsUnaryRelationalExpr());
}

} // namespace
