/*
 * Writes small trees through the text log and the graph log and compares the complete files. Each
 * log object lives in an inner block, so it is destroyed before its file is read back. The text
 * log adds to an existing file, while the graph log starts it anew. Graph node ids contain
 * addresses, so the expected graph is put together from the live nodes.
 */
#include "AETestNodes.h"

#include "SQLEngine/AETree/AEGraphVizLog.h"
#include "SQLEngine/AETree/AETreeLog.h"
#include "SQLEngine/AETree/Boolean/AEAnd.h"
#include "SQLEngine/AETree/Boolean/AEBooleanTrue.h"
#include "SQLEngine/AETree/Boolean/AENot.h"
#include "Support/OrvexSettingReader.h"
#include "Support/TestTempDirectory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

using namespace AETestNodes;
using Orvex::Support::OrvexSettingReader;
using Orvex::Test::TestTempDirectory;

namespace {

class AETreeLogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        OrvexSettingReader::Finalize();
        OrvexSettingReader::InitializeInstance(
            orvex_wstring("orvex.ini"), orvex_wstring("ORVEX_AETREE_TEST_INI"), orvex_wstring("Driver"));
        // The tests give bare file names to the logs; this setting is what places those files in
        // the test's own directory.
        OrvexSettingReader::SetSetting("LogPath", m_dir.Path());
    }
    void TearDown() override { OrvexSettingReader::Finalize(); }

    // Gives the address in decimal, the form the graph log appends to a node's text to make its
    // id.
    static std::string Address(const AENode* node)
    {
        return std::to_string(reinterpret_cast<std::uintptr_t>(node));
    }

    TestTempDirectory m_dir;
};

TEST_F(AETreeLogTest, TextDumpIndentsFourBlanksPerLevelAndAppends)
{
    // The texts hold format characters, a quote and a backslash, all of which the text log must
    // write unchanged. The empty second list shows that a node without children still gets its
    // line.
    AutoPtr<AEBooleanExpr> compare(new Compare(MakeList({"100%", "a\"b\\c"}), MakeList({})));
    AEAnd root(std::move(compare), AutoPtr<AEBooleanExpr>(new AENot(MakeCond("%s %d"))));
    AEBooleanTrue single;
    {
        AETreeLog log(orvex_wstring("AETree.log"));
        log.DumpToLog(&root);
    }
    {
        // A later log on the same file appends.
        AETreeLog log(orvex_wstring("AETree.log"));
        log.DumpToLog(&single);
    }
    // The indent is four blanks times the level: the leaf 100% is at level 3, below AEAnd, Compare
    // and List, and so has twelve.
    EXPECT_EQ("AEAnd\n"
              "    Compare\n"
              "        List\n"
              "            100%\n"
              "            a\"b\\c\n"
              "        List\n"
              "    AENot\n"
              "        %s %d\n"
              "AEBooleanTrue\n",
        TestTempDirectory::ReadFile(m_dir.File("AETree.log")));
}

TEST_F(AETreeLogTest, GraphLabelsEveryChildAndEscapesQuotesAndBackslashes)
{
    AutoPtr<List> list = MakeList({"a\"b\\c"});
    // Kept before the list is moved: the move passes on ownership, but the node stays at its
    // address.
    AENode* leaf = list->GetChild(0);
    AutoPtr<AEBooleanExpr> compare(new Compare(std::move(list), MakeList({})));
    AENode* compareNode = compare.Get();
    AENot root(std::move(compare));
    {
        AEGraphVizLog graph(orvex_wstring("AETreePreOptimize.dot"));
        graph.DumpToLog(&root);
    }
    const std::string notId = "\"AENot" + Address(&root) + "\"";
    const std::string compareId = "\"Compare" + Address(compareNode) + "\"";
    const std::string leftId = "\"List" + Address(compareNode->GetChild(0)) + "\"";
    const std::string rightId = "\"List" + Address(compareNode->GetChild(1)) + "\"";
    // Escaping applies to the id as well as the label: a"b\c becomes a\"b\\c in both.
    const std::string leafId = "\"a\\\"b\\\\c" + Address(leaf) + "\"";
    // A node writes the edges to all its children together, so the right list comes before the
    // leaf under the left one. A label line follows the edge that leads to its node, which is why
    // the root has none.
    EXPECT_EQ("digraph query {\n" +
              notId + " -> " + compareId + "\n" + compareId + "[label = \"Compare\"]\n" +
              compareId + " -> " + leftId + "\n" + leftId + "[label = \"List\"]\n" +
              compareId + " -> " + rightId + "\n" + rightId + "[label = \"List\"]\n" +
              leftId + " -> " + leafId + "\n" + leafId + "[label = \"a\\\"b\\\\c\"]\n" +
              "}\n",
        TestTempDirectory::ReadFile(m_dir.File("AETreePreOptimize.dot")));

    // A second dump of the same name replaces the file.
    AEBooleanTrue single;
    {
        AEGraphVizLog graph(orvex_wstring("AETreePreOptimize.dot"));
        graph.DumpToLog(&single);
    }
    // A lone node has no edge and thus no line, so anything left of the first graph would show.
    EXPECT_EQ("digraph query {\n}\n", TestTempDirectory::ReadFile(m_dir.File("AETreePreOptimize.dot")));
}

TEST_F(AETreeLogTest, GraphFileThatCannotBeOpenedFails)
{
    // Opening happens in the constructor, as nothing else is called. Only the key, 14 characters
    // long, is compared, not the parameters after it.
    EXPECT_EQ("CannotOpenFile", Thrown([] { AEGraphVizLog graph(orvex_wstring("missing/dir/x.dot")); }).substr(0, 14));
}

} // namespace
