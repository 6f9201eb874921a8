// The optimizer driver: which phases run for which statements and switch, and the tree dumps the
// tree-log mask asks for after each phase.

#include "AEOptimizerTestSupport.h"
#include "PassdownTestSupport.h"
#include "SQLEngine/AEOptimizer/AEOrvexOptimizer.h"
#include "SQLEngine/DSIExt/DSIExtExecutorContext.h"
#include "SQLEngine/DSIExt/DSIExtPassdownInformation.h"
#include "Support/AttributeData.h"
#include "Support/OrvexSettingReader.h"
#include "Support/TestTempDirectory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

using namespace Orvex::SQLEngine;
using namespace Orvex::SQLEngine::Test;
using Orvex::Support::AttributeData;
using Orvex::Support::OrvexSettingReader;
using Orvex::Support::orvex_wstring;
using Orvex::Test::TestTempDirectory;

namespace {

// No pair of relations is compared, so the reordering, which orders a pair by node identity,
// leaves the chain as written and the dumps do not hang on addresses.
constexpr const char* QUERY = "SELECT t1.a FROM t1, t2, t3 WHERE t1.x = 7 AND t3.k = 5";
// Where the second dump starts in the golden file; the tests that ask for a single dump cut the
// file here.
constexpr const char* POST_OPTIMIZE_HEADER = "TRACE AEOrvexOptimizer::Optimize: Post-Optimize";

std::string ReadGolden(const std::string& name = "AEOrvexOptimizer.log.golden")
{
    // Binary mode keeps line endings exactly as stored. A file that cannot be opened fails the
    // expectation without ending the test, and the function then returns an empty string.
    std::ifstream file(std::string(ORVEX_TEST_DATA_DIR) + "/SQLEngine/AEOptimizer/" + name, std::ios::binary);
    EXPECT_TRUE(file.good());
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

class AEOrvexOptimizerTest : public ::testing::Test, public AEOptimizerTestBase
{
protected:
    void SetUp() override
    {
        // The settings sit behind static functions and can outlast a test, so whatever an earlier
        // one left is dropped before this instance is initialized.
        OrvexSettingReader::Finalize();
        OrvexSettingReader::InitializeInstance(
            orvex_wstring("orvex.ini"), orvex_wstring("ORVEX_AEOPTIMIZER_TEST_INI"), orvex_wstring("Driver"));
        // Set after the initialization, so the dumps land in the directory that Log and Exists
        // read.
        OrvexSettingReader::SetSetting("LogPath", m_dir.Path());
    }
    void TearDown() override { OrvexSettingReader::Finalize(); }

    // The statement's shape after the driver ran with the given switch and mask.
    std::string Run(const std::string& sql, const char* optimizerSwitch, std::uint32_t mask)
    {
        // The switch and the mask are in place before the statement is built and the optimizer
        // runs, so a test may call Run repeatedly with different values.
        m_objects.m_engine.SetEngineText(3, optimizerSwitch);
        m_objects.m_engine.SetProperty(
            DSIExtDataEnginePropertyKey(4), AttributeData::MakeNewUInt32AttributeData(mask));
        AEStatement* statement = Build(sql);
        DSIExtExecutorContext context(m_objects.m_engine.GetContext(), nullptr);
        // The context gets the address of a fixture member and a raw factory pointer. Both outlive
        // it, because the context ends with this function while a test's factory lives until the
        // test returns.
        context.SetPassdownInformation(&m_passdown);
        context.SetOperationHandlerFactory(m_factory);
        AEOrvexOptimizer(&context, 1).Optimize(statement);
        return Shape(statement);
    }

    // The tree log without the time and thread of its header lines; empty when there is none.
    std::string Log()
    {
        const std::string path = m_dir.File("AETree.log");
        if (!std::ifstream(path).good())
        {
            return "";
        }
        // Drops the time before TRACE and the number after it, which change from run to run:
        // "TRACE 77 AEOrvexOptimizer" becomes "TRACE AEOrvexOptimizer".
        return std::regex_replace(
            TestTempDirectory::ReadFile(path), std::regex("[A-Z][a-z]{2} [ 0-9]{2} [0-9:]{8} (TRACE) [0-9]+ "), "$1 ");
    }

    bool Exists(const char* file) { return std::ifstream(m_dir.File(file)).good(); }

    // The header lines of the tree log, in order.
    std::vector<std::string> Headers()
    {
        std::vector<std::string> headers;
        std::istringstream lines(Log());
        for (std::string line; std::getline(lines, line);)
        {
            // Searching backwards from position 0 can match only at the start of the line, so tree
            // lines that merely contain the word are not taken for headers.
            if (0 == line.rfind("TRACE ", 0))
            {
                // Cuts the header before " ="; a line without it is kept whole, since npos as a
                // length means the rest.
                headers.push_back(line.substr(0, line.find(" =")));
            }
        }
        return headers;
    }

    TestTempDirectory m_dir;
    DSIExtPassdownInformation m_passdown;
    // Points to a factory local to the test. Null means there are no handlers, and the pass-down
    // phase then leaves no dump.
    DSIExtOperationHandlerFactory* m_factory = nullptr;
};

// The mask 0xE is 0x2 + 0x4 + 0x8: a dump after reordering, after filter optimization and after
// pass-down. The factory makes no filter handlers here, yet the phase counts as run, and the
// filled call log shows that the factory was asked.
TEST_F(AEOrvexOptimizerTest, WithHandlersThePassdownPhaseRunsAndDumps)
{
    ScriptedHandlerFactory factory;
    factory.m_makesFilterHandlers = false;
    m_factory = &factory;
    Run(QUERY, "Y", 0xE);
    EXPECT_EQ((std::vector<std::string>{"TRACE AEOrvexOptimizer::Optimize: Post-ReOrder",
                  "TRACE AEOrvexOptimizer::Optimize: Post-Optimize", "TRACE AEOrvexOptimizer::Optimize: Post-Passdown"}),
        Headers());
    EXPECT_FALSE(factory.m_log.empty());
}

// Both predicates are taken, so the golden dump shows the tree after replacement. Without 0x10 in
// the mask there is no graph file.
TEST_F(AEOrvexOptimizerTest, PassdownBitAloneDumpsThePassdownPhase)
{
    ScriptedHandlerFactory factory;
    factory.m_filterTakes = {"7", "5"};
    m_factory = &factory;
    Run(QUERY, "Y", 0x8);
    EXPECT_EQ(ReadGolden("AEOrvexOptimizerPassdown.log.golden"), Log());
    EXPECT_FALSE(Exists("AETreePostPassdown.dot"));
}

// Other statements are neither reordered nor filter-optimized, but are offered to the handlers.
TEST_F(AEOrvexOptimizerTest, StatementOtherThanAQueryOnlyGoesThroughPassdown)
{
    ScriptedHandlerFactory factory;
    factory.m_filterTakes = {"7"};
    m_factory = &factory;
    // The mask also asks for the two query dumps, so the single header shows that those phases
    // were skipped for a DELETE.
    Run("DELETE FROM t1 WHERE t1.x = 7 AND t1.k = 5", "Y", 0xE);
    EXPECT_EQ((std::vector<std::string>{"TRACE AEOrvexOptimizer::Optimize: Post-Passdown"}), Headers());
    EXPECT_EQ((std::vector<std::string>{"create filter t1", "filter offer 7 & 5 refused", "filter offer 7 taken",
                  "filter offer 5 refused", "filter result"}),
        factory.m_log);
}

TEST_F(AEOrvexOptimizerTest, QueryIsReorderedAndFilterOptimized)
{
    // The AND is split: 7 moves onto t1 and 5 onto t3, while the order of the three relations
    // stays. Mask 0 changes the tree without logging it.
    EXPECT_EQ("Project(((Select[t1.x = 7](t1) x t2) x Select[t3.k = 5](t3)))", Run(QUERY, "Y", 0));
    EXPECT_EQ("", Log());
}

TEST_F(AEOrvexOptimizerTest, DumpsAfterEachPhaseInOrder)
{
    Run(QUERY, "Y", 0x6);
    EXPECT_EQ(ReadGolden(), Log());
    EXPECT_FALSE(Exists("AETreePostReOrder.dot"));
}

TEST_F(AEOrvexOptimizerTest, EachBitDumpsItsOwnPhase)
{
    const std::string golden = ReadGolden();
    // The golden file holds both dumps, so the text before the second header is what bit 0x2 alone
    // must write. The assertion matters because npos would make substr return both dumps.
    const std::size_t split = golden.find(POST_OPTIMIZE_HEADER);
    ASSERT_NE(std::string::npos, split);
    Run(QUERY, "Y", 0x2);
    EXPECT_EQ(golden.substr(0, split), Log());
}

TEST_F(AEOrvexOptimizerTest, PostOptimizeBitAlone)
{
    const std::string golden = ReadGolden();
    Run(QUERY, "Y", 0x4);
    // If the header were missing, substr would throw for position npos and the test would still
    // fail.
    EXPECT_EQ(golden.substr(golden.find(POST_OPTIMIZE_HEADER)), Log());
}

TEST_F(AEOrvexOptimizerTest, GraphFilesComeOnlyWithTheirTextDump)
{
    Run(QUERY, "Y", 0x10);
    EXPECT_EQ("", Log());
    EXPECT_FALSE(Exists("AETreePostReOrder.dot"));
    // 0x14 is 0x10 + 0x4, so a graph is written for the filter phase and none for the reordering,
    // whose text bit is off.
    Run(QUERY, "Y", 0x14);
    EXPECT_FALSE(Exists("AETreePostReOrder.dot"));
    EXPECT_TRUE(Exists("AETreePostOptimize.dot"));
}

TEST_F(AEOrvexOptimizerTest, WithoutHandlersThePassdownBitWritesNothing)
{
    Run(QUERY, "Y", 0x8);
    EXPECT_EQ("", Log());
}

// A searched DELETE or UPDATE goes only through pass-down: the query phases and their dumps are
// for queries, and the UPDATE's SET clause is never offered.
TEST_F(AEOrvexOptimizerTest, PassdownDumpsOfDmlStatements)
{
    ScriptedHandlerFactory factory;
    factory.m_filterTakes = {"7"};
    m_factory = &factory;
    const char* const statements[] = {"DELETE FROM t1 WHERE x = 7 AND k = 5", "UPDATE t1 SET a = 2 WHERE x = 7 AND k = 5"};
    for (const char* dml : statements)
    {
        // Neither the query bits nor the graph bit produces anything for these statements.
        Run(dml, "Y", 0x6 | 0x10);
        EXPECT_EQ("", Log()) << dml;
    }
    EXPECT_FALSE(Exists("AETreePostPassdown.dot"));
    // The mask governs dumps, not the phase itself, so the loop above has already filled the call
    // log. It is emptied to count the next two runs alone.
    factory.m_log.clear();
    Run(statements[0], "Y", 0x8);
    Run(statements[1], "Y", 0x8 | 0x10);
    EXPECT_EQ(ReadGolden("AEOrvexOptimizerDml.log.golden"), Log());
    EXPECT_TRUE(Exists("AETreePostPassdown.dot"));
    const std::vector<std::string> offers{
        "create filter t1", "filter offer 7 & 5 refused", "filter offer 7 taken", "filter offer 5 refused", "filter result"};
    // Both statements have the same WHERE condition, so the same five calls come twice. An offer
    // of the assigned value 2 would break the comparison.
    std::vector<std::string> expected = offers;
    expected.insert(expected.end(), offers.begin(), offers.end());
    EXPECT_EQ(expected, factory.m_log);
}

// The shape is taken after both filter placement and pass-down. An empty call list means the
// factory was not asked for any handler.
struct PlacedPassdownCase
{
    const char* m_name;
    const char* m_sql;
    const char* m_shape;
    std::vector<std::string> m_calls;
};

// Uses WithParamInterface because the base fixture already derives from testing::Test;
// TestWithParam would add a second copy of that base.
class AEOrvexOptimizerPlacementTest
    : public AEOrvexOptimizerTest
    , public ::testing::WithParamInterface<PlacedPassdownCase>
{
};

// What the filter phase placed is what the data engine is offered: a predicate kept above an outer
// join or out of a derived table must not reach a table below them.
TEST_P(AEOrvexOptimizerPlacementTest, OffersOnlyWhatWasPlacedSoundly)
{
    ScriptedHandlerFactory factory;
    // The handler accepts predicate 1 wherever it is offered, so a wrongly placed one would show
    // up as a filter(...) table in the shape.
    factory.m_filterTakes = {"1"};
    m_factory = &factory;
    EXPECT_EQ(GetParam().m_shape, Run(GetParam().m_sql, "Y", 0));
    EXPECT_EQ(GetParam().m_calls, factory.m_log);
}

// In the second case the offer 3 comes from the ON condition, and the trailing 1 in "create join"
// marks the left outer join. In the third, d reads t1 as well, but only the outer t1 turns into
// filter(t1).
INSTANTIATE_TEST_SUITE_P(Queries, AEOrvexOptimizerPlacementTest,
    ::testing::ValuesIn(std::vector<PlacedPassdownCase>{
        {"NullSupplyingSideIsNotFiltered",
            "SELECT t1.a FROM t1 LEFT OUTER JOIN (t2 CROSS JOIN t3) ON t1.k = t2.k WHERE t2.x = 1",
            "Project(Select[t2.x = 1](Join LEFT_OUTER[t1.k = t2.k](t1, (t2 x t3))))", {}},
        {"OuterJoinIsNotOfferedTheWhereCondition",
            "SELECT t1.a FROM (t1 LEFT OUTER JOIN t2 ON t1.k + 3 = t2.k) CROSS JOIN t3 WHERE t2.x = 1",
            "Project((Select[t2.x = 1](Join LEFT_OUTER[AEAdd(t1.k, 3) = t2.k](t1, t2)) x t3))",
            {"create join t1 t2 1", "join offer 3 refused"}},
        {"DerivedTableOverTheSameTableIsNotFiltered", "SELECT t1.a FROM t1, (SELECT t1.b FROM t1, t2) d WHERE t1.a = 1",
            "Project((filter(t1) x SubQuery: d(Project((t1 x t2)))))",
            {"create filter t1", "filter offer 1 taken", "filter result"}},
    }),
    [](const ::testing::TestParamInfo<PlacedPassdownCase>& info) { return std::string(info.param.m_name); });

// Only an exact "Y" switches the query phases on.
TEST_F(AEOrvexOptimizerTest, SwitchOtherThanYLeavesTheQuery)
{
    // Mask 0x6 would dump both query phases, so the empty log shows that they did not run, rather
    // than that they ran and changed nothing.
    for (const char* off : {"y", "N", "YES", ""})
    {
        EXPECT_EQ("Project(Select[(t1.x = 7 AND t3.k = 5)](((t1 x t2) x t3)))", Run(QUERY, off, 0x6)) << off;
        EXPECT_EQ("", Log()) << off;
    }
}

} // namespace
