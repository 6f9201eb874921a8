// What every execution-tree node shares: kinds and visitor operations per class, the child-holding
// templates, three-valued negation, the child iterator, cache-invalidation listeners and the
// reopen and reset flags passed down a tree.

#include "ETScriptedBooleanExpr.h"
#include "ETScriptedRelation.h"
#include "ETScriptedValueExpr.h"
#include "ETThrownText.h"

#include "SQLEngine/ETree/Boolean/ETAnd.h"
#include "SQLEngine/ETree/Boolean/ETBooleanTrue.h"
#include "SQLEngine/ETree/Boolean/ETNot.h"
#include "SQLEngine/ETree/Boolean/ETOr.h"
#include "SQLEngine/ETree/ETCacheInvalidationListener.h"
#include "SQLEngine/ETree/ETMoveRequest.h"
#include "SQLEngine/ETree/ETNodeIterator.h"
#include "SQLEngine/ETree/ETNodeListT.h"
#include "SQLEngine/ETree/ETNodeVisitor.h"
#include "SQLEngine/ETree/ETStatement.h"
#include "SQLEngine/ETree/ETUnaryExprT.h"
#include "SQLEngine/ETree/Value/ETParameter.h"
#include "Support/SharedPtr.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Orvex::SQLEngine;
using namespace ETTestSupport;
using Orvex::Support::AutoPtr;
using Orvex::Support::SharedPtr;

// Makes a new condition on each call. The AutoPtr owns it until a node's constructor takes it
// over.
AutoPtr<ETBooleanExpr> Cond(ETBoolean value = ET_TRUE)
{
    return AutoPtr<ETBooleanExpr>(new ETScriptedBooleanExpr(value));
}

// Names the visitor operation a node reaches.
class NamingVisitor : public ETNodeVisitor
{
public:
    // The operations not overridden here fall through to the base DefaultVisit, which throws. A
    // node that reaches one of them therefore fails the test with an exception instead of a wrong
    // name.
    void VisitAnd(ETAnd*) override { m_visited = "VisitAnd"; }
    void VisitOr(ETOr*) override { m_visited = "VisitOr"; }
    void VisitNot(ETNot*) override { m_visited = "VisitNot"; }
    void VisitBooleanTrue(ETBooleanTrue*) override { m_visited = "VisitBooleanTrue"; }
    void VisitParameter(ETParameter*) override { m_visited = "VisitParameter"; }

    std::string m_visited;
};

// Takes every node through DefaultVisit.
class DefaultingVisitor : public ETNodeVisitor
{
public:
    // Overrides nothing else, so the node arrives here only through the base class's own
    // forwarding.
    void DefaultVisit(ETNode* node) override { m_seen = node; }

    ETNode* m_seen = nullptr;
};

// What one node class must answer. The node itself is made by a function, because each run needs a
// fresh one to own and delete.
struct NodeCase
{
    const char* m_name;
    std::function<ETNode*()> m_make;
    // Held as a plain number, so renumbering the enumerators breaks the test even if their names
    // stay the same.
    int m_type;
    const char* m_log;
    const char* m_visit;
    unsigned int m_children;
};

class ETNodeKindTest : public ::testing::TestWithParam<NodeCase>
{
};

// Sends the same node through three visitors: one that names the operation, one that catches the
// default, and the bare base class.
TEST_P(ETNodeKindTest, TypeLogLineVisitAndChildren)
{
    const NodeCase& c = GetParam();
    std::unique_ptr<ETNode> node(c.m_make());
    EXPECT_EQ(c.m_type, node->GetNodeType());
    EXPECT_EQ(c.m_log, node->GetLogString().GetAsUTF8());
    EXPECT_EQ(c.m_children, node->GetChildCount());
    EXPECT_FALSE(node->IsRelationalExpr());

    NamingVisitor naming;
    node->AcceptVisitor(&naming);
    EXPECT_EQ(c.m_visit, naming.m_visited);

    // Each operation falls through to DefaultVisit with the node itself.
    DefaultingVisitor defaulting;
    node->AcceptVisitor(&defaulting);
    EXPECT_EQ(node.get(), defaulting.m_seen);

    // With no override at all, the operation ends in the base DefaultVisit, which throws. A
    // visitor must override either the operations it can meet or DefaultVisit.
    ETNodeVisitor plain;
    EXPECT_EQ("InvalidOperation|DefaultVisit|ETree/ETNodeVisitor",
        ThrownPlace([&] { node->AcceptVisitor(&plain); }));
}

