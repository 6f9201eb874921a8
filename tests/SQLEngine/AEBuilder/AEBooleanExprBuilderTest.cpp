// Search conditions and predicates built through Prepare: the shape of AND, OR and NOT, the
// rewriting of BETWEEN and the NOT forms, subqueries of IN, EXISTS and quantified comparisons.

#include "AETreeShape.h"
#include "FakeDataEngine.h"

#include "SQLEngine/AETree/AENodeType.h"
#include "SQLEngine/AETree/Boolean/AEQuantifiedComparison.h"
#include "SQLEngine/AETree/Relational/AESubQuery.h"
#include "SQLEngine/AETree/Statement/AEQuery.h"
#include "SQLEngine/AETree/Value/AEParameter.h"
#include "SQLEngine/DSIExt/DSIExtDataEngineContext.h"

#include <gtest/gtest.h>

#include <string>

using namespace Orvex::SQLEngine;
using namespace Orvex::SQLEngine::Test;

namespace {

// Gives the condition tests two tables and helpers that turn a WHERE condition into a tree node, a
// short text or an error name. The table names differ and so do their column names, which lets a
// subquery on u use x and y without qualifying them.
class AEBooleanExprBuilderTest : public ::testing::Test
{
protected:
    AEBooleanExprBuilderTest()
    {
        m_objects.m_engine.AddTable("C", "", "t",
            {{"a", SQL_INTEGER}, {"b", SQL_INTEGER}, {"c", SQL_INTEGER}, {"d", SQL_INTEGER}, {"s", SQL_VARCHAR, 20}});
        m_objects.m_engine.AddTable("C", "", "u", {{"x", SQL_INTEGER}, {"y", SQL_INTEGER}});
    }

    // The WHERE condition of "SELECT a FROM t WHERE <condition>".
    AENode* Condition(const std::string& condition)
    {
        // The returned node belongs to the tree reached through m_executor. The next call replaces
        // that executor, so finish with one condition's nodes before asking for another.
        m_executor = m_objects.Prepare("SELECT a FROM t WHERE " + condition);
        // The select lies two first children below the statement, and its child 1 is the
        // condition.
        AENode* select = m_executor->GetStatement()->GetChild(0)->GetChild(0);
        EXPECT_EQ(AE_NT_SELECT, select->GetNodeType());
        return select->GetChild(1);
    }

    // Gives the tree as one compact line, so a whole expected shape can be compared as a string.
    std::string Shape(const std::string& condition) { return Compact(TreeShape(Condition(condition))); }

    std::string Error(const std::string& condition)
    {
        return EngineError([&] { m_objects.Prepare("SELECT a FROM t WHERE " + condition); });
    }

    // Value lists as [..], columns by their name, literals by their text.
    static std::string Compact(std::string text)
    {
        // The opening text is 12 characters long and shrinks to one bracket, so the search for its
        // end starts just after that bracket. For example "AEValueList(AEColumn: C.t.a)" becomes
        // "[AEColumn: C.t.a]", and the next loop leaves "[a]". Each pass removes one list opening,
        // so the search can restart from the front and still end.
        for (std::size_t at = text.find("AEValueList("); at != std::string::npos; at = text.find("AEValueList("))
        {
            text.replace(at, 12, "[");
            text[MatchingParenthesis(text, at + 1)] = ']';
        }
        for (const char* noise : {"AEComparison: ", "AEColumn: C.t.", "AEColumn: C.u.",
                 "AELiteral: ", "; Unsigned Integer Literal", "; Character String Literal"})
        {
            // After an erase the following text has moved to the same position, so the search goes
            // on from there without stepping forward.
            for (std::size_t at = text.find(noise); at != std::string::npos; at = text.find(noise, at))
            {
                text.erase(at, std::string(noise).size());
            }
        }
        return text;
    }

    // Finds the parenthesis that closes one opened before the starting position, or returns the
    // text's size if there is none. In "a(b)c)" from 0, the one at 3 closes the inner pair and
    // brings the depth back to 0, so the one at 5 is returned.
    static std::size_t MatchingParenthesis(const std::string& text, std::size_t from)
    {
        int depth = 0;
        for (std::size_t i = from; i < text.size(); ++i)
        {
            if ('(' == text[i])
            {
                ++depth;
            }
            else if (')' == text[i] && 0 == depth--)
            {
                return i;
            }
        }
        return text.size();
    }

