// The filter optimizer over trees built from SQL: where each predicate ends, outer joins' rules,
// the negated comparisons and the clean-up of selections over cross joins.

#include "AEOptimizerTestSupport.h"
#include "SQLEngine/AEOptimizer/AEDeMorgansProcessor.h"
#include "SQLEngine/AEOptimizer/AEFilterOptimizer.h"
#include "SQLEngine/AEOptimizer/AETreeManipulator.h"
#include "SQLEngine/AETree/Boolean/AEBooleanTrue.h"
#include "SQLEngine/AETree/Boolean/AEComparison.h"
#include "SQLEngine/AETree/Boolean/AENot.h"
#include "SQLEngine/DSIExt/DSIExtPassdownInformation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Orvex::SQLEngine;
using namespace Orvex::SQLEngine::Test;

namespace {

// The tests below share one pattern: Build turns SQL into a statement tree, one optimizer or
// helper call changes that tree in place, and Shape prints it for an exact string comparison. The
// tests never delete the statement they get from Build.
class AEFilterOptimizerTest : public ::testing::Test, public AEOptimizerTestBase
{
protected:
};

// The WHERE condition of a query over one relation: below AEQuery, AEProject, AESelect.
AEBooleanExpr* WhereOf(AEStatement* statement)
{
    // Child 0 of the statement is the Project, child 0 of that is the Select, and the Select holds
    // its input as child 0 and its condition as child 1. The indexes are fixed, so this works only
    // while a Select sits directly below the Project. For a tree such as Project((Select[...](t1)
    // x t2)) the same path would reach t2 instead of a condition.
    return statement->GetChild(0)->GetChild(0)->GetChild(1)->GetAsBooleanExpr();
}

// The operand to replace has to be found by node identity, not by content. Only the right NOT (a >
// 5) may turn into a <= 5; a search for an equivalent operand would stop at the left one and
// rewrite that instead.
TEST_F(AEFilterOptimizerTest, NegationOfTheRightOfTwoEquivalentOperandsReplacesTheRightOne)
{
    AEStatement* statement = Build("SELECT a FROM t1 WHERE NOT (a > 5) AND NOT (a > 5)");
    AEBooleanExpr* conjunction = WhereOf(statement);
    AENode* right = conjunction->GetChild(1);
    // Both operands print as NOT t1.a > 5, so a test by equivalence would also report the right
    // one as the left operand and the second check would fail.
    EXPECT_TRUE(AETreeManipulator::IsLeftOperand(conjunction, conjunction->GetChild(0)));
    EXPECT_FALSE(AETreeManipulator::IsLeftOperand(conjunction, right));
    // The call puts the new comparison into the conjunction's slot itself, as the next check
    // shows. After it, the variable right no longer names a node of this tree and must not be used
    // to reach it.
    AEComparison* rewritten = AEDeMorgansProcessor::TranslateNegatedComparison(Context(), right->GetAsBooleanExpr()->GetAsNot());
    EXPECT_EQ(rewritten, conjunction->GetChild(1));
    EXPECT_EQ("Project(Select[(NOT t1.a > 5 AND t1.a <= 5)](t1))", Shape(statement));
}

// Taking one conjunct out of an AND leaves a single operand, so the AND has to disappear and the
// other operand move up into its place. With two equal conjuncts, only pointer comparisons can
// show which one was taken and which one stayed.
TEST_F(AEFilterOptimizerTest, ExtractionTakesTheConjunctAskedForOfTwoEquivalentOnes)
{
    AEStatement* statement = Build("SELECT a FROM t1 WHERE a = 1 AND a = 1");
    AEBooleanExpr* conjunction = WhereOf(statement);
    AEBooleanExpr* left = conjunction->GetChild(0)->GetAsBooleanExpr();
    AEBooleanExpr* right = conjunction->GetChild(1)->GetAsBooleanExpr();
    // The detached conjunct is held by the AutoPtr from here on, no longer by the tree. It also
    // comes back marked as optimized, which the check on HasBeenOptimized pins down.
    Orvex::Support::AutoPtr<AEBooleanExpr> taken = AETreeManipulator::ProcessFilter(right);
    EXPECT_EQ(right, taken.Get());
    EXPECT_TRUE(taken->HasBeenOptimized());
    // The condition is read again from the statement because the conjunction has been dissolved:
    // the Select's condition is now the left comparison itself, the same node as before and not a
    // copy.
    EXPECT_EQ(left, WhereOf(statement));
}

// A literal TRUE below an AND is not folded away: it stays in the Select's condition beside t1.a =
// 1. The AND as a whole must still end up marked as optimized, although one of its operands is no
// comparison.
TEST_F(AEFilterOptimizerTest, AndWithTrueOperandEndsTheWalk)
{
    AEStatement* statement = Build("SELECT a FROM t1 WHERE a = 1 AND b = 2");
    AETreeManipulator::InsertFilter(WhereOf(statement), new AEBooleanTrue(), false);
    DSIExtPassdownInformation passdown;
    AEFilterOptimizer(Context(), &passdown).Optimize(statement);
    EXPECT_EQ("Project(Select[(t1.a = 1 AND TRUE)](t1))", Shape(statement));
    EXPECT_TRUE(WhereOf(statement)->HasBeenOptimized());
}

// Predicates are placed within the query they belong to. Inside d, t2.a = t3.a turns the cross
// product into an inner join and t3.x = 1 moves down onto t3. Outside, t1.a = d.a joins t1 with
// the whole SubQuery node, and nothing crosses that node in either direction.
TEST_F(AEFilterOptimizerTest, NestedQueryIsOptimizedWithItsOwnRoot)
{
    AEStatement* statement = Build("SELECT t1.a FROM t1, (SELECT t2.a FROM t2, t3 WHERE t2.a = t3.a AND t3.x = 1) d WHERE t1.a = d.a");
    DSIExtPassdownInformation passdown;
    AEFilterOptimizer(Context(), &passdown).Optimize(statement);
    EXPECT_EQ("Project(Join INNER[t1.a = a](t1, SubQuery: d(Project(Join INNER[t2.a = t3.a](t2, Select[t3.x = 1](t3))))))",
        Shape(statement));
}

// Takes joins whole but no predicate on its own.
class JoinsOnlyPassdown : public DSIExtPassdownInformation
{
public:
    // The two overloads are told apart by the argument's static type, so a lone condition is
    // refused while a relational node, such as a join with its condition, is accepted.
    bool CanHandlePassdown(AEBooleanExpr*) override { return false; }
    bool CanHandlePassdown(AERelationalExpr*) override { return true; }
};

// With the default pass-down information the same query gives Select[t1.a = 1](t1) x t2, as the
// first placement case shows. Here the predicate becomes the condition of an inner join instead,
// although it names only t1, so that the data engine can still take the join with its filter in
// one piece.
TEST_F(AEFilterOptimizerTest, PredicateStaysAboveAJoinTheDataEngineTakesWhole)
{
    AEStatement* statement = Build("SELECT t1.a FROM t1, t2 WHERE t1.a = 1");
    JoinsOnlyPassdown passdown;
    AEFilterOptimizer(Context(), &passdown).Optimize(statement);
    EXPECT_EQ("Project(Join INNER[t1.a = 1](t1, t2))", Shape(statement));
}

TEST(AEDeMorgansProcessorTest, ReverseComparisonTypeNegates)
{
    // These pairs are logical negations, not swapped operands: NOT (a > 5) is a <= 5, whereas
    // swapping the sides would give 5 < a. Each pair is listed in both directions, so negating
    // twice leads back to the start.
    const std::vector<std::pair<SEComparisonType, SEComparisonType>> negations{
        {SE_COMP_EQUAL, SE_COMP_NOT_EQUAL}, {SE_COMP_NOT_EQUAL, SE_COMP_EQUAL},
        {SE_COMP_GREATER_THAN, SE_COMP_LESS_THAN_OR_EQUAL}, {SE_COMP_GREATER_THAN_OR_EQUAL, SE_COMP_LESS_THAN},
        {SE_COMP_LESS_THAN, SE_COMP_GREATER_THAN_OR_EQUAL}, {SE_COMP_LESS_THAN_OR_EQUAL, SE_COMP_GREATER_THAN}};
    for (const auto& negation : negations)
    {
        EXPECT_EQ(negation.second, AEDeMorgansProcessor::ReverseComparisonType(negation.first)) << negation.first;
    }
    // A value other than the six above must raise an error instead of returning some comparison.
    // EngineError yields the bare key here, and would yield "nothing thrown" if the call returned
    // normally.
    EXPECT_EQ("InvalidArgument",
        EngineError([] { AEDeMorgansProcessor::ReverseComparisonType(static_cast<SEComparisonType>(6)); }));
}

struct PlacementCase
{
    // This becomes the last part of the test's name, so it must be unique in the table and use
    // only ASCII letters and digits, as GoogleTest requires.
    const char* m_name;
    const char* m_sql;
    // The whole printed tree, compared character by character. A Select shows its condition in
    // brackets and its input in parentheses, "x" is a cross product without a condition, and a
    // Join shows its kind, condition and both inputs.
    const char* m_expected;
};

class AEFilterPlacementTest : public ::testing::TestWithParam<PlacementCase>, public AEOptimizerTestBase
{
};

TEST_P(AEFilterPlacementTest, EndsWherePlaced)
{
    AEStatement* statement = Build(GetParam().m_sql);
    // The unmodified base class is used, so these cases show placement without any special data
    // engine support. The optimizer gets only a pointer, so the object has to outlive the Optimize
    // call.
    DSIExtPassdownInformation passdown;
    AEFilterOptimizer(Context(), &passdown).Optimize(statement);
    EXPECT_EQ(GetParam().m_expected, Shape(statement)) << GetParam().m_sql;
}

// A conjunct sinks to the lowest place that covers its relations. In ConjunctsSplitOverAChain,
// t1.a = 1 lands on t1, t1.k = t2.k on the lower join and t2.b = t3.b on the upper one. A cross
// product that receives a condition becomes an inner join, and an inner join that loses its whole
// condition becomes a cross product. At outer joins, a WHERE predicate may sink only into the
// preserved side, since below the null-supplying side it would let padded rows through; an ON
// conjunct may sink into the null-supplying side.
INSTANTIATE_TEST_SUITE_P(Queries, AEFilterPlacementTest,
    ::testing::ValuesIn(std::vector<PlacementCase>{
        {"SingleTablePredicateEndsAboveItsTable", "SELECT t1.a FROM t1, t2 WHERE t1.a = 1",
        "Project((Select[t1.a = 1](t1) x t2))"},
        {"PredicateOnBothOperandsBecomesInnerJoin", "SELECT t1.a FROM t1, t2 WHERE t1.a = t2.b",
        "Project(Join INNER[t1.a = t2.b](t1, t2))"},
        {"NegatedComparisonIsRewrittenAndPushed", "SELECT t1.a FROM t1, t2 WHERE NOT (t1.a > 5)",
        "Project((Select[t1.a <= 5](t1) x t2))"},
        {"NegatedDisjunctionMovesOnlyAsAWhole", "SELECT t1.a FROM t1, t2 WHERE NOT (t1.a = 1 OR t2.b = 2)",
        "Project(Join INNER[NOT (t1.a = 1 OR t2.b = 2)](t1, t2))"},
        {"DisjunctionOnOneTableMovesAsAWhole", "SELECT t1.a FROM t1, t2 WHERE t1.a = 1 OR t1.b = 2",
        "Project((Select[(t1.a = 1 OR t1.b = 2)](t1) x t2))"},
        {"ConjunctsSplitOverAChain", "SELECT t1.a FROM t1, t2, t3 WHERE t1.a = 1 AND t2.b = t3.b AND t1.k = t2.k",
        "Project(Join INNER[t2.b = t3.b](Join INNER[t1.k = t2.k](Select[t1.a = 1](t1), t2), t3))"},
        {"PredicateWithoutColumnsEndsAboveTheLeftmostTable", "SELECT t1.a FROM t1, t2, t3 WHERE 1 = 1",
        "Project(((Select[1 = 1](t1) x t2) x t3))"},
        {"WherePredicateOnNullSupplyingSideStays", "SELECT t1.a FROM t1 LEFT OUTER JOIN t2 ON t1.k = t2.k AND t1.x = 3 WHERE t2.x = 1",
        "Project(Select[t2.x = 1](Join LEFT_OUTER[(t1.k = t2.k AND t1.x = 3)](t1, t2)))"},
        {"WherePredicateOnPreservedSideIsPushed", "SELECT t1.a FROM t1 LEFT OUTER JOIN t2 ON t1.k = t2.k WHERE t1.x = 1",
        "Project(Join LEFT_OUTER[t1.k = t2.k](Select[t1.x = 1](t1), t2))"},
        {"RightJoinKeepsItsLeftSideClosed", "SELECT t1.a FROM t1 RIGHT OUTER JOIN t2 ON t1.k = t2.k WHERE t1.x = 1 AND t2.x = 2",
        "Project(Select[t1.x = 1](Join RIGHT_OUTER[t1.k = t2.k](t1, Select[t2.x = 2](t2))))"},
        {"InnerJoinConditionConjunctGoesToItsTable", "SELECT t1.a FROM t1 INNER JOIN t2 ON t1.k = t2.k AND t2.x = 4",
        "Project(Join INNER[t1.k = t2.k](t1, Select[t2.x = 4](t2)))"},
        {"InListIsPushedInSubqueryStays", "SELECT t1.a FROM t1, t2 WHERE t1.a IN (1, 2) AND t2.b IN (SELECT t3.b FROM t3 WHERE t3.x = 1)",
        "Project(Join INNER[AEInPredicate(t2.b, SubQuery: (Project(Select[t3.x = 1](t3))))](Select[AEInPredicate(t1.a, AEValueList(1, 2))](t1), t2))"},
        {"ExistsStaysNestedQueryOptimizedAlone", "SELECT t1.a FROM t1, t2 WHERE EXISTS (SELECT t3.a FROM t3, t4 WHERE t3.a = 1)",
        "Project(Join INNER[AEExistsPredicate(SubQuery: (Project((Select[t3.a = 1](t3) x t4))))](t1, t2))"},
        {"ConditionInsideCaseStays", "SELECT t1.a FROM t1, t2 WHERE (CASE WHEN t1.a = 1 THEN 1 ELSE 0 END) = t2.b",
        "Project(Join INNER[AESearchedCase(AESearchedWhenClause(t1.a = 1, 1), 0) = t2.b](t1, t2))"},
        {"QuantifiedComparisonStays", "SELECT t1.a FROM t1, t2 WHERE t1.a > ALL (SELECT t3.a FROM t3, t4 WHERE t3.x = 1)",
        "Project(Join INNER[AEQuantifiedComparison: GT(t1.a, SubQuery: (Project((Select[t3.x = 1](t3) x t4))))](t1, t2))"},
        {"PredicateOnAnAggregateStays", "SELECT t1.a FROM t1, t2 WHERE t1.k = t2.k GROUP BY t1.a HAVING t1.a > 1 AND COUNT(*) > 2",
        "Project(Select[(AEProxyColumn: C.t1.a > 1 AND AEProxyColumn: AEAggregate - column #1 > 2)](Aggregate(Join INNER[t1.k = t2.k](t1, t2))))"},
        // A conjunct naming no relation would land on the preserved side and drop its rows.
        {"OuterJoinConditionWithoutColumnsStays", "SELECT t1.a FROM t1 LEFT OUTER JOIN t2 ON t1.k = t2.k AND 1 = 0",
        "Project(Join LEFT_OUTER[(t1.k = t2.k AND 1 = 0)](t1, t2))"},
        // Inside the outer join's condition the predicate would keep the rows it rejects, padded.
        {"WherePredicateIsNotMovedIntoALeftJoinsCondition",
        "SELECT t1.a FROM t1 LEFT OUTER JOIN t2 ON t1.k = t2.k, t3 WHERE t3.a = t1.a AND t2.x = 1",
        "Project(Join INNER[t3.a = t1.a](Select[t2.x = 1](Join LEFT_OUTER[t1.k = t2.k](t1, t2)), t3))"},
        {"WherePredicateIsNotMovedIntoARightJoinsCondition",
        "SELECT t1.a FROM t3, t1 RIGHT OUTER JOIN t2 ON t1.k = t2.k WHERE t1.x = 1",
        "Project((t3 x Select[t1.x = 1](Join RIGHT_OUTER[t1.k = t2.k](t1, t2))))"},
        {"OuterJoinDisjunctionWithoutColumnsStays", "SELECT t1.a FROM t1 LEFT OUTER JOIN t2 ON t1.k = t2.k AND (1 = 0 OR 2 = 3)",
        "Project(Join LEFT_OUTER[(t1.k = t2.k AND (1 = 0 OR 2 = 3))](t1, t2))"},
        {"LikeAndNullPredicatesArePushed", "SELECT t1.a FROM t1, t2 WHERE t2.x IS NULL AND t1.a = 1",
        "Project((Select[t1.a = 1](t1) x Select[AENullPredicate(t2.x)](t2)))"},
        // Below an outer join that keeps a predicate above it, no deeper join may take it.
        {"WherePredicateStaysOutOfANullSupplyingCrossJoin",
        "SELECT t1.a FROM t1 LEFT OUTER JOIN (t2 CROSS JOIN t3) ON t1.k = t2.k WHERE t2.x = 1",
        "Project(Select[t2.x = 1](Join LEFT_OUTER[t1.k = t2.k](t1, (t2 x t3))))"},
        {"WherePredicateStaysOutOfANullSupplyingLeftSide",
        "SELECT t1.a FROM (t2 CROSS JOIN t3) RIGHT OUTER JOIN t1 ON t1.k = t2.k WHERE t3.x = 1",
        "Project(Select[t3.x = 1](Join RIGHT_OUTER[t1.k = t2.k]((t2 x t3), t1)))"},
        {"WherePredicateStaysOutOfAFullJoinsInnerJoin",
        "SELECT t1.a FROM t1 FULL OUTER JOIN (t2 INNER JOIN t3 ON t2.k = t3.k) ON t1.k = t2.k WHERE t3.x = 1",
        "Project(Select[t3.x = 1](Join FULL_OUTER[t1.k = t2.k](t1, Join INNER[t2.k = t3.k](t2, t3))))"},
        {"OnConjunctGoesIntoTheNullSupplyingCrossJoin",
        "SELECT t1.a FROM t1 LEFT OUTER JOIN (t2 CROSS JOIN t3) ON t1.k = t2.k AND t2.x = 1",
        "Project(Join LEFT_OUTER[t1.k = t2.k](t1, (Select[t2.x = 1](t2) x t3)))"},
        // An outer join as the operand a predicate is pushed onto: above it, not into its condition.
        {"WherePredicateStaysOutOfAnOuterJoinsCondition",
        "SELECT t1.a FROM (t1 LEFT OUTER JOIN t2 ON t1.k = t2.k) CROSS JOIN t3 WHERE t2.x = 1",
        "Project((Select[t2.x = 1](Join LEFT_OUTER[t1.k = t2.k](t1, t2)) x t3))"},
        {"WherePredicateOverBothSidesStaysOutOfAnOuterJoinsCondition",
        "SELECT t1.a FROM t3 CROSS JOIN (t1 FULL OUTER JOIN t2 ON t1.k = t2.k) WHERE t1.a = t2.b",
        "Project((t3 x Select[t1.a = t2.b](Join FULL_OUTER[t1.k = t2.k](t1, t2))))"},
        {"InnerJoinConjunctStaysOutOfAnOuterJoinOperand",
        "SELECT t1.a FROM (t1 LEFT OUTER JOIN t2 ON t1.k = t2.k) INNER JOIN t3 ON t2.x = 1 AND t1.k = t3.k",
        "Project(Join INNER[t1.k = t3.k](Select[t2.x = 1](Join LEFT_OUTER[t1.k = t2.k](t1, t2)), t3))"},
        {"WholeInnerJoinConditionStaysOutOfAnOuterJoinOperand",
        "SELECT t1.a FROM t3 INNER JOIN (t1 RIGHT OUTER JOIN t2 ON t1.k = t2.k) ON t1.x = 1",
        "Project((t3 x Select[t1.x = 1](Join RIGHT_OUTER[t1.k = t2.k](t1, t2))))"},
        // Relations are told apart by node, and a derived table's body is its own query.
        {"OuterPredicateStaysOutOfADerivedTableOverTheSameTable",
        "SELECT t1.a FROM t1, (SELECT t1.b FROM t1, t2) d WHERE t1.a = 1",
        "Project((Select[t1.a = 1](t1) x SubQuery: d(Project((t1 x t2)))))"},
        {"OuterPredicateStaysOutOfADerivedTableReusingItsName",
        "SELECT x.a FROM (SELECT x.a FROM t2 x, t3) x, t4 WHERE x.a = 1",
        "Project(Join INNER[a = 1](SubQuery: x(Project((x x t3))), t4))"},
        {"PredicateWithoutColumnsStaysOutOfADerivedTable", "SELECT t1.a FROM (SELECT t2.a FROM t2, t3) d, t1 WHERE 1 = 1",
        "Project(Join INNER[1 = 1](SubQuery: d(Project((t2 x t3))), t1))"},
        {"PredicateWithoutColumnsStaysOutOfAScalarSubquery",
        "SELECT t1.a FROM t1 INNER JOIN t2 ON t1.a = (SELECT MAX(t3.a) FROM t3, t4) WHERE 1 = 1",
        "Project(Join INNER[t1.a = AEValueSubQuery(Project(Aggregate((t3 x t4))))](Select[1 = 1](t1), t2))"},
        {"TableNamedInAScalarSubqueryIsNotTheOuterOne",
        "SELECT t1.a FROM (t2 INNER JOIN t3 ON t2.a = (SELECT MAX(t1.a) FROM t1)) CROSS JOIN t1 WHERE t1.x = 1",
        "Project((Join INNER[t2.a = AEValueSubQuery(Project(Aggregate(t1)))](t2, t3) x Select[t1.x = 1](t1)))"}
    }),
    [](const ::testing::TestParamInfo<PlacementCase>& info) { return std::string(info.param.m_name); });

} // namespace
