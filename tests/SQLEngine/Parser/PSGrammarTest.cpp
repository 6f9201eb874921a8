/*
 * Checks the SQL parser from the outside: the trees it builds, the errors it raises and the limits
 * it reads from the connection. The fixture turns a statement into comparable text, either its
 * tree as the tree log writes it or its error key with the parameters in brackets. A corpus is
 * compared with a golden file, and tables of cases pin down error markers and limits. The last
 * test parses the corpus on several threads, each with a context of its own, and compares the
 * trees in memory.
 */
#include "SQLEngine/Parser/PSParseTreeLog.h"
#include "SQLEngine/Parser/PSParser.h"
#include "SQLEngine/Parser/PSParserException.h"
#include "SQLEngine/Parser/PSRootParseNode.h"
#include "SQLEngine/Parser/PSParseNode.h"
#include "ParserTestConnection.h"
#include "ParserTestText.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

using Orvex::SQLEngine::PSParseTreeLog;
using Orvex::SQLEngine::PSParser;
using Orvex::SQLEngine::PSRootParseNode;
using Orvex::Support::ErrorException;
using Orvex::Support::orvex_wstring;

using Orvex::SQLEngine::ParserTest::Utf8Text;
using Orvex::SQLEngine::ParserTest::ReadFile;

namespace {

// Each test gets a new fixture and so a new connection; limits that one test sets on it do not
// reach the next.
class PSGrammarTest : public testing::Test
{
protected:
    std::unique_ptr<PSRootParseNode> Parse(const std::string& sql)
    {
        return std::unique_ptr<PSRootParseNode>(PSParser::Parse(&m_context.m_connection, Utf8Text(sql), false));
    }

    // The parse tree as the tree log writes it.
    std::string TreeText(const std::string& sql)
    {
        // The statement is parsed before the log file is touched, so one that fails throws from
        // here and leaves no file behind.
        const std::unique_ptr<PSRootParseNode> root = Parse(sql);
        const std::string path = std::string(ORVEX_BINARY_DIR) + "/PSGrammarTest.log";
        // A file left by an interrupted run is removed first, so that its text cannot mix with
        // this tree's.
        std::remove(path.c_str());
        {
            // The inner scope destroys the log before the file is read back, so nothing the log
            // object still holds can be missing from the text.
            PSParseTreeLog log(path);
            log.DumpParseTreeToLog(root->GetRootNode());
        }
        std::string text = ReadFile(path);
        std::remove(path.c_str());
        return text;
    }

    // "key [param]..." of the error a statement raises, or "parsed".
    std::string ParseError(const std::string& sql)
    {
        try
        {
            // The returned tree is a temporary and is freed at once; what counts is whether the
            // call throws. Exceptions of other types pass through and fail the test.
            Parse(sql);
        }
        catch (const ErrorException& e)
        {
            std::string text = e.GetMessageKeyOrText().GetAsUTF8();
            // Parameters follow in their order: a table name tablex over a limit of 3 gives
            // "MaxTableNameLenExceeded [tablex] [3]".
            for (const orvex_wstring& param : e.GetMessageParams())
            {
                text += " [" + param.GetAsUTF8() + "]";
            }
            return text;
        }
        return "parsed";
    }

    Orvex::SQLEngine::Test::ParserTestContext m_context;
};

} // namespace

// Every statement of the corpus, its tree under it; a changed tree shows in
// the diff against the reviewed golden file.
TEST_F(PSGrammarTest, CorpusGivesTheGoldenTrees)
{
    const std::string dir = std::string(ORVEX_TEST_DATA_DIR) + "/SQLEngine/Parser/";
    std::istringstream corpus(ReadFile(dir + "corpus/Statements.sql"));
    std::string actual;
    // One line is one statement, so a statement cannot span lines. A blank line would be parsed as
    // an empty statement, which is a syntax error.
    for (std::string sql; std::getline(corpus, sql);)
    {
        // The heading is added before the parse, so a statement that fails still shows in the
        // output, with no tree under it.
        actual += "== " + sql + "\n";
        try
        {
            actual += TreeText(sql);
        }
        catch (const ErrorException& e)
        {
            // The second parameter of a syntax error is the statement with its marker. Errors with
            // fewer parameters print their key alone.
            ADD_FAILURE() << sql << ": " << e.GetMessageKeyOrText().GetAsUTF8()
                          << (e.GetMessageParams().size() > 1 ? e.GetMessageParams()[1].GetAsUTF8() : "");
        }
    }
    const std::string outPath = std::string(ORVEX_BINARY_DIR) + "/PSGrammarTest.trees";
    // The temporary stream is closed at the end of this statement, whatever the comparison below
    // gives. Binary mode keeps the line ends as they are, since the comparison is byte for byte.
    std::ofstream(outPath, std::ios::binary) << actual;
    // Comparing inside EXPECT_TRUE keeps both large texts out of the failure message, which names
    // the written file instead.
    EXPECT_TRUE(actual == ReadFile(dir + "golden/Statements.trees")) << "trees written to " << outPath;
}

