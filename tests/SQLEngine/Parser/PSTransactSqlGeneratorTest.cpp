/*
 * Turns SQL text into Transact-SQL through the parser and generator and compares the result with
 * expected strings, a golden file and two lookup functions. The fixture's one helper does the
 * parse and generate steps and folds generator errors into the returned string, so successes and
 * failures are checked the same way. The corpus test feeds that helper line by line and joins the
 * results into one text for a single comparison.
 */
#include "Support/ErrorException.h"
#include "SQLEngine/Parser/PSParser.h"
#include "SQLEngine/Parser/PSRootParseNode.h"
#include "SQLEngine/Parser/PSTransactSqlGenerator.h"
#include "ParserTestConnection.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

using Orvex::SQLEngine::GetMappedTransactType;
using Orvex::SQLEngine::IsUnRecognizedTransactFn;
using Orvex::SQLEngine::PSParser;
using Orvex::SQLEngine::PSRootParseNode;
using Orvex::SQLEngine::PSTransactSqlGenerator;
using Orvex::Support::ErrorException;
using Orvex::Support::orvex_wstring;

namespace {

class PSTransactSqlGeneratorTest : public testing::Test
{
protected:
    // The statement's Transact-SQL text, or "key [param]..." of the error.
    std::string Text(const std::string& sql)
    {
        // Parsing sits outside the try block, so an exception from the parser fails the test
        // instead of becoming text. The root outlives the generator, which is given only a raw
        // pointer to it.
        const std::unique_ptr<PSRootParseNode> root(
            PSParser::Parse(&m_context.m_connection, orvex_wstring(sql), false));
        PSTransactSqlGenerator generator;
        generator.SetRootNode(root.get());
        try
        {
            return generator.GenerateSqlStatement().GetAsUTF8();
        }
        catch (const ErrorException& e)
        {
            std::string text = e.GetMessageKeyOrText().GetAsUTF8();
            for (const orvex_wstring& param : e.GetMessageParams())
            {
                text += " [" + param.GetAsUTF8() + "]";
            }
            return text;
        }
    }

    Orvex::SQLEngine::Test::ParserTestContext m_context;
};

} // namespace

TEST_F(PSTransactSqlGeneratorTest, ForeignFunctionsAreEscapedAndConvertIsReordered)
{
    // An unescaped ucase still gains the escape and keeps its letter case, while current_timestamp
    // loses both its escape and its parentheses.
    EXPECT_EQ(Text("SELECT {fn UCASE(a)}, ucase(a), ABS(a), NOW(), {fn current_timestamp()} FROM t"),
        "SELECT {FN UCASE(\"a\") } , {FN ucase(\"a\") } , ABS(\"a\") , {FN NOW() } , current_timestamp FROM \"t\"");
    EXPECT_EQ(Text("SELECT {fn CONVERT(x, SQL_INTEGER)}, CONVERT(y, sql_type_date), CONVERT(z, SQL_NUMERIC)"),
        "SELECT CONVERT (int, \"x\"), CONVERT (date, \"y\"), CONVERT (numeric, \"z\")");
    EXPECT_EQ(Text("SELECT CONVERT(x, SQL_DOUBLE)"), "InvalidSqlDataTypeSpecified [SQL_DOUBLE]");
    EXPECT_EQ(Text("SELECT a FROM t LIMIT 3"), "SELECT TOP 3 \"a\" FROM \"t\"");
    // rfind with position 0 matches only at the start, so this is a prefix check that leaves the
    // second parameter's content open.
    EXPECT_EQ(Text("SELECT \"x y\"(a)").rfind("InvalidArgument [PSTransactSqlGenerator] [", 0), 0u);
    EXPECT_EQ(Text("SELECT \"lower\"(a), \"left\"(a, 1)").rfind("InvalidArgument [PSTransactSqlGenerator] [", 0), 0u);
    // Only the case of "left" differs from the refused statement above, so that name caused the
    // refusal; the quoted lower-case "lower" is accepted.
    EXPECT_EQ(Text("SELECT \"lower\"(a), \"LEFT\"(a, 1)"), "SELECT {FN lower(\"a\") } , LEFT(\"a\", 1) ");
}

// The corpus in Transact-SQL, against the reviewed golden file.
TEST_F(PSTransactSqlGeneratorTest, CorpusGivesTheGoldenText)
{
    const std::string dir = std::string(ORVEX_TEST_DATA_DIR) + "/SQLEngine/Parser/";
    const auto read = [](const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    };
    std::istringstream corpus(read(dir + "corpus/Statements.sql"));
    std::string actual;
    for (std::string sql; std::getline(corpus, sql);)
    {
        std::string text = Text(sql);
        // Error places carry source lines; only the key is kept.
        if (text.rfind("SELECT", 0) != 0 && text.rfind("{", 0) != 0 && text.rfind("(", 0) != 0)
        {
            // "InvalidSqlDataTypeSpecified [SQL_DOUBLE]" becomes "-- InvalidSqlDataTypeSpecified";
            // text without " [" is kept whole, since find then gives npos.
            text = "-- " + text.substr(0, text.find(" ["));
        }
        actual += "== " + sql + "\n" + text + "\n";
    }
    const std::string outPath = std::string(ORVEX_BINARY_DIR) + "/PSTransactSqlGeneratorTest.tsql";
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // comparison and is written on success too.
    std::ofstream(outPath, std::ios::binary) << actual;
    EXPECT_TRUE(actual == read(dir + "golden/Statements.tsql")) << "texts written to " << outPath;
}

TEST_F(PSTransactSqlGeneratorTest, FunctionAndTypeTables)
{
    // Lookups ignore case: a lower-case and an upper-case name are both found.
    EXPECT_TRUE(IsUnRecognizedTransactFn("week"));
    EXPECT_TRUE(IsUnRecognizedTransactFn("CONCAT"));
    EXPECT_FALSE(IsUnRecognizedTransactFn("CURRENT_TIMESTAMP"));
    EXPECT_FALSE(IsUnRecognizedTransactFn("CAST"));
    EXPECT_FALSE(IsUnRecognizedTransactFn("CONVERT"));

    // An exact numeric stays exact.
    EXPECT_EQ(GetMappedTransactType("SQL_NUMERIC").GetAsUTF8(), "numeric");
    EXPECT_EQ(GetMappedTransactType("sql_wlongvarchar").GetAsUTF8(), "ntext");
    EXPECT_EQ(GetMappedTransactType("SQL_TYPE_TIMESTAMP").GetAsUTF8(), "timestamp");
    // A type without a mapping throws; there is no fallback type.
    EXPECT_THROW(GetMappedTransactType("SQL_INTERVAL_DAY"), ErrorException);
}
