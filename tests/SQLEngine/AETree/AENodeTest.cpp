/*
 * Exercises the node templates of the AE tree: who owns an operand, where its parent link points,
 * and how trees are cloned, compared and validated. Operands are handed over through AutoPtr for
 * sole ownership or SharedPtr for shares, and a filled slot must be emptied with a take before a
 * set is accepted. Ownership is checked by sampling LiveNodes before a test builds its nodes and
 * comparing the count afterwards. Refusals are checked through the text that Thrown returns,
 * either whole or by its leading part.
 */
#include "AETestNodes.h"

#include "SQLEngine/AETree/AENodeIterator.h"
#include "SQLEngine/AETree/AETernaryExprT.h"
#include "SQLEngine/AETree/Boolean/AEAnd.h"
#include "SQLEngine/AETree/Boolean/AEBooleanTrue.h"
#include "SQLEngine/AETree/Boolean/AENot.h"
#include "SQLEngine/AETree/Boolean/AEOr.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace AETestNodes;

namespace {

// The numbers are a sample spread over the enumeration. If an enumerator is inserted or removed
// ahead of one of them and the numbering is implicit, the later values move and this test fails.
TEST(AENodeTypeTest, ValuesOthersSwitchOnAreFixed)
{
    EXPECT_EQ(0, AE_NT_AND);
    EXPECT_EQ(2, AE_NT_BOOLEAN_TRUE);
    EXPECT_EQ(7, AE_NT_NOT);
    EXPECT_EQ(9, AE_NT_OR);
    EXPECT_EQ(28, AE_NT_COLUMN);
    EXPECT_EQ(47, AE_NT_VALUE_LIST);
    EXPECT_EQ(63, AE_NT_QUERY);
    EXPECT_EQ(65, AE_NT_SEARCHED_DELETE);
    EXPECT_EQ(66, AE_NT_SEARCHED_UPDATE);
    EXPECT_EQ(68, AE_NT_SET_SCHEMA);
}

struct NullOperandCase
{
    const char* m_name;
    std::function<void()> m_build;
};

class AENullOperandTest : public ::testing::TestWithParam<NullOperandCase>
{
};

// A holder refusing a null operand frees the operands already handed over.
TEST_P(AENullOperandTest, RefusesAndFreesWhatWasTaken)
{
    // The count is compared with this starting value, not with zero, so nodes that exist for other
    // reasons do not matter.
    const int before = LiveNodes();
    // The first 15 characters are exactly "InvalidArgument"; the place that follows differs
    // between the holder templates.
    EXPECT_EQ("InvalidArgument", Thrown(GetParam().m_build).substr(0, 15));
    EXPECT_EQ(before, LiveNodes());
}

// The braces around a lone empty pointer matter: with parentheses the line would declare a
// function and build no node. In the two binary cases the valid operand, y or x, has already been
// handed over when the null one is refused, so it is the node that could leak.
INSTANTIATE_TEST_SUITE_P(Templates, AENullOperandTest,
    ::testing::Values(
        NullOperandCase{"UnaryOwned", [] { AENot node{AutoPtr<AEBooleanExpr>()}; }},
        NullOperandCase{"UnaryShared", [] { Holder node{SharedPtr<Leaf>()}; }},
        NullOperandCase{"BinaryLeftNull", [] { AEAnd node(AutoPtr<AEBooleanExpr>(), MakeCond("y")); }},
        NullOperandCase{"BinaryRightNull", [] { AEOr node(MakeCond("x"), AutoPtr<AEBooleanExpr>()); }},
        NullOperandCase{"ListAdd", [] {
            // The list already holds a leaf when the null is refused, so the leaf must go when the
            // exception unwinds the list.
            List list;
            list.AddNode(SharedPtr<Leaf>(new Leaf("a")));
            list.AddNode(SharedPtr<Leaf>());
        }}),
    [](const ::testing::TestParamInfo<NullOperandCase>& info) { return std::string(info.param.m_name); });

struct RefusalCase
{
    const char* m_name;
    std::function<void()> m_call;
    const char* m_expected;
};

class AERefusalTest : public ::testing::TestWithParam<RefusalCase>
{
};

TEST_P(AERefusalTest, NamesOperationAndPlace)
{
    // Compares the whole text, unlike the null operand test: an InvalidOperation names the
    // operation and then the place, an InvalidArgument only the place.
    EXPECT_EQ(GetParam().m_expected, Thrown(GetParam().m_call));
}

// Places in the templates appear as header paths, the others as AETree paths, so moving a check
// between files changes the expected text. SetOperandNull takes the operand first, which leaves
// the null as the only thing to refuse. Child indexes start at 0, so child 1 of a unary node,
// child 2 of a binary one and child 0 of a leaf are each the first one out of range.
INSTANTIATE_TEST_SUITE_P(Templates, AERefusalTest,
    ::testing::Values(
        RefusalCase{"SetOperandFilled", [] { AENot n(MakeCond("x")); n.SetOperand(MakeCond("y")); },
            "InvalidOperation SetOperand ../../../Include/SQLEngine/AETree/AEUnaryExprT"},
        RefusalCase{"TakeOperandTwice", [] { AENot n(MakeCond("x")); n.TakeOperand(); n.TakeOperand(); },
            "InvalidOperation TakeOperand ../../../Include/SQLEngine/AETree/AEUnaryExprT"},
        RefusalCase{"SetOperandNull", [] { AENot n(MakeCond("x")); n.TakeOperand(); n.SetOperand({}); },
            "InvalidArgument ../../../Include/SQLEngine/AETree/AEUnaryExprT"},
        RefusalCase{"UnaryChildOne", [] { AENot n(MakeCond("x")); n.GetChild(1); },
            "InvalidArgument ../../../Include/SQLEngine/AETree/AEUnaryExprT"},
        RefusalCase{"SetLeftFilled", [] { AEAnd n(MakeCond("x"), MakeCond("y")); n.SetLeftOperand(MakeCond("z")); },
            "InvalidOperation SetLeftOperand ../../../Include/SQLEngine/AETree/AEBinaryExprT"},
        RefusalCase{"SetRightFilled", [] { AEAnd n(MakeCond("x"), MakeCond("y")); n.SetRightOperand(MakeCond("z")); },
            "InvalidOperation SetRightOperand ../../../Include/SQLEngine/AETree/AEBinaryExprT"},
        RefusalCase{"TakeLeftTwice", [] { AEOr n(MakeCond("x"), MakeCond("y")); n.TakeLeftOperand(); n.TakeLeftOperand(); },
            "InvalidOperation TakeLeftOperand ../../../Include/SQLEngine/AETree/AEBinaryExprT"},
        RefusalCase{"TakeRightTwice", [] { AEOr n(MakeCond("x"), MakeCond("y")); n.TakeRightOperand(); n.TakeRightOperand(); },
            "InvalidOperation TakeRightOperand ../../../Include/SQLEngine/AETree/AEBinaryExprT"},
        RefusalCase{"BinaryChildTwoConst", [] { const AEAnd n(MakeCond("x"), MakeCond("y")); n.GetChild(2); },
            "InvalidArgument ../../../Include/SQLEngine/AETree/AEBinaryExprT"},
        RefusalCase{"LeafChildZero", [] { AEBooleanTrue n; n.GetChild(0); },
            "InvalidArgument ../../../Include/SQLEngine/AETree/AETerminalExprT"},
        RefusalCase{"ListChildPastEnd", [] { MakeList({"a"})->GetChild(1); },
            "InvalidArgument ../../../Include/SQLEngine/AETree/AENodeListT"},
        RefusalCase{"ListReplacePastEnd", [] { MakeList({"a"})->ReplaceNode(1, SharedPtr<Leaf>(new Leaf("b"))); },
            "InvalidArgument ../../../Include/SQLEngine/AETree/AENodeListT"},
        RefusalCase{"IteratorOverNull", [] { AENodeIterator it(nullptr); },
            "InvalidArgument AETree/AENodeIterator"},
        RefusalCase{"IteratorExhausted", [] { AEBooleanTrue n; n.GetChildren().GetNext(); },
            "InvalidOperation GetNext AETree/AENodeIterator"},
        RefusalCase{"CastToRelational", [] { AEBooleanTrue n; n.GetAsRelationalExpr(); },
            "InvalidOperation GetAsRelationalExpr AETree/AENode"},
        RefusalCase{"CastToValueListConst", [] { const AEBooleanTrue n; n.GetAsValueList(); },
            "InvalidOperation GetAsValueList AETree/AENode"}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.m_name); });

