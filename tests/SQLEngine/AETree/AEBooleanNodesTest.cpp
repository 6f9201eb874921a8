/*
 * Runs the logical nodes AND, OR, NOT and TRUE through a shared set of checks, then tests casts,
 * visiting, metadata ownership and cloning separately. A table of cases supplies a factory and the
 * expected answers, and one parameterized body builds each node, queries it and sends a recording
 * visitor through it. Failures are compared as text: Thrown runs a call and yields the error key
 * followed by its parameters. Nodes own their operands and metadata, so the tests hand over raw
 * pointers and delete only the root.
 */
#include "AETestNodes.h"

#include "DSI/DSIColumnMetadata.h"
#include "SQLEngine/AETree/Boolean/AEAnd.h"
#include "SQLEngine/AETree/Boolean/AEBooleanTrue.h"
#include "SQLEngine/AETree/Boolean/AENot.h"
#include "SQLEngine/AETree/Boolean/AEOr.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

using namespace AETestNodes;

namespace {

struct LogicalCase
{
    // Does three jobs: prefixed with "AE" it is the expected log string, prefixed with "Visit" the
    // expected visitor call, and alone it is the test's name suffix, so it must stay a plain
    // identifier.
    const char* m_name;
    // Returns a new node that the caller owns; the test body puts it into a unique_ptr at once.
    std::function<AEBooleanExpr*()> m_make;
    AENodeType m_type;
    // Also serves as the first index that GetChild must refuse.
    unsigned int m_children;
    bool m_binary;
};

class AELogicalNodeTest : public ::testing::TestWithParam<LogicalCase>
{
};

// Records which visit operation a node dispatched to.
class RecordingVisitor : public AENodeVisitor
{
public:
    void VisitAnd(AEAnd* node) override { Record("VisitAnd", node); }
    void VisitOr(AEOr* node) override { Record("VisitOr", node); }
    void VisitNot(AENot* node) override { Record("VisitNot", node); }
    void VisitBooleanTrue(AEBooleanTrue* node) override { Record("VisitBooleanTrue", node); }

