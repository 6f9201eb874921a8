/*
 * Checks the pre-order walk over parse trees and the log written from such a tree, using nodes
 * linked by hand so that no parser is involved. The walker tests share a four-node tree and follow
 * the walker's position through reads, level queries and subtree skips. The log test builds a
 * larger tree of mixed node kinds, dumps it to a file and compares that with a golden file.
 */
#include "SQLEngine/Parser/PSFlagParseNode.h"
#include "SQLEngine/Parser/PSIdentifierParseNode.h"
#include "SQLEngine/Parser/PSIntervalDataTypeParseNode.h"
#include "SQLEngine/Parser/PSLiteralParseNode.h"
#include "SQLEngine/Parser/PSNonTerminalParseNode.h"
#include "SQLEngine/Parser/PSNullParseNode.h"
#include "SQLEngine/Parser/PSParameterParseNode.h"
#include "SQLEngine/Parser/PSParseTreeLog.h"
#include "SQLEngine/Parser/PSRootParseNode.h"
#include "SQLEngine/Parser/PSScalarFnParseNode.h"
#include "SQLEngine/Parser/PSTreeWalker.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SEInvalidOperationException.h"
#include "ParserTestText.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

using namespace Orvex::SQLEngine;
using Orvex::Support::orvex_wstring;

using Orvex::SQLEngine::ParserTest::ReadFile;

namespace {

// R with children A and B, where A has the child c.
struct SmallTree
{
    // The nodes are plain members linked by address, so a walker over them must not outlive the
    // struct.
    PSNonTerminalParseNode m_r{PS_NT_SELECT_STATEMENT};
    PSNonTerminalParseNode m_a{PS_NT_SELECT_LIST};
    PSIdentifierParseNode m_c{orvex_wstring("c")};
    PSNullParseNode m_b;

    SmallTree()
    {
        m_a.AddChild(&m_c);
        // AddChild returns the node it was called on, so the chain makes A and B siblings under R.
        m_r.AddChild(&m_a)->AddChild(&m_b);
    }
};

} // namespace

TEST(PSTreeWalkerTest, PreOrderWithLevels)
{
    SmallTree tree;
    PSTreeWalker walker(&tree.m_r);
    std::string order;
    while (walker.HasMore())
    {
        // The level belongs to the node that GetNext will return, so it has to be read before the
        // walker advances.
        const int level = walker.GetNextLevel();
        order += tree.m_r.GetLogString() == walker.GetNext()->GetLogString() ? "R" : "";
        order += std::to_string(level) + " ";
    }
    // Root at 0, A at 1, c at 2, then back up to B at 1; the "R" prefix shows that the root came
    // first.
    EXPECT_EQ(order, "R0 1 2 1 ");
    EXPECT_THROW(walker.GetNext(), SEInvalidOperationException);
    EXPECT_THROW(walker.GetNextLevel(), SEInvalidOperationException);
    EXPECT_THROW(PSTreeWalker(nullptr), SEInvalidArgumentException);
}

TEST(PSTreeWalkerTest, SkipSubTreeContinuesBehindTheSkippedNode)
{
    SmallTree tree;
    {
        PSTreeWalker walker(&tree.m_r);
        walker.GetNext();
        EXPECT_EQ(walker.GetNext(), &tree.m_a);
        // The skip drops what lies below the node last returned, here c below A. It returns B
        // without consuming it, so the next GetNext gives B again.
        EXPECT_EQ(walker.SkipSubTree(), &tree.m_b);
        EXPECT_EQ(walker.GetNextLevel(), 1);
        EXPECT_EQ(walker.GetNext(), &tree.m_b);
        // Nothing follows B, so the skip returns null and ends the walk.
        EXPECT_EQ(walker.SkipSubTree(), nullptr);
        EXPECT_FALSE(walker.HasMore());
    }
    {
        PSTreeWalker walker(&tree.m_r);
        walker.GetNext();
        walker.GetNext();
        EXPECT_EQ(walker.GetNext(), &tree.m_c);
        // Skipping at a leaf climbs past its parent A to the next sibling, B.
        EXPECT_EQ(walker.SkipSubTree(), &tree.m_b);
    }
    {
        PSIdentifierParseNode leaf(orvex_wstring("x"));
        PSTreeWalker walker(&leaf);
        EXPECT_EQ(walker.GetNextLevel(), 0);
        EXPECT_EQ(walker.GetNext(), &leaf);
        EXPECT_FALSE(walker.HasMore());
    }
}

TEST(PSParseTreeLogTest, GoldenLogOfAHandBuiltTree)
{
    PSRootParseNode root;
    // Registers a node in the root's collection and hands it back with its concrete type. Linking
    // it into the tree is a separate AddChild call.
    auto add = [&root](auto* node) {
        root.AddParseNode(node);
        return node;
    };
    PSParseNode* insert = add(new PSNonTerminalParseNode(PS_NT_INSERT_STATEMENT));
    PSParseNode* table = add(new PSNonTerminalParseNode(PS_NT_TABLE_NAME));
    table->AddChild(add(new PSNullParseNode()))->AddChild(add(new PSIdentifierParseNode(orvex_wstring("t"))));
    PSParseNode* values = add(new PSNonTerminalParseNode(PS_NT_TABLE_VALUE_LIST));
    PSParseNode* row = add(new PSNonTerminalParseNode(PS_NT_INSERT_LIST));
    row->AddChild(add(new PSFlagParseNode(PS_NT_INSERT_LIST, PS_FLAG_DEFAULT)))
        ->AddChild(add(new PSParameterParseNode(1, false)))
        ->AddChild(add(new PSLiteralParseNode(orvex_wstring("'it's'"), PS_LITERAL_CHARSTR)));
    // The value list stays without children, so the log also covers an empty non-terminal.
    values->AddChild(row)->AddChild(add(new PSNonTerminalParseNode(PS_NT_VALUE_LIST)));
    PSParseNode* fn = add(new PSNonTerminalParseNode(PS_NT_FUNC));
    fn->AddChild(add(new PSScalarFnParseNode(orvex_wstring("ucase"))))
        ->AddChild(add(new PSIntervalDataTypeParseNode(PS_INTERVAL_DAY_TO_SECOND, 2, 6)));
    insert->AddChild(table)->AddChild(values)->AddChild(fn);
    // In the collection but not linked: not written.
    add(new PSIdentifierParseNode(orvex_wstring("unlinked")));
    root.SetRootNode(insert);

    const std::string path = std::string(ORVEX_BINARY_DIR) + "/ParseTreeLogTest.log";
    // Clears a log left by an earlier run, so that old content cannot affect the comparison.
    std::remove(path.c_str());
    {
        // The inner scope destroys the log object before the file is read back.
        PSParseTreeLog log(path);
        log.DumpParseTreeToLog(root.GetRootNode());
    }
    EXPECT_EQ(ReadFile(path), ReadFile(std::string(ORVEX_TEST_DATA_DIR) + "/SQLEngine/Parser/golden/ParseTree.log"));
    // Reached even on a mismatch, because EXPECT_EQ does not end the test.
    std::remove(path.c_str());
}