TEST(AENodeTest, TakeLeavesEmptySlotAndSetReattaches)
{
    AENot node(MakeCond("x"));
    AutoPtr<AEBooleanExpr> taken = node.TakeOperand();
    // The slot still exists after the take, so asking for child 0 gives null and does not throw.
    EXPECT_EQ(nullptr, node.GetChild(0));
    // The operand that was taken goes to a second holder, which must become its parent; the last
    // check of this test relies on that.
    AENot wrapper(std::move(taken));
    AutoPtr<AEBooleanExpr> replacement = MakeCond("y");
    AEBooleanExpr* raw = replacement.Get();
    node.SetOperand(std::move(replacement));
    // An accepted set empties the caller's pointer, which is why the raw pointer was saved
    // beforehand.
    EXPECT_TRUE(replacement.IsNull());
    EXPECT_EQ(raw, node.GetChild(0));
    EXPECT_EQ(&node, raw->GetParent());
    EXPECT_EQ(&wrapper, wrapper.GetOperand()->GetParent());
}

// Three conditions, for the set operation only the three-operand holder has.
class Triple : public AETernaryExprT<AEBooleanExpr, AEBooleanExpr, AEBooleanExpr, AEBooleanExpr,
                   AutoPtr<AEBooleanExpr>, AutoPtr<AEBooleanExpr>, AutoPtr<AEBooleanExpr>>
{
public:
    // Starts with its three slots filled, so SetThirdOperand on a fresh Triple is bound to be
    // refused.
    Triple() : AETernaryExprT(MakeCond("a"), MakeCond("b"), MakeCond("c")) {}
    void AcceptVisitor(AENodeVisitor& visitor) override { visitor.DefaultVisit(this); }
    // Relies on the copy constructor of the base for the operands; the caller owns the result.
    AENode* Clone() const override { return new Triple(*this); }
    AENodeType GetNodeType() const override { return AE_NT_SEARCHED_UPDATE; }
    orvex_wstring GetLogString() const override { return orvex_wstring("Triple"); }
};

