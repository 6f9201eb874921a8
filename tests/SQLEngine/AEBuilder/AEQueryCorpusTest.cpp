/*
 * Runs each line of a query corpus through the engine and compares the collected text with a
 * golden file. Tree() prepares the statement and reads the dump it leaves in AETree.log; where
 * that succeeds, Columns() prepares it again and lists the result columns. Both build a new engine
 * with the same two tables, so statements share only the setting reader and the temporary
 * directory that LogPath names.
 */
#include "FakeDataEngine.h"

#include "DSI/IColumns.h"
#include "DSI/IResult.h"
#include "DSI/IResults.h"
#include "SQLEngine/AETree/AETreeWalker.h"
#include "Support/OrvexSettingReader.h"
#include "Support/TestTempDirectory.h"
#include "Support/TypedDataWrapper/SingletonWrapperT.h"
#include "Support/TypedDataWrapper/SqlDataTypeUtilities.h"

#include <gtest/gtest.h>

#include <sql.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

using namespace Orvex::SQLEngine;
using Orvex::SQLEngine::Test::EngineError;
using Orvex::SQLEngine::Test::FakeEngineObjects;
using Orvex::Support::AttributeData;
using Orvex::Support::OrvexSettingReader;
using Orvex::Support::orvex_wstring;
using Orvex::Test::TestTempDirectory;

namespace {

// Binary mode keeps line ends as they are, so the golden comparison is byte for byte. A file that
// cannot be opened gives an empty string, not an error.
std::string ReadText(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The golden text depends on these definitions, so a changed name, type, size or nullability can
// alter it. Both tables have an id, which makes a bare id ambiguous when a query joins them.
void AddTables(Orvex::SQLEngine::Test::FakeDataEngine& engine)
{
    engine.AddTable("C", "", "emp",
        {{"id", SQL_INTEGER, 0, Orvex::DSI::DSI_NO_NULLS}, {"name", SQL_VARCHAR, 20}, {"dept", SQL_INTEGER},
            {"salary", SQL_DOUBLE}});
    engine.AddTable("C", "", "dept", {{"id", SQL_INTEGER, 0, Orvex::DSI::DSI_NO_NULLS}, {"title", SQL_WVARCHAR, 30}});
}

class AEQueryCorpusTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The reader is reached through static calls and outlives a single test, so it is
        // finalized before being set up here and again in TearDown.
        OrvexSettingReader::Finalize();
        OrvexSettingReader::InitializeInstance(
            orvex_wstring("orvex.ini"), orvex_wstring("ORVEX_CORPUS_TEST_INI"), orvex_wstring("Driver"));
        OrvexSettingReader::SetSetting("LogPath", m_dir.Path());
    }
    void TearDown() override { OrvexSettingReader::Finalize(); }

    // The tree dump of the statement, with node addresses as @1, @2 ... in pre-order and the
    // header's time and thread taken out.
    std::string Tree(const std::string& sql)
    {
        FakeEngineObjects objects;
        AddTables(objects.m_engine);
        objects.m_engine.SetProperty(DSIExtDataEnginePropertyKey(4), AttributeData::MakeNewUInt32AttributeData(1));
        std::unique_ptr<Orvex::SQLEngine::Test::FakeQueryExecutor> executor;
        // If Prepare throws, the assignment never happens: executor stays null, which the check
        // below takes as failure, and error holds the text.
        const std::string error = EngineError([&] { executor = objects.Prepare(sql); });
        const std::string path = m_dir.File("AETree.log");
        std::string text = ReadText(path);
        // Removed before the error return too, so the next statement cannot read this one's dump.
        std::remove(path.c_str());
        if (!executor)
        {
            return "error: " + error + "\n";
        }
        // For example, "Jan 05 12:34:56 TRACE 4711 " becomes "TRACE ".
        text = std::regex_replace(text, std::regex("[A-Z][a-z]{2} [ 0-9]{2} [0-9:]{8} (TRACE) [0-9]+ "), "$1 ");
        AETreeWalker walker(executor->GetStatement());
        for (int n = 1; walker.HasMore(); ++n)
        {
            const std::string address = std::to_string(reinterpret_cast<std::uintptr_t>(walker.GetNext()));
            // Addresses are searched for as decimal text. If the second node walked is at 94012,
            // each "94012" becomes "@2".
            for (std::size_t at = text.find(address); at != std::string::npos; at = text.find(address, at))
            {
                text.replace(at, address.size(), "@" + std::to_string(n));
            }
        }
        return text;
    }

    // The result columns the engine's executor describes: name, type, size, nullability.
    static std::string Columns(const std::string& sql)
    {
        // Prepare is not guarded here, so an error would leave the function; the caller asks only
        // for statements that Tree() could prepare.
        FakeEngineObjects objects;
        AddTables(objects.m_engine);
        objects.m_engine.m_useEngineExecutor = true;
        std::unique_ptr<Orvex::DSI::IQueryExecutor> executor(objects.m_engine.Prepare(orvex_wstring(sql)));
        Orvex::DSI::IColumns* columns = executor->GetResults()->GetCurrentResult()->GetSelectColumns();
        Orvex::Support::SqlDataTypeUtilities* types =
            Orvex::Support::SingletonWrapperT<Orvex::Support::SqlDataTypeUtilities>::s_instance;
        std::string text;
        for (std::uint16_t i = 0; i < columns->GetColumnCount(); ++i)
        {
            Orvex::DSI::IColumn* column = columns->GetColumn(i);
            orvex_wstring name;
            column->GetName(name);
            text += "column " + name.GetAsUTF8() + " " + types->GetStringForSqlType(column->GetMetadata()->GetSqlType()).GetAsUTF8()
                + " " + std::to_string(column->GetColumnSize()) + " nullable=" + std::to_string(column->IsNullable())
                + "\n";
        }
        return text;
    }

    // Destroyed after TearDown, so the reader is finalized before the directory object goes.
    TestTempDirectory m_dir;
};

// Every query of the corpus with its tree and its result columns; a change shows in the diff
// against the reviewed golden file.
TEST_F(AEQueryCorpusTest, TreesAndResultColumnsMatchTheGoldenFile)
{
    const std::string dir = std::string(ORVEX_TEST_DATA_DIR) + "/SQLEngine/AEBuilder/";
    std::istringstream corpus(ReadText(dir + "corpus/Queries.sql"));
    std::string actual;
    for (std::string sql; std::getline(corpus, sql);)
    {
        actual += "== " + sql + "\n";
        const std::string tree = Tree(sql);
        actual += tree;
        // rfind with position 0 is a prefix test; a failed statement contributes its error line
        // alone.
        if (0 != tree.rfind("error: ", 0))
        {
            actual += Columns(sql);
        }
    }
    // Written before the comparison, and closed at the end of the statement, so the full text is
    // on disk when the expectation fails.
    const std::string outPath = std::string(ORVEX_BINARY_DIR) + "/AEQueryCorpusTest.golden";
    std::ofstream(outPath, std::ios::binary) << actual;
    EXPECT_TRUE(actual == ReadText(dir + "golden/Queries.golden")) << "trees written to " << outPath;
}

} // namespace
