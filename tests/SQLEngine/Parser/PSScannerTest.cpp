/*
 * Runs the scanner on its own and checks the tokens, their text, their columns and the errors it
 * raises. Scan puts together a connection, a limit checker and a tree builder, hands the text to
 * the builder's lexer, and then calls yylex for one token at a time. Dump turns a whole text into
 * lines that the table tests compare with the expected ones; other tests call Next themselves or
 * catch the exception of a broken limit. Columns start at 2 and count UTF-8 bytes, running on
 * across line feeds.
 */
#include "ParserTestConnection.h"
#include "PSGrammar.h"
#include "SQLEngine/Parser/KWTab.h"
#include "SQLEngine/Parser/PSLexer.h"
#include "SQLEngine/Parser/PSLimitChecker.h"
#include "SQLEngine/Parser/PSParseTreeBuilder.h"
#include "SQLEngine/SESqlErrorException.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>

using namespace Orvex::SQLEngine;
using Orvex::Support::orvex_wstring;

namespace {

std::string TokenName(int token)
{
    static const std::map<int, std::string> names = [] {
        // These names are written out by hand; the loop below adds those of the keywords from
        // KWTab, which ends with an entry whose text is empty.
        std::map<int, std::string> all = {{T_INVALID_CHAR, "T_INVALID_CHAR"},
            {T_APPROX_NUM_LIT, "T_APPROX_NUM_LIT"},
            {T_CHAR_STR_LIT, "T_CHAR_STR_LIT"},
            {T_CONCAT, "T_CONCAT"},
            {T_DATATYPE, "T_DATATYPE"},
            {T_DECNUM_LIT, "T_DECNUM_LIT"},
            {T_EQ, "T_EQ"},
            {T_GE, "T_GE"},
            {T_GT, "T_GT"},
            {T_IDENTIFIER, "T_IDENTIFIER"},
            {T_LE, "T_LE"},
            {T_LT, "T_LT"},
            {T_NE, "T_NE"},
            {T_NOTLIKE, "T_NOTLIKE"},
            {T_TSIDATATYPE, "T_TSIDATATYPE"},
            {T_USINT_LIT, "T_USINT_LIT"}};
        for (const PSKeyword* k = KWTab; '\0' != k->m_text[0]; ++k)
        {
            all[k->m_token] = std::string("T_") + k->m_text;
        }
        return all;
    }();
    const auto found = names.find(token);
    // A token with no name is taken for a single character, whose token number is its character
    // code, so 42 is shown as '*'.
    return names.end() != found ? found->second : std::string("'") + static_cast<char>(token) + "'";
}

// Scans a statement the way the parser does.
class Scan
{
public:
    explicit Scan(
        const std::string& utf8, bool ignoreLimits = false, bool vendorStrings = true, std::uint32_t maxCharLiteral = 0)
        : m_checker(Limited(m_context, maxCharLiteral), vendorStrings, ignoreLimits),
          m_builder(&m_checker,
              orvex_wstring(reinterpret_cast<const unsigned char*>(utf8.data()),
                  static_cast<int>(utf8.size()),
                  Orvex::Support::ENC_UTF_8))
    {
        // Has to come before the first Next, since the lexer has no scanner until it is given a
        // text.
        m_builder.GetLexer()->SetStringToParse(utf8);
    }

    int Next()
    {
        // Cleared first, or Dump would show the previous token's text for a token that sets none.
        m_value.m_text = nullptr;
        return yylex(&m_value, &m_location, m_builder.GetLexer()->GetScanner(), &m_builder, &m_checker);
    }

    // Every token as "name value first-last", one a line.
    std::string Dump()
    {
        std::string dump;
        // The end of the text is 0; an invalid character is a positive token and does not stop the
        // loop.
        for (int token = Next(); token > 0; token = Next())
        {
            dump += TokenName(token);
            if (nullptr != m_value.m_text)
            {
                dump += std::string(" <") + m_value.m_text + ">";
            }
            dump += " " + std::to_string(m_location.first_column) + "-" + std::to_string(m_location.last_column) + "\n";
        }
        return dump;
    }

    // Static because it runs in the initializer list, before the checker exists: the limit must be
    // on the connection when the checker is built from it. This also requires m_context to be
    // declared ahead of m_checker.
    static Orvex::DSI::IConnection* Limited(
        Orvex::SQLEngine::Test::ParserTestContext& context, std::uint32_t maxCharLiteral)
    {
        context.m_connection.SetUInt32(67, maxCharLiteral);
        return &context.m_connection;
    }

    Orvex::SQLEngine::Test::ParserTestContext m_context;
    PSLimitChecker m_checker;
    PSParseTreeBuilder m_builder;
    YYSTYPE m_value{};
    YYLTYPE m_location{1, 1, 1, 1};
};

struct DumpCase
{
    const char* m_name;
    std::string m_input;
    const char* m_dump;
};

class TokenDumpTest : public testing::TestWithParam<DumpCase>
{
};

} // namespace