// The argument is passed by reference so that the test can look at the caller's own pointer after
// the refusal.
struct RefusedSetCase
{
    const char* m_name;
    // Offers the argument to a filled slot and returns the error.
    std::function<std::string(AutoPtr<AEBooleanExpr>&)> m_offer;
};

class AERefusedSetTest : public ::testing::TestWithParam<RefusedSetCase>
{
};

// A refused set leaves the argument, still alive, with its caller.
TEST_P(AERefusedSetTest, LeavesTheArgumentWithItsCaller)
{
    // Sampled before the argument is made. The later count of one more therefore means that the
    // argument survived and that the holder built inside the offer was freed with its operands.
    const int before = LiveNodes();
    AutoPtr<AEBooleanExpr> argument = MakeCond("z");
    AEBooleanExpr* raw = argument.Get();
    EXPECT_EQ("InvalidOperation", GetParam().m_offer(argument).substr(0, 16));
    // Fatal, because the argument is dereferenced below.
    ASSERT_EQ(raw, argument.Get());
    EXPECT_EQ(before + 1, LiveNodes());
    EXPECT_EQ("z", argument->GetLogString().GetAsUTF8());
}

// Setters are tried with a plain pointer and with a moved one, on unary, binary and ternary
// holders.
INSTANTIATE_TEST_SUITE_P(Templates, AERefusedSetTest,
    ::testing::Values(
        RefusedSetCase{"SetOperand",
            [](AutoPtr<AEBooleanExpr>& p) { return Thrown([&] { AENot n(MakeCond("x")); n.SetOperand(p); }); }},
        RefusedSetCase{"SetOperandMoved",
            [](AutoPtr<AEBooleanExpr>& p) {
                // std::move is only a cast, so the pointer stays filled unless the setter really
                // takes from it. The setter must therefore refuse before taking.
                return Thrown([&] { AENot n(MakeCond("x")); n.SetOperand(std::move(p)); });
            }},
        RefusedSetCase{"SetLeftOperand",
            [](AutoPtr<AEBooleanExpr>& p) {
                return Thrown([&] { AEAnd n(MakeCond("x"), MakeCond("y")); n.SetLeftOperand(p); });
            }},
        RefusedSetCase{"SetRightOperandMoved",
            [](AutoPtr<AEBooleanExpr>& p) {
                return Thrown([&] { AEOr n(MakeCond("x"), MakeCond("y")); n.SetRightOperand(std::move(p)); });
            }},
        RefusedSetCase{"SetThirdOperand",
            [](AutoPtr<AEBooleanExpr>& p) { return Thrown([&] { Triple n; n.SetThirdOperand(p); }); }}),
    [](const ::testing::TestParamInfo<RefusedSetCase>& info) { return std::string(info.param.m_name); });

