// The single-input operators of a query block: the filter, the projection and the in-place
// subquery, driven over scripted relations, conditions and values.

#include "ETScriptedBooleanExpr.h"
#include "ETScriptedFailure.h"
#include "ETScriptedRelation.h"
#include "ETScriptedValueExpr.h"
#include "ETThrownText.h"
#include "ETValueTestSupport.h"
#include "../AETree/AEValueTestNodes.h"

#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/ETree/ETCacheInvalidationListener.h"
#include "SQLEngine/ETree/ETMoveRequest.h"
#include "SQLEngine/ETree/ETNodeVisitor.h"
#include "SQLEngine/ETree/ETTreeLog.h"
#include "SQLEngine/ETree/Relational/ETProject.h"
#include "SQLEngine/ETree/Relational/ETSelect.h"
#include "SQLEngine/ETree/Relational/ETSubQuery.h"
#include "SQLEngine/ETree/Value/ETColumnRef.h"
#include "SQLEngine/ETree/Value/ETValueList.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SEInvalidOperationException.h"

#include <gtest/gtest.h>

#include <sql.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace Orvex::SQLEngine;
using Orvex::Support::AutoPtr;
using Orvex::Support::SharedPtr;
using ETTestSupport::ETScriptedBooleanExpr;
using ETTestSupport::ETScriptedFailure;
using ETTestSupport::ETScriptedRelation;
using ETTestSupport::ETScriptedValueExpr;
using ETTestSupport::MakeRequest;
using ETTestSupport::Shown;
using ETTestSupport::ThrownPlace;

const ETMoveRequest NEXT{Orvex::DSI::DIR_NEXT, 0};
const ETMoveRequest FIRST{Orvex::DSI::DIR_FIRST, 0};
// All bits set, the largest value of the type, so it cannot be confused with a count of the few
// rows used here.
constexpr std::size_t UNKNOWN_ROWS = ~std::size_t(0);

// A relation of one column whose rows hold the given texts.
ETScriptedRelation* MakeInput(const std::vector<const char*>& rows, std::uint16_t columns = 1)
{
    // The caller receives a plain pointer and must hand it to an owner, which the tests do by
    // wrapping it in an AutoPtr for the operator under test.
    ETScriptedRelation* input = new ETScriptedRelation("input", ET_NT_TABLE, columns);
    for (const char* row : rows)
    {
        // Every column of a row repeats the same text: the row "a" with two columns holds "a" and
        // "a".
        input->AddRow(std::vector<const char*>(columns, row));
    }
    return input;
}

// A condition that answers its script one evaluation after the other.
class SequencedCondition : public ETScriptedBooleanExpr
{
public:
    explicit SequencedCondition(std::vector<ETBooleanValue> script) : m_script(std::move(script)) {}

    ETBoolean Evaluate() override
    {
        // Called for the bookkeeping behind Calls("Evaluate"); its answer is dropped in favour of
        // the script's.
        ETScriptedBooleanExpr::Evaluate();
        // Past the end of the script the answer is false, so an unexpected extra evaluation
        // rejects the row instead of reading beyond the vector.
        return (m_next < m_script.size()) ? m_script[m_next++] : ET_FALSE;
    }

private:
    std::vector<ETBooleanValue> m_script;
    std::size_t m_next = 0;
};

// Column 0 of every row the relation yields with `first`, then next moves.
std::vector<std::string> Rows(ETRelationalExpr& relation, const ETMoveRequest& first = NEXT)
{
    // Only the opening move differs between callers. The loop ends at the first move that finds no
    // row, and a relation without rows gives an empty list. One request is reused for all rows, so
    // its text is taken before the next move.
    std::vector<std::string> rows;
    auto request = MakeRequest(SQL_VARCHAR);
    for (bool found = relation.Move(first); found; found = relation.Move(NEXT))
    {
        relation.RetrieveData(0, *request);
        rows.push_back(Shown(*request));
    }
    return rows;
}

