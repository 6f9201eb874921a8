// The counting aggregates and the protocol of the aggregate base: COUNT, COUNT(DISTINCT) and
// COUNT(*) over NULLs, empty groups and single rows; what the base fetches of an argument and how
// its life cycle reaches the argument.

#include "AggregateTestSupport.h"
#include "../ETScriptedFailure.h"
#include "../ETThrownText.h"

#include "DSI/TemporaryTable/TemporaryTable.h"
#include "SQLEngine/ETree/Aggregates/ETCountAggrFn.h"
#include "SQLEngine/ETree/Aggregates/ETCountDistinctAggrFn.h"
#include "SQLEngine/ETree/Aggregates/ETCountStarAggrFn.h"

#include <gtest/gtest.h>

#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace Orvex::SQLEngine;
using Orvex::Support::SharedPtr;
using ETTestSupport::AggregateEnvironment;
using ETTestSupport::ETTypedArgument;
using ETTestSupport::MakeMetadata;
using ETTestSupport::RetrieveCount;

using Rows = std::vector<std::optional<int>>;

// One input group and the results expected from it. COUNT(*) has no field because its expected
// value is the number of rows, NULLs included.
struct CountCase
{
    const char* m_name;
    // std::nullopt is a NULL row; an empty vector is a group without rows, for which Update is not
    // called at all.
    Rows m_rows;
    std::uint64_t m_count;
    std::uint64_t m_distinctCount;
};

class ETCountFamilyTest : public ::testing::TestWithParam<CountCase>
{
protected:
    // GoogleTest builds a new fixture for each case, so the distinct count starts with its own
    // environment. As a fixture member it also outlives the nodes created in the test body.
    AggregateEnvironment m_env;
};

// The three counts of one group, each node fed the same rows.
TEST_P(ETCountFamilyTest, CountsNonNullDistinctAndAllRows)
{
    const CountCase& c = GetParam();
    // The nodes receive only the raw pointer while this holder keeps ownership, so it is declared
    // before them and destroyed after them.
    auto metadata = MakeMetadata(SQL_INTEGER);
    // Both argument-based counts share this node, so a single Set per row feeds them the same
    // value. COUNT(*) takes no argument and counts its Update calls.
    SharedPtr<ETTypedArgument<int>> argument(new ETTypedArgument<int>());
    ETCountAggrFn count(argument, metadata.get());
    ETCountDistinctAggrFn distinctCount(argument, metadata.get(), 10, m_env.Cancel(), m_env.Context());
    ETCountStarAggrFn countStar;
    count.Reset();
    distinctCount.Reset();
    countStar.Reset();
    for (const std::optional<int>& row : c.m_rows)
    {
        argument->Set(row);
        count.Update();
        distinctCount.Update();
        countStar.Update();
    }
    // The second pass shows that retrieving a result does not consume it: the distinct count must
    // give the same answer again after its values have been evaluated once.
    for (int read = 0; read < 2; ++read)
    {
        SCOPED_TRACE(read);
        EXPECT_FALSE(RetrieveCount(count).m_isNull);
        EXPECT_EQ(c.m_count, RetrieveCount(count).m_count);
        EXPECT_FALSE(RetrieveCount(distinctCount).m_isNull);
        EXPECT_EQ(c.m_distinctCount, RetrieveCount(distinctCount).m_count);
        EXPECT_FALSE(RetrieveCount(countStar, false).m_isNull);
        EXPECT_EQ(c.m_rows.size(), RetrieveCount(countStar, false).m_count);
    }
}

// In DistinctAcrossNulls the rows 3, 1, 3, NULL, 1 hold four non-null values, so COUNT is 4; only
// 1 and 3 differ, so COUNT(DISTINCT) is 2; COUNT(*) is 5. The last argument names each case after
// m_name, so names must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(Groups, ETCountFamilyTest,
    ::testing::Values(CountCase{"Empty", {}, 0, 0}, CountCase{"OneRow", {7}, 1, 1},
        CountCase{"OneNull", {std::nullopt}, 0, 0},
        CountCase{"OnlyNulls", {std::nullopt, std::nullopt, std::nullopt}, 0, 0},
        CountCase{"OneNullOneRepeat", {1, std::nullopt, 1, 2}, 3, 2},
        CountCase{"DistinctAcrossNulls", {3, 1, 3, std::nullopt, 1}, 4, 2},
        CountCase{"NegativesAndZero", {-1, 0, 1, -1, 0}, 5, 3}),
    [](const ::testing::TestParamInfo<CountCase>& info) { return std::string(info.param.m_name); });