// ETParameter is given null pointers here, which is enough for the kind, log name, child count and
// visit asked of it.
INSTANTIATE_TEST_SUITE_P(Classes, ETNodeKindTest,
    ::testing::Values(
        NodeCase{"And", [] { return new ETAnd(Cond(), Cond()); }, 1, "ETAnd", "VisitAnd", 2},
        NodeCase{"BooleanTrue", [] { return new ETBooleanTrue(); }, 3, "ETBooleanTrue", "VisitBooleanTrue", 0},
        NodeCase{"Not", [] { return new ETNot(Cond()); }, 10, "ETNot", "VisitNot", 1},
        NodeCase{"Or", [] { return new ETOr(Cond(), Cond()); }, 12, "ETOr", "VisitOr", 2},
        NodeCase{"Parameter", [] { return new ETParameter(nullptr, 0, false, nullptr); }, 30, "ETParameter",
            "VisitParameter", 0}),
    [](const ::testing::TestParamInfo<NodeCase>& info) { return std::string(info.param.m_name); });

// Index 0, then 1, of a node with one child; 0, 1, 2 of a node with two.
TEST(ETNodeModelTest, TemplatesAnswerTheirChildrenAndRefuseOtherIndexes)
{
    // The raw pointer is kept only to compare identity. The node owns the operand, so the pointer
    // is valid as long as the node lives.
    ETScriptedBooleanExpr* operand = new ETScriptedBooleanExpr();
    // The braces matter: with parentheses this line would declare a function instead of making a
    // node.
    ETNot unary{AutoPtr<ETBooleanExpr>(operand)};
    EXPECT_EQ(operand, unary.GetChild(0));
    // ThrownText includes the number at the end of the error place in the comparison; the
    // expectations using ThrownPlace leave it out.
    EXPECT_EQ("InvalidArgument|Include/SQLEngine/Executor/ETree/ETUnaryExprT|95",
        ThrownText([&] { unary.GetChild(1); }));

    ETScriptedBooleanExpr* left = new ETScriptedBooleanExpr();
    ETScriptedBooleanExpr* right = new ETScriptedBooleanExpr();
    ETAnd binary{AutoPtr<ETBooleanExpr>(left), AutoPtr<ETBooleanExpr>(right)};
    EXPECT_EQ(left, binary.GetChild(0));
    EXPECT_EQ(right, binary.GetChild(1));
    EXPECT_EQ("InvalidArgument|Include/SQLEngine/Executor/ETree/ETBinaryExprT|110",
        ThrownText([&] { binary.GetChild(2); }));

    // A leaf has no valid index, so it raises InvalidOperation even for 0, where the child-holding
    // templates raise InvalidArgument for an index out of range.
    ETBooleanTrue leaf;
    EXPECT_EQ("InvalidOperation|GetChild|ETree/Boolean/ETBooleanTrue|90", ThrownText([&] { leaf.GetChild(0); }));
}

TEST(ETNodeModelTest, MissingOperandsAreRefusedAndWhatWasTakenIsReleased)
{
    // The check is made in the constructor, so a node with a missing operand never comes into
    // being and the other methods need not expect one.
    EXPECT_EQ("InvalidArgument|Include/SQLEngine/Executor/ETree/ETUnaryExprT|111",
        ThrownText([] { ETNot node{AutoPtr<ETBooleanExpr>()}; }));
    // The operand given is deleted with the refused node (the sanitizer build reports a leak otherwise).
    EXPECT_EQ("InvalidArgument|Include/SQLEngine/Executor/ETree/ETBinaryExprT|128",
        ThrownText([] { ETAnd node(Cond(), AutoPtr<ETBooleanExpr>()); }));
    // The same error as for a missing right operand, so the text does not tell which side was
    // empty.
    EXPECT_EQ("InvalidArgument|Include/SQLEngine/Executor/ETree/ETBinaryExprT|128",
        ThrownText([] { ETOr node(AutoPtr<ETBooleanExpr>(), Cond()); }));
}

