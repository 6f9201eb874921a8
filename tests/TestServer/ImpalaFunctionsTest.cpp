/*
 * Runs a table of SQL queries against one in-process test server and checks each result as text.
 * Every row of the table becomes its own test: it opens a new client session, sends the query and
 * compares the single value that comes back. Rows marked as failing take the other path, where the
 * client's exception must carry the expected piece of text. The server is shared by the whole
 * suite, so the queries only read.
 */
#include "RunningServer.h"

#include "TestServer/ClientError.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Orvex
{
namespace TestServer
{
namespace
{

struct FunctionCase
{
    // Becomes the last part of the test's name, so it must be unique and hold only letters, digits
    // or underscores, as GoogleTest demands.
    std::string name;
    std::string query;
    // A null is written as NULL, which keeps it apart from the empty text that REPEAT('ab', 0)
    // gives. A failing case needs a non-empty piece, because an empty one is found in any message.
    std::string value; // the one value, or a piece of the error's text
    bool fails;
};

// The functions SQLite lacks, as the driver writes them: NULL in gives NULL out,
// positions count characters, and the date parts read the sample data's timestamps.
const std::vector<FunctionCase> FUNCTION_CASES = {
    {"ConcatJoinsAll", "SELECT CONCAT(language, '-', id, '.') FROM greetings WHERE id = 1", "English-1.", false},
    {"ConcatWithNullIsNull", "SELECT CONCAT('a', NULL, 'b')", "NULL", false},
    {"ConcatWithoutArguments", "SELECT CONCAT()", "CONCAT needs at least one argument", true},
    {"AsciiOfFirstCharacter", "SELECT ASCII('Ab')", "65", false},
    {"AsciiOfEmpty", "SELECT ASCII('')", "0", false},
    {"AsciiOfNull", "SELECT ASCII(NULL)", "NULL", false},
    {"LocateFromStart", "SELECT LOCATE('o', 'Hello, world')", "5", false},
    {"LocateFromPosition", "SELECT LOCATE('o', 'Hello, world', 6)", "9", false},
    {"LocateAtTheGivenPosition", "SELECT LOCATE('o', 'Hello, world', 5)", "5", false},
    {"LocateNotFound", "SELECT LOCATE('x', 'Hello')", "0", false},
    {"LocateStartBelowOne", "SELECT LOCATE('H', 'Hello', 0)", "0", false},
    {"LocateStartPastTheEnd", "SELECT LOCATE('o', 'Hello', 7)", "0", false},
    {"LocateCountsCharacters", "SELECT LOCATE('Gott', greeting) FROM greetings WHERE id = 2", "6", false},
    {"LocateStartCountsCharacters", "SELECT LOCATE('т', 'Привет, т', 7)", "9", false},
    {"LocateWithNull", "SELECT LOCATE(NULL, 'Hello')", "NULL", false},
    {"RepeatTimes", "SELECT REPEAT('ab', 3)", "ababab", false},
    {"RepeatZeroTimes", "SELECT REPEAT('ab', 0)", "", false},
    {"RepeatNegativeTimes", "SELECT REPEAT('ab', -2)", "", false},
    {"RepeatPastTheLengthLimit", "SELECT REPEAT('ab', 4611686018427387904)", "too big", true},
    {"RepeatNull", "SELECT REPEAT(NULL, 2)", "NULL", false},
    {"SpaceOfThree", "SELECT '[' || SPACE(3) || ']'", "[   ]", false},
    {"SpaceOfNull", "SELECT SPACE(NULL)", "NULL", false},
    {"YearOfColumn", "SELECT YEAR(since) FROM sales.customers WHERE id = 3", "2021", false},
    {"MonthOfColumn", "SELECT MONTH(since) FROM sales.customers WHERE id = 3", "1", false},
    {"DayOfColumn", "SELECT DAY(since) FROM sales.customers WHERE id = 3", "2", false},
    {"HourOfColumn", "SELECT HOUR(since) FROM sales.customers WHERE id = 3", "8", false},
    {"MinuteOfColumn", "SELECT MINUTE(since) FROM sales.customers WHERE id = 3", "15", false},
    {"SecondOfColumnWithFraction", "SELECT SECOND(since) FROM sales.customers WHERE id = 3", "30", false},
    {"HourOfADate", "SELECT HOUR('2001-02-03')", "0", false},
    {"DayOfADate", "SELECT DAY('2001-02-03')", "3", false},
    {"YearOfNullColumn", "SELECT YEAR(since) FROM sales.customers WHERE id = 4", "NULL", false},
    {"YearOfNoTimestamp", "SELECT YEAR('yesterday')", "NULL", false},
    {"MonthOutOfRange", "SELECT MONTH('2001-13-01')", "NULL", false},
    {"YearOfANumber", "SELECT YEAR(2001)", "NULL", false},
};

class ImpalaFunctionTest : public testing::TestWithParam<FunctionCase>
{
protected:
    // Started once before the first case and stopped after the last, so the cases don't each pay
    // for a server start.
    static void SetUpTestSuite() { s_server = std::make_unique<RunningServer>(); }
    static void TearDownTestSuite() { s_server.reset(); }

    static inline std::unique_ptr<RunningServer> s_server;
};

TEST_P(ImpalaFunctionTest, GivesImpalasValue)
{
    const FunctionCase& c = GetParam();
    // Stays outside the try block, so that a ClientError while connecting fails the test instead
    // of passing for the error a case expects.
    auto client = s_server->Connect();
    try
    {
        const auto rows = Texts(client->Query(c.query));
        // A case that should fail but returns rows stops here.
        ASSERT_FALSE(c.fails) << c.query;
        ASSERT_EQ(1u, rows.size()) << c.query;
        ASSERT_EQ(1u, rows[0].size()) << c.query;
        // Compared as a whole, unlike error texts. For example, LOCATE('т', 'Привет, т', 7) starts
        // after the six letters of the first word, passes the comma at 7 and the space at 8, and
        // must give 9; counting UTF-8 bytes would give another number.
        EXPECT_EQ(c.value, rows[0][0]) << c.query;
    }
    catch (const ClientError& e)
    {
        // An error in a case that should give a value ends the test here, with the query and the
        // message in the output.
        ASSERT_TRUE(c.fails) << c.query << ": " << e.Message();
        EXPECT_NE(std::string::npos, e.Message().find(c.value)) << e.Message();
    }
}

INSTANTIATE_TEST_SUITE_P(Functions, ImpalaFunctionTest, testing::ValuesIn(FUNCTION_CASES),
                         [](const testing::TestParamInfo<FunctionCase>& info) { return info.param.name; });

} // namespace
} // namespace TestServer
} // namespace Orvex
