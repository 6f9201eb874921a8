// The searched CASE: the first TRUE clause's result, the ELSE value or NULL; clauses after the
// taken one never evaluated (a condition that throws proves it); the caller's request reaching the
// chosen value unchanged; the life cycle passed to clause list and ELSE.

#include "ETScriptedBooleanExpr.h"
#include "ETScriptedFailure.h"
#include "ETScriptedValueExpr.h"
#include "ETValueTestSupport.h"

#include "../ThrownError.h"

#include "SQLEngine/ETree/Value/ETSearchedCase.h"
#include "SQLEngine/ETree/Value/ETSearchedWhenClause.h"
#include "SQLEngine/ETree/Value/ETValueList.h"
#include "Support/ErrorException.h"

#include <gtest/gtest.h>

#include <sqlext.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace Orvex::SQLEngine;
using ETTestSupport::ETScriptedBooleanExpr;
using ETTestSupport::ETScriptedValueExpr;
using Orvex::Support::SharedPtr;

// A searched CASE whose clause i has a scripted condition and the result "r<i>"; the scripted
// nodes stay reachable for counting.
struct SearchedCase
{
    SearchedCase(const std::vector<ETBooleanValue>& conditions, const std::optional<std::string>& elseValue)
    {
        auto* list = new ETValueList();
        for (std::size_t i = 0; i < conditions.size(); ++i)
        {
            m_conditions.push_back(new ETScriptedBooleanExpr(conditions[i]));
            m_results.push_back(new ETScriptedValueExpr());
            m_results.back()->SetValue("r" + std::to_string(i));
            list->AddNode(SharedPtr<ETValueExpr>(
                new ETSearchedWhenClause(m_conditions.back(), SharedPtr<ETValueExpr>(m_results.back()))));
        }
        SharedPtr<ETValueExpr> elseExpr;
        if (elseValue)
        {
            m_else = new ETScriptedValueExpr();
            m_else->SetValue(*elseValue);
            elseExpr = m_else;
        }
        m_node = new ETSearchedCase(list, elseExpr);
    }

    std::vector<ETScriptedBooleanExpr*> m_conditions;
    std::vector<ETScriptedValueExpr*> m_results;
    ETScriptedValueExpr* m_else = nullptr;
    SharedPtr<ETValueExpr> m_node;
};

struct ChoiceCase
{
    const char* m_name;
    std::vector<ETBooleanValue> m_conditions;
    std::optional<std::string> m_else;
    std::string m_expected;
    int m_evaluated;  // conditions asked, from the first
};

const std::vector<ChoiceCase> CHOICES = {
    {"FirstTrue", {ET_TRUE, ET_TRUE}, "e", "r0", 1},
    {"SecondTrueThirdNeverAsked", {ET_FALSE, ET_TRUE, ET_TRUE}, "e", "r1", 2},
    {"UnknownSkipped", {ET_UNKNOWN, ET_TRUE}, {}, "r1", 2},
    {"NoneTrueElse", {ET_FALSE, ET_UNKNOWN}, "e", "e", 2},
    {"NoneTrueNoElseIsNull", {ET_UNKNOWN, ET_FALSE}, {}, "NULL", 2},
    {"NoClausesElse", {}, "e", "e", 0},
    {"NoClausesNoElseIsNull", {}, {}, "NULL", 0},
};

class ETSearchedCaseChoiceTest : public testing::TestWithParam<ChoiceCase>
{
};