// A list of shared values, as the value list and the set-clause list hold them.
class ScriptedList : public ETNodeListT<ETNode, ETValueExpr>
{
public:
    void AcceptVisitor(ETNodeVisitor* visitor) override { visitor->DefaultVisit(this); }
    ETNodeType GetNodeType() const override { return ET_NT_VALUE_LIST; }
    Orvex::Support::orvex_wstring GetLogString() const override { return Orvex::Support::orvex_wstring("List"); }
};

TEST(ETNodeModelTest, ListAnswersItsItemsInOrderAndRefusesAnIndexPastTheEnd)
{
    ScriptedList list;
    // In an empty list index 0 is already past the end.
    EXPECT_EQ("InvalidArgument|Include/SQLEngine/Executor/ETree/ETNodeListT|87", ThrownText([&] { list.GetChild(0); }));

    SharedPtr<ETValueExpr> shared(new ETScriptedValueExpr("a"));
    ETValueExpr* second = new ETScriptedValueExpr("b");
    list.Append(shared);
    list.Append(SharedPtr<ETValueExpr>(second));
    // Appending the same value again makes a separate item, not a merged one. With the local
    // pointer and two places in the list, its reference count becomes 3.
    list.Append(shared);
    ASSERT_EQ(3u, list.GetChildCount());
    EXPECT_EQ(shared.Get(), list.GetChild(0));
    EXPECT_EQ(second, list.GetChild(1));
    EXPECT_EQ(shared.Get(), list.GetChild(2));
    // The list holds its own references.
    EXPECT_EQ(3, shared->GetRefCount());
    EXPECT_EQ("InvalidArgument|Include/SQLEngine/Executor/ETree/ETNodeListT|87", ThrownText([&] { list.GetChild(3); }));
    // The largest index, which is also what -1 becomes as unsigned, must be refused and not wrap
    // around to an item.
    EXPECT_EQ("InvalidArgument|Include/SQLEngine/Executor/ETree/ETNodeListT|87",
        ThrownText([&] { list.GetChild(0xFFFFFFFFu); }));
}

TEST(ETNodeModelTest, NegationKeepsUnknownAndRefusesAValueOutsideTheThree)
{
    // One row of the truth table for negation: true and false swap, and unknown stays unknown.
    struct Case
    {
        ETBooleanValue m_value;
        ETBooleanValue m_negated;
    };
    for (const Case& c : std::vector<Case>{{ET_TRUE, ET_FALSE}, {ET_FALSE, ET_TRUE}, {ET_UNKNOWN, ET_UNKNOWN}})
    {
        EXPECT_EQ(c.m_negated, (!ETBoolean(c.m_value)).GetValue()) << c.m_value;
        // Negating twice must give back the starting value, for unknown as well.
        EXPECT_EQ(c.m_value, (!!ETBoolean(c.m_value)).GetValue()) << c.m_value;
    }
    // A value that is none of the three raises an error and is not treated as unknown.
    EXPECT_EQ("InvalidOperation|operator!|Include/SQLEngine/Executor/ETree/ETBoolean|120",
        ThrownText([] { !ETBoolean(static_cast<ETBooleanValue>(3)); }));
}

TEST(ETNodeModelTest, IteratorWalksTheChildrenOnceThenRefuses)
{
    ETBooleanTrue leaf;
    // An iterator over a node without children is valid but starts out exhausted.
    ETNodeIterator none = leaf.GetChildren();
    EXPECT_FALSE(none.HasMore());
    // Running past the end throws instead of returning null, so HasMore has to be asked before
    // each GetNext.
    EXPECT_EQ("InvalidOperation|GetNext|ETree/ETNodeIterator", ThrownPlace([&] { none.GetNext(); }));

    ETScriptedBooleanExpr* left = new ETScriptedBooleanExpr();
    ETScriptedBooleanExpr* right = new ETScriptedBooleanExpr();
    ETOr node{AutoPtr<ETBooleanExpr>(left), AutoPtr<ETBooleanExpr>(right)};
    ETNodeIterator children = node.GetChildren();
    // Asserted rather than expected, because GetNext would throw if there were nothing more.
    ASSERT_TRUE(children.HasMore());
    EXPECT_EQ(left, children.GetNext());
    ASSERT_TRUE(children.HasMore());
    EXPECT_EQ(right, children.GetNext());
    EXPECT_FALSE(children.HasMore());
    EXPECT_EQ("InvalidOperation|GetNext|ETree/ETNodeIterator", ThrownPlace([&] { children.GetNext(); }));

    // An iterator needs a node, and a null one is refused at construction, not at first use.
    EXPECT_EQ("InvalidArgument|ETree/ETNodeIterator", ThrownPlace([] { ETNodeIterator orphan(nullptr); }));
}

