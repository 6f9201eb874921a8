// The whole-tree tools: the pre-order walker, the tree as text, and the execution-tree log a
// factory writes when the data engine asks for it.

#include "ETScriptedBooleanExpr.h"
#include "ETScriptedRelation.h"
#include "ETScriptedValueExpr.h"
#include "ETThrownText.h"

#include "../AEBuilder/FakeDataEngine.h"

#include "DSI/IResults.h"
#include "DSI/Metadata/MetadataTestSupport.h"
#include "SQLEngine/DSIExt/DSIExtDataEngineContext.h"
#include "SQLEngine/DSIExt/DSIExtExecutorContext.h"
#include "SQLEngine/ETree/Boolean/ETAnd.h"
#include "SQLEngine/ETree/Boolean/ETBooleanTrue.h"
#include "SQLEngine/ETree/Boolean/ETNot.h"
#include "SQLEngine/ETree/ETResultFactory.h"
#include "SQLEngine/ETree/ETTreeLog.h"
#include "SQLEngine/ETree/ETTreeWalker.h"
#include "SQLEngine/ETree/Statement/ETQuery.h"
#include "SQLEngine/ETree/Value/ETDefault.h"
#include "SQLEngine/ETree/Value/ETNull.h"
#include "SQLEngine/ETree/Value/ETValueList.h"
#include "Support/AttributeData.h"
#include "Support/OrvexSettingReader.h"
#include "Support/TestTempDirectory.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using namespace Orvex::SQLEngine;
using namespace ETTestSupport;
using Orvex::Support::AttributeData;
using Orvex::Support::AutoPtr;
using Orvex::Support::orvex_wstring;
using Orvex::Support::OrvexSettingReader;
using Orvex::Support::SharedPtr;
using Orvex::Test::TestTempDirectory;

// A condition with a log line of its own choosing.
class Named : public ETScriptedBooleanExpr
{
public:
    explicit Named(std::string name) : m_name(std::move(name)) {}

    // The name doubles as the log line, so the tests can tell one leaf from another in the walked
    // and printed trees.
    orvex_wstring GetLogString() const override { return orvex_wstring(m_name.c_str()); }

private:
    std::string m_name;
};

// Returned as a pointer to the base class, so that the result can be handed straight to the ETNot
// and ETAnd constructors.
AutoPtr<ETBooleanExpr> MakeNamed(const char* name)
{
    return AutoPtr<ETBooleanExpr>(new Named(name));
}

// AND over (NOT over "inner") and "right": a binary node whose left child has one child.
struct FourNodes
{
    FourNodes()
        : m_root(AutoPtr<ETBooleanExpr>(new ETNot(MakeNamed("inner"))), MakeNamed("right"))
    {
    }

    // Held by value: the operands live as long as the struct, and the tests pass only a borrowed
    // address of this node to the walker and the log.
    ETAnd m_root;
};

TEST(ETTreeWalkerTest, PreOrderWithDepths)
{
    FourNodes tree;
    ETTreeWalker walker(&tree.m_root);
    std::vector<std::pair<unsigned int, std::string>> seen;
    while (walker.HasMore())
    {
        // The level has to be asked before GetNext, which moves the walk on. It belongs to the
        // node GetNext is about to return: 2 is read first, then "inner".
        const unsigned int level = walker.GetNextLevel();
        seen.emplace_back(level, walker.GetNext()->GetLogString().GetAsUTF8());
    }
    // After "inner" at depth 2 the walk climbs back over ETNot and goes on with its sibling
    // "right" at depth 1.
    const std::vector<std::pair<unsigned int, std::string>> expected = {
        {0, "ETAnd"}, {1, "ETNot"}, {2, "inner"}, {1, "right"}};
    EXPECT_EQ(expected, seen);
    // A walker that has run out refuses both calls and names the one that was made; neither gives
    // a null node or a made-up level.
    EXPECT_EQ("InvalidOperation|GetNext|ETree/ETTreeWalker", ThrownPlace([&] { walker.GetNext(); }));
    EXPECT_EQ("InvalidOperation|GetNextLevel|ETree/ETTreeWalker",
        ThrownPlace([&] { walker.GetNextLevel(); }));
}

TEST(ETTreeWalkerTest, SingleNodeAndNullRoot)
{
    ETBooleanTrue single;
    ETTreeWalker walker(&single);
    ASSERT_TRUE(walker.HasMore());
    EXPECT_EQ(0u, walker.GetNextLevel());
    EXPECT_EQ(&single, walker.GetNext());
    EXPECT_FALSE(walker.HasMore());
    // A null root is refused on construction, so there is no walker whose first HasMore is simply
    // false.
    EXPECT_EQ("InvalidArgument|ETree/ETTreeWalker", ThrownPlace([] { ETTreeWalker orphan(nullptr); }));
}

TEST(ETTreeLogTest, TextIndentsFourBlanksPerLevelWithoutAFinalLineFeed)
{
    FourNodes tree;
    // The depth from the walk sets the indent: "inner" at level 2 gets 2 * 4 = 8 blanks. Line
    // feeds stand between nodes only, which is why a single node gives its bare name.
    EXPECT_EQ("ETAnd\n"
              "    ETNot\n"
              "        inner\n"
              "    right",
        ETTreeLog::DumpToString(&tree.m_root).GetAsUTF8());
    ETBooleanTrue single;
    EXPECT_EQ("ETBooleanTrue", ETTreeLog::DumpToString(&single).GetAsUTF8());
}

// A factory that only logs trees.
class LoggingFactory : public ETResultFactory
{
public:
    explicit LoggingFactory(DSIExtExecutorContext* context) : ETResultFactory(context, false, false) {}