// An operand held by a pointer to its own class is refused the same way.
TEST(AENodeTest, RefusedSetOfADerivedPointerLeavesItWithItsCaller)
{
    const int before = LiveNodes();
    // The pointer's type is Cond, not the AEBooleanExpr of the slot. If converting it moved
    // ownership into a temporary, the refusal would destroy the node and leave this pointer empty.
    AutoPtr<Cond> argument(new Cond("z"));
    Cond* raw = argument.Get();
    // 27 characters cover the key, a space and "SetOperand"; the 31 below do the same for
    // "SetLeftOperand".
    EXPECT_EQ("InvalidOperation SetOperand", Thrown([&] { AENot n(MakeCond("x")); n.SetOperand(argument); }).substr(0, 27));
    ASSERT_EQ(raw, argument.Get());
    EXPECT_EQ("InvalidOperation SetLeftOperand",
        Thrown([&] { AEAnd n(MakeCond("x"), MakeCond("y")); n.SetLeftOperand(std::move(argument)); }).substr(0, 31));
    ASSERT_EQ(raw, argument.Get());
    EXPECT_EQ(before + 1, LiveNodes());

    AENot accepting(MakeCond("x"));
    // Emptying the slot is what turns the same call from refused to accepted.
    accepting.TakeOperand();
    accepting.SetOperand(argument);
    // Ownership moves out of the pointer even though it was passed without std::move.
    EXPECT_TRUE(argument.IsNull());
    EXPECT_EQ(raw, accepting.GetOperand());
    EXPECT_EQ(&accepting, raw->GetParent());
}

TEST(AENodeTest, SetOfASharedOperandAddsAShare)
{
    SharedPtr<Leaf> leaf(new Leaf("s"));
    Holder holder(SharedPtr<Leaf>(new Leaf("t")));
    // The share returned here is discarded, which empties the slot for the set that follows.
    holder.TakeOperand();
    holder.SetOperand(leaf);
    EXPECT_EQ(leaf.Get(), holder.GetOperand());
    // One share is the local pointer and one the holder's: unlike an AutoPtr, a SharedPtr passed
    // to a set stays filled.
    EXPECT_EQ(2, leaf->GetRefCount());
    EXPECT_EQ(&holder, leaf->GetParent());
}

