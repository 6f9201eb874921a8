// AND, OR and NOT over three-valued operands: the truth tables, the right operand left alone when
// the left one decides (a right operand that throws proves it), and the life cycle passed down.

#include "ETScriptedBooleanExpr.h"

#include "SQLEngine/ETree/Boolean/ETAnd.h"
#include "SQLEngine/ETree/Boolean/ETBooleanTrue.h"
#include "SQLEngine/ETree/Boolean/ETNot.h"
#include "SQLEngine/ETree/Boolean/ETOr.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace Orvex::SQLEngine;
using namespace ETTestSupport;
using Orvex::Support::AutoPtr;

// The text goes into failure messages and into the generated names of the parameterised tests, so
// it may hold only characters that GoogleTest accepts in a test name. ET_UNKNOWN takes the default
// branch.
const char* Name(ETBoolean value)
{
    switch (value.GetValue())
    {
        case ET_TRUE:
            return "TRUE";
        case ET_FALSE:
            return "FALSE";
        default:
            return "UNKNOWN";
    }
}

// Rows are filled by position, so the order of the fields is part of the table below: {true, F, U,
// F, false} reads as FALSE AND UNKNOWN gives FALSE without touching the right operand.
struct TruthCase
{
    bool m_isAnd;
    ETBooleanValue m_left;
    ETBooleanValue m_right;
    ETBooleanValue m_result;
    // False when the left operand decides and the right one must not be evaluated.
    bool m_readsRight;
};

class ETConnectiveTruthTest : public ::testing::TestWithParam<TruthCase>
{
};

TEST_P(ETConnectiveTruthTest, ResultAndWhetherTheRightOperandIsRead)
{
    const TruthCase& c = GetParam();
    // The raw pointers stay behind to count calls and script failures after the AutoPtrs have
    // taken the operands over, so they may be used only while the node lives.
    ETScriptedBooleanExpr* left = new ETScriptedBooleanExpr(c.m_left);
    ETScriptedBooleanExpr* right = new ETScriptedBooleanExpr(c.m_right);
    // The casts give both branches of the conditional one type; ETAnd* and ETOr* do not convert to
    // each other.
    AutoPtr<ETBooleanExpr> node(c.m_isAnd
            ? static_cast<ETBooleanExpr*>(new ETAnd(AutoPtr<ETBooleanExpr>(left), AutoPtr<ETBooleanExpr>(right)))
            : static_cast<ETBooleanExpr*>(new ETOr(AutoPtr<ETBooleanExpr>(left), AutoPtr<ETBooleanExpr>(right))));
    EXPECT_STREQ(Name(c.m_result), Name(node->Evaluate()));
    EXPECT_EQ(1, left->Calls("Evaluate"));
    EXPECT_EQ(c.m_readsRight ? 1 : 0, right->Calls("Evaluate"));

    // A right operand that fails is never reached when the left one decides.
    right->FailOn("Evaluate");
    // The failure is armed after the counts were checked, so those counts belong to a single
    // evaluation. This second evaluation must throw exactly where the first one read the right
    // operand.
    if (c.m_readsRight)
    {
        EXPECT_THROW(node->Evaluate(), ETScriptedFailure);
    }
    else
    {
        EXPECT_STREQ(Name(c.m_result), Name(node->Evaluate()));
    }
}

// All nine operand pairs for each connective. A FALSE left decides AND and a TRUE left decides OR.
// UNKNOWN decides neither, because the right operand can still settle the result: UNKNOWN AND
// FALSE is FALSE, UNKNOWN OR TRUE is TRUE.
std::vector<TruthCase> TruthTables()
{
    const ETBooleanValue T = ET_TRUE;
    const ETBooleanValue F = ET_FALSE;
    const ETBooleanValue U = ET_UNKNOWN;
    return {
        {true, T, T, T, true}, {true, T, F, F, true}, {true, T, U, U, true},
        {true, F, T, F, false}, {true, F, F, F, false}, {true, F, U, F, false},
        {true, U, T, U, true}, {true, U, F, F, true}, {true, U, U, U, true},
        {false, T, T, T, false}, {false, T, F, T, false}, {false, T, U, T, false},
        {false, F, T, T, true}, {false, F, F, F, true}, {false, F, U, U, true},
        {false, U, T, T, true}, {false, U, F, U, true}, {false, U, U, U, true},
    };
}