// A group that follows a group with values starts from nothing: the counts and the store are reset.
TEST(ETCountAggrFnTest, AGroupAfterAGroupWithValuesStartsFromZero)
{
    AggregateEnvironment env;
    auto metadata = MakeMetadata(SQL_INTEGER);
    SharedPtr<ETTypedArgument<int>> argument(new ETTypedArgument<int>());
    ETCountAggrFn count(argument, metadata.get());
    ETCountDistinctAggrFn distinctCount(argument, metadata.get(), 10, env.Cancel(), env.Context());
    ETCountStarAggrFn countStar;

    // The call is unqualified: FeedGroup is found through the namespace of the argument's type.
    FeedGroup(count, *argument, {1, 2, 3});
    FeedGroup(distinctCount, *argument, {1, 2, 3});
    // These are assertions because a zero after the second group proves a reset only if the first
    // group really counted 3.
    ASSERT_EQ(3u, RetrieveCount(count).m_count);
    ASSERT_EQ(3u, RetrieveCount(distinctCount).m_count);

    // A group of NULLs adds nothing by itself, so a count left over from the first group would
    // show up as 3.
    FeedGroup(count, *argument, {std::nullopt, std::nullopt});
    FeedGroup(distinctCount, *argument, {std::nullopt, std::nullopt});
    EXPECT_EQ(0u, RetrieveCount(count).m_count);
    EXPECT_EQ(0u, RetrieveCount(distinctCount).m_count);

    // COUNT(*) counts NULL rows too, so a NULL group could not show its reset. One row followed by
    // Reset, with no further Update, does.
    countStar.Update();
    countStar.Reset();
    EXPECT_EQ(0u, RetrieveCount(countStar, false).m_count);
}

// The argument node a test can watch: what each fetch asked for, and the life-cycle calls.
class RecordingArgument : public ETTestSupport::ETScriptedValueExpr
{
public:
    bool RetrieveData(ETDataRequest& request) override
    {
        // The size is recorded before the fetch is passed on, so a fetch that then throws is
        // recorded as well.
        m_maxSizes.push_back(request.GetMaxSize());
        return ETScriptedValueExpr::RetrieveData(request);
    }

    // One entry per fetch, in call order.
    std::vector<std::intptr_t> m_maxSizes;
};

// Stands for TemporaryTable::GetMaxCachedLOBSize() in the table below.
const std::intptr_t CACHED_LONG_DATA = -2;

struct MaxSizeCase
{
    const char* m_name;
    short m_sqlType;
    // The limit expected in the request: -1 for the whole value, 0 for fixed-size types, or
    // CACHED_LONG_DATA, which the test replaces before comparing.
    std::intptr_t m_maxSize;
};

class ETAggregateArgumentSizeTest : public ::testing::TestWithParam<MaxSizeCase>
{
};

// Long data is fetched up to what a temporary-table row keeps, other character and binary values
// whole, fixed-size values without a limit.
TEST_P(ETAggregateArgumentSizeTest, FetchesAsMuchAsTheTypeClassAllows)
{
    const MaxSizeCase& c = GetParam();
    auto metadata = MakeMetadata(c.m_sqlType);
    SharedPtr<RecordingArgument> argument(new RecordingArgument());
    ETCountAggrFn count(argument, metadata.get());
    count.Reset();
    count.Update();
    // The marker is resolved while the test runs, so the table needs no library call during static
    // initialization. It must differ from -1 and 0, which are real expectations.
    const std::intptr_t expected = (CACHED_LONG_DATA == c.m_maxSize)
                                       ? static_cast<std::intptr_t>(Orvex::DSI::TemporaryTable::GetMaxCachedLOBSize())
                                       : c.m_maxSize;
    // Comparing with a one-element vector also checks that a single Update fetches the argument
    // exactly once.
    EXPECT_EQ(std::vector<std::intptr_t>{expected}, argument->m_maxSizes);
}

INSTANTIATE_TEST_SUITE_P(TypeClasses, ETAggregateArgumentSizeTest,
    ::testing::Values(MaxSizeCase{"LongVarchar", SQL_LONGVARCHAR, CACHED_LONG_DATA},
        MaxSizeCase{"WLongVarchar", SQL_WLONGVARCHAR, CACHED_LONG_DATA},
        MaxSizeCase{"LongVarbinary", SQL_LONGVARBINARY, CACHED_LONG_DATA}, MaxSizeCase{"Char", SQL_CHAR, -1},
        MaxSizeCase{"Varchar", SQL_VARCHAR, -1}, MaxSizeCase{"WChar", SQL_WCHAR, -1},
        MaxSizeCase{"WVarchar", SQL_WVARCHAR, -1}, MaxSizeCase{"Binary", SQL_BINARY, -1},
        MaxSizeCase{"Varbinary", SQL_VARBINARY, -1}, MaxSizeCase{"Integer", SQL_INTEGER, 0},
        MaxSizeCase{"Decimal", SQL_DECIMAL, 0}, MaxSizeCase{"Timestamp", SQL_TYPE_TIMESTAMP, 0}),
    [](const ::testing::TestParamInfo<MaxSizeCase>& info) { return std::string(info.param.m_name); });

