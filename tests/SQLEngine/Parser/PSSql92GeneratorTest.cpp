#include "Support/ErrorException.h"
#include "SQLEngine/Parser/PSIdentifierParseNode.h"
#include "SQLEngine/Parser/PSIntervalLiteralParseNode.h"
#include "SQLEngine/Parser/PSLiteralParseNode.h"
#include "SQLEngine/Parser/PSNullParseNode.h"
#include "SQLEngine/Parser/PSParameterParseNode.h"
#include "SQLEngine/Parser/PSParseTreeSqlVisitor.h"
#include "SQLEngine/Parser/PSParser.h"
#include "SQLEngine/Parser/PSRootParseNode.h"
#include "SQLEngine/Parser/PSSql92Generator.h"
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

using Orvex::SQLEngine::PSIdentifierParseNode;
using Orvex::SQLEngine::PSIntervalLiteralParseNode;
using Orvex::SQLEngine::PSLiteralParseNode;
using Orvex::SQLEngine::PSLiteralType;
using Orvex::SQLEngine::PSParameterParseNode;
using Orvex::SQLEngine::PSParseNode;
using Orvex::SQLEngine::PSParser;
using Orvex::SQLEngine::PSRootParseNode;
using Orvex::SQLEngine::PSSql92Generator;
using Orvex::Support::ErrorException;
using Orvex::Support::orvex_wstring;

using Orvex::SQLEngine::ParserTest::Utf8Text;
using Orvex::SQLEngine::ParserTest::ReadFile;

namespace {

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

    // Both ways of writing a row limit.
    void ExpectRoundTrip(const std::string& sql)
    {
        ExpectRoundTrip(sql, false);
        ExpectRoundTrip(sql, true);
    }

    void ExpectRoundTrip(const std::string& sql, bool useLimitClause);

    Orvex::SQLEngine::Test::ParserTestContext m_context;
};

} // namespace

namespace {

void CanonicalLine(const std::string& text, int depth, std::string& out)
{
    out += std::string(4 * static_cast<std::size_t>(depth), ' ') + text + "\n";
}

void CanonicalTree(PSParseNode* node, int depth, std::string& out);

// items[0..count) as the left-deep CROSS JOIN chain their written form
// parses to.
void CanonicalCrossJoins(const std::vector<PSParseNode*>& items, std::size_t begin, std::size_t count, int depth,
    std::string& out)
{
    if (1 == count)
    {
        CanonicalTree(items[begin], depth, out);
        return;
    }
    CanonicalLine("PS_NT_CROSS_JOIN", depth, out);
    CanonicalCrossJoins(items, begin, count - 1, depth + 1, out);
    CanonicalTree(items[begin + count - 1], depth + 1, out);
}

// The tree as indented lines, with the rewrites that the SQL-92 text makes by
// design undone, so that the tree of the written text must equal it: a FROM
// list is written as CROSS JOINs (each run of table references between
// outer-join escapes becomes a chain that joins to the left), || is written
// as +, and every parameter as a bare ?, numbered anew by its place in the
// text (a LIMIT written as TOP moves its ? before the select list).
void CanonicalTree(PSParseNode* node, int depth, std::string& out)
{
    switch (node->GetDataType())
    {
    case Orvex::SQLEngine::PS_DT_NON_TERMINAL: break;
    case Orvex::SQLEngine::PS_DT_PARAMETER:
        CanonicalLine(
            static_cast<PSParameterParseNode*>(node)->IsDefaultValue() ? "? (default)" : "?", depth, out);
        return;
    case Orvex::SQLEngine::PS_DT_LITERAL:
        CanonicalLine(node->GetLogString().GetAsUTF8() + " (type " +
                          std::to_string(static_cast<int>(node->GetLiteralType())) + ")",
            depth,
            out);
        return;
    default: CanonicalLine(node->GetLogString().GetAsUTF8(), depth, out); return;
    }
    const Orvex::SQLEngine::PSNonTerminalType kind = node->GetNonTerminalType();
    CanonicalLine(
        kind == Orvex::SQLEngine::PS_NT_CONCAT_SIGN ? "PS_NT_BINARY_PLUS_SIGN" : node->GetLogString().GetAsUTF8(),
        depth,
        out);
    if (kind != Orvex::SQLEngine::PS_NT_TABLE_REFERENCE_LIST)
    {
        for (unsigned i = 0; i < node->GetChildCount(); ++i)
        {
            CanonicalTree(node->GetChild(i), depth + 1, out);
        }
        return;
    }
    std::vector<PSParseNode*> run;
    const auto flush = [&]() {
        if (!run.empty())
        {
            CanonicalCrossJoins(run, 0, run.size(), depth + 1, out);
            run.clear();
        }
    };
    for (unsigned i = 0; i < node->GetChildCount(); ++i)
    {
        PSParseNode* child = node->GetChild(i);
        if (child->GetDataType() == Orvex::SQLEngine::PS_DT_NON_TERMINAL &&
            child->GetNonTerminalType() == Orvex::SQLEngine::PS_NT_OUTER_JOIN_VT)
        {
            flush();
            CanonicalTree(child, depth + 1, out);
            continue;
        }
        run.push_back(child);
    }
    flush();
}

std::string CanonicalTree(PSRootParseNode& root)
{
    std::string out;
    CanonicalTree(root.GetRootNode(), 0, out);
    return out;
}

} // namespace

