// The tree searcher, the optimizer utilities and the tree manipulator's conversions and refusals,
// on trees built from SQL.

#include "AEOptimizerTestSupport.h"
#include "SQLEngine/AEOptimizer/AEOptimizerUtilities.h"
#include "SQLEngine/AEOptimizer/AETreeManipulator.h"
#include "SQLEngine/AEOptimizer/AETreeSearcher.h"
#include "SQLEngine/AETree/Boolean/AEBooleanTrue.h"
#include "SQLEngine/AETree/Relational/AEBinaryRelationalExpr.h"
#include "SQLEngine/AETree/Relational/AEJoin.h"
#include "SQLEngine/AETree/Relational/AENamedRelationalExpr.h"
#include "SQLEngine/AETree/Relational/AESelect.h"
#include "SQLEngine/AETree/Relational/AETable.h"
#include "SQLEngine/AETree/Relational/AETop.h"
#include "SQLEngine/AETree/Value/AEColumn.h"
#include "SQLEngine/AETree/Value/AEValueExpr.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Orvex::SQLEngine;
using namespace Orvex::SQLEngine::Test;
using Orvex::Support::AutoPtr;

namespace {

// The tests hold plain pointers into the built statement. Where an operation replaces or consumes
// a node, they look the new one up again through First instead of reusing the old pointer.
class AETreeManipulatorTest : public ::testing::Test, public AEOptimizerTestBase
{
protected:
    // Returns null when nothing in the subtree has the type, so tests that go on to use the node
    // either rely on the SQL producing it or assert first.
    AENode* First(AENode* root, AENodeType type) { return AETreeSearcher::FindSubTreeOfType(root, type); }
};

TEST_F(AETreeManipulatorTest, SearchesIncludeTheSubtreeRoot)
{
    AEStatement* statement = Build("SELECT t1.a FROM t1, t2 WHERE t1.a = 1");
    AENode* select = First(statement, AE_NT_SELECT);
    ASSERT_NE(nullptr, select);
    EXPECT_EQ(select, First(select, AE_NT_SELECT));
    EXPECT_TRUE(AETreeSearcher::FindNodeTypeInTree(AE_NT_SELECT, select));
    EXPECT_FALSE(AETreeSearcher::FindNodeTypeInTree(AE_NT_JOIN, statement));
    // The project is the parent of the selection, and the search only goes downwards, so starting
    // at the selection does not reach it.
    EXPECT_EQ(nullptr, First(select, AE_NT_PROJECT));
    AENode* comparison = First(statement, AE_NT_COMPARISON);
    EXPECT_EQ(comparison, AETreeSearcher::FindSubtree(statement, comparison));
    // The cross join, both tables and the selection and project above them.
    EXPECT_EQ(5u, AETreeSearcher::GetAllRelationsInSubtree(First(statement, AE_NT_PROJECT)->GetAsRelationalExpr()).size());
}

TEST_F(AETreeManipulatorTest, RelationReferenceIsByObjectNotByName)
{
    // Both operands are the table t1 and both have a column x, so neither the table name nor the
    // column name can tell them apart. Only the identity of the relation object shows that a.x
    // belongs to the first.
    AEStatement* statement = Build("SELECT a.x FROM t1 a, t1 b WHERE a.x = 1");
    AENode* cross = First(statement, AE_NT_CROSS_JOIN);
    AERelationalExpr* first = cross->GetChild(0)->GetAsRelationalExpr();
    AERelationalExpr* second = cross->GetChild(1)->GetAsRelationalExpr();
    AENode* condition = First(statement, AE_NT_SELECT)->GetChild(1);
    EXPECT_TRUE(AETreeSearcher::IsRelationReferencedInSubTree(first, condition));
    EXPECT_FALSE(AETreeSearcher::IsRelationReferencedInSubTree(second, condition));
    // A null subtree is accepted and counts as holding no reference.
    EXPECT_FALSE(AETreeSearcher::IsRelationReferencedInSubTree(first, nullptr));
}

TEST_F(AETreeManipulatorTest, RelationIsFoundThroughAProxyColumn)
{
    AEStatement* statement = Build("SELECT COUNT(*) FROM t1 HAVING COUNT(*) > 1");
    AERelationalExpr* aggregate = First(statement, AE_NT_AGGREGATE)->GetAsRelationalExpr();
    AENode* having = First(statement, AE_NT_SELECT)->GetChild(1);
    // These two checks establish the premise of the test: the COUNT(*) in the HAVING condition is
    // a proxy column and no ordinary column is present. The reference found below can therefore
    // only have come through the proxy.
    ASSERT_TRUE(AETreeSearcher::FindNodeTypeInTree(AE_NT_PROXY_COLUMN, having));
    EXPECT_FALSE(AETreeSearcher::FindNodeTypeInTree(AE_NT_COLUMN, having));
    EXPECT_TRUE(AETreeSearcher::IsRelationReferencedInSubTree(aggregate, having));
    // The proxy leads to the aggregate and not to the table underneath it, so a condition on
    // COUNT(*) does not count as a reference to t1.
    EXPECT_FALSE(AETreeSearcher::IsRelationReferencedInSubTree(First(statement, AE_NT_TABLE)->GetAsRelationalExpr(), having));
}

TEST_F(AETreeManipulatorTest, QueryRootIsTheNearestSubqueryOrTheStatement)
{
    AEStatement* statement = Build("SELECT t1.a FROM t1 WHERE t1.a IN (SELECT t2.a FROM t2 WHERE t2.x = 1)");
    AENode* subquery = First(statement, AE_NT_SUB_QUERY);
    ASSERT_NE(nullptr, subquery);
    // The walk goes upwards from the comparison t2.x = 1 and stops at the subquery, although the
    // statement lies further up. A subquery passed in is its own root, as the next check shows.
    EXPECT_EQ(subquery, AEFindQueryRoot(First(subquery, AE_NT_COMPARISON)));
    EXPECT_EQ(subquery, AEFindQueryRoot(subquery));
    // The first table found is the outer t1, because the selection's operand is child 0 and is
    // searched before the condition holding the subquery.
    EXPECT_EQ(statement, AEFindQueryRoot(First(statement, AE_NT_TABLE)));
}

TEST_F(AETreeManipulatorTest, UpdateColumnsRepointsTheQueryButNotTheOldRelationsOwnSubtree)
{
    AEStatement* statement = Build("SELECT t1.a FROM t1, t2 WHERE t1.a = t2.a");
    AENode* cross = First(statement, AE_NT_CROSS_JOIN);
    AENamedRelationalExpr* t1 = cross->GetChild(0)->GetAsRelationalExpr()->GetAsNamedRelationalExpr();
    AENamedRelationalExpr* t2 = cross->GetChild(1)->GetAsRelationalExpr()->GetAsNamedRelationalExpr();
    // Turns the condition t1.a = t2.a into one where both sides are bound to t2, and rebinds the
    // projected column as well. The tables themselves stay where they are in the cross join.
    AEUpdateColumns(t1, t2);
    // The search starts at the statement, so a column left bound to t1 in either the select list
    // or the condition would fail this.
    EXPECT_FALSE(AETreeSearcher::IsRelationReferencedInSubTree(t1, statement));
    EXPECT_EQ(t2, First(First(statement, AE_NT_SELECT), AE_NT_COLUMN)->GetAsValueExpr()->GetAsColumn()->GetNamedRelationalExpr());
}

TEST_F(AETreeManipulatorTest, TableOperandsAreCheckedBeforeTheyAreTaken)
{
    AEStatement* statement = Build("SELECT t1.a FROM t1, t2 JOIN t3 ON t2.k = t3.k");
    AEBinaryRelationalExpr* cross = First(statement, AE_NT_CROSS_JOIN)->GetAsRelationalExpr()->GetAsBinaryRelationalExpr();
    // The Get form returns the operand and leaves it in the cross join, whereas the Take form
    // further down empties the slot.
    EXPECT_EQ(cross->GetLeftOperand(), AEGetLeftOperandAsTable(cross));
    EXPECT_EQ("InvalidArgument", EngineError([&] { AEGetRightOperandAsTable(cross); }));
    // The right operand is the explicit join of t2 and t3, not a table. The type has to be checked
    // before the operand is detached, or the refusal would leave the cross join without its right
    // side, which the next assertion rules out.
    EXPECT_EQ("InvalidArgument", EngineError([&] { AETakeRightTableOperand(cross); }));
    ASSERT_NE(nullptr, cross->GetRightOperand());
    AutoPtr<AETable> taken = AETakeLeftTableOperand(cross);
    EXPECT_EQ(nullptr, cross->GetLeftOperand());
    // An empty slot is reported as InvalidOperation, unlike an operand of the wrong type, which is
    // InvalidArgument.
    EXPECT_EQ("InvalidOperation", EngineError([&] { AETakeLeftTableOperand(cross); }));
    // Hands the table back, so that the cross join has both operands again when the test ends.
    cross->SetLeftOperand(std::move(taken));
}

TEST_F(AETreeManipulatorTest, ConvertJoinToCrossJoinRefusesAConditionOtherThanTrue)
{
    AEStatement* statement = Build("SELECT t1.a FROM t1 JOIN t2 ON t1.k = t2.k");
    const std::string before = Shape(statement);
    AERelationalExpr* join = First(statement, AE_NT_JOIN)->GetAsRelationalExpr();
    // The AutoPtr is made from a join that still sits in the tree. The refusal must therefore
    // leave the node alive and attached, since the Shape call below walks through it again.
    EXPECT_EQ("InvalidOperation",
        EngineError([&] { AETreeManipulator::ConvertJoinToCrossJoin(AutoPtr<AERelationalExpr>(join)); }));
    EXPECT_EQ(before, Shape(statement));
    // An empty pointer is a different error from a join that cannot be converted.
    EXPECT_EQ("InvalidArgument", EngineError([] { AETreeManipulator::ConvertJoinToCrossJoin(AutoPtr<AERelationalExpr>()); }));
}

TEST_F(AETreeManipulatorTest, JoinAndCrossJoinConvertBothWays)
{
    AEStatement* statement = Build("SELECT t1.a FROM t1, t2 WHERE t1.k = t2.k");
    AESelect* select = First(statement, AE_NT_SELECT)->GetAsRelationalExpr()->GetAsSelect();
    // The selection's condition becomes the join condition and the selection disappears, so both
    // the cross join and its selection are handed over. Neither pointer may be used after this
    // call.
    AETreeManipulator::ConvertCrossJoinToJoin(AutoPtr<AERelationalExpr>(select->GetOperand()), AutoPtr<AESelect>(select));
    EXPECT_EQ("Project(Join INNER[t1.k = t2.k](t1, t2))", Shape(statement));
    AEJoin* join = First(statement, AE_NT_JOIN)->GetAsRelationalExpr()->GetAsJoin();
    // The new join has to point up to the project that used to hold the selection; a correct shape
    // alone would not reveal a stale parent link.
    EXPECT_EQ(First(statement, AE_NT_PROJECT), join->GetParent());
    // For a join this replaces the condition t1.k = t2.k with TRUE, the one condition
    // ConvertJoinToCrossJoin accepts. The round trip therefore ends in a bare cross join, with no
    // selection put back.
    AETreeManipulator::InsertFilterBelowRelationalExpr(join, new AEBooleanTrue());
    AETreeManipulator::ConvertJoinToCrossJoin(AutoPtr<AERelationalExpr>(join));
    EXPECT_EQ("Project((t1 x t2))", Shape(statement));
}

// The cross join takes the place of the join converted, not of an outer join beside it whose
// condition is TRUE too.
TEST_F(AETreeManipulatorTest, ConvertJoinToCrossJoinReplacesTheJoinItWasGiven)
{
    AEStatement* statement =
        Build("SELECT t1.a FROM t1 LEFT OUTER JOIN t2 ON t1.k = t2.k, t3 INNER JOIN t4 ON t3.k = t4.k");
    AENode* cross = First(statement, AE_NT_CROSS_JOIN);
    AEJoin* outer = cross->GetChild(0)->GetAsRelationalExpr()->GetAsJoin();
    AEJoin* inner = cross->GetChild(1)->GetAsRelationalExpr()->GetAsJoin();
    // With both conditions set to TRUE, the two joins differ in type and position but not in
    // condition. The outer one comes first in the tree, so a search for a join on TRUE would meet
    // it before the inner one.
    AETreeManipulator::InsertFilterBelowRelationalExpr(outer, new AEBooleanTrue());
    AETreeManipulator::InsertFilterBelowRelationalExpr(inner, new AEBooleanTrue());
    AETreeManipulator::ConvertJoinToCrossJoin(AutoPtr<AERelationalExpr>(inner));
    EXPECT_EQ("Project((Join LEFT_OUTER[TRUE](t1, t2) x (t3 x t4)))", Shape(statement));
}

TEST_F(AETreeManipulatorTest, PushToJoinOfOneOfItsConjunctsOnlyMarksIt)
{
    AEStatement* statement = Build("SELECT t1.a FROM t1 JOIN t2 ON t1.k = t2.k AND t1.x = t2.x");
    AEJoin* join = First(statement, AE_NT_JOIN)->GetAsRelationalExpr()->GetAsJoin();
    const std::string before = Shape(statement);
    // Child 1 of the AND is t1.x = t2.x, which is already part of the condition of the join it is
    // about to be pushed to.
    AEBooleanExpr* conjunct = join->GetJoinCond()->GetChild(1)->GetAsBooleanExpr();
    AETreeManipulator::PushToJoin(conjunct, join);
    // The mark is the whole effect. Adding the conjunct again would give a condition that tests
    // t1.x = t2.x twice, and the unchanged shape excludes that.
    EXPECT_TRUE(conjunct->HasBeenOptimized());
    EXPECT_EQ(before, Shape(statement));
}

TEST_F(AETreeManipulatorTest, OperationsRefuseWrongTargets)
{
    AEStatement* statement = Build("SELECT t1.a FROM t1, t2 WHERE t1.k = t2.k");
    AENode* select = First(statement, AE_NT_SELECT);
    AEBooleanExpr* condition = select->GetChild(1)->GetAsBooleanExpr();
    AERelationalExpr* cross = First(statement, AE_NT_CROSS_JOIN)->GetAsRelationalExpr();
    // A push without a target is InvalidOperation, for a join and for a selection alike.
    EXPECT_EQ("InvalidOperation", EngineError([&] { AETreeManipulator::PushToJoin(condition, nullptr); }));
    EXPECT_EQ("InvalidOperation",
        EngineError([&] { AETreeManipulator::PushToSelect(AutoPtr<AEBooleanExpr>(), nullptr); }));
    // The cross join is passed both as the parent and as the operand to wrap, although it is not
    // its own operand, and the condition is empty too.
    EXPECT_EQ("InvalidArgument",
        EngineError([&] { AETreeManipulator::InsertSelectInBinaryRelExpr(cross->GetAsBinaryRelationalExpr(), cross, AutoPtr<AEBooleanExpr>()); }));
    EXPECT_EQ("InvalidArgument", EngineError([&] {
        AETreeManipulator::ReplaceRelExprOperand(select, AutoPtr<AERelationalExpr>(), AE_NT_SELECT);
    }));
    // Unlike the case before, a real replacement is supplied here, a clone of a table, and the
    // refusal is InvalidOperation instead of InvalidArgument.
    EXPECT_EQ("InvalidOperation", EngineError([&] {
        AETreeManipulator::ReplaceRelExprOperand(cross, AutoPtr<AERelationalExpr>(First(statement, AE_NT_TABLE)->Clone()->GetAsRelationalExpr()), AE_NT_TABLE);
    }));
    EXPECT_EQ("InvalidArgument", EngineError([&] {
        AETreeManipulator::RemoveRelationalNode(First(statement, AE_NT_TABLE)->GetAsRelationalExpr(), AutoPtr<AERelationalExpr>());
    }));
}

TEST_F(AETreeManipulatorTest, ReplaceValueExprReplacesTheElementPassedOfTwoEquivalentOnes)
{
    // The first two elements are equal expressions, so a replacement that searched by equivalence
    // would hit element 0 when asked for element 1.
    AEStatement* statement = Build("SELECT t1.a, t1.a, t1.b + t1.b FROM t1");
    AENode* list = First(statement, AE_NT_VALUE_LIST);
    ASSERT_EQ(3u, list->GetChildCount());
    AEValueExpr* second = list->GetChild(1)->GetAsValueExpr();
    AEValueExpr* first = list->GetChild(0)->GetAsValueExpr();
    Orvex::Support::SharedPtr<AEValueExpr> replacement(first->Clone()->GetAsValueExpr());
    // The replaced element comes back to the caller, and holding it in old keeps second valid for
    // the pointer comparison below.
    Orvex::Support::SharedPtr<AEValueExpr> old = AETreeManipulator::ReplaceValueExpr(second, replacement);
    EXPECT_EQ(second, old.Get());
    EXPECT_EQ(first, list->GetChild(0));
    EXPECT_EQ(replacement.Get(), list->GetChild(1));
    // The replacement must also learn its new parent, since later replacements start from the node
    // passed and need to find its holder.
    EXPECT_EQ(list, replacement->GetParent());

    AENode* sum = First(statement, AE_NT_ADD);
    ASSERT_NE(nullptr, sum);
    // Both operands of t1.b + t1.b are equivalent as well, this time below a binary node instead
    // of a list.
    AEValueExpr* right = sum->GetChild(1)->GetAsValueExpr();
    Orvex::Support::SharedPtr<AEValueExpr> other(right->Clone()->GetAsValueExpr());
    // The returned pointer is a temporary, so right serves only as an address here and must not be
    // dereferenced afterwards.
    EXPECT_EQ(right, AETreeManipulator::ReplaceValueExpr(right, other).Get());
    EXPECT_EQ(other.Get(), sum->GetChild(1));

    // A fresh clone has no parent, so there is no slot in which it could be replaced.
    Orvex::Support::SharedPtr<AEValueExpr> loose(first->Clone()->GetAsValueExpr());
    EXPECT_EQ("InvalidOperation", EngineError([&] { AETreeManipulator::ReplaceValueExpr(loose.Get(), replacement); }));
}

TEST_F(AETreeManipulatorTest, ReplaceValueExprReplacesTheCountOfATop)
{
    AEStatement* statement = Build("SELECT TOP 2 t1.a FROM t1");
    AETop* top = First(statement, AE_NT_TOP)->GetAsRelationalExpr()->GetAsTop();
    // The count hangs directly below a relational node, so the replacement has to handle a parent
    // that is not a value expression or list.
    AEValueExpr* count = top->GetValueExpr();
    Orvex::Support::SharedPtr<AEValueExpr> replacement(count->Clone()->GetAsValueExpr());
    EXPECT_EQ(count, AETreeManipulator::ReplaceValueExpr(count, replacement).Get());
    EXPECT_EQ(replacement.Get(), top->GetValueExpr());
    EXPECT_EQ(top, replacement->GetParent());
    EXPECT_EQ("InvalidArgument", EngineError([&] {
        AETreeManipulator::ReplaceValueExpr(replacement.Get(), Orvex::Support::SharedPtr<AEValueExpr>());
    }));
    // The refused empty replacement must leave the earlier count in place instead of clearing it.
    EXPECT_EQ(replacement.Get(), top->GetValueExpr());
}

} // namespace