// The projection is given this list as a plain pointer, unlike its input and its value list, which
// it owns. The caller therefore has to keep the returned pointer alive for as long as the
// projection.
AutoPtr<AEValueList> SelectList(std::size_t count)
{
    AutoPtr<AEValueList> list(new AEValueList());
    for (std::size_t i = 0; i < count; ++i)
    {
        list->AddNode(AETestNodes::MakeValue());
    }
    return list;
}

// Unknown must reject a row just as false does. The first case, unknown for each of three rows,
// therefore yields nothing, and the mixed case drops only "b".
TEST(ETSelectTest, PassesOnlyTheRowsWhoseConditionIsTrue)
{
    struct Case
    {
        const char* m_name;
        std::vector<ETBooleanValue> m_conditions;
        std::vector<std::string> m_expected;
    };
    const std::vector<Case> cases = {
        {"unknown for every row", {ET_UNKNOWN, ET_UNKNOWN, ET_UNKNOWN}, {}},
        {"true for the last row only", {ET_FALSE, ET_UNKNOWN, ET_TRUE}, {"c"}},
        {"true for every row", {ET_TRUE, ET_TRUE, ET_TRUE}, {"a", "b", "c"}},
        {"mixed", {ET_TRUE, ET_UNKNOWN, ET_TRUE}, {"a", "c"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.m_name);
        // Input and condition are built anew for each case, since both advance as they are used.
        // The filter owns them, so the plain pointers are good until the end of the iteration.
        ETScriptedRelation* input = MakeInput({"a", "b", "c"});
        SequencedCondition* condition = new SequencedCondition(c.m_conditions);
        ETSelect select{AutoPtr<ETRelationalExpr>(input), AutoPtr<ETBooleanExpr>(condition)};
        select.Open(Orvex::DSI::CURSOR_FORWARD_ONLY);
        EXPECT_EQ(c.m_expected, Rows(select));
        // One evaluation per input row; the last move, which finds no row in the input, must not
        // evaluate the condition.
        EXPECT_EQ(3, condition->Calls("Evaluate"));
        // The input knows its count; the filter cannot.
        EXPECT_EQ(3u, input->GetRowCount());
        EXPECT_EQ(UNKNOWN_ROWS, select.GetRowCount());
    }
}

TEST(ETSelectTest, AFirstMoveOntoARejectedRowGoesOnToTheNextQualifyingRow)
{
    // Repeating the first move would reach the same rejected row for ever.
    ETScriptedRelation* input = MakeInput({"a", "b", "c"});
    ETSelect select{AutoPtr<ETRelationalExpr>(input),
        AutoPtr<ETBooleanExpr>(new SequencedCondition({ET_FALSE, ET_TRUE, ET_TRUE}))};
    select.Open(Orvex::DSI::CURSOR_FORWARD_ONLY);
    // The first move lands on "a", which is rejected; the search then goes on with next moves to
    // "b", and the following call finds "c". The extra parentheses keep the commas in the braces
    // from splitting the macro's arguments.
    EXPECT_EQ((std::vector<std::string>{"b", "c"}), Rows(select, FIRST));
}

TEST(ETSelectTest, LifeCycleRunsTheChildrenInOrderAndMovesTellTheInputsListeners)
{
    ETScriptedRelation* input = MakeInput({"a", "b"});
    ETScriptedBooleanExpr* condition = new ETScriptedBooleanExpr(ET_TRUE);
    ETSelect select{AutoPtr<ETRelationalExpr>(input), AutoPtr<ETBooleanExpr>(condition)};
    EXPECT_EQ(input, select.GetChild(0));
    EXPECT_EQ(condition, select.GetSelectCond());

    // The condition opens first: a failing one leaves the input unopened.
    condition->FailOn("Open");
    EXPECT_THROW(select.Open(Orvex::DSI::CURSOR_FORWARD_ONLY), ETScriptedFailure);
    EXPECT_EQ(0, input->Calls("Open"));
    condition->FailOn("");
    // Opens the input directly to show that an open input alone does not make the filter open
    // while its condition is still closed.
    input->Open(Orvex::DSI::CURSOR_FORWARD_ONLY);
    EXPECT_FALSE(select.IsOpen());
    select.Open(Orvex::DSI::CURSOR_FORWARD_ONLY);
    EXPECT_TRUE(select.IsOpen());

    ETCacheInvalidationListener listener;
    // Cleared first, so that the invalid state seen after the move can only come from the move.
    listener.SetCacheInvalid(false);
    // Registered on the input and not on the filter: values cached from the input's row become
    // stale when the filter moves it.
    input->RegisterCacheInvalidationListener(&listener);
    ASSERT_TRUE(select.Move(NEXT));
    EXPECT_TRUE(listener.IsCacheInvalid());

    // The input resets and closes first.
    input->FailOn("Reset");
    // The input throws, and the condition's untouched count shows that it would have come second.
    // The close below is checked the same way.
    EXPECT_THROW(select.Reset(), ETScriptedFailure);
    EXPECT_EQ(0, condition->Calls("Reset"));
    input->FailOn("Close");
    EXPECT_THROW(select.Close(), ETScriptedFailure);
    EXPECT_EQ(0, condition->Calls("Close"));
    input->FailOn("");
    // A close that failed can be repeated, and this time it reaches the condition too, which is
    // closed exactly once.
    select.Close();
    EXPECT_EQ(1, condition->Calls("Close"));
    EXPECT_FALSE(select.IsOpen());
}

TEST(ETSelectTest, AnEvaluationErrorPassesThroughAndTheRowsAreTheInputs)
{
    ETScriptedRelation* input = MakeInput({"a", "b"}, 2);
    ETScriptedBooleanExpr* condition = new ETScriptedBooleanExpr(ET_TRUE);
    ETSelect select{AutoPtr<ETRelationalExpr>(input), AutoPtr<ETBooleanExpr>(condition)};
    select.Open(Orvex::DSI::CURSOR_FORWARD_ONLY);
    EXPECT_EQ(2, select.GetColumnCount());
    EXPECT_FALSE(select.IsOffsetSupported());

    ASSERT_TRUE(select.Move(NEXT));
    std::vector<unsigned char> bookmark(select.GetBookmarkSize());
    // The filter has no position of its own to store, so its bookmark has the size of the input's.
    ASSERT_EQ(input->GetBookmarkSize(), bookmark.size());
    select.GetBookmark(bookmark.data());
    ASSERT_TRUE(select.Move(NEXT));
    // The bookmark was taken on "a" and the filter has since moved to "b"; going back makes column
    // 1 read "a" again.
    EXPECT_TRUE(select.GotoBookmark(bookmark.data()));
    auto request = MakeRequest(SQL_VARCHAR);
    select.RetrieveData(1, *request);
    EXPECT_EQ("a", Shown(*request));

    condition->FailOn("Evaluate");
    // The error leaves the move as it is; it must not be taken for an unknown condition, which
    // would silently skip the row.
    EXPECT_THROW(select.Move(NEXT), ETScriptedFailure);
}

TEST(ETProjectTest, ConstantsOverThreeRowsYieldThreeRowsOfTheConstants)
{
    ETScriptedRelation* input = MakeInput({"a", "b", "c"});
    AutoPtr<ETValueList> list(new ETValueList());
    ETScriptedValueExpr* first = new ETScriptedValueExpr();
    first->SetValue("x");
    ETScriptedValueExpr* second = new ETScriptedValueExpr();
    second->SetNull();
    list->AddNode(SharedPtr<ETValueExpr>(first));
    list->AddNode(SharedPtr<ETValueExpr>(second));
    AutoPtr<AEValueList> selectList = SelectList(2);
    ETProject project{AutoPtr<ETRelationalExpr>(input), std::move(list), selectList.Get()};
    project.Open(Orvex::DSI::CURSOR_FORWARD_ONLY);

    EXPECT_EQ(2, project.GetColumnCount());
    // A projection neither adds nor drops rows, so it can pass on the input's count, which a
    // filter cannot do.
    EXPECT_EQ(3u, project.GetRowCount());
    auto request = MakeRequest(SQL_VARCHAR);
    std::vector<std::string> seen;
    while (project.Move(NEXT))
    {
        project.RetrieveData(0, *request);
        seen.push_back(Shown(*request));
        project.RetrieveData(1, *request);
        seen.push_back(Shown(*request));
    }
    EXPECT_EQ((std::vector<std::string>{"x", "NULL", "x", "NULL", "x", "NULL"}), seen);
    // Three moves that each find a row and a fourth that finds the end.
    EXPECT_EQ(4, input->Calls("Move"));
    // The input's values are never read: the projection computes every column.
    EXPECT_EQ(0, input->Calls("RetrieveData"));
    // Column 7 lies outside the two columns and is still answered with true, so this query does
    // not check its range.
    for (std::uint16_t column : {0, 1, 7})
    {
        EXPECT_TRUE(project.GetDataNeeded(column));
    }
    // Column descriptions come from the select list passed at construction, not from the
    // executable values. With two entries the valid indexes are 0 and 1, and 2 is refused.
    EXPECT_EQ(selectList->GetChild(1)->GetAsValueExpr(), project.GetColumn(1));
    EXPECT_THROW(project.GetColumn(2), SEInvalidArgumentException);
}

TEST(ETProjectTest, ColumnReferencesReadTheInputsCurrentRow)
{
    ETScriptedRelation* input = new ETScriptedRelation("input", ET_NT_TABLE, 2);
    input->AddRow({"a1", "a2"});
    input->AddRow({"b1", nullptr});
    AutoPtr<ETValueList> list(new ETValueList());
    // The references are listed in swapped order, so output column 0 reads input column 1. They
    // point at the same input the projection moves, which is how they see its current row.
    list->AddNode(SharedPtr<ETValueExpr>(new ETColumnRef(input, 1, false)));
    list->AddNode(SharedPtr<ETValueExpr>(new ETColumnRef(input, 0, false)));
    AutoPtr<AEValueList> selectList = SelectList(2);
    ETProject project{AutoPtr<ETRelationalExpr>(input), std::move(list), selectList.Get()};
    project.Open(Orvex::DSI::CURSOR_FORWARD_ONLY);
    auto request = MakeRequest(SQL_VARCHAR);
    std::vector<std::string> seen;
    while (project.Move(NEXT))
    {
        for (std::uint16_t column : {0, 1})
        {
            project.RetrieveData(column, *request);
            seen.push_back(Shown(*request));
        }
    }
    // Row by row with the columns swapped: "a2" and "a1", then the null and "b1". The null passes
    // through as a null.
    EXPECT_EQ((std::vector<std::string>{"a2", "a1", "NULL", "b1"}), seen);
}

// Each order is proved by making one child fail and checking that the other was not reached.
// Changing an order would change which child is left open, reset or closed after an error.
TEST(ETProjectTest, LifeCycleRunsTheChildrenInOrder)
{
    ETScriptedRelation* input = MakeInput({"a"});
    ETScriptedValueExpr* value = new ETScriptedValueExpr();
    AutoPtr<ETValueList> list(new ETValueList());
    list->AddNode(SharedPtr<ETValueExpr>(value));
    AutoPtr<AEValueList> selectList = SelectList(1);
    ETProject project{AutoPtr<ETRelationalExpr>(input), std::move(list), selectList.Get()};
    ETValueList* projectList = project.GetProjectList();
    EXPECT_EQ(projectList, project.GetChild(1));

    // The list opens first and resets first; the input closes first.
    value->FailOn("Open");
    EXPECT_THROW(project.Open(Orvex::DSI::CURSOR_FORWARD_ONLY), ETScriptedFailure);
    EXPECT_EQ(0, input->Calls("Open"));
    value->FailOn("");
    project.Open(Orvex::DSI::CURSOR_FORWARD_ONLY);
    EXPECT_EQ(1, input->Calls("Open"));
    EXPECT_TRUE(project.IsOpen());

    value->FailOn("Reset");
    EXPECT_THROW(project.Reset(), ETScriptedFailure);
    EXPECT_EQ(0, input->Calls("Reset"));
    value->FailOn("");
    // Resetting again after the failure runs through both children, and the input is reset exactly
    // once.
    project.Reset();
    EXPECT_EQ(1, input->Calls("Reset"));

    input->FailOn("Close");
    EXPECT_THROW(project.Close(), ETScriptedFailure);
    // The input's failed close leaves the list open, so the repeated close below still has the
    // list to close.
    EXPECT_EQ(0, value->Calls("Close"));
    input->FailOn("");
    project.Close();
    EXPECT_EQ(1, value->Calls("Close"));
    // The input's answer only, whatever the list says.
    EXPECT_FALSE(project.IsOpen());
}

// The expected text names both the kind of error and the place that raised it. Missing children
// are refused by the shared base templates, while the missing select list is refused by the
// projection itself, since it is not one of its children.
TEST(ETUnaryOperatorTest, NullPartsAreRefusedAtConstruction)
{
    struct Case
    {
        const char* m_name;
        // Wrapped in a function so that the construction, and with it the exception, happens
        // inside the helper that catches it.
        std::function<void()> m_build;
        const char* m_place;
    };
    AutoPtr<AEValueList> selectList = SelectList(1);
    AEValueList* select = selectList.Get();
    const std::vector<Case> cases = {
        {"project without input",
            [select] { ETProject(AutoPtr<ETRelationalExpr>(), AutoPtr<ETValueList>(new ETValueList()), select); },
            "InvalidArgument|Include/SQLEngine/Executor/ETree/ETBinaryExprT"},
        {"project without list",
            [select] { ETProject(AutoPtr<ETRelationalExpr>(MakeInput({})), AutoPtr<ETValueList>(), select); },
            "InvalidArgument|Include/SQLEngine/Executor/ETree/ETBinaryExprT"},
        {"project without select list",
            [] {
                ETProject(AutoPtr<ETRelationalExpr>(MakeInput({})), AutoPtr<ETValueList>(new ETValueList()), nullptr);
            },
            "InvalidArgument|ETree/Relational/ETProject"},
        {"select without input",
            [] { ETSelect(AutoPtr<ETRelationalExpr>(), AutoPtr<ETBooleanExpr>(new ETScriptedBooleanExpr())); },
            "InvalidArgument|Include/SQLEngine/Executor/ETree/ETBinaryExprT"},
        {"select without condition",
            [] { ETSelect(AutoPtr<ETRelationalExpr>(MakeInput({})), AutoPtr<ETBooleanExpr>()); },
            "InvalidArgument|Include/SQLEngine/Executor/ETree/ETBinaryExprT"},
        {"subquery without child", [] { ETSubQuery(AutoPtr<ETRelationalExpr>(), false, false, false); },
            "InvalidArgument|Include/SQLEngine/Executor/ETree/ETUnaryExprT"},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.m_place, ThrownPlace(c.m_build)) << c.m_name;
    }
}

