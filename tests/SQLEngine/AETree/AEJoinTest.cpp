/*
 * Checks how cross joins and conditional joins number, find and guard the columns of their
 * operands, and how they own their parts. The trees are built from fake tables whose column names
 * carry side and position, so a wrong mapping shows up as a wrong name. One parameterized suite
 * runs the shared column behaviour over both join classes; the other tests cover the join
 * condition, construction, join types and visitor dispatch. Failures are compared as the text that
 * Thrown returns, and LiveNodes counts taken around a refusal show that the nodes handed over were
 * freed.
 */
#include "AERelationalTestNodes.h"

#include "SQLEngine/AETree/AEQColumnName.h"
#include "SQLEngine/AETree/Relational/AECrossJoin.h"
#include "SQLEngine/AETree/Relational/AEJoin.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace AETestNodes;
using Orvex::SQLEngine::AE_FULL_OUTER_JOIN;
using Orvex::SQLEngine::AE_INNER_JOIN;
using Orvex::SQLEngine::AE_LEFT_OUTER_JOIN;
using Orvex::SQLEngine::AE_RIGHT_OUTER_JOIN;
using Orvex::SQLEngine::AEBinaryRelationalExpr;
using Orvex::SQLEngine::AECrossJoin;
using Orvex::SQLEngine::AEJoin;
using Orvex::SQLEngine::AEJoinType;
using Orvex::SQLEngine::AEQColumnName;

namespace {

// Column names are the table name plus a zero-based index, so MakeTable("l", 3) yields l0, l1 and
// l2. The AutoPtr owns the new table until a join takes it over.
AutoPtr<AERelationalExpr> MakeTable(const char* name, std::size_t columns)
{
    std::vector<ColumnDef> defs;
    for (std::size_t i = 0; i < columns; ++i)
    {
        defs.push_back({std::string(name) + std::to_string(i)});
    }
    return AutoPtr<AERelationalExpr>(new FakeTable("k", "s", name, defs));
}

// Only table and column are filled in. An empty table string makes the lookup unqualified, as in
// QName("", "L2").
AEQColumnName QName(const char* table, const char* column)
{
    AEQColumnName name;
    name.m_tableName = orvex_wstring(table);
    name.m_columnName = orvex_wstring(column);
    return name;
}

// The cast is unchecked, so side must be 0 or 1 on a join built from MakeTable operands; child 2
// of an AEJoin is its condition, not a table.
FakeTable* Side(AEBinaryRelationalExpr& join, unsigned int side)
{
    return static_cast<FakeTable*>(join.GetChild(side));
}

// Both joins share their column behaviour; each case runs over a cross join and an inner join.
class AEJoinColumnsTest : public ::testing::TestWithParam<bool>
{
protected:
    // With the default sizes the join has five columns: 0 to 2 come from the left table, 3 and 4
    // from the right one.
    AutoPtr<AEBinaryRelationalExpr> Make(std::size_t left = 3, std::size_t right = 2)
    {
        if (GetParam())
        {
            return AutoPtr<AEBinaryRelationalExpr>(
                new AEJoin(AE_INNER_JOIN, MakeTable("l", left), MakeTable("r", right), MakeCond("on")));
        }
        return AutoPtr<AEBinaryRelationalExpr>(new AECrossJoin(MakeTable("l", left), MakeTable("r", right)));
    }

