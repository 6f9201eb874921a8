/*
 * Checks the order, levels and subtree skipping of AETreeWalker on small trees. Walk drives the
 * walker to its end and writes the visit as one line of text, so most expectations are a single
 * string. Cases that such a string cannot show, such as a leaf shared by two parents or calls made
 * at the wrong time, step the walker by hand.
 */
#include "AETestNodes.h"

#include "SQLEngine/AETree/AETreeWalker.h"
#include "SQLEngine/AETree/Boolean/AEAnd.h"
#include "SQLEngine/AETree/Boolean/AEBooleanTrue.h"
#include "SQLEngine/AETree/Boolean/AENot.h"

#include <gtest/gtest.h>

#include <string>

using namespace AETestNodes;

namespace {

// "level:log string" of every node the walk yields, skipping the subtree of the nodes named in `skip`.
std::string Walk(AENode* root, const std::string& skip = "")
{
    std::string out;
    AETreeWalker walker(root);
    while (walker.HasMore())
    {
        // The level belongs to the node about to be yielded, so it is read before GetNext moves
        // on.
        const unsigned int level = walker.GetNextLevel();
        // Peeking twice must give the same node, which shows that it does not advance the walk.
        EXPECT_EQ(walker.PeekNext(), walker.PeekNext());
        AENode* node = walker.GetNext();
        const std::string text = node->GetLogString().GetAsUTF8();
        out += (out.empty() ? "" : " ") + std::to_string(level) + ":" + text;
        // The brackets make the match exact: the bare text "a" would also be found inside
        // "[Compare]".
        if (skip.find("[" + text + "]") != std::string::npos)
        {
            // The skip applies to the node yielded last, so it has to follow GetNext.
            walker.SkipCurSubTree();
        }
    }
    return out;
}

AEAnd MakeTree()
{
    AutoPtr<AEBooleanExpr> compare(new Compare(MakeList({"a"}), MakeList({"b"})));
    AutoPtr<AEBooleanExpr> negated(new AENot(AutoPtr<AEBooleanExpr>(new Compare(MakeList({"p"}), MakeList({})))));
    return AEAnd(std::move(compare), std::move(negated));
}

TEST(AETreeWalkerTest, PreOrderWithLevels)
{
    AEAnd root = MakeTree();
    EXPECT_EQ("0:AEAnd 1:Compare 2:List 3:a 2:List 3:b 1:AENot 2:Compare 3:List 4:p 3:List", Walk(&root));
}

TEST(AETreeWalkerTest, SkipsSubtrees)
{
    AEAnd root = MakeTree();
    EXPECT_EQ("0:AEAnd", Walk(&root, "[AEAnd]"));
    // Both Compare nodes match. After the first, the walk goes on with its sibling at level 1;
    // after the second, nothing is left.
    EXPECT_EQ("0:AEAnd 1:Compare 1:AENot 2:Compare", Walk(&root, "[Compare]"));
    EXPECT_EQ("0:AEAnd 1:Compare 2:List 3:a 2:List 3:b 1:AENot", Walk(&root, "[AENot]"));
    // A leaf has no subtree: skipping after it changes nothing.
    EXPECT_EQ(Walk(&root), Walk(&root, "[a][b]"));
}

TEST(AETreeWalkerTest, EmptySlotsAreSkipped)
{
    AEAnd root = MakeTree();
    // The operand's slot in root is now empty, and the local pointer owns the detached subtree
    // until the test ends.
    AutoPtr<AEBooleanExpr> left = root.TakeLeftOperand();
    EXPECT_EQ("0:AEAnd 1:AENot 2:Compare 3:List 4:p 3:List", Walk(&root));
}

// A shared expression's parent link names its last taker, which is not the node being skipped.
TEST(AETreeWalkerTest, SkipOverSharedExpressionLeavesItOut)
{
    SharedPtr<Leaf> shared(new Leaf("s"));
    AutoPtr<AEBooleanExpr> first(new Holder(shared));
    AutoPtr<AEBooleanExpr> second(new Holder(shared));
    AEAnd root(std::move(first), std::move(second));
    // Confirms the setup: the leaf names the second holder as its parent although it is also a
    // child of the first.
    ASSERT_EQ(root.GetChild(1), shared->GetParent());

    AETreeWalker walker(&root);
    walker.GetNext();
    ASSERT_EQ(root.GetChild(0), walker.GetNext());
    walker.SkipCurSubTree();
    // The leaf under the first holder must not come next, even though its parent link does not
    // lead back to that holder.
    EXPECT_EQ(root.GetChild(1), walker.PeekNext());
    EXPECT_EQ(1u, walker.GetNextLevel());
}

TEST(AETreeWalkerTest, SingleLeafAndMisuse)
{
    AEBooleanTrue leaf;
    AETreeWalker walker(&leaf);
    // Nothing has been yielded yet, so there is no current subtree. The refused call leaves the
    // walk at its start, as the next checks show.
    EXPECT_EQ("InvalidOperation SkipCurSubTree AETree/AETreeWalker", Thrown([&] { walker.SkipCurSubTree(); }));
    EXPECT_EQ(0u, walker.GetNextLevel());
    EXPECT_EQ(&leaf, walker.GetNext());
    EXPECT_FALSE(walker.HasMore());
    // At the end, peeking returns null, while GetNext and GetNextLevel throw.
    EXPECT_EQ(nullptr, walker.PeekNext());
    EXPECT_EQ("InvalidOperation GetNext AETree/AETreeWalker", Thrown([&] { walker.GetNext(); }));
    EXPECT_EQ("InvalidOperation GetNextLevel AETree/AETreeWalker", Thrown([&] { walker.GetNextLevel(); }));
    EXPECT_EQ("InvalidArgument AETree/AETreeWalker", Thrown([] { AETreeWalker none(nullptr); }));
}

} // namespace