    // The tests here only log trees, so an empty pointer is enough.
    AutoPtr<Orvex::DSI::IResults> CreateResultsForMetadata() override { return AutoPtr<Orvex::DSI::IResults>(); }

    using ETResultFactory::LogETree;
};

class ETreeLogFileTest : public ::testing::Test
{
protected:
    // Finalize comes first to drop settings left by an earlier test. The two SetSetting calls must
    // follow InitializeInstance, since they change the instance it creates.
    void SetUp() override
    {
        OrvexSettingReader::Finalize();
        OrvexSettingReader::InitializeInstance(
            orvex_wstring("orvex.ini"), orvex_wstring("ORVEX_ETREE_TEST_INI"), orvex_wstring("Driver"));
        OrvexSettingReader::SetSetting("LogPath", m_dir.Path());
        // The driver's own log is off: the tree log writes all the same.
        OrvexSettingReader::SetSetting("LogLevel", "0");
    }
    // The settings are shared by the whole process. Without this, later tests would see a log path
    // inside a directory that belonged to this fixture.
    void TearDown() override { OrvexSettingReader::Finalize(); }

    // Logs each tree through a factory whose data engine has property 8 set to `setting`.
    void LogTrees(const char* setting, const std::vector<ETNode*>& trees)
    {
        // Each object is given the address of one declared before it, so this order also keeps
        // them alive long enough when they are destroyed in reverse. The property is set before
        // the context and the factory exist, so it is in place whenever they look for it.
        Orvex::SQLEngine::Test::FakeDataEngine engine(&m_objects.m_statement);
        engine.SetProperty(DSIExtDataEnginePropertyKey(8), AttributeData::MakeNewWStringAttributeData(orvex_wstring(setting)));
        DSIExtExecutorContext context(
            SharedPtr<DSIExtDataEngineContext>(new DSIExtDataEngineContext(&m_objects.m_statement, &engine)), nullptr);
        LoggingFactory factory(&context);
        for (ETNode* tree : trees)
        {
            factory.LogETree(tree);
        }
    }

    Orvex::DSI::Test::CatalogObjects m_objects;
    // Each test gets a fixture of its own and with it a new directory, so the log file does not
    // exist until that test writes it.
    TestTempDirectory m_dir;
};

TEST_F(ETreeLogFileTest, PropertyYAppendsAHeaderAndTheTreeForEveryTree)
{
    FourNodes tree;
    ETBooleanTrue single;
    LogTrees("Y", {&tree.m_root, &single});

    const std::string text = TestTempDirectory::ReadFile(m_dir.File("ETree.log"));
    // Only the end of a header line is fixed. The time and the thread before it change from run to
    // run, so the lines are compared by this tail.
    const std::string header = " ETResult::LogETree: ETree " + std::string(58, '=') + "\n";
    std::vector<std::string> lines;
    // Each piece keeps its line feed, so the comparisons below also prove that the file ends the
    // last line of a tree, which DumpToString does not.
    for (std::size_t start = 0; start < text.size();)
    {
        const std::size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end - start + 1));
        start = end + 1;
    }
    // Two headers, four lines for the first tree and one for the second: 1 + 4 + 1 + 1 = 7. The
    // second header is therefore at index 5. The check must stop the test on failure because the
    // lines are indexed below.
    ASSERT_EQ(7u, lines.size()) << text;
    // Header lines are standard trace lines: time, level, thread, then the place and the text.
    for (std::size_t headerLine : {0u, 5u})
    {
        EXPECT_NE(std::string::npos, lines[headerLine].find(" TRACE ")) << lines[headerLine];
        // Stops the test on a line shorter than the tail, where the unsigned subtraction in the
        // next check would wrap.
        ASSERT_GE(lines[headerLine].size(), header.size());
        EXPECT_EQ(header, lines[headerLine].substr(lines[headerLine].size() - header.size()));
    }
    EXPECT_EQ("ETAnd\n", lines[1]);
    EXPECT_EQ("    ETNot\n", lines[2]);
    EXPECT_EQ("        inner\n", lines[3]);
    EXPECT_EQ("    right\n", lines[4]);
    EXPECT_EQ("ETBooleanTrue\n", lines[6]);
}

TEST_F(ETreeLogFileTest, AnyOtherSettingWritesNothing)
{
    FourNodes tree;
    // The setting is compared as a whole and by case: neither "y" nor "Yes" counts as "Y". The
    // file is looked for after every setting, so a failure names the one that wrote it.
    for (const char* setting : {"y", "N", "Yes", ""})
    {
        LogTrees(setting, {&tree.m_root});
        EXPECT_FALSE(TestTempDirectory::Exists(m_dir.File("ETree.log"))) << setting;
    }
}

// A tree of built node classes with visit operations of their own (query, value list, NULL,
// DEFAULT): each must reach the log visitor's DefaultVisit, so the tree is logged whole.
TEST_F(ETreeLogFileTest, EveryBuiltNodeClassIsLogged)
{
    auto* relation = new ETScriptedRelation("rows");
    auto* list = relation->AddChild(new ETValueList());
    list->AddNode(SharedPtr<ETValueExpr>(new ETNull()));
    list->AddNode(SharedPtr<ETValueExpr>(new ETDefault()));
    // The query takes over the relation here; the raw pointers above only serve to build the tree.
    ETQuery query{AutoPtr<ETRelationalExpr>(relation)};
    LogTrees("Y", {&query});

    const std::string text = TestTempDirectory::ReadFile(m_dir.File("ETree.log"));
    // Cuts off the header line, whose time and thread vary, and leaves the tree text alone.
    const std::string body = text.substr(text.find('\n') + 1);
    EXPECT_EQ("ETQuery\n"
              "    rows\n"
              "        ETValueList\n"
              "            ETNull\n"
              "            ETDefault\n",
        body);
}

} // namespace