// Counts whatever visitor entry it is led to.
class AggregateVisitor : public ETNodeVisitor
{
public:
    // Neither override calls the other, so the two counters tell which entry a node chose in
    // AcceptVisitor.
    void VisitAggregateFn(ETAggregateFn*) override { ++m_aggregates; }
    void VisitCountStarAggrFn(ETCountStarAggrFn*) override { ++m_countStars; }

    int m_aggregates = 0;
    int m_countStars = 0;
};

// Open, IsOpen and Close reach the argument; Reset and Update work on the count alone, and Close
// leaves an empty group.
TEST(ETCountAggrFnTest, LifeCycleReachesTheArgumentAndCloseEmptiesTheGroup)
{
    auto metadata = MakeMetadata(SQL_VARCHAR);
    SharedPtr<RecordingArgument> argument(new RecordingArgument());
    ETCountAggrFn count(argument, metadata.get());
    EXPECT_EQ(ET_NT_AGGREGATE_FN, count.GetNodeType());
    EXPECT_EQ(SE_FUNCT_COUNT, count.GetAggregationType());
    EXPECT_EQ(SE_SET_QUANTIFIER_ALL, count.GetQuantifierType());
    ASSERT_EQ(1u, count.GetChildCount());
    EXPECT_EQ(argument.Get(), count.GetChild(0));
    AggregateVisitor visitor;
    count.AcceptVisitor(&visitor);
    EXPECT_EQ(1, visitor.m_aggregates);

    count.Open();
    EXPECT_TRUE(count.IsOpen());
    count.Reset();
    // The length of the value does not matter to COUNT: two Updates over the same 400 characters
    // give 2.
    argument->SetValue(std::string(400, 'v'));
    count.Update();
    count.Update();
    EXPECT_EQ(0, argument->Calls("Reset"));
    EXPECT_EQ(0, argument->Calls("Update"));
    EXPECT_EQ(2u, RetrieveCount(count).m_count);

    // The result has to be read before this call, since Close sets the count back to 0.
    count.Close();
    EXPECT_EQ(1, argument->Calls("Close"));
    EXPECT_FALSE(count.IsOpen());
    EXPECT_EQ(0u, RetrieveCount(count).m_count);
}

// A failing argument fails the Update; the rows counted before stay counted.
TEST(ETCountAggrFnTest, AnArgumentErrorPassesOnAndKeepsTheEarlierCount)
{
    auto metadata = MakeMetadata(SQL_VARCHAR);
    SharedPtr<RecordingArgument> argument(new RecordingArgument());
    ETCountAggrFn count(argument, metadata.get());
    count.Reset();
    argument->SetValue("a");
    count.Update();
    // The next fetch throws. The count can stay at 1 only if Update fetches the argument before it
    // adds the row.
    argument->FailOn("RetrieveData");
    EXPECT_THROW(count.Update(), ETTestSupport::ETScriptedFailure);
    EXPECT_EQ(1u, RetrieveCount(count).m_count);
}

TEST(ETCountStarAggrFnTest, HasNoChildAndItsCountSurvivesClose)
{
    ETCountStarAggrFn countStar;
    EXPECT_EQ(ET_NT_COUNT_STAR_AGGR_FN, countStar.GetNodeType());
    EXPECT_EQ(0u, countStar.GetChildCount());
    // The complete text is compared, including the parts after the message key, so changing any of
    // them in the node breaks this test.
    EXPECT_EQ("InvalidOperation|GetChild|ETree/Value/AggregateFunctions/ETCountStarAggrFn|94",
        ETTestSupport::ThrownText([&] { countStar.GetChild(0); }));
    AggregateVisitor visitor;
    countStar.AcceptVisitor(&visitor);
    // COUNT(*) is led to its own visitor entry and not to the general one that ETCountAggrFn uses.
    EXPECT_EQ(1, visitor.m_countStars);
    EXPECT_EQ(0, visitor.m_aggregates);

    countStar.Open();
    EXPECT_TRUE(countStar.IsOpen());
    // No Reset came before these Updates, so the 2 read below also shows that a new node starts
    // from zero.
    countStar.Update();
    countStar.Update();
    // Unlike ETCountAggrFn, this node keeps its count through Close, so only Reset separates one
    // group from the next.
    countStar.Close();
    EXPECT_EQ(2u, RetrieveCount(countStar, false).m_count);
}

} // namespace
