/*
 * Checks three relational nodes that sit on one operand: a projection with its value list, a
 * selection with its condition, and a top with its count value. A fake table serves as the
 * operand, and comparing pointers tells what a node forwards from what it holds itself. The list
 * and the condition can be taken out and put back; in between, the node keeps two child slots but
 * refuses to be cloned. LiveNodes, read before and after, shows that refused constructors and a
 * refused clone leave no nodes behind.
 */
#include "AEValueTestNodes.h"

#include "SQLEngine/AETree/Relational/AEProject.h"
#include "SQLEngine/AETree/Relational/AESelect.h"
#include "SQLEngine/AETree/Relational/AETop.h"
#include "SQLEngine/AETree/Value/AEValueList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace AETestNodes;
using Orvex::SQLEngine::AEProject;
using Orvex::SQLEngine::AESelect;
using Orvex::SQLEngine::AETop;
using Orvex::SQLEngine::AEValueList;

namespace {

// Columns are named by position; the default gives c0, c1 and c2.
AutoPtr<AERelationalExpr> MakeTable(std::size_t columns = 3)
{
    std::vector<ColumnDef> defs;
    for (std::size_t i = 0; i < columns; ++i)
    {
        defs.push_back({"c" + std::to_string(i)});
    }
    return AutoPtr<AERelationalExpr>(new FakeTable("k", "s", "t", defs));
}

// Zero gives an empty list, which a projection accepts, while it refuses a null one.
AutoPtr<AEValueList> MakeValues(std::size_t count)
{
    AutoPtr<AEValueList> list(new AEValueList());
    for (std::size_t i = 0; i < count; ++i)
    {
        list->AddNode(MakeValue());
    }
    return list;
}

TEST(AEProjectTest, ColumnsAreTheListEntries)
{
    // Three table columns stand against two list entries, so a count of 2 has to come from the
    // list, and column 2 is refused although the table has one.
    AEProject project(MakeTable(), MakeValues(2));
    ASSERT_EQ(2, project.GetColumnCount());
    EXPECT_EQ(project.GetProjectionList()->GetChild(1)->GetAsValueExpr(), project.GetColumn(1));
    EXPECT_EQ("InvalidArgument AETree/Relational/AEProject", Thrown([&] { project.GetColumn(2); }));
    // The indexes are the operand's own object, not a copy.
    EXPECT_EQ(&project.GetOperand()->GetIndexes(), &project.GetIndexes());

    AEProject empty(MakeTable(), MakeValues(0));
    EXPECT_EQ(0, empty.GetColumnCount());
    EXPECT_EQ("InvalidArgument AETree/Relational/AEProject", Thrown([&] { empty.GetColumn(0); }));
}

TEST(AEProjectTest, ListCanBeTakenAndSetBackOnce)
{
    AEProject project(MakeTable(), MakeValues(2));
    AutoPtr<AEValueList> taken = project.TakeProjectionList();
    // The slot stays: child 1 is null but still counted, so code walking the children must allow
    // for null.
    EXPECT_EQ(nullptr, project.GetChild(1));
    EXPECT_EQ(2u, project.GetChildCount());
    EXPECT_EQ("InvalidAET AETree/Relational/AEProject", Thrown([&] { project.GetColumnCount(); }));
    EXPECT_EQ("InvalidOperation TakeProjectionList AETree/Relational/AEProject",
        Thrown([&] { project.TakeProjectionList(); }));
    // A copy of the half-rewritten node is refused instead of reading the missing list.
    const int before = LiveNodes();
    // Clone returns an owned pointer; the delete frees it should the call return instead of
    // throwing.
    EXPECT_EQ("InvalidOperation Clone AETree/Relational/AEProject", Thrown([&] { delete project.Clone(); }));
    EXPECT_EQ(before, LiveNodes());

    project.SetProjectionList(MakeValues(3));
    EXPECT_EQ(3, project.GetColumnCount());
    EXPECT_EQ(&project, project.GetChild(1)->GetParent());
    // Refused because a list is present. The null list below is reported as a bad argument in the
    // same state, so the null check comes first.
    EXPECT_EQ("InvalidOperation SetProjectionList AETree/Relational/AEProject",
        Thrown([&] { project.SetProjectionList(MakeValues(1)); }));
    EXPECT_EQ("InvalidArgument AETree/Relational/AEProject",
        Thrown([&] { project.SetProjectionList(AutoPtr<AEValueList>()); }));
    // Neither refused call disturbed the list of three.
    EXPECT_EQ(3, project.GetColumnCount());
    EXPECT_EQ("InvalidArgument AETree/Relational/AEProject", Thrown([&] { project.GetChild(2); }));
}

TEST(AESelectTest, ConditionCycleAndColumnsOfTheOperand)
{
    AESelect select(MakeTable(3), MakeCond("where"));
    EXPECT_EQ(3, select.GetColumnCount());
    // Columns and indexes come straight from the operand; the condition adds no column.
    EXPECT_EQ(select.GetOperand()->GetColumn(2), select.GetColumn(2));
    EXPECT_EQ(&select.GetOperand()->GetIndexes(), &select.GetIndexes());
    EXPECT_EQ(select.GetSelectCond(), select.GetChild(1));
    EXPECT_EQ("InvalidArgument AETree/Relational/AESelect", Thrown([&] { select.GetChild(2); }));
    // The null check comes first, even while a condition is present.
    EXPECT_EQ("InvalidArgument AETree/Relational/AESelect", Thrown([&] { select.SetSelectCond(AutoPtr<AEBooleanExpr>()); }));
    EXPECT_EQ("InvalidOperation SetSelectCond AETree/Relational/AESelect", Thrown([&] { select.SetSelectCond(MakeCond("x")); }));

    // From here the node lacks its condition, so a second take and a clone are refused until it is
    // set back.
    AutoPtr<AEBooleanExpr> taken = select.TakeSelectCond();
    EXPECT_EQ("where", taken->GetLogString().GetAsUTF8());
    EXPECT_EQ(nullptr, select.GetChild(1));
    EXPECT_EQ(2u, select.GetChildCount());
    EXPECT_EQ("InvalidOperation TakeSelectCond AETree/Relational/AESelect", Thrown([&] { select.TakeSelectCond(); }));
    EXPECT_EQ("InvalidOperation Clone AETree/Relational/AESelect", Thrown([&] { delete select.Clone(); }));
    select.SetSelectCond(std::move(taken));
    // With the condition back in place cloning works again, and the copy gets a condition of its
    // own.
    AutoPtr<AESelect> copy(static_cast<AESelect*>(select.Clone()));
    EXPECT_NE(select.GetSelectCond(), copy->GetSelectCond());
    EXPECT_EQ(copy.Get(), copy->GetSelectCond()->GetParent());
    EXPECT_TRUE(copy->IsEquivalent(&select));

    // Without the operand there is nothing to ask for columns, so both calls report an invalid
    // tree.
    AutoPtr<AERelationalExpr> operand = select.TakeOperand();
    EXPECT_EQ("InvalidAET AETree/Relational/AESelect", Thrown([&] { select.GetColumnCount(); }));
    EXPECT_EQ("InvalidAET AETree/Relational/AESelect", Thrown([&] { select.GetColumn(0); }));
}

TEST(AESelectTest, ConstructorsRefuseMissingPartsAndFreeWhatTheyTook)
{
    // The parts are built inside the lambdas and handed to a constructor that fails. The count
    // must return to this value, which also covers the part that was valid.
    const int before = LiveNodes();
    EXPECT_EQ("InvalidArgument AETree/Relational/AESelect",
        Thrown([&] { AESelect refused(MakeTable(), AutoPtr<AEBooleanExpr>()); }));
    EXPECT_EQ("InvalidArgument AETree/Relational/AEProject",
        Thrown([&] { AEProject refused(MakeTable(), AutoPtr<AEValueList>()); }));
    EXPECT_EQ("InvalidArgument AETree/Relational/AETop",
        Thrown([&] { AETop refused(MakeTable(), SharedPtr<AEValueExpr>(), false); }));
    // A missing operand is refused by the unary base, so the message names its header, and the
    // condition already handed over must still be freed.
    EXPECT_EQ("InvalidArgument ../../../Include/SQLEngine/AETree/AEUnaryExprT",
        Thrown([&] { AESelect refused(AutoPtr<AERelationalExpr>(), MakeCond("c")); }));
    EXPECT_EQ(before, LiveNodes());
}

TEST(AETopTest, CountIsNoChildAndTheCopyHasItsOwn)
{
    // The test keeps its own reference, so it can still inspect the count once the node holds it.
    SharedPtr<AEValueExpr> count = MakeValue(AE_NT_LITERAL, "5");
    static_cast<FakeValue*>(count.Get())->SetType(SQL_INTEGER);
    AETop top(MakeTable(3), count, true);
    EXPECT_EQ(1u, top.GetChildCount());
    // The count's parent is the top although the top does not list it as a child, so a walk over
    // the children misses it.
    EXPECT_EQ(&top, count->GetParent());
    EXPECT_EQ(count.Get(), top.GetValueExpr());
    EXPECT_EQ(3, top.GetColumnCount());
    EXPECT_EQ(top.GetOperand()->GetColumn(0), top.GetColumn(0));
    // Unlike the projection and the selection, the top does not hand out the operand's indexes.
    EXPECT_NE(&top.GetOperand()->GetIndexes(), &top.GetIndexes());
    EXPECT_EQ("AETop", top.GetLogString().GetAsUTF8());

    AutoPtr<AETop> copy(static_cast<AETop*>(top.Clone()));
    EXPECT_NE(count.Get(), copy->GetValueExpr());
    EXPECT_EQ(copy.Get(), copy->GetValueExpr()->GetParent());
    EXPECT_TRUE(copy->IsPercent());
    // Retyping the copy's count must leave the original at SQL_INTEGER, which shows that the two
    // do not share metadata.
    static_cast<FakeValue*>(copy->GetValueExpr())->SetType(SQL_BIGINT);
    EXPECT_EQ(SQL_INTEGER, count->GetMetadata()->GetSqlType());

    AutoPtr<AERelationalExpr> operand = top.TakeOperand();
    EXPECT_EQ("InvalidAET AETree/Relational/AETop", Thrown([&] { top.GetColumnCount(); }));
    EXPECT_EQ("InvalidAET AETree/Relational/AETop", Thrown([&] { top.GetColumn(0); }));
}

// Describes the second of two tops; the first has a literal count and no percent in all rows.
struct TopEquivalenceCase
{
    const char* m_name;
    AENodeType m_countType;
    bool m_percent;
    bool m_equivalent;
};

class AETopEquivalenceTest : public ::testing::TestWithParam<TopEquivalenceCase>
{
};

TEST_P(AETopEquivalenceTest, CountAndPercentDecide)
{
    const TopEquivalenceCase& c = GetParam();
    AETop top(MakeTable(), MakeValue(AE_NT_LITERAL), false);
    AETop other(MakeTable(), MakeValue(c.m_countType), c.m_percent);
    // Asked both ways round, since equivalence has to be symmetric.
    EXPECT_EQ(c.m_equivalent, top.IsEquivalent(&other));
    EXPECT_EQ(c.m_equivalent, other.IsEquivalent(&top));
}

// Percent and OtherCount each change one input of the Same row, so either difference alone must
// break equivalence.
INSTANTIATE_TEST_SUITE_P(Equivalence, AETopEquivalenceTest,
    ::testing::Values(TopEquivalenceCase{"Same", AE_NT_LITERAL, false, true},
        TopEquivalenceCase{"Percent", AE_NT_LITERAL, true, false},
        TopEquivalenceCase{"OtherCount", AE_NT_PARAMETER, false, false}),
    [](const ::testing::TestParamInfo<TopEquivalenceCase>& info) { return std::string(info.param.m_name); });

// Adds one word and a space per visit, so the final text shows both the kinds visited and their
// order.
class FilterRecorder : public AENodeVisitor
{
public:
    void VisitProject(AEProject*) override { m_seen += "Project "; }
    void VisitSelect(AESelect*) override { m_seen += "Select "; }
    void VisitTop(AETop*) override { m_seen += "Top "; }

