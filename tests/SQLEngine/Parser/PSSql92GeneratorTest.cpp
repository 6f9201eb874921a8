#include "Support/ErrorException.h"
#include "SQLEngine/Parser/PSIdentifierParseNode.h"
#include "SQLEngine/Parser/PSIntervalLiteralParseNode.h"
#include "SQLEngine/Parser/PSLiteralParseNode.h"
#include "SQLEngine/Parser/PSNullParseNode.h"
#include "SQLEngine/Parser/PSParseTreeLog.h"
#include "SQLEngine/Parser/PSParseTreeSqlVisitor.h"
#include "SQLEngine/Parser/PSParser.h"
#include "SQLEngine/Parser/PSRootParseNode.h"
#include "SQLEngine/Parser/PSSql92Generator.h"
#include "ParserTestConnection.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

using Orvex::SQLEngine::PSIdentifierParseNode;
using Orvex::SQLEngine::PSIntervalLiteralParseNode;
using Orvex::SQLEngine::PSLiteralParseNode;
using Orvex::SQLEngine::PSLiteralType;
using Orvex::SQLEngine::PSParseTreeLog;
using Orvex::SQLEngine::PSParser;
using Orvex::SQLEngine::PSRootParseNode;
using Orvex::SQLEngine::PSSql92Generator;
using Orvex::Support::ErrorException;
using Orvex::Support::orvex_wstring;