TEST_P(TokenDumpTest, Golden)
{
    Scan scan(GetParam().m_input);
    EXPECT_EQ(scan.Dump(), GetParam().m_dump);
}

// Numbers up to 9223372036854775807 are integers; one more, or a twentieth digit even if the extra
// ones are leading zeros, makes a decimal. NOT LIKE needs no word end after it, so NOT LIKELY
// leaves LY as an identifier. Inside brackets ]] stands for ], but a second [ is not accepted:
// "[a[b]" gives a lone '[', then a, then b. In CommentIsWhiteSpace c is the 7th byte and so sits
// in column 8.
INSTANTIATE_TEST_SUITE_P(Scanner,
    TokenDumpTest,
    testing::Values(
        DumpCase{"KeywordsNeedNoSpaces", "select*from t", "T_SELECT 2-7\n'*' 8-8\nT_FROM 9-12\nT_IDENTIFIER <t> 14-14\n"},
        DumpCase{"DoubledQuoteInLiteral", "'it''s' ''", "T_CHAR_STR_LIT <'it's'> 2-8\nT_CHAR_STR_LIT <''> 10-11\n"},
        DumpCase{"UnterminatedQuote", "'abc", "T_INVALID_CHAR 2-2\nT_IDENTIFIER <abc> 3-5\n"},
        DumpCase{"BracketIdentifier", "[a]]b] [a[b]", "T_IDENTIFIER <a]b> 2-7\n'[' 9-9\nT_IDENTIFIER <a> 10-10\nT_IDENTIFIER <b> 11-13\n"},
        DumpCase{"NineteenAndTwentyDigits", "9223372036854775807 9223372036854775808 00000000000000000001",
            "T_USINT_LIT <9223372036854775807> 2-20\nT_DECNUM_LIT <9223372036854775808> 22-40\n"
            "T_DECNUM_LIT <00000000000000000001> 42-61\n"},
        DumpCase{"ExponentWithoutDigits", "1e 1.e5", "T_USINT_LIT <1> 2-2\nT_IDENTIFIER <e> 3-3\nT_APPROX_NUM_LIT <1.e5> 5-8\n"},
        DumpCase{"TwoDecimals", "3.14.15", "T_DECNUM_LIT <3.14> 2-5\nT_DECNUM_LIT <.15> 6-8\n"},
        DumpCase{"NotLineFeedLike", "NOT\nLIKE", "T_NOTLIKE 2-9\n"},
        DumpCase{"NotLikely", "NOT LIKELY", "T_NOTLIKE 2-9\nT_IDENTIFIER <LY> 10-11\n"},
        DumpCase{"DataTypeAnyCase", "sql_integer", "T_DATATYPE <SQL_INTEGER> 2-12\n"},
        DumpCase{"DigitEndsDataTypeForm", "SQL_TSI_DAY2 SQL_TSI_day", "T_IDENTIFIER <SQL_TSI_DAY2> 2-13\nT_TSIDATATYPE <SQL_TSI_day> 15-25\n"},
        DumpCase{"VendorClauseDelimiters", "--(* *)-- *)", "T_SVBEGIN 2-5\nT_SVEND 7-10\n'*' 12-12\n')' 13-13\n"},
        DumpCase{"NotEqualForms", "!= ! =", "T_NE 2-3\nT_INVALID_CHAR 5-5\nT_EQ 7-7\n"},
        DumpCase{"ByteX8D", "\x8d a\x8d\x8d b,\x8d", "T_IDENTIFIER <a\x8d\x8d> 4-6\nT_IDENTIFIER <b> 8-8\n',' 9-9\nT_IDENTIFIER <\x8d> 10-10\n"},
        DumpCase{"NonAsciiWords", "\xc3\xa9 \xe2\x82\xacuro", "T_IDENTIFIER <\xc3\xa9> 2-3\nT_IDENTIFIER <\xe2\x82\xacuro> 5-10\n"},
        DumpCase{"CommentIsWhiteSpace", "a --b\nc", "T_IDENTIFIER <a> 2-2\nT_IDENTIFIER <c> 8-8\n"},
        DumpCase{"CommentEndsText", "a -- the end", "T_IDENTIFIER <a> 2-2\n"},
        DumpCase{"MinusSignsAndSlashStar", "- -5 --(x\n/* */", "'-' 2-2\n'-' 4-4\nT_USINT_LIT <5> 5-5\n'/' 12-12\n'*' 13-13\n'*' 15-15\n'/' 16-16\n"},
        DumpCase{"EscapeBraces", "{fn CONCAT('a','b')}",
            "'{' 2-2\nT_FN 3-4\nT_IDENTIFIER <CONCAT> 6-11\n'(' 12-12\nT_CHAR_STR_LIT <'a'> 13-15\n"
            "',' 16-16\nT_CHAR_STR_LIT <'b'> 17-19\n')' 20-20\n'}' 21-21\n"},
        DumpCase{"Columns", "SELECT  a", "T_SELECT 2-7\nT_IDENTIFIER <a> 10-10\n"}),
    [](const testing::TestParamInfo<DumpCase>& info) { return info.param.m_name; });