TEST_F(PSGrammarTest, FailingStatementsMarkTheirToken)
{
    struct Case
    {
        const char* m_sql;
        const char* m_error;
    };
    const Case cases[] = {
        {"SELECT * FORM t", "ParsingFailure [syntax error] [SELECT * FORM<<< ??? >>> t]"},
        {"", "ParsingFailure [syntax error] [<<< ??? >>>]"},
        {"SELECT a FROM t SELECT b", "ParsingFailure [syntax error] [SELECT a FROM t SELECT<<< ??? >>> b]"},
        {"SELECT a FROM t;", "ParsingFailure [syntax error] [SELECT a FROM t;<<< ??? >>>]"},
        {"SELECT SOME a", "ParsingFailure [syntax error] [SELECT SOME<<< ??? >>> a]"},
        {"SELECT TOP 10 PERCENT a", "ParsingFailure [syntax error] [SELECT TOP 10 PERCENT<<< ??? >>> a]"},
        {"SELECT {dt '2001-02-03'}", "ParsingFailure [syntax error] [SELECT {dt <<< ??? >>>'2001-02-03'}]"},
        {"SELECT {dt '\xc3\xa9'}", "ParsingFailure [syntax error] [SELECT {dt <<< ??? >>>'\xc3\xa9'}]"},
        {"SELECT a FROM t LIMIT 'x'", "ParsingFailure [syntax error] [SELECT a FROM t LIMIT <<< ??? >>>'x']"},
        {"SELECT a FROM t LIMIT '\xc3\xa9'", "ParsingFailure [syntax error] [SELECT a FROM t LIMIT <<< ??? >>>'\xc3\xa9']"},
        {"SELECT TOP 1.5 a FROM t", "ParsingFailure [syntax error] [SELECT TOP <<< ??? >>>1.5 a FROM t]"},
        // Doubled quotes are two bytes of the statement but one of the value.
        {"SELECT a FROM t LIMIT '\xc3\xa9''''a'",
            "ParsingFailure [syntax error] [SELECT a FROM t LIMIT <<< ??? >>>'\xc3\xa9''''a']"},
        {"SELECT TOP 'a''b' a FROM t", "ParsingFailure [syntax error] [SELECT TOP <<< ??? >>>'a''b' a FROM t]"},
        {"SELECT {dt '\xc3\xa9''''a'}", "ParsingFailure [syntax error] [SELECT {dt <<< ??? >>>'\xc3\xa9''''a'}]"},
        {"SELECT a FROM t LIMIT 'x'  ", "ParsingFailure [syntax error] [SELECT a FROM t LIMIT <<< ??? >>>'x'  ]"},
        {"SELECT TOP DATE '2001-01-01' a FROM t",
            "ParsingFailure [syntax error] [SELECT TOP <<< ??? >>>DATE '2001-01-01' a FROM t]"},
        {"SELECT TOP 3 a FROM t LIMIT 5", "TopAndLimit"},
        {"(SELECT a FROM t UNION SELECT b FROM u) LIMIT 5",
            "ParsingFailure [syntax error] [(SELECT a FROM t UNION SELECT b FROM u) <<< ??? >>>LIMIT 5]"},
        {"(SELECT a FROM t UNION SELECT b FROM u) LIMIT ?",
            "ParsingFailure [syntax error] [(SELECT a FROM t UNION SELECT b FROM u) <<< ??? >>>LIMIT ?]"},
        // Counted back from the value, the marker would fall inside the comment's é.
        {"(SELECT a FROM t UNION SELECT b FROM u) LIMIT --\xc3\xa9" "1234\n5",
            "ParsingFailure [syntax error] [(SELECT a FROM t UNION SELECT b FROM u) <<< ??? >>>LIMIT --\xc3\xa9" "1234\n5]"},
        {"SELECT a FROM t UNION SELECT b FROM u ORDER BY a LIMIT 5",
            "ParsingFailure [syntax error] [SELECT a FROM t UNION SELECT b FROM u ORDER BY a <<< ??? >>>LIMIT 5]"},
        {"SELECT a FROM t UNION (SELECT b FROM u UNION SELECT c FROM v)",
            "ParsingFailure [syntax error] [SELECT a FROM t UNION (SELECT b FROM u UNION<<< ??? >>> SELECT c FROM v)]"},
        {"SELECT a FROM {xj t LEFT JOIN u ON 1 = 1}", "UknownParsingFailure"},
        {"SELECT a FROM t (a, b)", "ParsingFailure [syntax error] [SELECT a FROM t (<<< ??? >>>a, b)]"},
        {"SELECT COALESCE(a)", "ParsingFailure [syntax error] [SELECT COALESCE(a)<<< ??? >>>]"},
        {"SELECT + - a", "ParsingFailure [syntax error] [SELECT + -<<< ??? >>> a]"},
        {"SELECT a FROM t WHERE a = b = c", "ParsingFailure [syntax error] [SELECT a FROM t WHERE a = b =<<< ??? >>> c]"},
        {"DELETE t", "ParsingFailure [syntax error] [DELETE t<<< ??? >>>]"},
        {"SELECT a FROM t WHERE --(*vendor(Microsoft),product(ODBC) xpred a, b*)--", "UknownParsingFailure"},
        {"--(*vendor(Other),product(ODBC) call p*)--", "UknownParsingFailure"},
        {"SELECT --(*vendor(Microsoft),product(ODBC) dx '\xc3\xa9'*)--",
            "ParsingFailure [syntax error] [SELECT --(*vendor(Microsoft),product(ODBC) dx <<< ??? >>>'\xc3\xa9'*)--]"},
        {"DROP VIEW v", "ParsingFailure [syntax error] [DROP VIEW v<<< ??? >>>]"},
        {"REVOKE SELECT ON t FROM u", "ParsingFailure [syntax error] [REVOKE SELECT ON t FROM u<<< ??? >>>]"},
        {"CREATE VIEW v AS SELECT a FROM t ORDER BY a",
            "ParsingFailure [syntax error] [CREATE VIEW v AS SELECT a FROM t ORDER<<< ??? >>> BY a]"},
        {"CREATE TABLE t (a INTERVAL SECOND(10))", "LeadingPrecisionRangeError"},
        {"SELECT INTERVAL '1' DAY(0)", "LeadingPrecisionRangeError"},
        {"SELECT INTERVAL '1' DAY TO SECOND(10)", "FractionalPrecisionRangeError"},
    };
    for (const Case& c : cases)
    {
        // EXPECT lets the remaining cases run after a mismatch, and the statement is printed to
        // tell which case failed.
        EXPECT_EQ(ParseError(c.m_sql), c.m_error) << c.m_sql;
    }
}