TEST(AENodeTest, RootFollowsParentLinks)
{
    AEAnd root(AutoPtr<AEBooleanExpr>(new AENot(MakeCond("x"))), MakeCond("y"));
    // Goes from the AND through the NOT to condition x, so GetRoot has two parent links to climb.
    // A node without a parent is its own root.
    AENode* deepest = root.GetChild(0)->GetChild(0);
    EXPECT_EQ(&root, deepest->GetRoot());
    EXPECT_EQ(&root, root.GetRoot());
}

TEST(AENodeTest, ListAddAndReplaceKeepSharesAndParents)
{
    AutoPtr<List> list = MakeList({"a", "b", "c"});
    SharedPtr<Leaf> d(new Leaf("d"));
    // AddNode returns the index of the new entry, not the new count: a, b and c occupy 0 to 2, so
    // d lands at 3, the index replaced below.
    EXPECT_EQ(3u, list->AddNode(d));
    EXPECT_EQ(list.Get(), d->GetParent());
    SharedPtr<Leaf> e(new Leaf("e"));
    SharedPtr<Leaf> old = list->ReplaceNode(3, e);
    // The replaced entry comes back to the caller as a share, so d is not lost when e takes its
    // place.
    EXPECT_EQ(d, old);
    EXPECT_EQ(e.Get(), list->GetChild(3));
    EXPECT_EQ(list.Get(), e->GetParent());
    // The local pointer and the list hold one share each.
    EXPECT_EQ(2, e->GetRefCount());
}

TEST(AENodeTest, SharedChildIsFreedWithItsLastShare)
{
    const int before = LiveNodes();
    SharedPtr<Leaf> shared(new Leaf("s"));
    {
        auto first = std::make_unique<Holder>(shared);
        auto second = std::make_unique<Holder>(shared);
        // A node has a single parent link, so with two holders it points to the one that took the
        // node last.
        EXPECT_EQ(second.get(), shared->GetParent());
        // Drops the test's own share, leaving the two holders to keep the leaf alive. Destroying
        // the first must then not free it.
        shared.Reset();
        first.reset();
        EXPECT_EQ(before + 2, LiveNodes());  // the leaf and the second holder
    }
    EXPECT_EQ(before, LiveNodes());
}

TEST(AENodeTest, CloneIsDetachedDeepAndOutlivesItsSource)
{
    const int before = LiveNodes();
    std::unique_ptr<AENode> clone;
    {
        AutoPtr<AEBooleanExpr> left(new Compare(MakeList({"a"}), MakeList({"b"})));
        AEAnd source(std::move(left), MakeCond("y"));
        // The copy is placed under a NOT so that the node cloned next does have a parent. The null
        // check after it shows that a clone does not inherit that link.
        AENot parent(AutoPtr<AEBooleanExpr>(static_cast<AEBooleanExpr*>(source.Clone())));
        clone.reset(parent.GetChild(0)->Clone());
        EXPECT_EQ(nullptr, clone->GetParent());
    }
    // By now the source and the NOT are gone, so this comparison walks the clone on its own; a
    // child still shared with either would have been freed.
    ASSERT_TRUE(clone->IsEquivalent(clone.get()));
    AENode* compare = clone->GetChild(0);
    // Parent links are checked level by level, from the AND to the comparison, its first list and
    // the leaf in it, since each copied holder must adopt its own copied children.
    EXPECT_EQ(clone.get(), compare->GetParent());
    EXPECT_EQ(compare, compare->GetChild(0)->GetParent());
    EXPECT_EQ(compare->GetChild(0), compare->GetChild(0)->GetChild(0)->GetParent());
    EXPECT_EQ("a", compare->GetChild(0)->GetChild(0)->GetLogString().GetAsUTF8());
    clone.reset();
    EXPECT_EQ(before, LiveNodes());
}