// An uncorrelated subquery can rewind its child, because its rows stay the same. A correlated one
// depends on the outer row, so its reset closes and reopens the child to compute the rows again.
TEST(ETSubQueryTest, OpenResetAndIsOpenFollowCorrelationAndPlace)
{
    struct Case
    {
        const char* m_name;
        bool m_correlated;
        bool m_inFrom;
        // False only for a correlated subquery outside FROM, whose open leaves the child alone;
        // there the first open of the child comes with the reset.
        bool m_openOpensChild;
        // After one Reset: the child's Close/Open and Reset counts.
        int m_closesPerReset;
        // The counterpart of the close count: in each case one of the two is 1 and the other 0, so
        // a reset uses one way or the other and not both.
        int m_resetsPerReset;
    };
    const std::vector<Case> cases = {
        {"uncorrelated", false, false, true, 0, 1},
        {"uncorrelated in FROM", false, true, true, 0, 1},
        {"correlated", true, false, false, 1, 0},
        {"correlated in FROM", true, true, true, 1, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.m_name);
        ETScriptedRelation* child = MakeInput({"a", "b"});
        ETSubQuery subquery(AutoPtr<ETRelationalExpr>(child), c.m_correlated, false, c.m_inFrom);
        // Construction alone already tells the child of a correlated subquery that it will be
        // reopened, since every reset depends on that.
        EXPECT_EQ(c.m_correlated, child->CanReopenAfterClose());
        // A correlated subquery reports itself open even before the first open, and again after
        // the close at the end of this loop.
        EXPECT_EQ(c.m_correlated, subquery.IsOpen());

        subquery.Open(Orvex::DSI::CURSOR_FORWARD_ONLY);
        EXPECT_EQ(c.m_openOpensChild ? 1 : 0, child->Calls("Open"));
        EXPECT_TRUE(subquery.IsOpen());

        // The starting count is 0 or 1 depending on the case, so the reopening is measured against
        // it. For the correlated subquery outside FROM it goes from 0 to 1, in FROM from 1 to 2.
        const int opensBefore = child->Calls("Open");
        ASSERT_TRUE(subquery.Move(NEXT));
        ASSERT_TRUE(subquery.Move(NEXT));
        // Both rows have been read by now, so reading "a" and "b" again below proves a real
        // restart.
        subquery.Reset();
        EXPECT_EQ(c.m_closesPerReset, child->Calls("Close"));
        EXPECT_EQ(opensBefore + c.m_closesPerReset, child->Calls("Open"));
        EXPECT_EQ(c.m_resetsPerReset, child->Calls("Reset"));
        // Either way the subquery runs again from its first row.
        EXPECT_EQ((std::vector<std::string>{"a", "b"}), Rows(subquery));

        subquery.Close();
        EXPECT_FALSE(child->IsOpen());
        EXPECT_EQ(c.m_correlated, subquery.IsOpen());
    }
}

