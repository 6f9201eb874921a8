/*
 * Checks the SQL parser by its visible results: the tree it returns, or the key, parameters and
 * state of the error it throws. The fixture tests send whole statements through PSParser::Parse on
 * the connection held in m_context, so a limit or keyword list set there governs the parses that
 * follow. The remaining tests build PSLimitChecker and PSParseTreeBuilder by hand, in the order
 * connection, checker, builder, since each takes a pointer to the one before.
 */
#include "ODBC/Diagnostics/DiagStateSQLStateTable.h"
#include "ParserTestConnection.h"
#include "SQLEngine/Parser/PSLimitChecker.h"
#include "SQLEngine/Parser/PSLiteralParseNode.h"
#include "SQLEngine/Parser/PSNullParseNode.h"
#include "SQLEngine/Parser/PSParameterParseNode.h"
#include "SQLEngine/Parser/PSParseTreeBuilder.h"
#include "SQLEngine/Parser/PSParser.h"
#include "SQLEngine/Parser/PSParserException.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SESqlErrorException.h"
#include "ParserTestText.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

using namespace Orvex::SQLEngine;
using Orvex::Support::ErrorException;
using Orvex::Support::orvex_wstring;

using Orvex::SQLEngine::ParserTest::Utf8Text;

namespace {

// "key [param]... state" of an engine error.
std::string Describe(const ErrorException& e)
{
    // Key, parameters and state go into one string so that a single comparison covers them all, as
    // in "MaxStatementLenExceeded [16384] 55". The last number is the state key, an index into
    // DIAG_STATE_SQLSTATES and not the SQLSTATE itself.
    std::string text = e.GetMessageKeyOrText().GetAsUTF8();
    for (const orvex_wstring& param : e.GetMessageParams())
    {
        text += " [" + param.GetAsUTF8() + "]";
    }
    return text + " " + std::to_string(e.GetStateKey());
}

class PSParserTest : public testing::Test
{
protected:
    std::unique_ptr<PSRootParseNode> Parse(const std::string& sql, bool ignoreLimits = false)
    {
        return std::unique_ptr<PSRootParseNode>(PSParser::Parse(&m_context.m_connection, Utf8Text(sql), ignoreLimits));
    }

    std::string ParseError(const std::string& sql, bool ignoreLimits = false)
    {
        try
        {
            Parse(sql, ignoreLimits);
        }
        catch (const ErrorException& e)
        {
            return Describe(e);
        }
        return "parsed";
    }

    Orvex::SQLEngine::Test::ParserTestContext m_context;
};

} // namespace

TEST_F(PSParserTest, SyntaxErrorsMarkTheTokenWhereParsingStopped)
{
    struct Case
    {
        const char* m_sql;
        const char* m_marked;
    };
    // FORM cannot follow *, so the first parse stops there, while in the second FORM is read as an
    // alias of a and only t is refused. When the text ends too early the marker comes at its very
    // end, after trailing blanks. The accented letters take two bytes each in UTF-8 and must not
    // shift the marker. A row without a marker is expected to parse.
    const Case cases[] = {
        {"SELECT * FORM t", "SELECT * FORM<<< ??? >>> t"},
        {"SELECT a FORM t", "SELECT a FORM t<<< ??? >>>"},
        {"SELECT a,", "SELECT a,<<< ??? >>>"},
        {"SELECT a,  ", "SELECT a,  <<< ??? >>>"},
        {"", "<<< ??? >>>"},
        {"   ", "   <<< ??? >>>"},
        {"FROM t", "FROM<<< ??? >>> t"},
        {"SELECT \xc3\xa9t\xc3\xa9 x y", "SELECT \xc3\xa9t\xc3\xa9 x y<<< ??? >>>"},
        {"SELECT a; SELECT b", "SELECT a;<<< ??? >>> SELECT b"},
        {"SELECT a -- x\n, b", "SELECT a -- x\n, b"},
    };
    for (const Case& c : cases)
    {
        const std::string expected = std::string(c.m_marked).find("<<<") == std::string::npos
            ? std::string("parsed")
            : std::string("ParsingFailure [syntax error] [") + c.m_marked + "] 55";
        EXPECT_EQ(ParseError(c.m_sql), expected) << c.m_sql;
    }
}

