/*
 * Dumps trees at the named dump points into a temporary directory and checks which files appear
 * and what they hold. The fixture sends the log path there before a test calls DumpAtPoint, whose
 * mask and point together decide between no file, the text log, and the log with a graph. One test
 * compares both files with golden texts for a range of masks, the other runs the optimizer's
 * points in turn over one log. Node addresses differ from run to run, so Normalize rewrites them
 * by walking the same tree, which must still be alive and unchanged.
 */
#include "AEValueTestNodes.h"

#include "SQLEngine/AETree/AETreeDumpPoint.h"
#include "SQLEngine/AETree/AETreeLog.h"
#include "SQLEngine/AETree/AETreeWalker.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/AETree/Value/AEValueSubQuery.h"
#include "Support/OrvexSettingReader.h"
#include "Support/TestTempDirectory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

using namespace AETestNodes;
using Orvex::Support::OrvexSettingReader;
using Orvex::Test::TestTempDirectory;

namespace {

// Binary mode keeps line ends as they are in the file. A file that cannot be opened fails the test
// here, but the function goes on and returns an empty text.
std::string ReadGolden(const std::string& name)
{
    std::ifstream file(std::string(ORVEX_TEST_DATA_DIR) + "/SQLEngine/AETree/" + name, std::ios::binary);
    EXPECT_TRUE(file.good()) << name;
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

struct DumpCase
{
    const char* m_name;
    std::uint32_t m_mask;
    bool m_writesLog;
    bool m_writesGraph;
};

class AETreeDumpPointsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The reader is reached through static calls, so settings left by an earlier test are
        // dropped before new ones are made.
        OrvexSettingReader::Finalize();
        OrvexSettingReader::InitializeInstance(
            orvex_wstring("orvex.ini"), orvex_wstring("ORVEX_AETREE_TEST_INI"), orvex_wstring("Driver"));
        OrvexSettingReader::SetSetting("LogPath", m_dir.Path());
    }
    void TearDown() override { OrvexSettingReader::Finalize(); }

    // Node addresses become @1, @2 ... in pre-order, and the header's time and thread go.
    static std::string Normalize(std::string text, AENode* root)
    {
        // The word TRACE is captured and put back, so the level is still compared while the time
        // before it and the number after it are not.
        text = std::regex_replace(text, std::regex("[A-Z][a-z]{2} [ 0-9]{2} [0-9:]{8} (TRACE) [0-9]+ "), "$1 ");
        AETreeWalker walker(root);
        // The number goes up for each node walked, even if its address is not in the text, so it
        // depends on the tree alone.
        for (int n = 1; walker.HasMore(); ++n)
        {
            const std::string address = std::to_string(reinterpret_cast<std::uintptr_t>(walker.GetNext()));
            // The search resumes where the replacement starts; a short text such as @12 cannot
            // hold the address again, so the loop moves on.
            for (std::size_t at = text.find(address); at != std::string::npos; at = text.find(address, at))
            {
                text.replace(at, address.size(), "@" + std::to_string(n));
            }
        }
        return text;
    }

    // The checks that a file is absent need a directory to which no other test has written.
    TestTempDirectory m_dir;
};

class AETreeDumpTest : public AETreeDumpPointsTest, public ::testing::WithParamInterface<DumpCase>
{
};