TEST(ETNodeModelTest, ValueAndStatementCastsAreRefusedUnlessTheKindMatches)
{
    ETScriptedValueExpr value;
    // The const reference selects the const overloads, which are separate functions: their error
    // texts end in different numbers.
    const ETScriptedValueExpr& constValue = value;
    EXPECT_EQ("InvalidOperation|GetAsParameter|./Include/ETree/ETValueExpr|99", ThrownText([&] { value.GetAsParameter(); }));
    EXPECT_EQ("InvalidOperation|GetAsParameter|./Include/ETree/ETValueExpr|112", ThrownText([&] { constValue.GetAsParameter(); }));
    EXPECT_EQ("InvalidOperation|GetAsColumnRef|./Include/ETree/ETValueExpr|125", ThrownText([&] { value.GetAsColumnRef(); }));
    EXPECT_EQ("InvalidOperation|GetAsColumnRef|./Include/ETree/ETValueExpr|138", ThrownText([&] { constValue.GetAsColumnRef(); }));

    ETParameter parameter(nullptr, 0, false, nullptr);
    const ETParameter& constParameter = parameter;
    // Both overloads return the parameter itself, so no new object is made and nothing has to be
    // released.
    EXPECT_EQ(&parameter, parameter.GetAsParameter());
    EXPECT_EQ(&parameter, constParameter.GetAsParameter());

    ETScriptedRelation relation;
    // A relation of the wrong kind makes these casts throw, not return null. The caller has to
    // know the kind beforehand, for instance from IsJoinExpr.
    EXPECT_EQ("InvalidOperation|GetAsTable|ETree/Relational/ETRelationalExpr|50",
        ThrownText([&] { relation.GetAsTable(); }));
    EXPECT_EQ("InvalidOperation|GetAsJoin|ETree/Relational/ETRelationalExpr", ThrownPlace([&] { relation.GetAsJoin(); }));
    EXPECT_EQ("InvalidOperation|GetColumns|ETree/Relational/ETRelationalExpr",
        ThrownPlace([&] { relation.GetColumns(); }));
    EXPECT_TRUE(relation.IsRelationalExpr());
    EXPECT_FALSE(relation.IsJoinExpr());
    EXPECT_TRUE(relation.GetDataNeeded(0));
    EXPECT_FALSE(relation.CachesSubtree());
}

// A statement root over one scripted relation, shared by reference count.
class ScriptedStatement : public ETStatement
{
public:
    void AcceptVisitor(ETNodeVisitor* visitor) override { visitor->DefaultVisit(this); }
    ETNodeType GetNodeType() const override { return ET_NT_QUERY; }
    // The index is ignored because a statement has just one child. The relation is a member, so
    // the pointer returned is valid only while the statement lives.
    ETNode* GetChild(unsigned int) override { return &m_relation; }
    Orvex::Support::orvex_wstring GetLogString() const override { return Orvex::Support::orvex_wstring("Statement"); }

    ETScriptedRelation m_relation;
};

TEST(ETNodeModelTest, StatementHasOneChildRefusesOtherKindsAndGoesWithItsLastHolder)
{
    // The child count and the refusing casts come from ETStatement, since ScriptedStatement
    // overrides none of them.
    SharedPtr<ScriptedStatement> first(new ScriptedStatement());
    EXPECT_EQ(1u, first->GetChildCount());
    EXPECT_FALSE(first->IsRelationalExpr());
    EXPECT_EQ("InvalidOperation|GetAsQuery|ETree/Statement/ETStatement", ThrownPlace([&] { first->GetAsQuery(); }));
    EXPECT_EQ("InvalidOperation|GetAsProcedureCall|ETree/Statement/ETStatement",
        ThrownPlace([&] { first->GetAsProcedureCall(); }));
    EXPECT_EQ("InvalidOperation|GetAsRowCountStatement|ETree/Statement/ETStatement",
        ThrownPlace([&] { first->GetAsRowCountStatement(); }));

    // Copying the pointer shares the statement and raises its count to 2. Resetting the first
    // holder leaves it alive for the second.
    SharedPtr<ScriptedStatement> second = first;
    EXPECT_EQ(2, first->GetRefCount());
    first.Reset();
    EXPECT_EQ(1, second->GetRefCount());
    // The sanitizer build reports the statement if the last release leaves it behind.
    second.Reset();
}