TEST_F(PSParserTest, SyntaxErrorCarriesTheErrorRecord)
{
    try
    {
        Parse("SELECT a b c");
        FAIL() << "parsed";
    }
    catch (const PSParserException& e)
    {
        EXPECT_EQ(e.GetComponentId(), 4);
        EXPECT_STREQ(Orvex::ODBC::DIAG_STATE_SQLSTATES[e.GetStateKey()], "42000");
        EXPECT_TRUE(e.GetErrorInfo().m_hasError);
        EXPECT_TRUE(e.GetErrorInfo().m_hasMessage);
        // Columns start at 2: c is the 12th character of the statement and is reported at 13.
        EXPECT_EQ(e.GetErrorInfo().m_errorColumn, 13);
        EXPECT_EQ(e.GetErrorInfo().m_message.GetAsUTF8(), "syntax error");
    }
}

// One statement for each way a parse fails, with the key and the SQLSTATE
// the caller reports: a failure of the statement is 42000, a failure the
// statement cannot name (an abandoned parse, a precision out of range) HY000.
TEST_F(PSParserTest, EachKindOfFailureHasItsSqlState)
{
    struct Case
    {
        const char* m_sql;
        const char* m_key;
        const char* m_sqlState;
    };
    // The brackets balance, so only the depth of 10000 can make this fail. The string has to
    // outlive the table below, which keeps its c_str pointer.
    const std::string deep = "SELECT " + std::string(10000, '(') + "1" + std::string(10000, ')');
    const Case cases[] = {
        {"SELECT * FORM t", "ParsingFailure", "42000"},
        {deep.c_str(), "ParsingFailure", "42000"},
        {"SELECT a FROM t LIMIT 'x'", "ParsingFailure", "42000"},
        {"SELECT TOP 3 a FROM t LIMIT 5", "TopAndLimit", "42000"},
        {"SELECT a FROM {xj t LEFT JOIN u ON 1 = 1}", "UknownParsingFailure", "HY000"},
        {"SELECT INTERVAL '1' DAY(10)", "LeadingPrecisionRangeError", "HY000"},
        {"SELECT INTERVAL '1' DAY TO SECOND(10)", "FractionalPrecisionRangeError", "HY000"},
    };
    // The nested statement has 7 + 10000 + 1 + 10000 = 20008 characters. Under the limit of 16384
    // seen in StatementLengthCountsUtf16Units it would be refused for its length and not for its
    // depth.
    m_context.m_connection.SetUInt32(82, 0); // no statement length limit
    for (const Case& c : cases)
    {
        try
        {
            Parse(c.m_sql);
            ADD_FAILURE() << c.m_sql << " parsed";
        }
        catch (const ErrorException& e)
        {
            EXPECT_EQ(e.GetMessageKeyOrText().GetAsUTF8(), c.m_key) << c.m_sql;
            EXPECT_STREQ(Orvex::ODBC::DIAG_STATE_SQLSTATES[e.GetStateKey()], c.m_sqlState) << c.m_sql;
        }
    }
}

TEST_F(PSParserTest, ParametersAreNumberedInTextOrderPerStatement)
{
    // The second round would see 4, 5 and 6 if the parameter counter outlived a statement.
    for (int statement = 0; statement < 2; ++statement)
    {
        const std::unique_ptr<PSRootParseNode> root = Parse("SELECT ?, x, ?, ?");
        // Child 2 of the statement node is the select list, and child 0 of each item is its
        // expression. For the plain column x that expression is a further node, which holds the
        // column name as child 3.
        PSParseNode* list = root->GetRootNode()->GetChild(2);
        ASSERT_EQ(list->GetChildCount(), 4u);
        EXPECT_EQ(list->GetChild(0)->GetChild(0)->GetLogString().GetAsUTF8(), "PS_DT_PARAMETER: 1");
        EXPECT_EQ(list->GetChild(1)->GetChild(0)->GetChild(3)->GetLogString().GetAsUTF8(), "PS_DT_IDENTIFIER: x");
        EXPECT_EQ(list->GetChild(2)->GetChild(0)->GetLogString().GetAsUTF8(), "PS_DT_PARAMETER: 2");
        EXPECT_EQ(list->GetChild(3)->GetChild(0)->GetLogString().GetAsUTF8(), "PS_DT_PARAMETER: 3");
    }
}

