#include "TestServer/ClientError.h"
#include "TestServer/RunningServer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Orvex
{
namespace TestServer
{
namespace
{

using Rows = std::vector<std::vector<std::string>>;

struct EscapeCase
{
    std::string name;
    std::string literals; // the select list
    std::vector<std::string> values;
};

// String literals read as Impala reads them: backslash escapes, and the literal ends at
// the first quote no backslash escapes.
const std::vector<EscapeCase> ESCAPE_CASES = {
    {"Quote", R"('it\'s')", {"it's"}},
    {"Backslash", R"('a\\b')", {"a\\b"}},
    {"DoubleQuote", R"('say \"hi\"')", {"say \"hi\""}},
    {"ControlCharacters",
     R"('a\nb\tc\rd\be\Zf')",
     {"a\nb\tc\rd\be\x1a"
      "f"}},
    {"LikeWildcardsKeepTheirBackslash", R"('100\% \_')", {"100\\% \\_"}},
    {"OtherCharacterStandsForItself", R"('\q\é')", {"qé"}},
    // An escaped backslash before the closing quote ends the literal there.
    {"TrailingEscapedBackslash", R"('a\\', 'b')", {"a\\", "b"}},
    {"CommentMarkersInside", R"('x -- \' /* y')", {"x -- ' /* y"}},
    {"DoubledQuotesStillJoin", R"('it''s')", {"it's"}},
    {"Empty", R"('')", {""}},
};

class StringLiteralEscapeTest : public testing::TestWithParam<EscapeCase>
{
};

TEST_P(StringLiteralEscapeTest, ReadsTheValueImpalaWould)
{
    RunningServer server;
    auto client = server.Connect();
    EXPECT_EQ(Texts(client->Query("SELECT " + GetParam().literals)), (Rows{GetParam().values}));
}

INSTANTIATE_TEST_SUITE_P(Literals, StringLiteralEscapeTest, testing::ValuesIn(ESCAPE_CASES),
                         [](const testing::TestParamInfo<EscapeCase>& info) { return info.param.name; });

// Written values go through the same reading, and a literal that never ends stays an error.
TEST(StringLiteralEscape, StoredValuesAndUnterminatedLiterals)
{
    RunningServer server;
    auto client = server.Connect();
    client->Query(R"(INSERT INTO greetings VALUES (7, 'Irish', 'Dia dhuit, a Sh\'eáin'))");
    EXPECT_EQ(Texts(client->Query(R"(SELECT id FROM greetings WHERE greeting = 'Dia dhuit, a Sh\'eáin')")),
              (Rows{{"7"}}));
    EXPECT_THROW(client->Query(R"(SELECT 'it\')"), ClientError);
}

} // namespace
} // namespace TestServer
} // namespace Orvex