// Parse, write as SQL-92, parse the text again: the second tree is the first
// one but for the rewrites the text makes by design (CanonicalTree), and
// writing it again gives the same text. Statements the generator refuses are
// left out. A failure shows the statement and the text written.
void PSSql92GeneratorTest::ExpectRoundTrip(const std::string& sql, bool useLimitClause)
{
    const std::unique_ptr<PSRootParseNode> first = Parse(sql);
    PSSql92Generator generator(false, useLimitClause);
    generator.SetRootNode(first.get());
    std::string text;
    try
    {
        text = generator.GenerateSqlStatement().GetAsUTF8();
    }
    catch (const ErrorException&)
    {
        return;
    }
    const std::string where = sql + "\n" + text + (useLimitClause ? "\n(with LIMIT clauses)" : "");
    try
    {
        const std::unique_ptr<PSRootParseNode> second = Parse(text);
        EXPECT_EQ(CanonicalTree(*first), CanonicalTree(*second)) << where;
        generator.SetRootNode(second.get());
        EXPECT_EQ(generator.GenerateSqlStatement().GetAsUTF8(), text) << where;
    }
    catch (const ErrorException& e)
    {
        ADD_FAILURE() << where << "\n" << ErrorText(e);
    }
}

// The corpus round-trips, and its texts match the reviewed golden file.
TEST_F(PSSql92GeneratorTest, CorpusRoundTripsAndGivesTheGoldenText)
{
    const std::string dir = std::string(ORVEX_TEST_DATA_DIR) + "/SQLEngine/Parser/";
    std::istringstream corpus(ReadFile(dir + "corpus/Statements.sql"));
    std::string actual;
    for (std::string sql; std::getline(corpus, sql);)
    {
        actual += "== " + sql + "\n" + Sql92(sql) + "\n";
        ExpectRoundTrip(sql);
    }
    const std::string outPath = std::string(ORVEX_BINARY_DIR) + "/PSSql92GeneratorTest.sql92";
    std::ofstream(outPath, std::ios::binary) << actual;
    EXPECT_TRUE(actual == ReadFile(dir + "golden/Statements.sql92")) << "texts written to " << outPath;
}

// Statements built at random from the grammar (nested joins, escapes, set
// operations, row limits, signs, NOT and || in every place), kept as data:
// each reads back as its tree in both ways of writing a row limit.
TEST_F(PSSql92GeneratorTest, RandomStatementsRoundTrip)
{
    std::istringstream statements(
        ReadFile(std::string(ORVEX_TEST_DATA_DIR) + "/SQLEngine/Parser/corpus/RoundTrip.sql"));
    int count = 0;
    for (std::string sql; std::getline(statements, sql); ++count)
    {
        ExpectRoundTrip(sql);
    }
    EXPECT_EQ(count, 250);
}