    std::string m_seen;
};

TEST(AEProjectSelectTopTest, KindsVisitsCastsAndDataNeeded)
{
    AEProject project(MakeTable(), MakeValues(1));
    AESelect select(MakeTable(), MakeCond("c"));
    AETop top(MakeTable(), MakeValue(), false);
    FilterRecorder recorder;
    project.AcceptVisitor(recorder);
    select.AcceptVisitor(recorder);
    top.AcceptVisitor(recorder);
    EXPECT_EQ("Project Select Top ", recorder.m_seen);
    EXPECT_EQ(AE_NT_PROJECT, project.GetNodeType());
    EXPECT_EQ(AE_NT_SELECT, select.GetNodeType());
    EXPECT_EQ(AE_NT_TOP, top.GetNodeType());
    EXPECT_EQ("AEProject", project.GetLogString().GetAsUTF8());
    EXPECT_EQ("AESelect", select.GetLogString().GetAsUTF8());
    EXPECT_EQ(&project, project.GetAsProject());
    EXPECT_EQ(&select, select.GetAsSelect());
    EXPECT_EQ(&top, top.GetAsTop());
    for (AERelationalExpr* node : std::vector<AERelationalExpr*>{&project, &select, &top})
    {
        // Column 2 is a column of the operand: the projection has a single entry and still passes
        // the number on unchanged. The cast holds because MakeTable puts a FakeTable under all
        // three nodes.
        node->SetDataNeeded(2, true);
        EXPECT_EQ((std::map<std::uint16_t, bool>{{2, true}}), static_cast<FakeTable*>(node->GetChild(0))->m_needed);
    }
}

} // namespace