// Adds nothing to the base class, whose invalid flag is all this test looks at.
class Listener : public ETCacheInvalidationListener
{
};

TEST(ETNodeModelTest, OnlySuccessfulMovesMarkTheListeners)
{
    ETScriptedRelation relation;
    // With a single row, the second step already runs past the end.
    relation.AddRow({"1"});
    Listener first;
    Listener second;
    // Never registered with the relation, so its flag must stay clear whatever the moves do.
    Listener unregistered;
    // A new listener starts out invalid, before any move has been made.
    EXPECT_TRUE(first.IsCacheInvalid());
    relation.RegisterCacheInvalidationListener(&first);
    relation.RegisterCacheInvalidationListener(&second);
    // Registering the same listener again is accepted without an error, unlike the null pointer
    // below.
    relation.RegisterCacheInvalidationListener(&first);
    EXPECT_EQ("InvalidArgument|ETree/Relational/ETRelationalExpr|146",
        ThrownText([&] { relation.RegisterCacheInvalidationListener(nullptr); }));

    // A step says what to do and what to expect: m_direction and m_fails drive the move, m_moved
    // is its result, and m_marked is the state of both registered listeners.
    struct Step
    {
        const char* m_name;
        Orvex::DSI::DSIDirection m_direction;
        bool m_fails;
        bool m_moved;
        bool m_marked;
    };
    // The steps share one relation, so each starts where the one before left it and their order
    // matters. Only the two moves that land on the row mark the listeners; reaching the end or
    // throwing does not.
    const std::vector<Step> steps = {
        {"onto the row", Orvex::DSI::DIR_NEXT, false, true, true},
        {"past the last row", Orvex::DSI::DIR_NEXT, false, false, false},
        {"back to the first", Orvex::DSI::DIR_FIRST, false, true, true},
        {"a move that throws", Orvex::DSI::DIR_NEXT, true, false, false},
    };
    relation.Open(Orvex::DSI::CURSOR_FORWARD_ONLY);
    for (const Step& step : steps)
    {
        // Cleared before each step, so that a mark found afterwards can only come from this step's
        // move.
        first.SetCacheInvalid(false);
        second.SetCacheInvalid(false);
        unregistered.SetCacheInvalid(false);
        relation.FailOn(step.m_fails ? "Move" : "");
        // Stays false when the move throws, which is what the table states for that step.
        bool moved = false;
        if (step.m_fails)
        {
            EXPECT_THROW(relation.Move(ETMoveRequest{step.m_direction, 0}), ETScriptedFailure) << step.m_name;
        }
        else
        {
            moved = relation.Move(ETMoveRequest{step.m_direction, 0});
        }
        EXPECT_EQ(step.m_moved, moved) << step.m_name;
        EXPECT_EQ(step.m_marked, first.IsCacheInvalid()) << step.m_name;
        EXPECT_EQ(step.m_marked, second.IsCacheInvalid()) << step.m_name;
        EXPECT_FALSE(unregistered.IsCacheInvalid()) << step.m_name;
    }
}

// root -> (middle -> (leaf, a condition), a condition, other): the conditions are skipped.
struct RelationTree
{
    // Conditions are mixed in among the relations to show that the flags below pass over children
    // that are not relations.
    RelationTree()
    {
        middle = root.AddChild(new ETScriptedRelation("middle"));
        leaf = middle->AddChild(new ETScriptedRelation("leaf"));
        middle->AddChild(new ETScriptedBooleanExpr());
        root.AddChild(new ETScriptedBooleanExpr());
        other = root.AddChild(new ETScriptedRelation("other"));
    }

    // Initialized before the constructor body runs, so the body can already add children to it.
    // The three pointers get their values there from AddChild.
    ETScriptedRelation root{"root"};
    ETScriptedRelation* middle;
    ETScriptedRelation* leaf;
    ETScriptedRelation* other;
};