namespace {

// The key and parameters of the engine error that scanning `input` raises.
std::string ScanError(const std::string& input, bool ignoreLimits = false)
{
    Scan scan(input, ignoreLimits);
    try
    {
        // The text is scanned to its end, because an error is raised only when its token is
        // reached, as in "x SQL_TSI_".
        scan.Dump();
    }
    catch (const SESqlErrorException& e)
    {
        std::string text = e.GetMessageKeyOrText().GetAsUTF8();
        for (const orvex_wstring& param : e.GetMessageParams())
        {
            text += " [" + param.GetAsUTF8() + "]";
        }
        return text + " " + std::to_string(e.GetStateKey());
    }
    return "no error";
}

} // namespace

TEST(PSScannerTest, UnlistedTypeNamesAreRefused)
{
    EXPECT_EQ(ScanError("SQL_"), "InvalidSqlDataTypeSpecified [SQL_] 55");
    EXPECT_EQ(ScanError("x SQL_TSI_"), "InvalidSqlDataTypeSpecified [SQL_TSI_] 55");
    EXPECT_EQ(ScanError("sql_intger"), "InvalidSqlDataTypeSpecified [sql_intger] 55");
    // A digit after SQL_ makes the word a plain identifier, so SQL_1 is not looked for among the
    // type names.
    EXPECT_EQ(ScanError("SQL_1 SQL_TSI_FRAC_SECOND"), "no error");
}

TEST(PSScannerTest, IdentifierLengthCountsDelimitersAndHoldsWithLimitsIgnored)
{
    const std::string name255(255, 'n');
    EXPECT_EQ(ScanError(name255), "no error");
    EXPECT_EQ(ScanError(name255 + "n", true), "MaxIdentifierLenExceeded [" + name255 + "n] [255] 55");
    // Two quotes around 253 letters make 255, which fits; two brackets around 254 letters make
    // 256, which does not.
    EXPECT_EQ(ScanError("\"" + std::string(253, 'q') + "\""), "no error");
    EXPECT_EQ(ScanError("[" + std::string(254, 'q') + "]"),
        "MaxIdentifierLenExceeded [[" + std::string(254, 'q') + "]] [255] 55");
}

TEST(PSScannerTest, CharLiteralLimitCountsTheTextAsWritten)
{
    // The limit of 5 includes the quotes and both halves of a doubled quote: 'ab' counts 4, while
    // 'a''b' counts 6 although its value has 3 characters.
    Scan scan("'ab' 'a''b'", false, true, 5);
    EXPECT_EQ(scan.Next(), T_CHAR_STR_LIT);
    EXPECT_THROW(scan.Next(), SESqlErrorException);
}

TEST(PSScannerTest, VendorOpenersWithoutEscapesAreInvalidNotTheEnd)
{
    // With vendor strings off, --(* is one invalid token of four characters and not a comment, so
    // the c after it is still scanned.
    Scan scan("a {b --(* c", false, false);
    EXPECT_EQ(scan.Dump(),
        "T_IDENTIFIER <a> 2-2\nT_INVALID_CHAR 4-4\nT_IDENTIFIER <b> 5-5\nT_INVALID_CHAR 7-10\nT_IDENTIFIER <c> 12-12\n");
}

TEST(PSLexerTest, EmptyTextEndsAtOnceAndTokensShowTheScannedPart)
{
    Scan empty("");
    EXPECT_EQ(empty.Next(), 0);

    Scan scan("select a, b");
    EXPECT_EQ(scan.Next(), T_SELECT);
    EXPECT_EQ(scan.Next(), T_IDENTIFIER);
    EXPECT_EQ(scan.m_builder.GetLexer()->GetLastTokenFlexed(), "a");
    EXPECT_EQ(scan.m_builder.GetLexer()->GetTokens(), "select a");
    EXPECT_EQ(scan.m_builder.GetLexer()->GetInput(), "select a, b");
    PSLexer unused;
    EXPECT_EQ(unused.GetScanner(), nullptr);
}

TEST(PSLexerTest, ASecondTextReplacesTheFirst)
{
    PSLexer lexer;
    // The sanitized build reports the first scanner if it is leaked.
    lexer.SetStringToParse("first");
    lexer.SetStringToParse("second");
    EXPECT_NE(lexer.GetScanner(), nullptr);
    EXPECT_EQ(lexer.GetInput(), "second");
    // Nothing has been scanned yet, and in that state the whole text is given, unlike the "select
    // a" above after two tokens.
    EXPECT_EQ(lexer.GetTokens(), "second");
}