    // Errors end with the path of the source that raised them, so the expected text depends on
    // which class the parameter selects.
    std::string Path() const { return GetParam() ? "AETree/Relational/AEJoin" : "AETree/Relational/AECrossJoin"; }
};

TEST_P(AEJoinColumnsTest, LeftColumnsComeFirstThenTheRightOnes)
{
    AutoPtr<AEBinaryRelationalExpr> join = Make();
    ASSERT_EQ(5, join->GetColumnCount());
    const std::vector<std::string> expected{"l0", "l1", "l2", "r0", "r1"};
    for (std::uint16_t i = 0; i < 5; ++i)
    {
        EXPECT_EQ(expected[i], NameOf(join->GetColumn(i)));
    }
    EXPECT_EQ(Side(*join, 1)->GetColumn(0), join->GetColumn(3));
    // Index 5 is one past the last column.
    EXPECT_EQ("InvalidArgument " + Path(), Thrown([&] { join->GetColumn(5); }));

    // Join column 4 reaches the right operand as 4 - 3 = 1, while column 2 keeps its number on the
    // left. Comparing the whole maps also proves that neither table received a flag meant for the
    // other.
    join->SetDataNeeded(4, true);
    join->SetDataNeeded(2, false);
    EXPECT_EQ((std::map<std::uint16_t, bool>{{2, false}}), Side(*join, 0)->m_needed);
    EXPECT_EQ((std::map<std::uint16_t, bool>{{1, true}}), Side(*join, 1)->m_needed);
}

TEST_P(AEJoinColumnsTest, QualifiedLookupAsksLeftThenRight)
{
    AutoPtr<AEBinaryRelationalExpr> join = Make();
    AEColumnInfo info;
    ASSERT_TRUE(join->FindQColumn(QName("r", "r1"), false, info));
    EXPECT_EQ(join->GetChild(1), info.m_relation);
    // The number is relative to the relation that was found: r1 is column 1 of the right table,
    // although it is column 4 of the join.
    EXPECT_EQ(1, info.m_columnNum);
    ASSERT_TRUE(join->FindQColumn(QName("", "L2"), false, info));
    EXPECT_EQ(join->GetChild(0), info.m_relation);
    EXPECT_EQ(2, info.m_columnNum);
    // The second argument asks for a case-sensitive match, so L2 no longer finds l2, and a plain
    // miss returns false instead of throwing.
    EXPECT_FALSE(join->FindQColumn(QName("", "L2"), true, info));
    // The left operand's error ends the search.
    EXPECT_EQ("ColumnNotFound", Thrown([&] { join->FindQColumn(QName("l", "r0"), false, info); }).substr(0, 14));
    // An empty column name is refused by the join itself, as the path in the message shows.
    EXPECT_EQ("InvalidArgument " + Path(), Thrown([&] { join->FindQColumn(QName("r", ""), false, info); }));
}

TEST_P(AEJoinColumnsTest, WithoutAnOperandColumnsAreRefusedAndTheCopyIsIndependent)
{
    AutoPtr<AEBinaryRelationalExpr> join = Make();
    AutoPtr<AEBinaryRelationalExpr> copy(static_cast<AEBinaryRelationalExpr*>(join->Clone()));
    EXPECT_EQ(join.Get(), copy->GetOrigin());
    // For the inner join this loop also covers the condition at index 2, so it has to be cloned
    // and given the copy as its parent like the operands.
    for (unsigned int i = 0; i < copy->GetChildCount(); ++i)
    {
        EXPECT_EQ(copy.Get(), copy->GetChild(i)->GetParent());
        EXPECT_NE(join->GetChild(i), copy->GetChild(i));
    }
    EXPECT_TRUE(copy->IsEquivalent(join.Get()));

    // Taking the operand leaves the join incomplete, and the local variable now owns the table.
    AutoPtr<AERelationalExpr> right = join->TakeRightOperand();
    AEColumnInfo info;
    EXPECT_EQ("InvalidAET " + Path(), Thrown([&] { join->GetColumnCount(); }));
    EXPECT_EQ("InvalidAET " + Path(), Thrown([&] { join->GetColumn(0); }));
    EXPECT_EQ("InvalidAET " + Path(), Thrown([&] { join->SetDataNeeded(0, true); }));
    // The left table still has l0, yet the lookup is refused: a missing operand is detected before
    // the search could succeed on the other side.
    EXPECT_EQ("InvalidAET " + Path(), Thrown([&] { join->FindQColumn(QName("", "l0"), false, info); }));
    EXPECT_EQ(5, copy->GetColumnCount());
}

INSTANTIATE_TEST_SUITE_P(Joins, AEJoinColumnsTest, ::testing::Bool(),
    [](const ::testing::TestParamInfo<bool>& info) { return std::string(info.param ? "Join" : "CrossJoin"); });

TEST(AEJoinTest, ConditionCanBeSetTakenAndIsRequiredByValidation)
{
    // This constructor leaves the condition unset. The slot still counts as a child and reads as
    // null, so code that walks the children must expect a null at index 2 until SetJoinCond has
    // run.
    AEJoin join(AE_LEFT_OUTER_JOIN, MakeTable("l", 1), MakeTable("r", 1));
    ASSERT_EQ(3u, join.GetChildCount());
    EXPECT_EQ(nullptr, join.GetChild(2));
    EXPECT_EQ("InvalidAET AETree/Relational/AEJoin", Thrown([&] { join.Validate(); }));
    EXPECT_EQ("InvalidArgument AETree/Relational/AEJoin", Thrown([&] { join.GetChild(3); }));
    EXPECT_EQ("InvalidArgument AETree/Relational/AEJoin", Thrown([&] { join.SetJoinCond(AutoPtr<AEBooleanExpr>()); }));

    join.SetJoinCond(MakeCond("on"));
    EXPECT_EQ(join.GetJoinCond(), join.GetChild(2));
    EXPECT_EQ(&join, join.GetJoinCond()->GetParent());
    EXPECT_EQ("nothing thrown", Thrown([&] { join.Validate(); }));
    const int before = LiveNodes();
    // A condition that is already set is never silently replaced. The rejected one must be freed
    // during the call, which the unchanged node count confirms, and "on" stays in place.
    EXPECT_EQ("InvalidOperation SetJoinCond AETree/Relational/AEJoin", Thrown([&] { join.SetJoinCond(MakeCond("x")); }));
    EXPECT_EQ(before, LiveNodes());
    EXPECT_EQ("on", join.GetJoinCond()->GetLogString().GetAsUTF8());

    // Taking hands ownership to the caller and empties the slot, so a second take has nothing to
    // return and throws.
    AutoPtr<AEBooleanExpr> taken = join.TakeJoinCond();
    EXPECT_EQ("on", taken->GetLogString().GetAsUTF8());
    EXPECT_EQ(nullptr, join.GetChild(2));
    EXPECT_EQ("InvalidOperation TakeJoinCond AETree/Relational/AEJoin", Thrown([&] { join.TakeJoinCond(); }));
}

TEST(AEJoinTest, ConstructionRefusesBadTypesAndMissingPartsAndFreesThem)
{
    // Each refused constructor below has already received live nodes. The count must return to
    // this value at the end, or a failed construction leaks its arguments.
    const int before = LiveNodes();
    EXPECT_EQ("InvalidArgument AETree/Relational/AEJoin",
        Thrown([&] { AEJoin refused(static_cast<AEJoinType>(4), MakeTable("l", 1), MakeTable("r", 1), MakeCond("c")); }));
    // The type is checked before the condition.
    EXPECT_EQ("InvalidArgument AETree/Relational/AEJoin", Thrown([&] {
        AEJoin refused(static_cast<AEJoinType>(7), MakeTable("l", 1), MakeTable("r", 1), AutoPtr<AEBooleanExpr>());
    }));
    EXPECT_EQ("InvalidArgument AETree/Relational/AEJoin", Thrown([&] {
        AEJoin refused(AE_INNER_JOIN, MakeTable("l", 1), MakeTable("r", 1), AutoPtr<AEBooleanExpr>());
    }));
    // A missing operand is caught by the shared binary base, so the message carries that header's
    // path instead of the join's own.
    EXPECT_EQ("InvalidArgument ../../../Include/SQLEngine/AETree/AEBinaryExprT",
        Thrown([&] { AECrossJoin refused(MakeTable("l", 1), AutoPtr<AERelationalExpr>()); }));
    EXPECT_EQ("InvalidArgument ../../../Include/SQLEngine/AETree/AEBinaryExprT",
        Thrown([&] { AEJoin refused(AE_INNER_JOIN, AutoPtr<AERelationalExpr>(), MakeTable("r", 1), MakeCond("c")); }));
    EXPECT_EQ(before, LiveNodes());
}

// The log name doubles as the suffix of the generated test name, so it must stay unique and
// consist of letters, digits and underscores.
struct JoinTypeCase
{
    AEJoinType m_type;
    const char* m_log;
};

class AEJoinTypeTest : public ::testing::TestWithParam<JoinTypeCase>
{
};

TEST_P(AEJoinTypeTest, TypeIsLoggedKeptByTheCopyAndPartOfEquivalence)
{
    const JoinTypeCase& c = GetParam();
    AEJoin join(c.m_type, MakeTable("l", 1), MakeTable("r", 1), MakeCond("on"));
    EXPECT_EQ(std::string("AEJoin: ") + c.m_log, join.GetLogString().GetAsUTF8());
    AutoPtr<AEJoin> copy(static_cast<AEJoin*>(join.Clone()));
    EXPECT_EQ(c.m_type, copy->GetJoinType());
    EXPECT_EQ(copy.Get(), copy->GetJoinCond()->GetParent());
    // Operands and condition match in each peer, so the join type alone decides: of the four peers
    // exactly one is equivalent.
    for (AEJoinType other : {AE_INNER_JOIN, AE_LEFT_OUTER_JOIN, AE_RIGHT_OUTER_JOIN, AE_FULL_OUTER_JOIN})
    {
        AEJoin peer(other, MakeTable("l", 1), MakeTable("r", 1), MakeCond("on"));
        EXPECT_EQ(other == c.m_type, join.IsEquivalent(&peer)) << "against type " << other;
    }
    // A cross join over the same tables is not equivalent either, whatever the join type.
    AECrossJoin cross(MakeTable("l", 1), MakeTable("r", 1));
    EXPECT_FALSE(join.IsEquivalent(&cross));
}

INSTANTIATE_TEST_SUITE_P(Types, AEJoinTypeTest,
    ::testing::Values(JoinTypeCase{AE_INNER_JOIN, "AE_INNER_JOIN"}, JoinTypeCase{AE_LEFT_OUTER_JOIN, "AE_LEFT_OUTER_JOIN"},
        JoinTypeCase{AE_RIGHT_OUTER_JOIN, "AE_RIGHT_OUTER_JOIN"}, JoinTypeCase{AE_FULL_OUTER_JOIN, "AE_FULL_OUTER_JOIN"}),
    [](const ::testing::TestParamInfo<JoinTypeCase>& info) { return std::string(info.param.m_log); });

// Keeps just the latest visit, because each callback overwrites m_seen. This lets one recorder
// serve both joins in turn.
class JoinRecorder : public AENodeVisitor
{
public:
    void VisitCrossJoin(AECrossJoin*) override { m_seen = "CrossJoin"; }
    void VisitJoin(AEJoin*) override { m_seen = "Join"; }