    std::string m_visited;
    // Compared with the visited node's address, which shows that the node passed itself and not a
    // child.
    AENode* m_node = nullptr;

private:
    void Record(const char* name, AENode* node)
    {
        m_visited = name;
        m_node = node;
    }
};

TEST_P(AELogicalNodeTest, KindChildrenLogAndDispatch)
{
    const LogicalCase& c = GetParam();
    std::unique_ptr<AEBooleanExpr> node(c.m_make());
    EXPECT_EQ(c.m_type, node->GetNodeType());
    EXPECT_EQ(c.m_children, node->GetChildCount());
    EXPECT_EQ(c.m_binary, node->IsBinaryBooleanExpr());
    EXPECT_FALSE(node->IsPredicate());
    EXPECT_TRUE(node->IsBooleanExpr());
    EXPECT_EQ(node.get(), node->GetAsBooleanExpr());
    EXPECT_EQ(std::string("AE") + c.m_name, node->GetLogString().GetAsUTF8());
    RecordingVisitor visitor;
    node->AcceptVisitor(visitor);
    EXPECT_EQ(std::string("Visit") + c.m_name, visitor.m_visited);
    EXPECT_EQ(node.get(), visitor.m_node);
    for (unsigned int i = 0; i < c.m_children; ++i)
    {
        EXPECT_EQ(node.get(), node->GetChild(i)->GetParent());
    }
    // An index equal to the count is one past the end: 2 for AND, 0 for TRUE. Only the first 15
    // characters, the length of "InvalidArgument", are compared, so the parameters may vary.
    EXPECT_EQ("InvalidArgument", Thrown([&] { node->GetChild(c.m_children); }).substr(0, 15));
    if (!c.m_binary)
    {
        EXPECT_EQ("InvalidOperation GetAsBinaryBooleanExpr AETree/Boolean/AEBooleanExpr",
            Thrown([&] { node->GetAsBinaryBooleanExpr(); }));
    }
}

INSTANTIATE_TEST_SUITE_P(Boolean, AELogicalNodeTest,
    ::testing::Values(
        LogicalCase{"And", [] { return new AEAnd(MakeCond("x"), MakeCond("y")); }, AE_NT_AND, 2, true},
        LogicalCase{"Or", [] { return new AEOr(MakeCond("x"), MakeCond("y")); }, AE_NT_OR, 2, true},
        LogicalCase{"Not", [] { return new AENot(MakeCond("x")); }, AE_NT_NOT, 1, false},
        LogicalCase{"BooleanTrue", [] { return new AEBooleanTrue(); }, AE_NT_BOOLEAN_TRUE, 0, false}),
    [](const ::testing::TestParamInfo<LogicalCase>& info) { return std::string(info.param.m_name); });

TEST(AEBooleanExprTest, CastsAnswerOnlyForTheirOwnKind)
{
    AEAnd conjunction(MakeCond("x"), MakeCond("y"));
    const AEAnd& constant = conjunction;
    EXPECT_EQ(&conjunction, conjunction.GetAsAnd());
    // Called through a const reference, so the const overload is covered as well.
    EXPECT_EQ(&conjunction, constant.GetAsBinaryBooleanExpr());
    EXPECT_EQ("InvalidOperation GetAsOr AETree/Boolean/AEBooleanExpr", Thrown([&] { constant.GetAsOr(); }));
    EXPECT_EQ("InvalidOperation GetAsNot AETree/Boolean/AEBooleanExpr", Thrown([&] { conjunction.GetAsNot(); }));
    EXPECT_EQ("InvalidOperation GetAsComparison AETree/Boolean/AEBooleanExpr",
        Thrown([&] { conjunction.GetAsComparison(); }));
    // The last parameter names the class that refused: value casts fail in AENode, boolean ones in
    // AEBooleanExpr.
    EXPECT_EQ("InvalidOperation GetAsValueExpr AETree/AENode", Thrown([&] { conjunction.GetAsValueExpr(); }));
}

// Visiting a node no operation is overridden for falls through to the failing default.
TEST(AEBooleanExprTest, UnhandledNodeReachesDefaultVisit)
{
    AENodeVisitor plain;
    AEOr disjunction(MakeCond("x"), MakeCond("y"));
    EXPECT_EQ("InvalidOperation DefaultVisit AETree/AENodeVisitor",
        Thrown([&] { disjunction.AcceptVisitor(plain); }));

    struct Collector : AENodeVisitor
    {
        // Overriding the default alone is enough to catch an OR node, because VisitOr falls back
        // to it; this version keeps the node and does not throw.
        void DefaultVisit(AENode* node) override { m_node = node; }
        AENode* m_node = nullptr;
    } collector;
    disjunction.AcceptVisitor(collector);
    EXPECT_EQ(&disjunction, collector.m_node);
}

TEST(AEBooleanExprTest, MetadataIsOwnedAndReplaced)
{
    AEBooleanTrue node;
    auto* first = new Orvex::Support::SqlTypeMetadata();
    node.SetMetadata(first);
    node.SetMetadata(first);  // the same pointer is kept, not freed
    EXPECT_EQ(first, node.GetMetadata());
    node.SetMetadata(new Orvex::Support::SqlTypeMetadata());  // frees the first (ASan checks)
    EXPECT_NE(nullptr, node.GetMetadata());
    node.SetColumnMetadata(new Orvex::DSI::DSIColumnMetadata());
    // Null is accepted here and clears the slot.
    node.SetColumnMetadata(nullptr);
    EXPECT_EQ(nullptr, node.GetColumnMetadata());
}

TEST(AEBooleanExprTest, CloneCopiesMetadataAndFlagButNotMaterialization)
{
    std::unique_ptr<AENode> clone;
    Orvex::Support::SqlTypeMetadata* sourceMetadata = nullptr;
    {
        // The source lives only in this block, so whatever is read from the clone below must
        // belong to the clone itself.
        AEAnd source(MakeCond("x"), MakeCond("y"));
        sourceMetadata = new Orvex::Support::SqlTypeMetadata();
        source.SetMetadata(sourceMetadata);
        auto* columnMetadata = new Orvex::DSI::DSIColumnMetadata();
        columnMetadata->m_name = orvex_wstring("c");
        source.GetLeftOperand()->SetColumnMetadata(columnMetadata);
        source.SetHasBeenOptimized(true);
        // The pointer is just a non-null marker, as no ETBooleanExpr exists here; the clone must
        // come back with null instead of this value.
        source.SetMaterializedExpr(reinterpret_cast<ETBooleanExpr*>(&source));
        clone.reset(source.Clone());
    }
    AEBooleanExpr* copy = clone->GetAsBooleanExpr();
    EXPECT_TRUE(copy->HasBeenOptimized());
    EXPECT_EQ(nullptr, copy->GetMaterializedExpr());
    EXPECT_NE(nullptr, copy->GetMetadata());
    AEBooleanExpr* left = copy->GetChild(0)->GetAsBooleanExpr();
    ASSERT_NE(nullptr, left->GetColumnMetadata());
    EXPECT_EQ("c", left->GetColumnMetadata()->m_name.GetAsUTF8());
    // The flag was set on the AND alone, so the copied operand must still be unmarked.
    EXPECT_FALSE(copy->GetChild(1)->GetAsBooleanExpr()->HasBeenOptimized());
}

} // namespace
