/*
 * Checks both directions of connection string handling: parsing a string into a map of plain
 * values and a map of raw values, and building a string from a map. Tables of cases drive the
 * parser, and Dump turns a whole map into one string so that missing and surplus keys are both
 * caught. FormatAttrValue supplies the braces that BuildConnectionString does not add itself, and
 * a round trip through all three shows that they fit together.
 */
#include "ODBC/Connection/ConnectionSettingParser.h"

#include "Support/ErrorException.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Orvex::ODBC;
using Orvex::DSI::DSIConnSettingRequestMap;
using Orvex::Support::ConnectionSetting;
using Orvex::Support::ErrorException;
using Orvex::Support::orvex_wstring;
using Orvex::Support::Variant;

namespace
{
std::string Narrow(const orvex_wstring& text)
{
    return text.GetAsAnsiString(Orvex::Support::ENC_UTF_8);
}

// "KEY=value|KEY=value" in map order, to compare a whole map at once.
std::string Dump(const DSIConnSettingRequestMap& map)
{
    // The order is that of the map, not of the input, so the position of a key in the connection
    // string cannot be seen here.
    std::string out;
    for (const DSIConnSettingRequestMap::value_type& entry : map)
    {
        if (!out.empty())
        {
            out += "|";
        }
        out += Narrow(entry.first) + "=" + Narrow(entry.second.GetWStringValue());
    }
    return out;
}

// The values map holds the text with braces removed, while raw keeps it as written. The flag is
// the parser's return value, true in the table for a string with DRIVER ahead of DSN.
struct ParseCase
{
    const char* name;
    const char* input;
    bool driverFirst;
    const char* values;
    const char* raw;
};

class ParseConnectionString : public ::testing::TestWithParam<ParseCase>
{
};

TEST_P(ParseConnectionString, GivesValueAndRawMaps)
{
    const ParseCase& c = GetParam();
    DSIConnSettingRequestMap values;
    DSIConnSettingRequestMap raw;
    EXPECT_EQ(c.driverFirst, ConnectionSettingParser::ParseConnectionString(orvex_wstring(c.input), values, raw));
    EXPECT_EQ(c.values, Dump(values));
    EXPECT_EQ(c.raw, Dump(raw));
}

// Keys come out in upper case, and the first of several equal keys wins. A closing brace ends its
// value without needing a semicolon: in "A={1}x;B=2" the next key therefore starts at x and runs
// to the equals sign, which gives "X;B". Inside braces a doubled closing brace stands for one, so
// {a;b}}c} becomes a;b}c.
const ParseCase s_parseCases[] = {
    {"Empty", "", false, "", ""},
    {"LeadingSemicolonSkipped", ";HOST=h", false, "HOST=h", "HOST=h"},
    {"TrailingSemicolonAndBlanks", "Host=h;  ", false, "HOST=h", "HOST=h"},
    {"BlanksAroundKeyDroppedTrailingValueBlanksKept", "  host \t= \tab  ;Port=1", false, "HOST=ab  |PORT=1",
     "HOST=ab  |PORT=1"},
    {"BracedValueWithSemicolonAndDoubledBrace", "PWD={a;b}}c};UID=u", false, "PWD=a;b}c|UID=u", "PWD={a;b}}c}|UID=u"},
    {"PlainValueEndingInBraceKeepsIt", "PWD=ab}", false, "PWD=ab}", "PWD=ab}"},
    {"PlainValueWithBracesInside", "K=a{b}c", false, "K=a{b}c", "K=a{b}c"},
    {"BracedValueFollowedDirectlyByKey", "A={1}B=2", false, "A=1|B=2", "A={1}|B=2"},
    {"TextAfterBraceJoinsNextKey", "A={1}x;B=2", false, "A=1|X;B=2", "A={1}|X;B=2"},
    {"FirstOfDuplicatesWins", "Host=a;HOST=b;host=c", false, "HOST=a", "HOST=a"},
    {"EmptyValues", "A=;B=", false, "A=|B=", "A=|B="},
    {"DsnBeforeDriver", "DSN=d;DRIVER=x", false, "DRIVER=x|DSN=d", "DRIVER=x|DSN=d"},
    {"DriverBeforeDsn", "driver={x y};dsn=d", true, "DRIVER=x y|DSN=d", "DRIVER={x y}|DSN=d"},
    {"NeitherKey", "Host=h", false, "HOST=h", "HOST=h"},
    {"NonAsciiValue", "K=\xC3\xA9t\xC3\xA9;L={\xE2\x82\xAC}", false, "K=\xC3\xA9t\xC3\xA9|L=\xE2\x82\xAC",
     "K=\xC3\xA9t\xC3\xA9|L={\xE2\x82\xAC}"},
};

INSTANTIATE_TEST_SUITE_P(
    Cases,
    ParseConnectionString,
    ::testing::ValuesIn(s_parseCases),
    [](const ::testing::TestParamInfo<ParseCase>& info) { return std::string(info.param.name); });

struct MalformedCase
{
    const char* name;
    const char* input;
};

class MalformedConnectionString : public ::testing::TestWithParam<MalformedCase>
{
};

TEST_P(MalformedConnectionString, ThrowsInvalidConnStr)
{
    DSIConnSettingRequestMap values;
    DSIConnSettingRequestMap raw;
    try
    {
        ConnectionSettingParser::ParseConnectionString(orvex_wstring(GetParam().input), values, raw);
        // Reached if the parser did not throw; without it, an accepted string would pass the test
        // silently.
        FAIL() << "accepted";
    }
    catch (const ErrorException& e)
    {
        EXPECT_EQ("InvalidConnStr", Narrow(e.GetMessageKeyOrText()));
        EXPECT_EQ(Orvex::Support::DIAG_HY000, e.GetStateKey());
        EXPECT_EQ(1, e.GetComponentId());
    }
}

// An empty string is valid but one of blanks is not, and blanks are accepted after one semicolon
// but not after two. In "A={1}}" the two braces form an escaped one, so the value is still open at
// the end.
const MalformedCase s_malformedCases[] = {
    {"BlanksOnly", "   "},
    {"TwoSemicolonsThenBlanks", "A=1;; "},
    {"PairWithoutKey", "=1"},
    {"KeyWithoutSeparator", "A=1;B"},
    {"UnclosedBrace", "A={1;B=2"},
    {"UnclosedBraceAfterDoubledBrace", "A={1}}"},
};

INSTANTIATE_TEST_SUITE_P(
    Cases,
    MalformedConnectionString,
    ::testing::ValuesIn(s_malformedCases),
    [](const ::testing::TestParamInfo<MalformedCase>& info) { return std::string(info.param.name); });

TEST(ParseConnectionStringTest, NullStringIsInvalid)
{
    DSIConnSettingRequestMap values;
    DSIConnSettingRequestMap raw;
    // A default-constructed string is null, which differs from the empty string that the Empty
    // case above accepts.
    EXPECT_THROW(ConnectionSettingParser::ParseConnectionString(orvex_wstring(), values, raw), ErrorException);
}

TEST(ParseConnectionStringTest, KeysAlreadyInTheValueMapStay)
{
    DSIConnSettingRequestMap values;
    DSIConnSettingRequestMap raw;
    // A key that is already present keeps its value, and the pair from the string is dropped from
    // both maps: HOST does not appear in raw either.
    values[orvex_wstring("HOST")] = Variant(orvex_wstring("old"));
    ConnectionSettingParser::ParseConnectionString(orvex_wstring("host=new;Port=2"), values, raw);
    EXPECT_EQ("HOST=old|PORT=2", Dump(values));
    EXPECT_EQ("PORT=2", Dump(raw));
}

TEST(FormatAttrValueTest, BracesOnlyWhenNeeded)
{
    // Blanks, quotes and non-ASCII text need no braces. A single closing brace is doubled and then
    // wrapped, so one character becomes four.
    const struct
    {
        const char* in;
        const char* out;
    } cases[] = {
        {"", ""},
        {"}", "{}}}"},
        {"a b", "a b"},
        {"\"quoted\" \xC3\xA9", "\"quoted\" \xC3\xA9"},
        {"a;b", "{a;b}"},
        {"x@y", "{x@y}"},
        {"a}b{", "{a}}b{}"},
        {"!", "{!}"},
        {"(", "{(}"},
        {"?", "{?}"},
        {"[", "{[}"},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(c.out, Narrow(ConnectionSettingParser::FormatAttrValue(orvex_wstring(c.in)))) << c.in;
    }
}

// What the driver writes back must parse to the value it formatted.
TEST(FormatAttrValueTest, BuildThenParseRoundTrips)
{
    const char* const samples[] = {"plain", "a;b", "}", "}}{", "{x}", "=;=", "p@ss w0rd!", "  lead", "\xE2\x82\xAC;"};
    DSIConnSettingRequestMap formatted;
    formatted[orvex_wstring("DSN")] = Variant(orvex_wstring("d"));
    int i = 0;
    for (const char* sample : samples)
    {
        formatted[orvex_wstring("K" + std::to_string(i++))] =
            Variant(ConnectionSettingParser::FormatAttrValue(orvex_wstring(sample)));
    }
    // The values go in already formatted. False puts DSN first, so the parser below also has to
    // return false.
    const orvex_wstring built = ConnectionSettingParser::BuildConnectionString(formatted, false);
    DSIConnSettingRequestMap values;
    DSIConnSettingRequestMap raw;
    EXPECT_FALSE(ConnectionSettingParser::ParseConnectionString(built, values, raw));
    // Restarted so that the samples get the same keys as when the map was filled.
    i = 0;
    for (const char* sample : samples)
    {
        const std::string key = "K" + std::to_string(i++);
        std::string expected = sample;
        // A plain value loses the blanks before it; braced ones keep them.
        if (expected == "  lead")
        {
            expected = "lead";
        }
        EXPECT_EQ(expected, Narrow(values[orvex_wstring(key)].GetWStringValue())) << key;
    }
}

// The flag chooses which pair leads, Driver for true and DSN for false; the rest follows in map
// order. If the leading key is missing, the map order is all that remains. Values are copied as
// they are, so {x} keeps its braces.
TEST(BuildConnectionStringTest, LeadPairFirstThenMapOrder)
{
    DSIConnSettingRequestMap map;
    map[orvex_wstring("UID")] = Variant(orvex_wstring("u"));
    map[orvex_wstring("Driver")] = Variant(orvex_wstring("{x}"));
    map[orvex_wstring("DSN")] = Variant(orvex_wstring("d"));
    map[orvex_wstring("AUTH")] = Variant(orvex_wstring("0"));
    EXPECT_EQ("Driver={x};AUTH=0;DSN=d;UID=u;", Narrow(ConnectionSettingParser::BuildConnectionString(map, true)));
    EXPECT_EQ("DSN=d;AUTH=0;Driver={x};UID=u;", Narrow(ConnectionSettingParser::BuildConnectionString(map, false)));
    map.erase(orvex_wstring("DSN"));
    EXPECT_EQ("AUTH=0;Driver={x};UID=u;", Narrow(ConnectionSettingParser::BuildConnectionString(map, false)));
    EXPECT_EQ("", Narrow(ConnectionSettingParser::BuildConnectionString(DSIConnSettingRequestMap(), true)));
}

TEST(BuildConnectionStringTest, BrowseResult)
{
    // An optional setting gets a leading asterisk, and a label follows the key after a colon. One
    // value stands alone, several are listed in braces, and a setting without values gives an
    // empty pair of braces.
    ConnectionSettingMap map;
    ConnectionSetting host(Orvex::Support::SETTING_REQUIRED);
    host.InsertValue(Variant(orvex_wstring("?")));
    map[orvex_wstring("HOST")] = host;
    ConnectionSetting auth(Orvex::Support::SETTING_OPTIONAL);
    auth.SetLabel(orvex_wstring("Mechanism"));
    auth.InsertValue(Variant(orvex_wstring("0")));
    auth.InsertValue(Variant(orvex_wstring("1")));
    map[orvex_wstring("AuthMech")] = auth;
    map[orvex_wstring("Empty")] = ConnectionSetting(Orvex::Support::SETTING_REQUIRED);
    EXPECT_EQ("*AuthMech:Mechanism={0,1};Empty={};HOST=?;", Narrow(ConnectionSettingParser::BuildConnectionString(map)));
    EXPECT_EQ("", Narrow(ConnectionSettingParser::BuildConnectionString(ConnectionSettingMap())));
}
}