TEST_F(PSGrammarTest, LimitRewriteAndTopGiveTheSameTree)
{
    // LIMIT 5 has to end up where TOP 5 stands in the tree, so code that walks the tree meets a
    // single form. The second pair also shows that an alias gives the same tree with and without
    // AS.
    EXPECT_EQ(TreeText("SELECT a FROM t LIMIT 5"), TreeText("SELECT TOP 5 a FROM t"));
    EXPECT_EQ(TreeText("SELECT a FROM t x LIMIT 5"), TreeText("SELECT TOP 5 a FROM t AS x"));
}

TEST_F(PSGrammarTest, NamesAreCheckedLastComponentFirst)
{
    m_context.m_connection.SetUInt16(83, 3); // table names
    m_context.m_connection.SetUInt16(66, 3); // catalog names
    // Both names are over the limit here, catalogx with 8 characters and tablex with 6, and the
    // table is the one reported. With tab, whose 3 characters just fit, the check goes on to the
    // catalog. The last case has both names at exactly 3 characters and parses.
    EXPECT_EQ(ParseError("SELECT a FROM catalogx.s.tablex"), "MaxTableNameLenExceeded [tablex] [3]");
    EXPECT_EQ(ParseError("SELECT a FROM catalogx.s.tab"), "MaxCatalogNameLenExceeded [catalogx] [3]");
    EXPECT_EQ(ParseError("SELECT a FROM cat.s.tab"), "parsed");
}