// This is the side of an outer join that is filled with nulls when no row matches. The third
// constructor argument selects it.
TEST(ETSubQueryTest, TheNullSupplyingSideWithoutARowAnswersNullForEachColumn)
{
    ETScriptedRelation* child = MakeInput({"a"}, 2);
    ETSubQuery subquery(AutoPtr<ETRelationalExpr>(child), false, true, true);
    subquery.Open(Orvex::DSI::CURSOR_FORWARD_ONLY);
    auto request = MakeRequest(SQL_VARCHAR);
    ASSERT_TRUE(subquery.Move(NEXT));
    EXPECT_FALSE(subquery.RetrieveData(1, *request));
    EXPECT_EQ("a", Shown(*request));

    // The child holds a single row, so this second move leaves the subquery without a current row.
    ASSERT_FALSE(subquery.Move(NEXT));
    const int readsBefore = child->Calls("RetrieveData");
    for (std::uint16_t column : {0, 1})
    {
        // Cleared before each read, so that the null found afterwards comes from this read and is
        // not left over from the previous column.
        request->GetSqlData()->SetNull(false);
        EXPECT_FALSE(subquery.RetrieveData(column, *request));
        EXPECT_TRUE(request->GetSqlData()->IsNull());
    }
    // The nulls are produced by the subquery itself; the child, which has no current row, must not
    // be asked.
    EXPECT_EQ(readsBefore, child->Calls("RetrieveData"));
    // Without a row the column is still checked: the child has two columns, so 2 is out of range
    // and is refused instead of being answered with null.
    EXPECT_EQ("InvalidArgument|ETree/Relational/ETSubQuery", ThrownPlace([&] { subquery.RetrieveData(2, *request); }));

    // Not on the null-supplying side: the child is asked even without a row.
    ETSubQuery inner(AutoPtr<ETRelationalExpr>(MakeInput({})), false, false, true);
    inner.Open(Orvex::DSI::CURSOR_FORWARD_ONLY);
    ASSERT_FALSE(inner.Move(NEXT));
    // The exception comes from the read being passed on to a child that stands on no row.
    EXPECT_THROW(inner.RetrieveData(0, *request), SEInvalidOperationException);
}

