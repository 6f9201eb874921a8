/*
 * A fake engine is driven through Prepare and its hooks, and each test checks what remains: an
 * error, the installed context, the executor's columns and parameter count, or the trace files.
 * Prepare parses first, then installs a context, then builds the tree and returns an executor, and
 * several tests tell these stages apart by what a failure leaves behind. Engine properties are set
 * by number before Prepare so that they take effect. The trace tests also point the shared setting
 * reader at a temporary log directory before preparing.
 */
#include "FakeDataEngine.h"

#include "SQLEngine/DSIExt/DSIExtProcedure.h"
#include "SQLEngine/DSIExt/TableSpecification.h"
#include "Support/OrvexSettingReader.h"
#include "Support/TestTempDirectory.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <memory>
#include <string>

using namespace Orvex::SQLEngine;
using Orvex::SQLEngine::Test::EngineError;
using Orvex::SQLEngine::Test::FakeEngineObjects;
using Orvex::Support::AttributeData;
using Orvex::Support::OrvexSettingReader;
using Orvex::Support::orvex_wstring;
using Orvex::Test::TestTempDirectory;

namespace {

TEST(DSIExtSqlDataEngineTest, PropertiesAreReadFromTheEngineAndCopiedIntoEachContext)
{
    FakeEngineObjects objects;
    DSIExtSqlDataEngine& engine = objects.m_engine;
    // No context exists until one is installed, and asking for it raises instead of returning
    // null.
    EXPECT_EQ("InvalidOperation", EngineError([&] { engine.GetContext(); }));
    EXPECT_EQ("InvalidDataEngineProp|12", EngineError([&] { engine.GetProperty(DSIExtDataEnginePropertyKey(12)); }));

    // The context is installed before property 12 is set. It holds the properties as they were at
    // that moment, so the later value is found on the engine while the context still reports the
    // key as unknown.
    objects.m_engine.InstallNewContext();
    engine.SetProperty(DSIExtDataEnginePropertyKey(12), AttributeData::MakeNewWStringAttributeData(orvex_wstring("v")));
    EXPECT_EQ("v", engine.GetProperty(DSIExtDataEnginePropertyKey(12))->GetWStringValue()->GetAsUTF8());
    EXPECT_EQ("InvalidDataEngineProp|12",
        EngineError([&] { engine.GetContext()->GetProperty(DSIExtDataEnginePropertyKey(12)); }));
}

TEST(DSIExtSqlDataEngineTest, AnEngineWithoutDefaultsCannotPrepare)
{
    FakeEngineObjects objects;
    // Passing false leaves the fake engine without its property defaults. It borrows the statement
    // of objects, which is declared first and so outlives it.
    struct BareEngine : Orvex::SQLEngine::Test::FakeDataEngine
    {
        explicit BareEngine(Orvex::DSI::IStatement* statement) : FakeDataEngine(statement, false) {}
    } bare(&objects.m_statement);
    // Property 6, which governs the parser's limits, is the one reported as missing, although the
    // statement itself is an ordinary one.
    EXPECT_EQ("InvalidDataEngineProp|6", EngineError([&] { bare.Prepare(orvex_wstring("SELECT a FROM t")); }));
}

TEST(DSIExtSqlDataEngineTest, AFailedBuildLeavesItsContextInstalled)
{
    FakeEngineObjects objects;
    // GRANT gets through the parser and is refused when the statement is dispatched, by which time
    // the context is installed. GetContext succeeding on the next line proves that it was not
    // removed again.
    EXPECT_EQ("InvalidOperation", EngineError([&] { objects.Prepare("GRANT SELECT ON t TO u"); }));
    EXPECT_EQ("nothing thrown", EngineError([&] { objects.m_engine.GetContext(); }));

    // A parse error comes before the context.
    FakeEngineObjects unparsed;
    // The text of the parse error is left open; what counts is that the context is still missing
    // afterwards.
    EXPECT_NE("nothing thrown", EngineError([&] { unparsed.Prepare("SELECT FROM WHERE"); }));
    EXPECT_EQ("InvalidOperation", EngineError([&] { unparsed.m_engine.GetContext(); }));
}

TEST(DSIExtSqlDataEngineTest, OnlyAnExactYesLiftsTheParsersLimits)
{
    struct Case
    {
        const char* m_value;
        bool m_parses;
    };
    for (const Case& c : {Case{"Y", true}, Case{"y", false}, Case{"N", false}})
    {
        FakeEngineObjects objects;
        // The GRANT statement below has 22 characters, well over this limit of 10, so it reaches
        // the dispatch only when the limits are lifted.
        objects.m_connection.SetUInt32(82, 10); // the longest statement
        objects.m_engine.SetEngineText(6, c.m_value);
        // Past the parser, the statement meets the dispatch's refusal.
        const std::string error = EngineError([&] { objects.Prepare("GRANT SELECT ON t TO u"); });
        // InvalidOperation is the dispatch's refusal and so proves that parsing succeeded. Any
        // other text means the parser stopped, as expected for a lower-case y as much as for N.
        EXPECT_EQ(c.m_parses, "InvalidOperation" == error) << c.m_value << ": " << error;
    }
}

TEST(DSIExtSqlDataEngineTest, DoesTableExistAsksOpenTableForReadingAndNeverRaises)
{
    FakeEngineObjects objects;
    objects.m_engine.AddTable("C", "s", "t", {{"a", SQL_INTEGER}});
    EXPECT_TRUE(objects.m_engine.DoesTableExist(orvex_wstring("C"), orvex_wstring("s"), orvex_wstring("t")));
    // Setting the recorded type to update makes the check below meaningful: the read type found
    // there must come from the second call.
    objects.m_engine.m_lastOpenType = DSIEXT_TABLE_OPEN_UPDATE;
    EXPECT_FALSE(objects.m_engine.DoesTableExist(orvex_wstring("C"), orvex_wstring("s"), orvex_wstring("nosuch")));
    EXPECT_EQ(DSIEXT_TABLE_OPEN_READ, objects.m_engine.m_lastOpenType);
    // One open per question, counting the one for the missing table.
    EXPECT_EQ(2, objects.m_engine.m_openTableCalls);
}

TEST(DSIExtSqlDataEngineTest, TheBaseHooksRefuseTableChangesAndKnowNoTablesOrProcedures)
{
    FakeEngineObjects objects;
    DSIExtSqlDataEngine& engine = objects.m_engine;
    const orvex_wstring c("C"), s("s"), t("t");
    // An empty specification is enough, because the base hook refuses without needing a table
    // description.
    EXPECT_EQ("FuncNotSupported", EngineError([&] { engine.CreateTable(Orvex::Support::SharedPtr<TableSpecification>()); }));
    EXPECT_EQ("FuncNotSupported", EngineError([&] { engine.DropTable(c, s, t, DSIExtTableDropOption(2)); }));
    EXPECT_TRUE(engine.OpenProcedure(c, s, t).IsNull());
    // The qualified call bypasses the fake engine's override and reaches the base hook, which
    // answers with a null pointer rather than an error.
    EXPECT_TRUE(engine.DSIExtSqlDataEngine::OpenTable(c, s, t, DSIEXT_TABLE_OPEN_READ).IsNull());
}

TEST(DSIExtSqlDataEngineTest, TheEnginesOwnExecutorDescribesTheResultBeforeExecution)
{
    FakeEngineObjects objects;
    objects.m_engine.AddTable("C", "", "t", {{"a", SQL_INTEGER}, {"b", SQL_VARCHAR, 12}});
    // The fake engine then hands back the engine's own executor, whose result description is under
    // test here.
    objects.m_engine.m_useEngineExecutor = true;
    // The caller owns the executor that Prepare returns. It is declared after objects and so is
    // destroyed before the engine that made it.
    std::unique_ptr<Orvex::DSI::IQueryExecutor> executor(
        objects.m_engine.Prepare(orvex_wstring("SELECT b, a FROM t")));
    // Nothing has been executed yet. The columns follow the select list, not the table, so column
    // 0 is b with SQL_VARCHAR and column 1 is a with SQL_INTEGER.
    Orvex::DSI::IColumns* columns = executor->GetResults()->GetCurrentResult()->GetSelectColumns();
    ASSERT_EQ(2, columns->GetColumnCount());
    orvex_wstring name;
    columns->GetColumn(0)->GetName(name);
    EXPECT_EQ("b", name.GetAsUTF8());
    EXPECT_EQ(SQL_VARCHAR, columns->GetColumn(0)->GetMetadata()->GetSqlType());
    EXPECT_EQ(SQL_INTEGER, columns->GetColumn(1)->GetMetadata()->GetSqlType());
}

struct MarkerCase
{
    // Becomes part of the generated test name, so it must be unique and made of letters, digits or
    // underscores.
    const char* m_name;
    const char* m_sql;
    const char* m_expected; // the parameter count, or the error
};

class DSIExtPrepareMarkerTest : public ::testing::TestWithParam<MarkerCase>
{
};

// Every marker is typed and counted once when Prepare returns, or the prepare fails.
TEST_P(DSIExtPrepareMarkerTest, SettlesEveryParameterBeforeReturning)
{
    FakeEngineObjects objects;
    objects.m_engine.AddTable("C", "", "t", {{"a", SQL_INTEGER}, {"b", SQL_INTEGER}, {"c", SQL_VARCHAR, 8}});
    objects.m_engine.m_useEngineExecutor = true;
    std::unique_ptr<Orvex::DSI::IQueryExecutor> executor;
    // One string serves both outcomes: if Prepare throws, the executor stays null and the error
    // text is kept; otherwise the parameter count replaces "nothing thrown".
    std::string result = EngineError([&] { executor.reset(objects.m_engine.Prepare(orvex_wstring(GetParam().m_sql))); });
    if (executor)
    {
        result = std::to_string(executor->GetNumParams());
    }
    EXPECT_EQ(GetParam().m_expected, result);
}

// BETWEEN, NULLIF and COALESCE build an operand twice, yet COALESCE(?, a, ?) reports 2. A marker
// alone in the select list is accepted, while one that is the sole result of a CASE finds no type
// and fails the prepare with InvalidAET.
INSTANTIATE_TEST_SUITE_P(Statements, DSIExtPrepareMarkerTest,
    ::testing::Values(MarkerCase{"None", "SELECT a FROM t", "0"},
        MarkerCase{"Comparison", "SELECT a FROM t WHERE a = ? AND c = ?", "2"},
        MarkerCase{"BetweenTestedValue", "SELECT a FROM t WHERE ? BETWEEN a AND b", "1"},
        MarkerCase{"BetweenBounds", "SELECT a FROM t WHERE a BETWEEN ? AND ?", "2"},
        MarkerCase{"NullIf", "SELECT NULLIF(?, a) FROM t", "1"},
        MarkerCase{"Coalesce", "SELECT COALESCE(?, a, ?) FROM t", "2"},
        MarkerCase{"SelectList", "SELECT ? FROM t", "1"},
        MarkerCase{"Untyped", "SELECT CASE WHEN a = 1 THEN ? END FROM t", "InvalidAET"}),
    [](const ::testing::TestParamInfo<MarkerCase>& info) { return std::string(info.param.m_name); });

class DSIExtSqlDataEngineTraceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The setting reader is shared by the whole process, so an instance left by an earlier
        // test is dropped before a new one is set up. The log path can be set only after that, or
        // it would be lost with the old instance.
        OrvexSettingReader::Finalize();
        OrvexSettingReader::InitializeInstance(
            orvex_wstring("orvex.ini"), orvex_wstring("ORVEX_PREPARE_TEST_INI"), orvex_wstring("Driver"));
        OrvexSettingReader::SetSetting("LogPath", m_dir.Path());
    }
    void TearDown() override { OrvexSettingReader::Finalize(); }

    bool Exists(const char* name) const
    {
        struct stat info;
        return 0 == stat(m_dir.File(name).c_str(), &info);
    }

    // Constructed with the fixture, so its path is ready when SetUp runs, and each test starts
    // with an empty directory.
    TestTempDirectory m_dir;
};