TEST_F(PSGrammarTest, NestingBeyondTheStackLimitIsRefused)
{
    // At depth 9990 the statement has 19988 characters, so a length limit could end the test
    // before the stack does.
    m_context.m_connection.SetUInt32(82, 0); // no statement length limit
    const auto nested = [](int depth) {
        // Depth 2 gives "SELECT ((1))".
        return "SELECT " + std::string(depth, '(') + "1" + std::string(depth, ')');
    };
    // Each parenthesis level holds one stack entry, on top of a few below it.
    EXPECT_EQ(ParseError(nested(9990)), "parsed");
    // The first 33 characters are the key and the first parameter; the parameter after them, which
    // would repeat the huge statement, is left out of the comparison.
    EXPECT_EQ(ParseError(nested(10000)).substr(0, 33), "ParsingFailure [memory exhausted]");
}

// A check that throws while the parser's stacks have grown past their first
// size: the grown stacks go with the parse like every other allocation.
TEST_F(PSGrammarTest, AnErrorThrownFromADeepParseLeavesNothingBehind)
{
    // The 500 parentheses are left open on purpose: both checks below throw while the parser still
    // holds all those levels, before the missing closing ones can matter.
    const std::string deep = "SELECT " + std::string(500, '(');
    // The key alone has 24 characters, so the parameters, with the long name in them, are cut off.
    EXPECT_EQ(ParseError(deep + std::string(256, 'n')).substr(0, 24), "MaxIdentifierLenExceeded");
    EXPECT_EQ(ParseError(deep + "SQL_NOTYPE"), "InvalidSqlDataTypeSpecified [SQL_NOTYPE]");
}

// The counters run over the whole statement, subqueries and set operands
// included; a limit of 0 means none.
TEST_F(PSGrammarTest, CountersCoverTheWholeStatement)
{
    struct Case
    {
        int m_key;
        std::uint16_t m_limit;
        const char* m_sql;
        const char* m_error;
    };
    // Each limit is the highest count or length that passes. For key 72, the columns a and b of
    // the outer query and c of the subquery make 3, which fails a limit of 2 and passes a limit of
    // 3; t.* counts as one column. For key 84, t, u and v make 3 tables, but the derived table x
    // adds none: with (SELECT 1) x the count stays at 2 and the statement parses.
    const Case cases[] = {
        {72, 2, "SELECT a, b FROM (SELECT c FROM t) x", "MaxColumnsInSelectExceeded [2]"},
        {72, 3, "SELECT a, b FROM (SELECT c FROM t) x", "parsed"},
        {72, 2, "SELECT a FROM t UNION SELECT t.*, c FROM u", "MaxColumnsInSelectExceeded [2]"},
        {72, 0, "SELECT a, b, c, d FROM t", "parsed"},
        {69, 1, "SELECT a FROM t GROUP BY a", "parsed"},
        {69, 1, "SELECT a FROM t GROUP BY a, b", "MaxColumnsInGroupByExceeded [1]"},
        {71, 1, "SELECT a FROM t WHERE b IN (SELECT c FROM u ORDER BY c) ORDER BY a", "MaxColumnsInOrderByExceeded [1]"},
        {84, 2, "SELECT a FROM t JOIN u ON 1 = 1, (SELECT b FROM v) x", "MaxTablesInSelectExceeded [2]"},
        {84, 2, "SELECT a FROM t JOIN u ON 1 = 1, (SELECT 1) x", "parsed"},
        {78, 4, "{call c.s.abcde}", "MaxProcedureNameLenExceeded [abcde] [4]"},
        {78, 4, "{call abcd}", "parsed"},
        {68, 3, "SELECT abcd FROM t", "MaxColumnNameLenExceeded [abcd] [3]"},
        {81, 3, "UPDATE abcd.t SET a = 1", "MaxSchemaNameLenExceeded [abcd] [3]"},
    };
    for (const Case& c : cases)
    {
        // Every case gets its own connection, so a limit set for one case cannot trigger in a
        // later one. This is also why the fixture's ParseError, tied to the shared context, is not
        // used here.
        Orvex::SQLEngine::Test::ParserTestContext context;
        context.m_connection.SetUInt16(c.m_key, c.m_limit);
        std::string result = "parsed";
        try
        {
            std::unique_ptr<PSRootParseNode>(PSParser::Parse(&context.m_connection, Utf8Text(c.m_sql), false));
        }
        catch (const ErrorException& e)
        {
            result = e.GetMessageKeyOrText().GetAsUTF8();
            for (const orvex_wstring& param : e.GetMessageParams())
            {
                result += " [" + param.GetAsUTF8() + "]";
            }
        }
        EXPECT_EQ(result, c.m_error) << c.m_sql;
    }
}

