/*
 * Checks how ETRowCountResult gathers the row counts of several sets and hands them out, in the
 * two modes its second constructor argument selects. With true, the counts run into one total that
 * is a single result; with false, each count is a result of its own, reached in order through
 * Next. In both modes AddRowCount fills the object first, then GetRowCount, HasRowCount, Next and
 * Reset read it. Further tests cover the limit on the number of results and the calls a result
 * without rows refuses.
 */
#include "SQLEngine/ETree/ETRowCountResult.h"

#include "SQLEngine/ETree/ETResults.h"
#include "Support/ErrorException.h"
#include "SQLEngine/ThrownError.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using SQLEngineTestSupport::ThrownKeyAndFirstParameter;
using Orvex::SQLEngine::ETResults;
using Orvex::SQLEngine::ETRowCountResult;

namespace {

// Sentinel for a count nobody knows. It shares the range of real counts, so a sum that lands on it
// also reads as unknown.
constexpr std::uintptr_t UNKNOWN = ETRowCountResult::UNKNOWN_ROW_COUNT;

struct SummedCase
{
    const char* name;
    std::vector<std::uintptr_t> counts;
    std::uintptr_t total;
};

class ETRowCountResultSummedTest : public ::testing::TestWithParam<SummedCase>
{
};

TEST_P(ETRowCountResultSummedTest, OneResultHoldingTheTotal)
{
    const SummedCase& c = GetParam();
    // Planned for one set more than is added, so GetNumRowCountsAdded has to report the counts
    // received and not the planned number.
    ETRowCountResult result(c.counts.size() + 1, true);
    for (std::uintptr_t count : c.counts)
    {
        result.AddRowCount(count);
    }
    EXPECT_EQ(c.counts.size(), result.GetNumRowCountsAdded());
    EXPECT_EQ(c.total, result.GetRowCount());
    // Zero is a known count: the AllZero case must answer true here, only the sentinel answers
    // false.
    EXPECT_EQ(UNKNOWN != c.total, result.HasRowCount());
    EXPECT_EQ(1, result.GetResultsCount());
    EXPECT_EQ(&result, result.GetCurrentResult());

    // There is never a second summed result.
    EXPECT_FALSE(result.Next());
    EXPECT_EQ(nullptr, result.GetCurrentResult());
    result.Reset();
    EXPECT_EQ(&result, result.GetCurrentResult());
}

// In OverflowStaysUnknown the 5 carries UNKNOWN - 3 past the sentinel, and the later 1 must not
// turn the total back into a number. ExactlyToTheTop adds 3 and lands on the sentinel itself.
INSTANTIATE_TEST_SUITE_P(Counts, ETRowCountResultSummedTest,
    ::testing::Values(SummedCase{"NoneAdded", {}, UNKNOWN},
        SummedCase{"ThreeAndFour", {3, 4}, 7},
        SummedCase{"TwoZeroFive", {2, 0, 5}, 7},
        SummedCase{"AllZero", {0, 0}, 0},
        SummedCase{"OverflowStaysUnknown", {UNKNOWN - 3, 5, 1}, UNKNOWN},
        SummedCase{"ExactlyToTheTop", {UNKNOWN - 3, 3}, UNKNOWN},
        SummedCase{"OneUnknownStaysUnknown", {3, UNKNOWN, 4}, UNKNOWN},
        SummedCase{"UnknownFirst", {UNKNOWN, 0}, UNKNOWN}),
    [](const ::testing::TestParamInfo<SummedCase>& info) { return info.param.name; });

TEST(ETRowCountResultTest, PerSetCountsWalkInOrder)
{
    ETRowCountResult result(3, false);
    for (std::uintptr_t count : {3u, 0u, 5u})
    {
        result.AddRowCount(count);
    }
    EXPECT_EQ(3, result.GetResultsCount());
    // The first count is current before any Next, so it is read here and the loop starts with the
    // second.
    std::vector<std::uintptr_t> walked{result.GetRowCount()};
    while (result.Next())
    {
        walked.push_back(result.GetRowCount());
    }
    EXPECT_EQ((std::vector<std::uintptr_t>{3, 0, 5}), walked);
    // The last count stays current after the walk.
    EXPECT_EQ(&result, result.GetCurrentResult());
    EXPECT_TRUE(result.HasRowCount());
    result.Reset();
    EXPECT_EQ(3u, result.GetRowCount());

    // An unknown count of one set is kept as such, its neighbours are not touched.
    ETRowCountResult ddl(2, false);
    ddl.AddRowCount(UNKNOWN);
    ddl.AddRowCount(4);
    EXPECT_FALSE(ddl.HasRowCount());
    ASSERT_TRUE(ddl.Next());
    EXPECT_EQ(4u, ddl.GetRowCount());
}

TEST(ETRowCountResultTest, PerSetWithoutCountsKnowsNothing)
{
    // The first set failed: no count was added although two sets were planned.
    ETRowCountResult result(2, false);
    EXPECT_FALSE(result.HasRowCount());
    EXPECT_EQ(UNKNOWN, result.GetRowCount());
    EXPECT_EQ(nullptr, result.GetCurrentResult());
    EXPECT_FALSE(result.Next());
    EXPECT_EQ(0, result.GetResultsCount());
}

TEST(ETRowCountResultTest, RefusesMoreCountsThanAResultsListCanNumber)
{
    // The plan allows one set more than the limit, so the refusal below comes from the limit and
    // not from the plan.
    ETRowCountResult result(ETResults::MAX_RESULTS + 1, false);
    for (std::size_t set = 0; set < ETResults::MAX_RESULTS; ++set)
    {
        result.AddRowCount(1);
    }
    EXPECT_EQ(65535, result.GetResultsCount());
    EXPECT_EQ("TooManyResults 65535", ThrownKeyAndFirstParameter([&] { result.AddRowCount(1); }));
    EXPECT_EQ(65535, result.GetResultsCount());
    EXPECT_EQ(ETResults::MAX_RESULTS, result.GetNumRowCountsAdded());

    // Summed there is one result however many sets ran.
    ETRowCountResult summed(ETResults::MAX_RESULTS + 1, true);
    // The bound is inclusive: 65535 + 1 rounds of 1 make the 65536 expected below.
    for (std::size_t set = 0; set <= ETResults::MAX_RESULTS; ++set)
    {
        summed.AddRowCount(1);
    }
    EXPECT_EQ(65536u, summed.GetRowCount());
}

TEST(ETRowCountResultTest, HasNoRowsToReadAndCastsToItsOwnKind)
{
    ETRowCountResult result(1, false);
    EXPECT_EQ(Orvex::DSI::RESULT_ROW_COUNT, result.GetResultType());
    EXPECT_EQ(nullptr, result.GetSelectColumns());
    EXPECT_EQ("InvalidOperation RetrieveData", ThrownKeyAndFirstParameter([&] { result.RetrieveData(0, nullptr, 0, -1); }));
    EXPECT_EQ("InvalidOperation MarkCell", ThrownKeyAndFirstParameter([&] { result.MarkCell(0); }));
    EXPECT_EQ("InvalidOperation SetCursorType", ThrownKeyAndFirstParameter([&] { result.SetCursorType(Orvex::DSI::CURSOR_FORWARD_ONLY); }));
    EXPECT_EQ("InvalidOperation Move", ThrownKeyAndFirstParameter([&] { result.Move(Orvex::DSI::DIR_NEXT, 0); }));
    // Closing the cursor is accepted without a throw, unlike the other cursor calls here.
    result.CloseCursor();
    EXPECT_EQ(&result, result.GetAsRowCountResult());
    EXPECT_EQ("InvalidOperation GetAsResultSet", ThrownKeyAndFirstParameter([&] { result.GetAsResultSet(); }));
    EXPECT_EQ("InvalidOperation GetAsProcedureResult", ThrownKeyAndFirstParameter([&] { result.GetAsProcedureResult(); }));
}

} // namespace