TEST_F(PSParserTest, StatementLengthCountsUtf16Units)
{
    // Two bytes of UTF-8 but one UTF-16 unit each.
    std::string wide = "SELECT \xc3\xa9";
    // The statement so far is 8 UTF-16 units but 9 bytes, so the padding brings it to exactly
    // 16384 units and 16385 bytes. That it still parses shows that bytes are not what is counted.
    wide += std::string(16384 - 8, ' ');
    EXPECT_EQ(ParseError(wide), "parsed");
    EXPECT_EQ(ParseError(wide + " "), "MaxStatementLenExceeded [16384] 55");
    EXPECT_EQ(ParseError(wide + " ", true), "parsed");
}

TEST_F(PSParserTest, ErrorsThrownMidParseLeaveNothingBehind)
{
    // Nodes and token buffers exist when the scanner refuses the long name.
    const std::string name(256, 'n');
    // The name is one over the limit of 255. The comparison sees only the error; nodes lost on the
    // way out would show only under a leak checker.
    EXPECT_EQ(ParseError("SELECT a, ?, 1, " + name), "MaxIdentifierLenExceeded [" + name + "] [255] 55");
    // Set between two parses on the same connection, the list already applies to the next one. Bar
    // matches bar whatever its case, and the message keeps the spelling of the statement.
    m_context.m_connection.SetKeywords("FOO,bar");
    EXPECT_EQ(ParseError("SELECT a, Bar"), "ReservedKeywordUsed [Bar] 55");
    EXPECT_EQ(ParseError("SELECT ?, sql_nothing"), "InvalidSqlDataTypeSpecified [sql_nothing] 55");
}

TEST(PSParseTreeBuilderTest, NullCheckerIsRefused)
{
    EXPECT_THROW(PSParseTreeBuilder(nullptr, orvex_wstring("SELECT a")), SEInvalidArgumentException);
}

TEST(PSParseTreeBuilderTest, IntervalPrecisionsAtTheirEdges)
{
    struct Case
    {
        // Null means that the precision was not written. The two are passed on differently: a null
        // node stands for a missing leading precision, a null pointer for a missing fractional
        // one.
        const char* m_leading;
        const char* m_fractional;
        const char* m_result;
    };
    // A missing precision becomes 9; the leading one may run from 1 to 9 and the fractional one
    // from 0 to 9. 4294967305 is 2^32 + 9 and would pass as 9 if it were cut to 32 bits, and
    // 18446744073709551615 is the largest unsigned 64-bit value, so the range has to be checked
    // before a number is narrowed.
    const Case cases[] = {
        {nullptr, nullptr, "INTERVAL DAY(9) TO SECOND(9)"},
        {"1", "0", "INTERVAL DAY(1) TO SECOND(0)"},
        {"9", "9", "INTERVAL DAY(9) TO SECOND(9)"},
        {"0", "6", "LeadingPrecisionRangeError 63"},
        {"10", "6", "LeadingPrecisionRangeError 63"},
        {"2", "10", "FractionalPrecisionRangeError 63"},
        {"4294967305", "6", "LeadingPrecisionRangeError 63"},
        {"2", "18446744073709551615", "FractionalPrecisionRangeError 63"},
    };
    for (const Case& c : cases)
    {
        Orvex::SQLEngine::Test::ParserTestContext context;
        PSLimitChecker checker(&context.m_connection, true, false);
        // Nothing is parsed here; the text only fills the constructor's argument. The test deletes
        // none of the nodes and leaves them to the builder.
        PSParseTreeBuilder builder(&checker, orvex_wstring("x"));
        PSParseNode* leading = builder.BuildNullNode();
        if (nullptr != c.m_leading)
        {
            leading = builder.BuildLiteralNode(c.m_leading, PS_LITERAL_USINT);
        }
        PSParseNode* fractional = nullptr == c.m_fractional
            ? nullptr
            : builder.BuildLiteralNode(c.m_fractional, PS_LITERAL_USINT);
        std::string result;
        try
        {
            PSParseNode* type = builder.BuildIntervalDataTypeNode(PS_INTERVAL_DAY_TO_SECOND, leading, fractional);
            result = type->GetChild(0)->ToString().GetAsUTF8();
            EXPECT_EQ(type->GetNonTerminalType(), PS_NT_DATA_TYPE);
        }
        catch (const PSParserException& e)
        {
            result = Describe(e);
        }
        EXPECT_EQ(result, c.m_result) << (c.m_leading ? c.m_leading : "none");
    }
}

