/*
 * Checks the two text rewrites ImpalaDataEngine applies to a query that names tables with a
 * catalog prefix. QuotePrefix puts double quotes around the catalog and schema, and
 * RemoveCatalogPrefix drops the catalog and leaves the rest. Both are static functions from text
 * to text, so each case runs one input through both and compares the results. Most cases hold text
 * that looks like a prefix but must stay as it is.
 */
#include "ImpalaODBC/ImpalaDataEngine.h"

#include <gtest/gtest.h>

#include <string>

namespace Orvex::ImpalaODBC {
namespace {

// One input with its two expected results. When a rewrite must not touch the text, the expected
// string repeats the input in full.
struct PrefixCase
{
    const char* name;
    std::string text;
    // The text of the engine's second attempt and the text sent as written.
    std::string quoted;
    // Result of RemoveCatalogPrefix. It can differ from the input where the quoted form does not:
    // "impala.t1" has no schema part, so QuotePrefix leaves it alone, yet here it becomes "t1".
    std::string native;
};

// GoogleTest finds this overload through the namespace of PrefixCase and uses it in failure
// messages. Without it the parameter would be printed as raw bytes.
void PrintTo(const PrefixCase& in_case, std::ostream* out)
{
    *out << in_case.name;
}

class ImpalaDataEnginePrefixTest : public testing::TestWithParam<PrefixCase>
{
};

// A prefix counts when a blank stands before it; after a tab or an opening parenthesis the text
// stays unchanged. The letter case of the input is kept, so "Impala.Default" becomes quoted with
// its capitals. Quotes escaped by a backslash or by doubling do not end a literal, and an
// unterminated literal protects everything to the end of the text.
TEST_P(ImpalaDataEnginePrefixTest, RewritesOnlyPrefixesOutsideLiteralsIdentifiersAndComments)
{
    const PrefixCase& c = GetParam();
    // Running it on already quoted text must change nothing, so a second pass does not add further
    // quotes.
    EXPECT_EQ(c.quoted, ImpalaDataEngine::QuotePrefix(c.text));
    EXPECT_EQ(c.native, ImpalaDataEngine::RemoveCatalogPrefix(c.text));
}

INSTANTIATE_TEST_SUITE_P(Texts, ImpalaDataEnginePrefixTest,
    testing::Values(
        PrefixCase{ "Bare", "SELECT * FROM impala.default.t1", "SELECT * FROM \"impala\".\"default\".t1",
            "SELECT * FROM default.t1" },
        PrefixCase{ "CaseKept", "SELECT * FROM Impala.Default.t1", "SELECT * FROM \"Impala\".\"Default\".t1",
            "SELECT * FROM Default.t1" },
        PrefixCase{ "AlreadyQuoted", "SELECT * FROM \"impala\".\"default\".t1",
            "SELECT * FROM \"impala\".\"default\".t1", "SELECT * FROM \"default\".t1" },
        PrefixCase{ "AfterParenthesis", "SELECT * FROM (impala.default.t1)", "SELECT * FROM (impala.default.t1)",
            "SELECT * FROM (impala.default.t1)" },
        PrefixCase{ "AfterTab", "SELECT * FROM\timpala.default.t1", "SELECT * FROM\timpala.default.t1",
            "SELECT * FROM\timpala.default.t1" },
        PrefixCase{ "EveryOccurrence", "SELECT a FROM impala.default.t1 JOIN impala.default.t2 ON x",
            "SELECT a FROM \"impala\".\"default\".t1 JOIN \"impala\".\"default\".t2 ON x",
            "SELECT a FROM default.t1 JOIN default.t2 ON x" },
        PrefixCase{ "InStringLiteral", "SELECT ' impala.default.x' FROM impala.default.t1",
            "SELECT ' impala.default.x' FROM \"impala\".\"default\".t1",
            "SELECT ' impala.default.x' FROM default.t1" },
        PrefixCase{ "InLiteralAfterEscapedQuote", "SELECT 'it\\' impala.default.x' FROM t",
            "SELECT 'it\\' impala.default.x' FROM t", "SELECT 'it\\' impala.default.x' FROM t" },
        PrefixCase{ "InLiteralAfterDoubledQuote", "SELECT 'it'' impala.default.x' FROM t",
            "SELECT 'it'' impala.default.x' FROM t", "SELECT 'it'' impala.default.x' FROM t" },
        PrefixCase{ "InBacktickIdentifier", "SELECT `a impala.default.b` FROM t",
            "SELECT `a impala.default.b` FROM t", "SELECT `a impala.default.b` FROM t" },
        PrefixCase{ "InDoubleQuotedIdentifier", "SELECT \"a impala.default.b\" FROM t",
            "SELECT \"a impala.default.b\" FROM t", "SELECT \"a impala.default.b\" FROM t" },
        PrefixCase{ "InLineComment", "SELECT 1 -- from impala.default.t1\nFROM impala.default.t2",
            "SELECT 1 -- from impala.default.t1\nFROM \"impala\".\"default\".t2",
            "SELECT 1 -- from impala.default.t1\nFROM default.t2" },
        PrefixCase{ "InBlockComment", "SELECT /* impala.default.t1 */ 1 FROM impala.default.t2",
            "SELECT /* impala.default.t1 */ 1 FROM \"impala\".\"default\".t2",
            "SELECT /* impala.default.t1 */ 1 FROM default.t2" },
        PrefixCase{ "UnterminatedLiteral", "SELECT 'x impala.default.t1", "SELECT 'x impala.default.t1",
            "SELECT 'x impala.default.t1" },
        PrefixCase{ "CatalogAloneNative", "SELECT * FROM impala.t1", "SELECT * FROM impala.t1",
            "SELECT * FROM t1" }),
    [](const testing::TestParamInfo<PrefixCase>& in_info) { return std::string(in_info.param.name); });

} // namespace
} // namespace Orvex::ImpalaODBC