TEST(ETSubQueryTest, AnswersAreTheChilds)
{
    ETScriptedRelation* child = MakeInput({"a", "b", "c"}, 3);
    ETSubQuery subquery(AutoPtr<ETRelationalExpr>(child), false, false, true);
    // Asked before any open: the counts and the bookmark size are available without running the
    // subquery.
    EXPECT_EQ(3u, subquery.GetRowCount());
    EXPECT_EQ(3, subquery.GetColumnCount());
    EXPECT_FALSE(subquery.IsOffsetSupported());
    EXPECT_EQ(child->GetBookmarkSize(), subquery.GetBookmarkSize());
    EXPECT_EQ(child, subquery.GetChild(0));
    EXPECT_EQ("InvalidArgument|Include/SQLEngine/Executor/ETree/ETUnaryExprT",
        ThrownPlace([&] { subquery.GetChild(1); }));
    EXPECT_EQ(0, child->Calls("SetCanReopenAfterClose"));
    subquery.SetCanReopenAfterClose();
    // The repeated call is absorbed by the subquery, which remembers the first one; the child is
    // told just once.
    subquery.SetCanReopenAfterClose();
    EXPECT_TRUE(subquery.CanReopenAfterClose());
    EXPECT_EQ(1, child->Calls("SetCanReopenAfterClose"));
}