namespace {

// The tree as text without the log file, so that threads need no files.
void Describe(Orvex::SQLEngine::PSParseNode* node, int level, std::string& text)
{
    // One line per node, indented by its depth: the data type, a colon, then the nonterminal type
    // for inner nodes or the log string for the others. Children follow their parent in order, so
    // two equal texts mean equal shapes as well as equal nodes.
    text += std::string(level, ' ') + std::to_string(node->GetDataType());
    if (Orvex::SQLEngine::PS_DT_NON_TERMINAL == node->GetDataType())
    {
        text += ":" + std::to_string(node->GetNonTerminalType()) + "\n";
        for (unsigned i = 0; i < node->GetChildCount(); ++i)
        {
            Describe(node->GetChild(i), level + 1, text);
        }
        return;
    }
    text += ":" + node->GetLogString().GetAsUTF8() + "\n";
}

} // namespace

// Parses share no state: the corpus gives the same trees on several threads.
TEST_F(PSGrammarTest, CorpusParsesAlikeOnSeveralThreads)
{
    // The corpus is read once before any thread starts; the threads then only read the shared
    // statements.
    std::istringstream corpus(ReadFile(std::string(ORVEX_TEST_DATA_DIR) + "/SQLEngine/Parser/corpus/Statements.sql"));
    std::vector<std::string> statements;
    for (std::string sql; std::getline(corpus, sql);)
    {
        statements.push_back(sql);
    }
    // The context is a parameter because each thread must bring its own connection. Errors are not
    // caught here and pass to the caller.
    const auto describeAll = [&statements](Orvex::SQLEngine::Test::ParserTestContext& context) {
        std::string text;
        for (const std::string& sql : statements)
        {
            std::unique_ptr<PSRootParseNode> root(PSParser::Parse(&context.m_connection, Utf8Text(sql), false));
            Describe(root->GetRootNode(), 0, text);
        }
        return text;
    };
    // This first run is on the test's own thread, where a statement that does not parse is
    // reported as a test failure. The same exception leaving a thread's function would end the
    // whole program.
    const std::string expected = describeAll(m_context);
    // The vector has its full size before the threads start, so the references they hold stay
    // valid. Each thread writes to its own element, which needs no lock.
    std::vector<std::string> results(4);
    std::vector<std::thread> threads;
    for (std::string& result : results)
    {
        // The captured reference leads to the element of results, not to the loop variable.
        // describeAll and the statements are used by reference too, and they outlive the threads
        // because all are joined below.
        threads.emplace_back([&result, &describeAll]() {
            Orvex::SQLEngine::Test::ParserTestContext context;
            // The rounds make it likelier that parses overlap. Each round overwrites the result,
            // so the text of the fifth is the one compared.
            for (int round = 0; round < 5; ++round)
            {
                result = describeAll(context);
            }
        });
    }
    for (std::thread& thread : threads)
    {
        // Joining comes before the results are read; without it the comparison would race with the
        // threads still writing.
        thread.join();
    }
    for (const std::string& result : results)
    {
        EXPECT_TRUE(expected == result);
    }
}