namespace {

struct RoundTripCase
{
    const char* m_name;
    const char* m_sql;
};

// Trees whose plain text would read back otherwise: escapes beside a FROM
// list's CROSS JOINs, joins on the right of a join, nested signs and NOT,
// || beside operators that bind tighter, default procedure arguments.
const RoundTripCase ROUND_TRIP_CASES[] = {
    {"EscapeFirstInList", "SELECT a FROM {oj t LEFT JOIN u ON t.a = u.a}, c"},
    {"EscapeBetweenTables", "SELECT a FROM b, c, {oj t RIGHT JOIN u ON 1 = 1}, d, e"},
    {"EscapesSideBySide", "SELECT a FROM {oj t LEFT JOIN u ON 1 = 1}, {oj v FULL JOIN w ON 2 = 2}"},
    {"VendorEscapeInList", "SELECT a FROM b, --(*vendor(Microsoft),product(ODBC) oj t LEFT JOIN u ON 1 = 1*)--"},
    {"JoinAfterTableInList", "SELECT a FROM t, u RIGHT JOIN v ON u.a = v.a"},
    {"CrossJoinInListAndJoin", "SELECT a FROM t, u CROSS JOIN v, w JOIN x ON 1 = 1"},
    {"JoinOnTheRightOfCrossJoin", "SELECT a FROM t CROSS JOIN (u RIGHT JOIN v ON 1 = 1)"},
    {"CrossJoinOnTheRightOfCrossJoin", "SELECT a FROM t CROSS JOIN (u CROSS JOIN v)"},
    {"JoinOnTheRightOfJoin", "SELECT a FROM t LEFT JOIN (u JOIN v ON 1 = 1) ON 2 = 2"},
    {"CrossJoinOnTheRightOfJoin", "SELECT a FROM t JOIN (u CROSS JOIN v) ON 1 = 1"},
    {"JoinOnTheRightInsideEscape", "SELECT a FROM {oj t LEFT JOIN (u RIGHT JOIN v ON 1 = 1) ON 2 = 2}"},
    {"DerivedTableInList", "SELECT a FROM (SELECT b FROM u) x, t"},
    {"MinusOfMinus", "SELECT -(-a), -(-(-1)), b - (-c) FROM t WHERE d = -(-e)"},
    {"NotOfNot", "SELECT a FROM t WHERE NOT (NOT a = 1) AND NOT (NOT (NOT b IS NULL))"},
    {"ConcatUnderTighterOperators", "SELECT a * (b || c), -(a || b), a - (b || c), (a || b) / c FROM t"},
    {"DefaultArguments", "{call p(, 1, )}"},
    {"OnlyDefaultArguments", "{call p(,)}"},
    {"DefaultAndBoundArguments", "{? = call p(?, , ?)}"},
    {"DatetimeEscapes", "SELECT {d '2001-02-03'}, {t '10:11:12'}, {ts '2001-02-03 10:11:12'} FROM t"},
    {"SetOperationAsDerivedTable", "SELECT x.a FROM (SELECT a FROM t UNION SELECT b FROM u) x"},
    {"SetOperationsAsSubqueries",
        "SELECT (SELECT a FROM t EXCEPT SELECT b FROM u) FROM v WHERE c IN (SELECT d FROM w UNION ALL SELECT e FROM x) "
        "AND EXISTS (SELECT 1 FROM y EXCEPT ALL SELECT 2 FROM z) AND f > ALL (SELECT g FROM s UNION SELECT h FROM r)"},
    {"SetOperationsChained", "SELECT a FROM t UNION SELECT b FROM u EXCEPT SELECT c FROM v UNION ALL SELECT d FROM w"},
    {"SetOperandsWithLimits", "SELECT a FROM t LIMIT 1 UNION SELECT b FROM u LIMIT 2 EXCEPT (SELECT c FROM v LIMIT 3)"},
    {"NestedSetOperandsWithLimits",
        "SELECT a FROM (SELECT TOP 1 b FROM t EXCEPT SELECT c FROM u LIMIT 2) x "
        "WHERE d IN (SELECT TOP ? e FROM v UNION ALL SELECT f FROM w) LIMIT 3"},
    {"ParameterInEveryPlace", "SELECT ?, a FROM t WHERE b BETWEEN ? AND ? AND c IN (?, ?) LIMIT ?"},
};

void PrintTo(const RoundTripCase& c, std::ostream* os)
{
    *os << c.m_sql;
}

class PSSql92RoundTripTest : public PSSql92GeneratorTest, public testing::WithParamInterface<RoundTripCase>
{
};

} // namespace

TEST_P(PSSql92RoundTripTest, ReadsBackAsTheSameTree)
{
    ExpectRoundTrip(GetParam().m_sql);
}