    std::string m_seen;
};

TEST(AEJoinTest, KindsCastsAndVisitsFollowTheClass)
{
    AEJoin join(AE_INNER_JOIN, MakeTable("l", 1), MakeTable("r", 1));
    AECrossJoin cross(MakeTable("l", 1), MakeTable("r", 1));
    JoinRecorder recorder;
    join.AcceptVisitor(recorder);
    EXPECT_EQ("Join", recorder.m_seen);
    cross.AcceptVisitor(recorder);
    EXPECT_EQ("CrossJoin", recorder.m_seen);
    EXPECT_EQ(AE_NT_JOIN, join.GetNodeType());
    EXPECT_EQ(AE_NT_CROSS_JOIN, cross.GetNodeType());
    EXPECT_EQ("AECrossJoin", cross.GetLogString().GetAsUTF8());
    EXPECT_EQ(&join, join.GetAsJoin());
    EXPECT_EQ(&cross, cross.GetAsCrossJoin());
    EXPECT_TRUE(cross.IsBinaryRelationalExpr());
    EXPECT_EQ(&cross, cross.GetAsBinaryRelationalExpr());
    // A cast to the wrong class throws from the relational base instead of returning null, so
    // callers have to check the kind first.
    EXPECT_EQ("InvalidOperation GetAsJoin AETree/Relational/AERelationalExpr", Thrown([&] { cross.GetAsJoin(); }));
}

} // namespace
