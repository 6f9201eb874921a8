/*
 * Checks the mapping from DiagState values to SQLSTATEs and origins, and the count of processed
 * parameter sets. The table test builds one text row per state and one per extra key, then
 * compares them in order with a golden file, so adding or renumbering a state means changing that
 * file too. The other tests cover values without a table entry and the handling of parameter
 * status arrays.
 */
#include "ODBC/Diagnostics/StateUtilities.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sqlext.h>
#include <sstream>
#include <string>
#include <vector>

using namespace Orvex::ODBC;
using namespace Orvex::Support;

namespace
{
// Returns the lines in file order, dropping blank ones and those that start with '#'. If the file
// can't be opened, the expectation fails but an empty vector still comes back; the caller's size
// check then ends the test.
std::vector<std::string> ReadGoldenLines()
{
    std::ifstream golden(ORVEX_TEST_DATA_DIR "/ODBC/Diagnostics/StateUtilities.golden");
    EXPECT_TRUE(golden.good());
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(golden, line))
    {
        if (!line.empty() && ('#' != line[0]))
        {
            lines.push_back(line);
        }
    }
    return lines;
}
}

// Every DiagState with its 3.x and 2.x SQLSTATE and its subclass origin (so
// also the ODBC-specific flag), then the 2.x map keys that no state carries,
// then SQLSTATEs the map lacks and that take the defaults.
TEST(StateUtilitiesTest, GoldenTable)
{
    std::vector<std::string> actual;
    for (int state = 0; state < DIAG_STATE_COUNT; ++state)
    {
        const DiagState diagState = static_cast<DiagState>(state);
        const SQLState odbc3x = StateUtilities::GetODBC3xState(diagState);
        std::ostringstream row;
        row << state << ' ' << odbc3x.c_str() << ' ' << StateUtilities::ConvertODBC3xTo2xState(odbc3x).c_str()
            << ' ' << StateUtilities::GetSubclassOrigin(diagState);
        EXPECT_EQ(
            StateUtilities::IsStateODBCSpecific(diagState),
            StateUtilities::GetSubclassOrigin(diagState) == StateUtilities::ODBC_3_ORIGIN);
        actual.push_back(row.str());
    }
    for (const char* key : {"01S03", "01S04", "22005", "37000", "70100", "HY093", "S1002", "S1094", "S1108", "S1T00",
                            "40002", "01ABC", "99999", "02001", "HY0XX", "01S0Z", "IM001"})
    {
        actual.push_back(std::string(key) + ' ' + StateUtilities::ConvertODBC3xTo2xState(SQLState(key)).c_str());
    }

    const std::vector<std::string> expected = ReadGoldenLines();
    // This has to stop the test, because the loop below indexes both vectors by the size of one.
    ASSERT_EQ(expected.size(), actual.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
    {
        // The index counts kept lines from 0, so it differs from the file's own line number once
        // comments are present.
        EXPECT_EQ(expected[i], actual[i]) << "golden line " << i;
    }
}

TEST(StateUtilitiesTest, OriginsAndStatesOutsideTheTable)
{
    EXPECT_EQ("ODBC 3.0", StateUtilities::GetClassOrigin(SQLState("IM007")));
    EXPECT_EQ("ISO 9075", StateUtilities::GetClassOrigin(SQLState("HY000")));
    EXPECT_EQ("ISO 9075", StateUtilities::GetClassOrigin(SQLState("01S02")));
    // Integers cast to DiagState that have no entry, negative ones included, get defaults: origin
    // "ISO 9075", not ODBC-specific, and state HY000.
    EXPECT_EQ("ISO 9075", StateUtilities::GetSubclassOrigin(static_cast<DiagState>(200)));
    EXPECT_FALSE(StateUtilities::IsStateODBCSpecific(static_cast<DiagState>(107)));
    EXPECT_FALSE(StateUtilities::IsStateODBCSpecific(static_cast<DiagState>(-1)));
    EXPECT_EQ(SQLState("HY000"), StateUtilities::GetODBC3xState(static_cast<DiagState>(107)));
    EXPECT_EQ(SQLState("HY000"), StateUtilities::GetODBC3xState(static_cast<DiagState>(-5)));
    // Text after the fifth character plays no part in the comparison.
    EXPECT_EQ(SQLState("HY000"), SQLState("HY000XYZW"));
}

TEST(StateUtilitiesTest, CalculateNumParamSetsProcessed)
{
    const SQLUSMALLINT status[] = {SQL_PARAM_SUCCESS, SQL_PARAM_UNUSED, SQL_PARAM_ERROR, SQL_PARAM_UNUSED,
                                   SQL_PARAM_SUCCESS_WITH_INFO};
    // Only SQL_PARAM_UNUSED is left out; errors count as processed. The first two entries are one
    // success and one unused, giving 1; all five hold two unused, giving 3.
    EXPECT_EQ(0u, CalculateNumParamSetsProcessed(status, 0));
    EXPECT_EQ(1u, CalculateNumParamSetsProcessed(status, 2));
    EXPECT_EQ(3u, CalculateNumParamSetsProcessed(status, 5));
}