INSTANTIATE_TEST_SUITE_P(Cases, PSSql92RoundTripTest, testing::ValuesIn(ROUND_TRIP_CASES),
    [](const testing::TestParamInfo<RoundTripCase>& info) { return std::string(info.param.m_name); });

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
    {"NestedQueryKeepsItsLimitClause", "SELECT a FROM t WHERE b IN (SELECT c FROM u LIMIT 1)", true,
        "SELECT \"a\" FROM \"t\" WHERE \"b\" IN (SELECT \"c\" FROM \"u\" LIMIT 1)"},
    {"SetOperandsKeepTheirLimitClauses", "SELECT a FROM t LIMIT 2 UNION SELECT b FROM u LIMIT 3", true,
        "SELECT \"a\" FROM \"t\" LIMIT 2 UNION (SELECT \"b\" FROM \"u\" LIMIT 3)"},
    // No LIMIT clause can follow the first operand of a set operation in a
    // subquery: there the row limit is written as TOP.
    {"NestedSetOperandKeepsItsLimitAsTop",
        "SELECT a FROM t WHERE b IN (SELECT TOP 1 c FROM u UNION SELECT d FROM v LIMIT 2)", true,
        "SELECT \"a\" FROM \"t\" WHERE \"b\" IN "
        "((SELECT TOP 1 \"c\" FROM \"u\") UNION (SELECT \"d\" FROM \"v\" LIMIT 2))"},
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
    // Forms that would read back as another statement, or as none.
    {"EscapeBesideTablesTakesCommas", "SELECT a FROM b, {oj t LEFT JOIN u ON 1 = 1}, c, d", false,
        "SELECT \"a\" FROM \"b\", {OJ \"t\" LEFT OUTER JOIN \"u\" ON 1 = 1 }, \"c\" CROSS JOIN \"d\""},
    {"JoinRightOfCrossJoinParenthesized", "SELECT a FROM t, u RIGHT JOIN v ON 1 = 1", false,
        "SELECT \"a\" FROM \"t\" CROSS JOIN (\"u\" RIGHT OUTER JOIN \"v\" ON 1 = 1 )"},
    {"MinusOfMinusParenthesized", "SELECT -(-a), - - - 1", false, "SELECT -(-\"a\"), -1"},
    {"NotOfNotParenthesized", "SELECT a FROM t WHERE NOT (NOT b = 1)", false,
        "SELECT \"a\" FROM \"t\" WHERE NOT (NOT \"b\" = 1)"},
    {"ConcatParenthesized", "SELECT a * (b || c)", false, "SELECT (\"a\" * (\"b\" + \"c\"))"},
    {"NestedSetOperationParenthesized", "SELECT x.a FROM (SELECT a FROM t UNION SELECT b FROM u) x", false,
        "SELECT \"x\".\"a\" FROM ((SELECT \"a\" FROM \"t\") UNION (SELECT \"b\" FROM \"u\")) AS \"x\""},
    {"DefaultArgumentsStayEmpty", "{call p(?, , 2)}", false, "{CALL \"p\" (?, , 2) }"},
    // Markers are bound by position: a row-limit marker may move between TOP
    // and LIMIT only where no other marker of its query changes sides.
    {"LimitMarkerAfterOthersStaysLast", "SELECT a FROM t WHERE b = ? LIMIT ?", true,
        "SELECT \"a\" FROM \"t\" WHERE \"b\" = ? LIMIT ?"},
    {"LimitMarkerAfterOthersIsNoTop", "SELECT a FROM t WHERE b = ? LIMIT ?", false, "-- FeatureNotSupported"},
    {"TopMarkerBeforeOthersStaysFirst", "SELECT TOP ? a FROM t WHERE b = ?", false,
        "SELECT TOP ? \"a\" FROM \"t\" WHERE \"b\" = ?"},
    {"TopMarkerBeforeOthersIsNoLimit", "SELECT TOP ? a FROM t WHERE b = ?", true, "-- FeatureNotSupported"},
    {"LimitMarkerAfterOrderByIsNoTop", "SELECT a FROM t ORDER BY ? LIMIT ?", false, "-- FeatureNotSupported"},
    {"TopMarkerBeforeMarkerInSubqueryIsNoLimit", "SELECT TOP ? a FROM t WHERE b IN (SELECT c FROM u WHERE d = ?)",
        true, "-- FeatureNotSupported"},
    {"SubqueryLimitMarkerMovesInsideItsQuery", "SELECT ?, a FROM t WHERE b IN (SELECT c FROM u LIMIT ?)", false,
        "SELECT ?, \"a\" FROM \"t\" WHERE \"b\" IN (SELECT TOP ? \"c\" FROM \"u\")"},
    {"LimitMarkerAloneMoves", "SELECT a FROM t ORDER BY a LIMIT ?", false,
        "SELECT TOP ? \"a\" FROM \"t\" ORDER BY \"a\""},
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