TEST(PSParseTreeBuilderTest, IntervalLiteralDropsQuotesAndTakesTheSign)
{
    Orvex::SQLEngine::Test::ParserTestContext context;
    PSLimitChecker checker(&context.m_connection, true, false);
    PSParseTreeBuilder builder(&checker, orvex_wstring("x"));
    // The sign comes as a separate node and is put in front of the text. The quotes and the blanks
    // next to them go, while the blank between 3 and 04 stays, so "-" and "' 3 04 '" become "-3
    // 04". The leading precision of 2 does not appear in the log string.
    PSParseNode* node = builder.BuildIntervalLiteralNode(PS_LITERAL_INTERVAL_DAY_TO_HOUR,
        builder.BuildLiteralNode("-", PS_LITERAL_CHARSTR),
        builder.BuildLiteralNode("' 3 04 '", PS_LITERAL_CHARSTR),
        builder.BuildLiteralNode("2", PS_LITERAL_USINT),
        nullptr);
    EXPECT_EQ(node->GetLogString().GetAsUTF8(), "PS_DT_INTERVAL_LITERAL: -3 04; Day-Hour Interval");
    PSParameterParseNode* defaulted = builder.BuildDefaultParameterNode();
    EXPECT_EQ(defaulted->GetIndex(), 65535);
    EXPECT_TRUE(defaulted->IsDefaultValue());
    builder.Remove(defaulted);
    builder.Remove(defaulted);
}

TEST(PSLimitCheckerTest, LimitsAtTheirEdges)
{
    Orvex::SQLEngine::Test::ParserTestContext context;
    // Set before the checkers exist, because a checker reads limits from the connection while it
    // is being constructed.
    context.m_connection.SetUInt16(69, 3);
    const PSLimitChecker checker(&context.m_connection, true, false);
    const PSLimitChecker ignoring(&context.m_connection, true, true);
    const std::string name128(128, 't');
    struct Case
    {
        const char* m_name;
        // A std::function lets rows with and without captures share one table. Some rows hold
        // name128 by reference, so it must live as long as the table.
        std::function<void(const PSLimitChecker&)> m_check;
        const char* m_error;
        const char* m_errorIgnoring;
    };
    auto describe = [](const PSLimitChecker& c, const std::function<void(const PSLimitChecker&)>& check) {
        try
        {
            check(c);
        }
        catch (const SESqlErrorException& e)
        {
            // Long names are shown by their length.
            std::string text = e.GetMessageKeyOrText().GetAsUTF8();
            for (const orvex_wstring& param : e.GetMessageParams())
            {
                text += param.GetLength() > 20 ? " <" + std::to_string(param.GetLength()) + ">"
                                               : " [" + param.GetAsUTF8() + "]";
            }
            return text + " " + std::to_string(e.GetStateKey());
        }
        return std::string("ok");
    };
    // A value equal to its limit passes and the next one is refused. Ignoring limits waives these
    // checks except the one for identifiers, where 256 characters fail under both checkers. For
    // the last row the test sets no limit, and even 65535 columns pass.
    const std::vector<Case> cases = {
        {"Statement16384", [](const PSLimitChecker& c) { c.CheckMaxStatementLen(16384); }, "ok", "ok"},
        {"Statement16385", [](const PSLimitChecker& c) { c.CheckMaxStatementLen(16385); },
            "MaxStatementLenExceeded [16384] 55", "ok"},
        {"Table128", [&](const PSLimitChecker& c) { c.CheckMaxTableNameLen(orvex_wstring(name128)); }, "ok", "ok"},
        {"Table129", [&](const PSLimitChecker& c) { c.CheckMaxTableNameLen(orvex_wstring(name128 + "t")); },
            "MaxTableNameLenExceeded <129> [128] 55", "ok"},
        {"Procedure129", [&](const PSLimitChecker& c) { c.CheckMaxProcedureNameLen(orvex_wstring(name128 + "p")); },
            "MaxProcedureNameLenExceeded <129> [128] 55", "ok"},
        {"Identifier255", [](const PSLimitChecker& c) { c.CheckMaxIdentifierLen(orvex_wstring(std::string(255, 'i'))); },
            "ok", "ok"},
        {"Identifier256", [](const PSLimitChecker& c) { c.CheckMaxIdentifierLen(orvex_wstring(std::string(256, 'i'))); },
            "MaxIdentifierLenExceeded <256> [255] 55", "MaxIdentifierLenExceeded <256> [255] 55"},
        {"GroupBy3", [](const PSLimitChecker& c) { c.CheckMaxColumnsInGroupBy(3); }, "ok", "ok"},
        {"GroupBy4", [](const PSLimitChecker& c) { c.CheckMaxColumnsInGroupBy(4); },
            "MaxColumnsInGroupByExceeded [3] 55", "ok"},
        {"NoLimitMeansNone", [](const PSLimitChecker& c) { c.CheckMaxColumnsInSelect(65535); }, "ok", "ok"},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(describe(checker, c.m_check), c.m_error) << c.m_name;
        EXPECT_EQ(describe(ignoring, c.m_check), c.m_errorIgnoring) << c.m_name;
    }
}