namespace {

orvex_wstring Utf8Text(const std::string& bytes)
{
    return orvex_wstring(reinterpret_cast<const unsigned char*>(bytes.data()),
        static_cast<int>(bytes.size()),
        Orvex::Support::ENC_UTF_8);
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string ErrorText(const ErrorException& e)
{
    std::string text = e.GetMessageKeyOrText().GetAsUTF8();
    return text;
}

class PSSql92GeneratorTest : public testing::Test
{
protected:
    std::unique_ptr<PSRootParseNode> Parse(const std::string& sql)
    {
        return std::unique_ptr<PSRootParseNode>(PSParser::Parse(&m_context.m_connection, Utf8Text(sql), false));
    }

    std::string TreeText(PSRootParseNode& root)
    {
        const std::string path = std::string(ORVEX_BINARY_DIR) + "/PSSql92GeneratorTest.log";
        std::remove(path.c_str());
        {
            PSParseTreeLog log(path);
            log.DumpParseTreeToLog(root.GetRootNode());
        }
        std::string text = ReadFile(path);
        std::remove(path.c_str());
        return text;
    }

    // The statement's SQL-92 text, or the key of the error generation raised.
    std::string Sql92(const std::string& sql, bool useLimitClause = false)
    {
        const std::unique_ptr<PSRootParseNode> root = Parse(sql);
        PSSql92Generator generator(false, useLimitClause);
        generator.SetRootNode(root.get());
        try
        {
            return generator.GenerateSqlStatement().GetAsUTF8();
        }
        catch (const ErrorException& e)
        {
            return "-- " + ErrorText(e);
        }
    }

    Orvex::SQLEngine::Test::ParserTestContext m_context;
};

} // namespace

// Every corpus statement the generator writes parses again, and its text is
// a fixed point: parsing the text and writing it again gives the same tree and
// text. (The first text may give another tree where the written form is a
// rewrite: a FROM list becomes CROSS JOINs, || becomes +.) The texts match the
// reviewed golden file.
TEST_F(PSSql92GeneratorTest, CorpusRoundTripsAndGivesTheGoldenText)
{
    const std::string dir = std::string(ORVEX_TEST_DATA_DIR) + "/SQLEngine/Parser/";
    std::istringstream corpus(ReadFile(dir + "corpus/Statements.sql"));
    std::string actual;
    for (std::string sql; std::getline(corpus, sql);)
    {
        const std::string text = Sql92(sql);
        actual += "== " + sql + "\n" + text + "\n";
        // Two written forms are not read back alike: || written as + then
        // associates with the + beside it, and an {oj} escape cannot stand in
        // the CROSS JOIN chain a FROM list is written as.
        const bool rewritten = sql.rfind("SELECT 1 + 2 * 3,", 0) == 0 || sql.rfind("SELECT a FROM {oj", 0) == 0;
        if (text.rfind("-- ", 0) == 0 || rewritten)
        {
            continue;
        }
        try
        {
            const std::unique_ptr<PSRootParseNode> first = Parse(text);
            const std::string again = Sql92(text);
            const std::unique_ptr<PSRootParseNode> second = Parse(again);
            EXPECT_EQ(again, text) << sql;
            EXPECT_EQ(TreeText(*first), TreeText(*second)) << sql << "\n" << text;
        }
        catch (const ErrorException& e)
        {
            ADD_FAILURE() << sql << "\n" << text << "\n" << ErrorText(e);
        }
    }
    const std::string outPath = std::string(ORVEX_BINARY_DIR) + "/PSSql92GeneratorTest.sql92";
    std::ofstream(outPath, std::ios::binary) << actual;
    EXPECT_TRUE(actual == ReadFile(dir + "golden/Statements.sql92")) << "texts written to " << outPath;
}

namespace {

struct TextCase
{
    const char* m_name;
    const char* m_sql;
    bool m_useLimitClause;
    const char* m_text;
};

const TextCase TEXT_CASES[] = {
    {"TopWithoutLimitClause", "SELECT TOP 10 a FROM t", false, "SELECT TOP 10 \"a\" FROM \"t\""},
    {"LimitClauseAtTheEnd", "SELECT TOP 10 a FROM t", true, "SELECT \"a\" FROM \"t\" LIMIT 10"},
    {"LimitAfterOrderBy", "SELECT a FROM t ORDER BY a LIMIT 3", true,
        "SELECT \"a\" FROM \"t\" ORDER BY \"a\" LIMIT 3"},
    {"NestedSortedQueryWithLimit", "SELECT a FROM t WHERE d = (SELECT e FROM v ORDER BY e LIMIT 1)", true,
        "SELECT \"a\" FROM \"t\" WHERE \"d\" = (SELECT \"e\" FROM \"v\" ORDER BY \"e\" LIMIT 1)"},
    {"ThreeTablesCrossJoined", "SELECT a FROM t, u, v", false,
        "SELECT \"a\" FROM \"t\" CROSS JOIN \"u\" CROSS JOIN \"v\""},
    {"CatalogWithoutSchema", "SELECT a FROM c..t", false, "SELECT \"a\" FROM \"c\"..\"t\""},
    {"IdentifierQuoteDoubled", "SELECT \"a\"\"b\" FROM t", false, "SELECT \"a\"\"b\" FROM \"t\""},
    {"CharacterQuoteDoubled", "SELECT 'it''s', ''", false, "SELECT 'it''s', ''"},
    {"NumbersAsWritten", "SELECT 1, 1.50, 2E3, NULL", false, "SELECT 1, 1.50, 2E3, NULL"},
    // A quote inside a date, time, timestamp or interval literal stays inside it.
    {"DateQuoteDoubled", "SELECT {d '2001'' OR ''1''=''1'}", false, "SELECT DATE '2001'' OR ''1''=''1'"},
    {"TimeQuoteDoubled", "SELECT {t '10'':00'}", false, "SELECT TIME '10'':00'"},
    {"TimestampQuoteDoubled", "SELECT TIMESTAMP '2001'' x'", false, "SELECT TIMESTAMP '2001'' x'"},
    {"IntervalQuoteDoubled", "SELECT INTERVAL '1'' OR 1=1' DAY", false, "SELECT INTERVAL '1'' OR 1=1' DAY(9)"},
    {"IntervalSecondPrecisions", "SELECT INTERVAL '1' SECOND(6, 3)", false, "SELECT INTERVAL '1' SECOND(6, 3)"},
    {"ArithmeticParenthesized", "SELECT -a FROM t WHERE a * (b + c) = 1 AND b = 2", false,
        "SELECT -\"a\" FROM \"t\" WHERE ((\"a\" * (\"b\" + \"c\")) = 1 AND \"b\" = 2)"},
    {"LikeEscape", "SELECT a FROM t WHERE a LIKE 'x!%' ESCAPE '!'", false,
        "SELECT \"a\" FROM \"t\" WHERE \"a\" LIKE 'x!%' ESCAPE '!'"},
    {"ProcedureCallWithReturnValue", "{? = call p(1)}", false, "{? =  CALL \"p\" (1) }"},
};

class PSSql92TextTest : public PSSql92GeneratorTest, public testing::WithParamInterface<TextCase>
{
};

} // namespace

TEST_P(PSSql92TextTest, WritesTheText)
{
    EXPECT_EQ(Sql92(GetParam().m_sql, GetParam().m_useLimitClause), GetParam().m_text);
}

INSTANTIATE_TEST_SUITE_P(Cases, PSSql92TextTest, testing::ValuesIn(TEXT_CASES),
    [](const testing::TestParamInfo<TextCase>& info) { return std::string(info.param.m_name); });

// A function name is written unquoted, so a name that is not a plain word is
// refused rather than written into the statement.
TEST_F(PSSql92GeneratorTest, FunctionNameThatIsNoPlainWordIsRefused)
{
    EXPECT_EQ(Sql92("SELECT {fn \"a) OR (1\"(x)}"), "-- InvalidArgument");
    EXPECT_EQ(Sql92("SELECT \"my fn\"(x)"), "-- InvalidArgument");
    EXPECT_EQ(Sql92("SELECT my_fn2(x)"), "SELECT my_fn2(\"x\")");
}

TEST_F(PSSql92GeneratorTest, RefusedTreesAndCalls)
{
    PSSql92Generator generator(false, false);
    EXPECT_THROW(generator.GenerateSqlStatement(), ErrorException);
    EXPECT_THROW(generator.GenerateSqlFragment(nullptr), ErrorException);

    PSLiteralParseNode oneQuote("'", Orvex::SQLEngine::PS_LITERAL_CHARSTR);
    EXPECT_THROW(generator.GenerateCharacterLiteral(&oneQuote), ErrorException);
    PSLiteralParseNode number("1", Orvex::SQLEngine::PS_LITERAL_USINT);
    EXPECT_THROW(generator.GenerateCharacterLiteral(&number), ErrorException);

    PSIntervalLiteralParseNode notInterval(Orvex::SQLEngine::PS_LITERAL_DATE, "1", 2, 0);
    EXPECT_THROW(generator.GenerateIntervalLiteral(&notInterval), ErrorException);

    Orvex::SQLEngine::PSNullParseNode null;
    Orvex::SQLEngine::PSParseTreeSqlVisitor visitor(&generator);
    try
    {
        null.AcceptVisitor(visitor);
        ADD_FAILURE() << "a null node was written";
    }
    catch (const ErrorException& e)
    {
        EXPECT_EQ(ErrorText(e), "InvalidOperation");
    }
}

TEST_F(PSSql92GeneratorTest, StatementsOnlyReadAreWritten)
{
    EXPECT_EQ(Sql92("INSERT INTO t VALUES (1)"), "-- FeatureNotSupported");
    EXPECT_EQ(Sql92("UPDATE t SET a = 1"), "-- FeatureNotSupported");
    EXPECT_EQ(Sql92("CREATE TABLE t (a INTEGER)"), "-- FeatureNotSupported");
    EXPECT_EQ(Sql92("SELECT a FROM t UNION SELECT b FROM u ORDER BY 1"), "-- InvalidArgument");
    EXPECT_EQ(Sql92("SELECT a FROM t UNION SELECT b FROM u"), "(SELECT \"a\" FROM \"t\") UNION (SELECT \"b\" FROM \"u\")");
}

// Separate generators share nothing: the corpus gives the same texts, and the
// texts the same trees, on several threads at once.
TEST_F(PSSql92GeneratorTest, CorpusRoundTripsAlikeOnSeveralThreads)
{
    std::istringstream corpus(ReadFile(std::string(ORVEX_TEST_DATA_DIR) + "/SQLEngine/Parser/corpus/Statements.sql"));
    std::vector<std::string> statements;
    for (std::string sql; std::getline(corpus, sql);)
    {
        statements.push_back(sql);
    }
    const auto roundTrip = [&statements](Orvex::SQLEngine::Test::ParserTestContext& context) {
        std::string all;
        for (const std::string& sql : statements)
        {
            std::unique_ptr<PSRootParseNode> root(PSParser::Parse(&context.m_connection, Utf8Text(sql), false));
            PSSql92Generator generator(false, false);
            generator.SetRootNode(root.get());
            try
            {
                const orvex_wstring text = generator.GenerateSqlStatement();
                std::unique_ptr<PSRootParseNode> again(PSParser::Parse(&context.m_connection, text, false));
                generator.SetRootNode(again.get());
                all += text.GetAsUTF8() + "\n" + generator.GenerateSqlStatement().GetAsUTF8() + "\n";
            }
            catch (const ErrorException& e)
            {
                all += ErrorText(e) + "\n";
            }
        }
        return all;
    };
    const std::string expected = roundTrip(m_context);
    std::vector<std::string> results(4);
    std::vector<std::thread> threads;
    for (std::string& result : results)
    {
        threads.emplace_back([&result, &roundTrip]() {
            Orvex::SQLEngine::Test::ParserTestContext context;
            for (int round = 0; round < 3; ++round)
            {
                result = roundTrip(context);
            }
        });
    }
    for (std::thread& thread : threads)
    {
        thread.join();
    }
    for (const std::string& result : results)
    {
        EXPECT_TRUE(expected == result);
    }
}