// A name written bare must read back as itself. Words the scanner takes for
// something else are refused: a keyword (COUNT would turn the call into the
// aggregate, DISTINCT into a set quantifier) or a type name. The keywords
// that are names in the grammar are written.
TEST_F(PSSql92GeneratorTest, BareNamesReadBackAsThemselves)
{
    struct Case
    {
        const char* m_sql;
        const char* m_text;
    };
    const Case cases[] = {
        {"SELECT COUNT(\"DISTINCT\"(x))", "-- InvalidArgument"},
        {"SELECT \"COUNT\"(x)", "-- InvalidArgument"},
        {"SELECT \"FROM\"(x)", "-- InvalidArgument"},
        {"SELECT \"sql_integer\"(x)", "-- InvalidArgument"},
        {"SELECT CAST(x AS \"INTEGER), secret, CAST(y AS INTEGER\") FROM t", "-- InvalidArgument"},
        {"SELECT CAST(x AS \"my type\")", "-- InvalidArgument"},
        {"SELECT CAST(x AS \"SELECT\")", "-- InvalidArgument"},
        {"SELECT CAST(x AS \"SQL_INTEGER\")", "-- InvalidArgument"},
        {"SELECT CAST(x AS VARCHAR), CAST(y AS \"date\")", "SELECT CAST(\"x\" AS VARCHAR), CAST(\"y\" AS date)"},
        {"SELECT {fn LEFT(s, 1)}, {fn \"year\"(d)}, {fn \"NULL\"()}", "SELECT LEFT(\"s\", 1), year(\"d\"), NULL()"},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(Sql92(c.m_sql), c.m_text) << c.m_sql;
    }
}

// A function named by a keyword reads back through that keyword's own
// production: CAST and CONVERT need their AS and type forms, TIMESTAMPADD and
// TIMESTAMPDIFF an interval name first, and every keyword names its function
// in upper case. A call that would read back otherwise is refused.
TEST_F(PSSql92GeneratorTest, KeywordNamedCallsReadBackThroughTheirOwnProduction)
{
    struct Case
    {
        const char* m_sql;
        const char* m_text;
    };
    const Case cases[] = {
        {"SELECT \"cast\"(x)", "-- InvalidArgument"},
        {"SELECT \"convert\"(x, y)", "-- InvalidArgument"},
        {"SELECT \"timestampadd\"(x)", "-- InvalidArgument"},
        {"SELECT \"TIMESTAMPDIFF\"(x, y, z)", "-- InvalidArgument"},
        {"SELECT \"left\"(s, 1)", "-- InvalidArgument"},
        {"SELECT \"User\"()", "-- InvalidArgument"},
        {"SELECT \"LEFT\"(s, 1), {fn USER()}", "SELECT LEFT(\"s\", 1), USER()"},
        {"SELECT {fn TIMESTAMPADD(SQL_TSI_DAY, 1, a)}", "SELECT TIMESTAMPADD(SQL_TSI_DAY, 1, \"a\")"},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(Sql92(c.m_sql), c.m_text) << c.m_sql;
    }
    for (const char* sql : {"SELECT \"LEFT\"(s, 1)", "SELECT {fn TIMESTAMPDIFF(SQL_TSI_DAY, a, b)}"})
    {
        ExpectRoundTrip(sql);
    }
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
                all += text.GetAsUTF8() + "\n" + generator.GenerateSqlStatement().GetAsUTF8() + "\n" +
                       (CanonicalTree(*root) == CanonicalTree(*again) ? "same tree\n" : "other tree\n");
            }
            catch (const ErrorException& e)
            {
                all += ErrorText(e) + "\n";
            }
        }
        return all;
    };
    const std::string expected = roundTrip(m_context);
    EXPECT_EQ(expected.find("other tree"), std::string::npos) << expected;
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