TEST(AENodeTest, ListCloneHoldsFreshSharesOfCopies)
{
    AutoPtr<List> list = MakeList({"a", "b"});
    std::unique_ptr<AENode> copy(list->Clone());
    ASSERT_EQ(2u, copy->GetChildCount());
    EXPECT_NE(list->GetChild(0), copy->GetChild(0));
    EXPECT_EQ(copy.get(), copy->GetChild(1)->GetParent());
    // A count of 1 means that only the copied list holds the new leaf. The cast relies on the list
    // having been built from Leaf nodes.
    EXPECT_EQ(1, static_cast<Leaf*>(copy->GetChild(1))->GetRefCount());
}

// The two functions return raw pointers that the caller owns; the test puts them straight into
// unique_ptr.
struct EquivalenceCase
{
    const char* m_name;
    std::function<AENode*()> m_left;
    std::function<AENode*()> m_right;
    bool m_equivalent;
};

class AEEquivalenceTest : public ::testing::TestWithParam<EquivalenceCase>
{
};

TEST_P(AEEquivalenceTest, ComparesKindsCountsAndChildrenInOrder)
{
    std::unique_ptr<AENode> left(GetParam().m_left());
    std::unique_ptr<AENode> right(GetParam().m_right());
    EXPECT_EQ(GetParam().m_equivalent, left->IsEquivalent(right.get()));
}

// Comparison goes by structure, not by logic, so x AND y differs from y AND x. Lists of unequal
// length are tried both ways round: a against a, b agrees on its whole first side, so the counts
// must be compared too. DeepDifference changes only a leaf below the NOT, the comparison and its
// second list. Detach gives up the AutoPtr's ownership so that the raw pointer can be returned.
INSTANTIATE_TEST_SUITE_P(Nodes, AEEquivalenceTest,
    ::testing::Values(
        EquivalenceCase{"AndSameOrder", [] { return new AEAnd(MakeCond("x"), MakeCond("y")); },
            [] { return new AEAnd(MakeCond("x"), MakeCond("y")); }, true},
        EquivalenceCase{"AndSwapped", [] { return new AEAnd(MakeCond("x"), MakeCond("y")); },
            [] { return new AEAnd(MakeCond("y"), MakeCond("x")); }, false},
        EquivalenceCase{"AndVersusOr", [] { return new AEAnd(MakeCond("x"), MakeCond("y")); },
            [] { return new AEOr(MakeCond("x"), MakeCond("y")); }, false},
        EquivalenceCase{"ShortListVersusLonger", [] { return MakeList({"a"}).Detach(); },
            [] { return MakeList({"a", "b"}).Detach(); }, false},
        EquivalenceCase{"LongListVersusShorter", [] { return MakeList({"a", "b"}).Detach(); },
            [] { return MakeList({"a"}).Detach(); }, false},
        EquivalenceCase{"ListsAlike", [] { return MakeList({"a", "b"}).Detach(); },
            [] { return MakeList({"a", "b"}).Detach(); }, true},
        EquivalenceCase{"DeepDifference",
            [] { return new AENot(AutoPtr<AEBooleanExpr>(new Compare(MakeList({"a"}), MakeList({"b"})))); },
            [] { return new AENot(AutoPtr<AEBooleanExpr>(new Compare(MakeList({"a"}), MakeList({"c"})))); },
            false}),
    [](const ::testing::TestParamInfo<EquivalenceCase>& info) { return std::string(info.param.m_name); });

TEST(AENodeTest, ValidateReachesEveryChild)
{
    AEAnd root(AutoPtr<AEBooleanExpr>(new AENot(MakeCond("x"))), AutoPtr<AEBooleanExpr>(new AEBooleanTrue()));
    EXPECT_NO_THROW(root.Validate());
    // Leaves an empty right slot, which Validate must pass over without throwing.
    root.TakeRightOperand();
    EXPECT_NO_THROW(root.Validate());
}

} // namespace