// A select list with a column, literals whose texts hold "%", a quote and a backslash, and a
// value subquery over a selection over a table.
TEST_P(AETreeDumpTest, MaskChoosesWhatThePreOptimizeDumpWrites)
{
    // Declared before root and so destroyed after it, because the column reference is made from
    // this table's address.
    FakeTable table("k", "", "t", {{"a"}, {"b"}});
    AEValueList root;
    root.AddNode(MakeColumnRef(&table, 1));
    root.AddNode(MakeValue(AE_NT_LITERAL, "'100%' %s"));
    root.AddNode(MakeValue(AE_NT_LITERAL, "'say \"hi\" \\ bye'"));
    AutoPtr<AERelationalExpr> subquery(
        new FakeFilter(AutoPtr<AERelationalExpr>(new FakeTable("", "s", "u", {{"c"}}))));
    root.AddNode(SharedPtr<AEValueExpr>(new AEValueSubQuery(std::move(subquery), false)));

    AETreeLog::DumpAtPoint(&root, GetParam().m_mask, AE_TREE_DUMP_PRE_OPTIMIZE, "DSIExtSqlDataEngine", "Prepare");

    const std::string log = m_dir.File("AETree.log");
    const std::string graph = m_dir.File("AETreePreOptimize.dot");
    // A wrong set of files ends the test here, before the parts below read them.
    ASSERT_EQ(GetParam().m_writesLog, std::ifstream(log).good());
    ASSERT_EQ(GetParam().m_writesGraph, std::ifstream(graph).good());
    if (GetParam().m_writesLog)
    {
        EXPECT_EQ(ReadGolden("AETreeDump.log.golden"), Normalize(TestTempDirectory::ReadFile(log), &root));
    }
    if (GetParam().m_writesGraph)
    {
        EXPECT_EQ(ReadGolden("AETreeDump.dot.golden"), Normalize(TestTempDirectory::ReadFile(graph), &root));
    }
}

// The graph bit 0x10 does nothing without this point's text bit 0x01. 0x1E has the graph bit and
// the bits 0x02, 0x04 and 0x08 but not 0x01, so it writes nothing, while 0x11 writes both files.
INSTANTIATE_TEST_SUITE_P(Masks, AETreeDumpTest,
    ::testing::Values(DumpCase{"Off", 0x00, false, false}, DumpCase{"Text", 0x01, true, false},
        DumpCase{"GraphBitAlone", 0x10, false, false}, DumpCase{"TextAndGraph", 0x11, true, true},
        DumpCase{"OtherPointsBits", 0x1E, false, false}),
    [](const ::testing::TestParamInfo<DumpCase>& info) { return std::string(info.param.m_name); });

// The optimizer's points write under their own bits, headers and graph files.
TEST_F(AETreeDumpPointsTest, EachPointHasItsBitHeaderAndGraphFile)
{
    AEValueList root;
    root.AddNode(MakeValue(AE_NT_LITERAL, "x"));
    // The order matters: the position checks at the end expect the log entries in this sequence.
    const AETreeDumpPoint points[] = {AE_TREE_DUMP_POST_REORDER, AE_TREE_DUMP_POST_OPTIMIZE, AE_TREE_DUMP_POST_PASSDOWN};
    for (const AETreeDumpPoint& point : points)
    {
        AETreeLog::DumpAtPoint(&root, point.m_textBit | AE_TREE_DUMP_GRAPH_BIT, point, "AEOptimizer", "Optimize");
        EXPECT_TRUE(std::ifstream(m_dir.File(point.m_graphFile)).good()) << point.m_graphFile;
    }
    EXPECT_FALSE(std::ifstream(m_dir.File("AETreePreOptimize.dot")).good());
    const std::string log = TestTempDirectory::ReadFile(m_dir.File("AETree.log"));
    const std::string bar(58, '=');
    const std::size_t reorder = log.find("AEOptimizer::Optimize: Post-ReOrder " + bar + "\nAEValueList\n    x\n");
    const std::size_t optimize = log.find("AEOptimizer::Optimize: Post-Optimize " + bar + "\nAEValueList\n    x\n");
    const std::size_t passdown = log.find("AEOptimizer::Optimize: Post-Passdown " + bar + "\nAEValueList\n    x\n");
    // npos is the largest value of its type, so without these checks a missing last entry would
    // still pass the order comparison.
    ASSERT_NE(std::string::npos, reorder);
    ASSERT_NE(std::string::npos, optimize);
    ASSERT_NE(std::string::npos, passdown);
    EXPECT_LT(reorder, optimize);
    EXPECT_LT(optimize, passdown);
}

} // namespace