TEST(ETNodeModelTest, ReopenFlagIsSetOnceAndStopsAtNodesAlreadySet)
{
    RelationTree tree;
    // A subtree already marked is not walked again: a child it gained since keeps its clear flag.
    tree.middle->SetCanReopenAfterClose();
    // Added after the middle was marked, so only a new walk through the middle could still reach
    // it.
    ETScriptedRelation* late = tree.middle->AddChild(new ETScriptedRelation("late"));
    tree.root.SetCanReopenAfterClose();
    EXPECT_FALSE(late->CanReopenAfterClose());
    EXPECT_EQ(0, late->Calls("SetCanReopenAfterClose"));
    EXPECT_TRUE(tree.root.CanReopenAfterClose());
    EXPECT_TRUE(tree.middle->CanReopenAfterClose());
    EXPECT_TRUE(tree.leaf->CanReopenAfterClose());
    EXPECT_TRUE(tree.other->CanReopenAfterClose());
    // Called once directly and once from the root. The second call finds the flag set and goes no
    // further, which is why the leaf below counts only one.
    EXPECT_EQ(2, tree.middle->Calls("SetCanReopenAfterClose"));
    EXPECT_EQ(1, tree.leaf->Calls("SetCanReopenAfterClose"));

    // The root is already set, so this call ends there and the other child is not called again.
    tree.root.SetCanReopenAfterClose();
    EXPECT_EQ(1, tree.other->Calls("SetCanReopenAfterClose"));
}

// Unlike the reopen flag, this one takes a value and can be cleared. A node passes it on to its
// children only when its own flag changes.
TEST(ETNodeModelTest, ResetFlagWalksOnlyWhenTheValueChanges)
{
    struct Step
    {
        const char* m_name;
        // A pointer to a member of RelationTree, so the table can name a node and the loop picks
        // it out of the tree.
        ETScriptedRelation* RelationTree::*m_target;
        bool m_value;
        bool m_root;
        bool m_middle;
        bool m_leaf;
        // Counts every call that reached the leaf since the tree was built, including those that
        // left its flag as it was.
        int m_leafCalls;
    };
    RelationTree tree;
    // Each step sets a value on one node and states every flag and the leaf's calls so far.
    const std::vector<Step> steps = {
        {"leaf alone", &RelationTree::leaf, true, false, false, true, 1},
        {"middle down to the set leaf", &RelationTree::middle, true, false, true, true, 2},
        {"middle again walks nothing", &RelationTree::middle, true, false, true, true, 2},
        {"middle cleared clears the leaf", &RelationTree::middle, false, false, false, false, 3},
        {"leaf set alone", &RelationTree::leaf, true, false, false, true, 4},
    };
    // The steps build on one another. Setting the middle calls the leaf although it is already
    // set, so its count goes from 1 to 2; repeating that changes nothing and stops at the middle.
    // Clearing the middle walks down again for 3, and the direct call makes 4. The root and the
    // middle stay clear when only the leaf is set, so the flag never travels upwards.
    for (const Step& step : steps)
    {
        (tree.*step.m_target)->SetCanBeReset(step.m_value);
        EXPECT_EQ(step.m_root, tree.root.CanBeReset()) << step.m_name;
        EXPECT_EQ(step.m_middle, tree.middle->CanBeReset()) << step.m_name;
        EXPECT_EQ(step.m_leaf, tree.leaf->CanBeReset()) << step.m_name;
        EXPECT_EQ(step.m_leafCalls, tree.leaf->Calls("SetCanBeReset")) << step.m_name;
    }
    // From the root: the set leaf is reached only through the middle, which changes.
    tree.root.SetCanBeReset(true);
    EXPECT_TRUE(tree.other->CanBeReset());
    EXPECT_TRUE(tree.middle->CanBeReset());
    // The fifth call comes from the middle, whose flag was clear after the last step and is
    // changed by the root's walk.
    EXPECT_EQ(5, tree.leaf->Calls("SetCanBeReset"));
    tree.root.SetCanBeReset(true);
    // Setting the root to the value it already has walks nothing, so the count stays at the single
    // call from the first walk.
    EXPECT_EQ(1, tree.other->Calls("SetCanBeReset"));
}

} // namespace