    FakeEngineObjects m_objects;
    // Declared after m_objects and therefore destroyed before the engine objects it was prepared
    // with.
    std::unique_ptr<FakeQueryExecutor> m_executor;
};

struct ShapeCase
{
    const char* m_name;
    const char* m_condition;
    const char* m_shape;
};

// The base fixture is also used by plain tests, so the parameter is added here through the
// interface class.
class AEConditionShapeTest : public AEBooleanExprBuilderTest, public ::testing::WithParamInterface<ShapeCase>
{
};

TEST_P(AEConditionShapeTest, BuildsTheExpectedTree)
{
    EXPECT_EQ(GetParam().m_shape, Shape(GetParam().m_condition));
}

// In these rows a left operand that is itself an AND or OR moves to the second place: "a AND b AND
// c" gives And(c, And(a, b)), while "a AND (b AND c)" keeps its order. When both sides are ANDs,
// the right one's terms are put on top one by one, c and then d. BETWEEN becomes two comparisons,
// its bounds are not swapped when reversed, and NOT BETWEEN becomes an OR of the opposite
// comparisons, not an AENot. Rows of unequal length still build a comparison.
INSTANTIATE_TEST_SUITE_P(Conditions, AEConditionShapeTest,
    ::testing::Values(
        ShapeCase{"AndChain", "a = 1 AND b = 2 AND c = 3", "AEAnd(EQ([c], [3]), AEAnd(EQ([a], [1]), EQ([b], [2])))"},
        ShapeCase{"AndOfAnds", "(a = 1 AND b = 2) AND (c = 3 AND d = 4)",
            "AEAnd(EQ([d], [4]), AEAnd(EQ([c], [3]), AEAnd(EQ([a], [1]), EQ([b], [2]))))"},
        ShapeCase{
            "AndOnTheRight", "a = 1 AND (b = 2 AND c = 3)", "AEAnd(EQ([a], [1]), AEAnd(EQ([b], [2]), EQ([c], [3])))"},
        ShapeCase{"AndThenOr", "a = 1 AND b = 2 OR c = 3", "AEOr(EQ([c], [3]), AEAnd(EQ([a], [1]), EQ([b], [2])))"},
        ShapeCase{"OrOfAnds", "a = 1 AND b = 2 OR c = 3 AND d = 4",
            "AEOr(AEAnd(EQ([c], [3]), EQ([d], [4])), AEAnd(EQ([a], [1]), EQ([b], [2])))"},
        ShapeCase{"OrThenAnd", "a = 1 OR b = 2 AND c = 3", "AEOr(EQ([a], [1]), AEAnd(EQ([b], [2]), EQ([c], [3])))"},
        ShapeCase{"NotOfOr", "NOT (a = 1 OR b = 2)", "AENot(AEOr(EQ([a], [1]), EQ([b], [2])))"},
        ShapeCase{"NotNot", "NOT (NOT a = 1)", "AENot(AENot(EQ([a], [1])))"},
        ShapeCase{"Between", "a BETWEEN 1 AND 10", "AEAnd(GE([a], [1]), LE([a], [10]))"},
        ShapeCase{"BetweenReversedBounds", "a BETWEEN 10 AND 1", "AEAnd(GE([a], [10]), LE([a], [1]))"},
        ShapeCase{"NotBetween", "a NOT BETWEEN 1 AND 10", "AEOr(LT([a], [1]), GT([a], [10]))"},
        ShapeCase{"RowBetween", "(a, b) BETWEEN (1, 2) AND (3, 4)", "AEAnd(GE([a, b], [1, 2]), LE([a, b], [3, 4]))"},
        ShapeCase{"RowComparison", "(a, b) = (1, 2)", "EQ([a, b], [1, 2])"},
        ShapeCase{"RowLengthsNotCompared", "(a, b) = (1, 2, 3)", "EQ([a, b], [1, 2, 3])"},
        ShapeCase{"InList", "a IN (1, 2)", "AEInPredicate([a], [1, 2])"},
        ShapeCase{"NotInList", "a NOT IN (1, 2)", "AENot(AEInPredicate([a], [1, 2]))"},
        ShapeCase{
            "InSubquery", "a IN (SELECT x FROM u)", "AEInPredicate([a], AESubQuery: (AEProject(AETable: C.u, [x])))"},
        ShapeCase{"ExistsManyColumns", "EXISTS (SELECT x, y FROM u)",
            "AEExistsPredicate(AESubQuery: (AEProject(AETable: C.u, [x, y])))"},
        ShapeCase{"AnySubquery", "a = ANY (SELECT x FROM u)",
            "AEQuantifiedComparison: EQ([a], AESubQuery: (AEProject(AETable: C.u, [x])))"},
        ShapeCase{"AllSubquery", "a > ALL (SELECT x FROM u)",
            "AEQuantifiedComparison: GT([a], AESubQuery: (AEProject(AETable: C.u, [x])))"},
        ShapeCase{"Like", "s LIKE 'a%'", "AELikePredicate(s, a%)"},
        ShapeCase{"LikeEscape", "s LIKE 'a!%' ESCAPE '!'", "AELikePredicate(s, a!%, !)"},
        ShapeCase{"NotLike", "s NOT LIKE 'a%'", "AENot(AELikePredicate(s, a%))"},
        ShapeCase{"IsNull", "a IS NULL", "AENullPredicate([a])"},
        ShapeCase{"RowIsNotNull", "(a, b) IS NOT NULL", "AENot(AENullPredicate([a, b]))"}),
    [](const ::testing::TestParamInfo<ShapeCase>& info) { return std::string(info.param.m_name); });

struct ErrorCase
{
    const char* m_name;
    const char* m_condition;
    const char* m_error;
};

class AEConditionErrorTest : public AEBooleanExprBuilderTest, public ::testing::WithParamInterface<ErrorCase>
{
};

TEST_P(AEConditionErrorTest, RaisesTheEngineError)
{
    EXPECT_EQ(GetParam().m_error, Error(GetParam().m_condition));
}

// The last row has two unknown columns and the error names nosuch3, which shows that the right
// conjunct is built before the left ones.
INSTANTIATE_TEST_SUITE_P(Conditions, AEConditionErrorTest,
    ::testing::Values(ErrorCase{"InSubqueryManyColumns", "a IN (SELECT x, y FROM u)", "MultiExprsInSubQuery"},
        ErrorCase{"AnySubqueryManyColumns", "a = ANY (SELECT x, y FROM u)", "MultiExprsInSubQuery"},
        ErrorCase{"LastConjunctFirst", "nosuch1 = 1 AND b = 2 AND nosuch3 = 3", "ColumnNotFound|nosuch3"}),
    [](const ::testing::TestParamInfo<ErrorCase>& info) { return std::string(info.param.m_name); });

// The subqueries' own flag says whether they read a column of the query around them.
TEST_F(AEBooleanExprBuilderTest, SubqueryReadingTheOuterQueryIsCorrelated)
{
    // EXISTS has the subquery as its only operand, at child 0. For IN it is child 1, after the
    // list of tested values.
    AENode* exists = Condition("EXISTS (SELECT x FROM u WHERE u.x = t.a)");
    AESubQuery* correlated = static_cast<AESubQuery*>(exists->GetChild(0));
    EXPECT_TRUE(correlated->IsCorrelated());
    // This call replaces the tree that correlated points into, so its flag is checked first.
    AENode* in = Condition("a IN (SELECT x FROM u WHERE x > 1)");
    EXPECT_FALSE(static_cast<AESubQuery*>(in->GetChild(1))->IsCorrelated());
}

// The shape text shows the comparison, EQ or GT, but not ANY or ALL, so the quantifier needs a
// check of its own.
TEST_F(AEBooleanExprBuilderTest, QuantifierComesFromTheKeyword)
{
    EXPECT_EQ(SE_QUANT_ANY,
        static_cast<AEQuantifiedComparison*>(Condition("a = ANY (SELECT x FROM u)"))->GetQuantifierType());
    EXPECT_EQ(SE_QUANT_ALL,
        static_cast<AEQuantifiedComparison*>(Condition("a > ALL (SELECT x FROM u)"))->GetQuantifierType());
}

// Fault: the tested value of BETWEEN is built once per comparison, and each build registered its
// marker, so one "?" was reported as two parameters. Both nodes stay; the statement has one.
TEST_F(AEBooleanExprBuilderTest, MarkerTestedByBetweenIsOneParameter)
{
    AENode* between = Condition("? BETWEEN a AND b");
    // The path runs from the AND to one comparison, then to its left value list and to the first
    // value in it. Child 0 is the comparison with the low bound and child 1 the one with the high
    // bound.
    AEParameter* low = between->GetChild(0)->GetChild(0)->GetChild(0)->GetAsValueExpr()->GetAsParameter();
    AEParameter* high = between->GetChild(1)->GetChild(0)->GetChild(0)->GetAsValueExpr()->GetAsParameter();
    EXPECT_NE(low, high);
    EXPECT_EQ(1, low->GetIndex());
    EXPECT_EQ(1, high->GetIndex());
    // The marker has no type in the SQL; it takes INTEGER from the columns it is compared with.
    EXPECT_EQ(SQL_INTEGER, high->GetMetadata()->GetSqlType());
    EXPECT_EQ(1u, m_objects.m_engine.GetContext()->GetParameters().size());
}

} // namespace