TEST_P(ETSearchedCaseChoiceTest, TakesTheFirstTrueClause)
{
    const ChoiceCase& c = GetParam();
    SearchedCase searched(c.m_conditions, c.m_else);
    // Every condition after those the case needs throws if asked.
    for (std::size_t i = c.m_evaluated; i < searched.m_conditions.size(); ++i)
    {
        searched.m_conditions[i]->FailOn("Evaluate");
    }
    auto request = ETTestSupport::MakeRequest(SQL_VARCHAR);
    EXPECT_FALSE(searched.m_node->RetrieveData(*request));
    EXPECT_EQ(c.m_expected, ETTestSupport::Shown(*request));
    for (std::size_t i = 0; i < searched.m_conditions.size(); ++i)
    {
        EXPECT_EQ((static_cast<int>(i) < c.m_evaluated) ? 1 : 0, searched.m_conditions[i]->Calls("Evaluate"))
            << "condition " << i;
        EXPECT_EQ(c.m_expected == "r" + std::to_string(i) ? 1 : 0, searched.m_results[i]->Calls("RetrieveData"))
            << "result " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Choices, ETSearchedCaseChoiceTest, testing::ValuesIn(CHOICES),
    [](const testing::TestParamInfo<ChoiceCase>& info) { return std::string(info.param.m_name); });

// The request reaches the chosen result as the caller set it, and its more-data answer comes back:
// a long value read piece by piece asks the conditions again for every piece.
TEST(ETSearchedCaseTest, PiecesReachTheChosenResultUnchanged)
{
    SearchedCase searched({ET_FALSE, ET_TRUE}, "e");
    searched.m_results[1]->SetValue("abcdefgh");
    auto request = ETTestSupport::MakeRequest(SQL_VARCHAR, 0, 3);
    std::string all;
    bool more = true;
    int pieces = 0;
    while (more && pieces < 10)
    {
        request->SetOffset(static_cast<std::intptr_t>(all.size()));
        more = searched.m_node->RetrieveData(*request);
        all += ETTestSupport::Shown(*request);
        ++pieces;
    }
    EXPECT_EQ("abcdefgh", all);
    EXPECT_EQ(3, pieces);
    EXPECT_EQ(3, searched.m_conditions[0]->Calls("Evaluate"));
    EXPECT_EQ(3, searched.m_conditions[1]->Calls("Evaluate"));
}

// An error of a condition or of the chosen result passes out unchanged.
TEST(ETSearchedCaseTest, FailuresPassThrough)
{
    SearchedCase failingCondition({ET_TRUE}, {});
    failingCondition.m_conditions[0]->FailOn("Evaluate");
    auto request = ETTestSupport::MakeRequest(SQL_VARCHAR);
    EXPECT_THROW(failingCondition.m_node->RetrieveData(*request), ETTestSupport::ETScriptedFailure);

    SearchedCase failingResult({ET_TRUE}, {});
    failingResult.m_results[0]->FailOn("RetrieveData");
    EXPECT_THROW(failingResult.m_node->RetrieveData(*request), ETTestSupport::ETScriptedFailure);
}

TEST(ETSearchedCaseTest, ChildrenKindsAndLogStrings)
{
    SearchedCase searched({ET_TRUE}, "e");
    ETNode& node = *searched.m_node;
    EXPECT_EQ(ET_NT_SEARCHED_CASE, node.GetNodeType());
    EXPECT_EQ("ETSearchedCase", node.GetLogString().GetAsUTF8());
    ASSERT_EQ(2u, node.GetChildCount());
    EXPECT_EQ(ET_NT_VALUE_LIST, node.GetChild(0)->GetNodeType());
    EXPECT_EQ(searched.m_else, node.GetChild(1));
    try
    {
        node.GetChild(2);
        ADD_FAILURE() << "GetChild(2) returned";
    }
    catch (const Orvex::Support::ErrorException& e)
    {
        EXPECT_EQ("InvalidOperation", e.GetMessageKeyOrText().GetAsUTF8());
        ASSERT_EQ(3u, e.GetMessageParams().size());
        EXPECT_EQ("GetChild", e.GetMessageParams()[0].GetAsUTF8());
        EXPECT_EQ("ETree/Value/ETSearchedCase", e.GetMessageParams()[1].GetAsUTF8());
    }

    // A clause answers its result for every index but 0.
    ETNode& clause = *node.GetChild(0)->GetChild(0);
    EXPECT_EQ(ET_NT_SEARCHED_WHEN_CLAUSE, clause.GetNodeType());
    EXPECT_EQ("ETSearchedWhenClause", clause.GetLogString().GetAsUTF8());
    EXPECT_EQ(2u, clause.GetChildCount());
    EXPECT_EQ(searched.m_conditions[0], clause.GetChild(0));
    EXPECT_EQ(searched.m_results[0], clause.GetChild(1));
    EXPECT_EQ(searched.m_results[0], clause.GetChild(7));
}

// A missing ELSE reads as NULL and is a child like any other.
TEST(ETSearchedCaseTest, MissingElseIsANullChild)
{
    SearchedCase searched({ET_FALSE}, {});
    EXPECT_EQ(ET_NT_NULL, searched.m_node->GetChild(1)->GetNodeType());
}

// Open, Close and Reset reach every clause's condition and result and the ELSE once; IsOpen stops
// at the first part that is not open; Update reaches nothing.
TEST(ETSearchedCaseTest, LifeCycleReachesEveryPart)
{
    SearchedCase searched({ET_FALSE, ET_FALSE}, "e");
    ETValueExpr& node = *searched.m_node;
    node.Open();
    EXPECT_TRUE(node.IsOpen());
    node.Reset();
    node.Update();
    for (std::size_t i = 0; i < 2; ++i)
    {
        EXPECT_EQ(1, searched.m_conditions[i]->Calls("Open"));
        EXPECT_EQ(1, searched.m_conditions[i]->Calls("Reset"));
        EXPECT_EQ(1, searched.m_results[i]->Calls("Open"));
        EXPECT_EQ(1, searched.m_results[i]->Calls("Reset"));
        EXPECT_EQ(0, searched.m_results[i]->Calls("Update"));
    }
    EXPECT_EQ(1, searched.m_else->Calls("Open"));
    EXPECT_EQ(0, searched.m_else->Calls("Update"));

    searched.m_conditions[0]->Close();
    const int secondAsked = searched.m_conditions[1]->Calls("IsOpen");
    EXPECT_FALSE(node.IsOpen());
    EXPECT_EQ(secondAsked, searched.m_conditions[1]->Calls("IsOpen"));

    node.Close();
    EXPECT_EQ(1, searched.m_results[1]->Calls("Close"));
    EXPECT_EQ(1, searched.m_else->Calls("Close"));
}

// A list member that is no searched WHEN clause is refused, and the list and ELSE are let go.
TEST(ETSearchedCaseTest, ForeignListMemberIsRefusedAndReleased)
{
    SharedPtr<ETValueExpr> stranger(new ETScriptedValueExpr());
    SharedPtr<ETValueExpr> elseExpr(new ETScriptedValueExpr());
    auto* list = new ETValueList();
    list->AddNode(stranger);
    EXPECT_EQ("InvalidArgument", SQLEngineTestSupport::ThrownKey([&] { ETSearchedCase node(list, elseExpr); }));
    EXPECT_EQ(1, stranger->GetRefCount());
    EXPECT_EQ(1, elseExpr->GetRefCount());
}

} // namespace