// Records the operation each node reached.
class RecordingVisitor : public ETNodeVisitor
{
public:
    // Each visit appends one name, so the text shows both which method a node chose and the order
    // of the visits.
    void VisitProject(ETProject*) override { m_seen += "Project "; }
    void VisitSelect(ETSelect*) override { m_seen += "Select "; }
    void VisitSubQuery(ETSubQuery*) override { m_seen += "SubQuery "; }

    std::string m_seen;
};

TEST(ETUnaryOperatorTest, NodesVisitByTheirClassAndLogWhole)
{
    AutoPtr<ETValueList> list(new ETValueList());
    list->AddNode(SharedPtr<ETValueExpr>(new ETScriptedValueExpr("value")));
    AutoPtr<AEValueList> selectList = SelectList(1);
    // Built from the innermost node outwards, because each constructor takes ownership of its
    // child. The plain pointers are taken before the moves and remain valid as long as the
    // projection, which ends up owning the whole tree.
    AutoPtr<ETRelationalExpr> subquery(new ETSubQuery(AutoPtr<ETRelationalExpr>(MakeInput({})), true, false, true));
    ETSubQuery* subqueryNode = static_cast<ETSubQuery*>(subquery.Get());
    AutoPtr<ETRelationalExpr> select(
        new ETSelect(std::move(subquery), AutoPtr<ETBooleanExpr>(new ETScriptedBooleanExpr())));
    ETSelect* selectNode = static_cast<ETSelect*>(select.Get());
    ETProject project(std::move(select), std::move(list), selectList.Get());

    EXPECT_EQ(ET_NT_PROJECT, project.GetNodeType());
    EXPECT_EQ(ET_NT_SELECT, selectNode->GetNodeType());
    EXPECT_EQ(ET_NT_SUBQUERY, subqueryNode->GetNodeType());
    RecordingVisitor visitor;
    // Accepting a visitor does not descend into the children: this call adds only "Project ", and
    // the nodes below it have to be visited by hand.
    project.AcceptVisitor(&visitor);
    selectNode->AcceptVisitor(&visitor);
    subqueryNode->AcceptVisitor(&visitor);
    EXPECT_EQ("Project Select SubQuery ", visitor.m_seen);

    // Each level is indented by four more spaces, and the relational input is written before the
    // condition or the value list. The correlated subquery is logged with its child like any other
    // node.
    EXPECT_EQ("ETProject\n"
              "    ETSelect\n"
              "        ETSubQuery\n"
              "            input\n"
              "        ETScriptedBooleanExpr\n"
              "    ETValueList\n"
              "        value",
        ETTreeLog::DumpToString(&project).GetAsUTF8());
}

} // namespace