// The trace files carry the statement's literals: nothing is written unless asked for exactly.
TEST_F(DSIExtSqlDataEngineTraceTest, ParseTreeLogIsWrittenOnlyForAnExactYesAndOnlyForItsOwner)
{
    {
        FakeEngineObjects objects;
        objects.m_engine.SetEngineText(7, "y");
        // The refusal is ignored on purpose: the parse tree is logged before the dispatch, so a
        // statement that fails there is enough.
        EngineError([&] { objects.Prepare("GRANT SELECT ON t TO u"); });
        EXPECT_FALSE(Exists("ParseTree.log"));
    }
    FakeEngineObjects objects;
    objects.m_engine.SetEngineText(7, "Y");
    // The table name is a word to search for, showing that the statement's own text ends up in the
    // log.
    EngineError([&] { objects.Prepare("GRANT SELECT ON secret TO u"); });
    ASSERT_TRUE(Exists("ParseTree.log"));
    const std::string text = TestTempDirectory::ReadFile(m_dir.File("ParseTree.log"));
    EXPECT_NE(std::string::npos, text.find("ParseTree " + std::string(58, '='))) << text;
    EXPECT_NE(std::string::npos, text.find("secret")) << text;
    struct stat info;
    ASSERT_EQ(0, stat(m_dir.File("ParseTree.log").c_str(), &info));
    // Masking with 0777 drops the file type and leaves the permission bits: read and write for the
    // owner, nothing for others.
    EXPECT_EQ(0600, info.st_mode & 0777);
    EXPECT_FALSE(Exists("AETree.log"));
}