TEST(PSLimitCheckerTest, ReservedKeywordsAreUpperCasedButNotTrimmed)
{
    struct Case
    {
        const char* m_list;
        const char* m_word;
        bool m_refused;
    };
    // The list is split at commas and blanks are kept, so "FOO, bar" yields "FOO" and " BAR"; the
    // word bar becomes BAR and matches neither. An empty list refuses nothing.
    const Case cases[] = {
        {"FOO,bar", "foo", true},
        {"FOO,bar", "BAR", true},
        {"FOO, bar", "foo", true},
        {"FOO, bar", "bar", false},
        {"", "foo", false},
    };
    for (const Case& c : cases)
    {
        Orvex::SQLEngine::Test::ParserTestContext context;
        context.m_connection.SetKeywords(c.m_list);
        const PSLimitChecker checker(&context.m_connection, true, false);
        const PSLimitChecker ignoring(&context.m_connection, true, true);
        bool refused = false;
        try
        {
            checker.CheckKeywordViolation(orvex_wstring(c.m_word));
        }
        catch (const SESqlErrorException& e)
        {
            refused = true;
            EXPECT_EQ(Describe(e), std::string("ReservedKeywordUsed [") + c.m_word + "] 55");
        }
        EXPECT_EQ(refused, c.m_refused) << c.m_list << " " << c.m_word;
        EXPECT_NO_THROW(ignoring.CheckKeywordViolation(orvex_wstring(c.m_word)));
    }
}

TEST(PSLimitCheckerTest, MissingLimitFailsUnlessLimitsAreIgnored)
{
    // A connection that reports no schema-name limit of its own.
    class BareConnection : public Orvex::SQLEngine::Test::ParserTestConnection
    {
    public:
        using ParserTestConnection::ParserTestConnection;
        // Fails one property and hands the others to the base class, so the two checkers built
        // below differ only in how they take this one failure.
        Orvex::Support::AttributeData* GetProperty(Orvex::DSI::DSIConnPropertyKey key) override
        {
            if (81 == key)
            {
                throw Orvex::SQLEngine::SESqlErrorException(orvex_wstring("DSIConnPropNotFound"));
            }
            return ParserTestConnection::GetProperty(key);
        }
    };
    Orvex::DSI::Test::FakeDriver driver;
    Orvex::DSI::Test::TestEnvironment environment{&driver};
    BareConnection connection{&environment};
    // The limit is asked for in the constructor, so a checker that has to enforce limits but
    // cannot learn one is not created at all.
    EXPECT_THROW(PSLimitChecker(&connection, true, false), ErrorException);
    EXPECT_NO_THROW(PSLimitChecker(&connection, true, true));
}

TEST(PSLimitCheckerTest, CountersRunUntilReset)
{
    Orvex::SQLEngine::Test::ParserTestContext context;
    context.m_connection.SetUInt16(84, 2);
    PSLimitChecker checker(&context.m_connection, true, false);
    // The limit is 2, so two calls pass and the third throws. After Reset the count starts again
    // and another table fits.
    checker.IncrementTablesInSelectCount();
    checker.IncrementTablesInSelectCount();
    EXPECT_THROW(checker.IncrementTablesInSelectCount(), SESqlErrorException);
    checker.Reset();
    EXPECT_NO_THROW(checker.IncrementTablesInSelectCount());
}