// Gives names such as TRUE_AND_UNKNOWN. GoogleTest needs them to be unique, which holds as long as
// no operand pair is listed twice for a connective.
INSTANTIATE_TEST_SUITE_P(AndOr, ETConnectiveTruthTest, ::testing::ValuesIn(TruthTables()),
    [](const ::testing::TestParamInfo<TruthCase>& info) {
        const TruthCase& c = info.param;
        return std::string(Name(c.m_left)) + (c.m_isAnd ? "_AND_" : "_OR_") + Name(c.m_right);
    });

TEST(ETConnectivesTest, NotSwapsTrueAndFalseAndNotNotGivesTheValueBack)
{
    for (ETBooleanValue value : {ET_TRUE, ET_FALSE, ET_UNKNOWN})
    {
        ETNot once{AutoPtr<ETBooleanExpr>(new ETScriptedBooleanExpr(value))};
        // The expected value comes from ETBoolean's own operator!, which ties the node to that
        // operator. The check after the loop spells out UNKNOWN, so that case does not depend on
        // the operator.
        EXPECT_STREQ(Name(!ETBoolean(value)), Name(once.Evaluate())) << Name(value);
        ETNot twice{AutoPtr<ETBooleanExpr>(new ETNot(AutoPtr<ETBooleanExpr>(new ETScriptedBooleanExpr(value))))};
        EXPECT_STREQ(Name(value), Name(twice.Evaluate())) << Name(value);
    }
    EXPECT_STREQ("UNKNOWN", Name(ETNot{AutoPtr<ETBooleanExpr>(new ETScriptedBooleanExpr(ET_UNKNOWN))}.Evaluate()));
}

TEST(ETConnectivesTest, LifeCycleGoesLeftThenRightAndIsOpenStopsAtAClosedLeft)
{
    ETScriptedBooleanExpr* left = new ETScriptedBooleanExpr();
    ETScriptedBooleanExpr* right = new ETScriptedBooleanExpr();
    ETOr node{AutoPtr<ETBooleanExpr>(left), AutoPtr<ETBooleanExpr>(right)};
    // Nothing is open yet, so the closed left operand already answers the question and the right
    // one is not asked.
    EXPECT_FALSE(node.IsOpen());
    EXPECT_EQ(1, left->Calls("IsOpen"));
    EXPECT_EQ(0, right->Calls("IsOpen"));

    // A left operand that fails to open leaves the right one untouched.
    left->FailOn("Open");
    EXPECT_THROW(node.Open(), ETScriptedFailure);
    EXPECT_EQ(0, right->Calls("Open"));
    left->FailOn("");

    node.Open();
    EXPECT_TRUE(node.IsOpen());
    // This is the first IsOpen call to reach the right operand, since the left one is now open.
    EXPECT_EQ(1, right->Calls("IsOpen"));
    node.Reset();
    EXPECT_EQ(1, left->Calls("Reset"));
    EXPECT_EQ(1, right->Calls("Reset"));
    left->FailOn("Close");
    EXPECT_THROW(node.Close(), ETScriptedFailure);
    EXPECT_EQ(0, right->Calls("Close"));
    left->FailOn("");
    node.Close();
    // One call, not two: the Close that failed on the left operand never got as far as the right
    // one.
    EXPECT_EQ(1, right->Calls("Close"));
    EXPECT_FALSE(node.IsOpen());

    ETScriptedBooleanExpr* operand = new ETScriptedBooleanExpr();
    ETNot negation{AutoPtr<ETBooleanExpr>(operand)};
    EXPECT_FALSE(negation.IsOpen());
    negation.Open();
    EXPECT_TRUE(negation.IsOpen());
    negation.Reset();
    negation.Close();
    EXPECT_EQ(1, operand->Calls("Open"));
    EXPECT_EQ(1, operand->Calls("Reset"));
    EXPECT_EQ(1, operand->Calls("Close"));
}

TEST(ETConnectivesTest, BooleanTrueIsOpenFromTheStartAndAlwaysTrue)
{
    ETBooleanTrue node;
    EXPECT_TRUE(node.IsOpen());
    EXPECT_EQ(0u, node.GetChildCount());
    node.Open();
    node.Reset();
    node.Close();
    // Close leaves this node open, unlike the connectives above, which report closed once their
    // operands are closed.
    EXPECT_TRUE(node.IsOpen());
    EXPECT_STREQ("TRUE", Name(node.Evaluate()));
}

} // namespace