TEST_F(DSIExtSqlDataEngineTraceTest, TheTreeIsDumpedByBit1AndAlsoAsAGraphWithBit10)
{
    struct Case
    {
        std::uint32_t m_mask;
        bool m_log;
        bool m_graph;
    };
    // The graph depends on both bits: 0x10 alone writes nothing, 0x01 writes the log, and 0x11
    // writes the log and the graph.
    for (const Case& c : {Case{0x10, false, false}, Case{0x01, true, false}, Case{0x11, true, true}})
    {
        // A directory per case keeps the files of one mask from being taken for those of the next.
        TestTempDirectory dir;
        OrvexSettingReader::SetSetting("LogPath", dir.Path());
        FakeEngineObjects objects;
        objects.m_engine.AddTable("C", "", "t", {{"a", SQL_INTEGER}});
        objects.m_engine.SetProperty(DSIExtDataEnginePropertyKey(4), AttributeData::MakeNewUInt32AttributeData(c.m_mask));
        objects.Prepare("SELECT a FROM t");
        struct stat info;
        EXPECT_EQ(c.m_log, 0 == stat(dir.File("AETree.log").c_str(), &info)) << c.m_mask;
        EXPECT_EQ(c.m_graph, 0 == stat(dir.File("AETreePreOptimize.dot").c_str(), &info)) << c.m_mask;
        // No parse tree log may appear, as the tree mask does not switch it on; that takes
        // property 7.
        EXPECT_NE(0 == stat(dir.File("ParseTree.log").c_str(), &info), true) << c.m_mask;
    }
}

} // namespace
