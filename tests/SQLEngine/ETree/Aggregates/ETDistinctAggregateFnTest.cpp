// DISTINCT aggregates over their value store: the distinct values come back whole, once each and
// in ascending order of the argument's own type (unsigned, scaled, interval with fraction); long
// values that share a prefix stay apart or are refused; a group past the resident blocks swaps;
// cancel, state errors and the cached result.

#include "AggregateTestSupport.h"
#include "../ETThrownText.h"

#include "SQLEngine/ETree/Aggregates/ETCountDistinctAggrFn.h"
#include "SQLEngine/ETree/Aggregates/ETDistinctAggregateFn.h"
#include "SQLEngine/ETree/Aggregates/ETDistinctValueStore.h"
#include "Support/TypedDataWrapper/TDWDate.h"
#include "Support/TypedDataWrapper/TDWDaySecondInterval.h"
#include "Support/TypedDataWrapper/TDWExactNumericType.h"
#include "Support/TypedDataWrapper/TDWGuid.h"
#include "Support/TypedDataWrapper/TDWTimestamp.h"

#include <gtest/gtest.h>

#include <sql.h>
#include <sqlext.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace Orvex::SQLEngine;
using Orvex::Support::SharedPtr;
using Orvex::Support::SqlTypeMetadata;
using Orvex::Support::TDWDaySecondInterval;
using Orvex::Support::TDWExactNumericType;
using ETTestSupport::AggregateEnvironment;
using ETTestSupport::ETTypedArgument;
using ETTestSupport::MakeMetadata;
using ETTestSupport::RetrieveCount;
using ETTestSupport::ThrownText;

// A DISTINCT aggregate whose fold records every distinct value it is shown, in the order shown,
// and answers the last one.
template <typename T>
class CollectingDistinctFn : public ETDistinctAggregateFn<T, T>
{
public:
    CollectingDistinctFn(SharedPtr<ETValueExpr> argument, SqlTypeMetadata* metadata, unsigned int columnSize,
        std::atomic<bool>& cancel, DSIExtDataEngineContext* context)
        : ETDistinctAggregateFn<T, T>(argument, metadata, columnSize, SE_FUNCT_SUM, cancel, context)
    {
    }

    Orvex::Support::orvex_wstring GetLogString() const override
    {
        return Orvex::Support::orvex_wstring("CollectingDistinctFn");
    }

    bool Move() { return this->MoveToNextDistinctValue(); }
    void Read(T& value) { this->GetDistinctValue(value); }

    std::vector<T> m_visited;
    int m_calculations = 0;

protected:
    bool CalculateValue(T& result) override
    {
        ++m_calculations;
        m_visited.clear();
        while (Move())
        {
            T value;
            Read(value);
            m_visited.push_back(value);
            result = value;
        }
        return m_visited.empty();
    }
};

// The values a plain aggregate would see after the input was deduplicated, in ascending order.
template <typename T>
std::vector<T> SortedUnique(const std::vector<std::optional<T>>& rows)
{
    std::vector<T> values;
    for (const std::optional<T>& row : rows)
    {
        if (row.has_value())
        {
            values.push_back(*row);
        }
    }
    std::sort(values.begin(), values.end());
    values.erase(std::unique(values.begin(), values.end()), values.end());
    return values;
}

// Feeds the rows, shuffled with a fixed seed, and checks the walk the fold was shown.
template <typename T>
void ExpectWalkOverDeduplicatedInput(AggregateEnvironment& env, SqlTypeMetadata* metadata,
    std::vector<std::optional<T>> rows)
{
    std::mt19937 random(46);
    std::shuffle(rows.begin(), rows.end(), random);
    SharedPtr<ETTypedArgument<T>> argument(new ETTypedArgument<T>());
    CollectingDistinctFn<T> fn(argument, metadata, 0, env.Cancel(), env.Context());
    ETCountDistinctAggrFn count(argument, metadata, 0, env.Cancel(), env.Context());
    ETTestSupport::FeedGroup(fn, *argument, rows);
    ETTestSupport::FeedGroup(count, *argument, rows);

    auto request = ETTestSupport::MakeRequest(metadata->GetSqlType(), 0, 0, metadata->IsUnsigned());
    fn.RetrieveData(*request);
    const std::vector<T> expected = SortedUnique(rows);
    EXPECT_TRUE(expected == fn.m_visited);
    EXPECT_EQ(expected.size(), fn.m_visited.size());
    EXPECT_EQ(expected.size(), RetrieveCount(count).m_count);
}

TEST(ETDistinctAggregateFnTest, UnsignedBigintAbove2To63OrdersAndDeduplicatesAsUnsigned)
{
    AggregateEnvironment env;
    auto metadata = MakeMetadata(SQL_BIGINT, true);
    const unsigned long long top = std::numeric_limits<unsigned long long>::max();
    const unsigned long long half = 1ull << 63;
    ExpectWalkOverDeduplicatedInput<unsigned long long>(env, metadata.get(),
        {top, 1, half + 1, 1, top, half, std::nullopt, half + 1, 0});
}

TEST(ETDistinctAggregateFnTest, DecimalKeepsItsScaleThroughTheStore)
{
    AggregateEnvironment env;
    auto metadata = MakeMetadata(SQL_DECIMAL);
    metadata->SetPrecision(10);
    metadata->SetScale(4);
    auto value = [](const char* text) { return std::optional<TDWExactNumericType>(TDWExactNumericType(text, true)); };
    ExpectWalkOverDeduplicatedInput<TDWExactNumericType>(env, metadata.get(),
        {value("1.2345"), value("1.2346"), value("-0.0001"), value("1.2345"), std::nullopt, value("999999.9999"),
            value("-0.0001"), value("0.0001")});
}

TEST(ETDistinctAggregateFnTest, DayToSecondKeepsItsFractionThroughTheStore)
{
    AggregateEnvironment env;
    auto metadata = MakeMetadata(SQL_INTERVAL_DAY_TO_SECOND);
    metadata->SetLengthOrIntervalPrecision(2);
    metadata->SetPrecision(3);
    auto value = [](const std::string& text) {
        TDWDaySecondInterval interval;
        interval.Set(text.c_str(), static_cast<unsigned int>(text.size()), 2, 3, true);
        return std::optional<TDWDaySecondInterval>(interval);
    };
    ExpectWalkOverDeduplicatedInput<TDWDaySecondInterval>(env, metadata.get(),
        {value("1 02:03:04.123"), value("1 02:03:04.124"), value("-1 02:03:04.123"), value("1 02:03:04.123"),
            std::nullopt, value("0 00:00:00.001"), value("99 23:59:59.999"), value("-1 02:03:04.123")});
}

// COUNT(DISTINCT) over a typed argument, fed the rows shuffled.
template <typename T>
std::uint64_t CountDistinctTyped(short sqlType, std::vector<std::optional<T>> rows)
{
    AggregateEnvironment env;
    std::mt19937 random(46);
    std::shuffle(rows.begin(), rows.end(), random);
    auto metadata = MakeMetadata(sqlType);
    SharedPtr<ETTypedArgument<T>> argument(new ETTypedArgument<T>());
    ETCountDistinctAggrFn count(argument, metadata.get(), 0, env.Cancel(), env.Context());
    ETTestSupport::FeedGroup(count, *argument, rows);
    return RetrieveCount(count).m_count;
}

// COUNT(DISTINCT) is the one DISTINCT aggregate over GUID and datetime values: the store orders
// them by their own comparators.
TEST(ETDistinctAggregateFnTest, CountDistinctOverGuidAndDatetimeValues)
{
    using Orvex::Support::TDWDate;
    using Orvex::Support::TDWGuid;
    using Orvex::Support::TDWTimestamp;
    auto guid = [](const char* text) { return std::optional<TDWGuid>(TDWGuid(text, true)); };
    EXPECT_EQ(3u, CountDistinctTyped<TDWGuid>(SQL_GUID,
                      {guid("00000000-0000-0000-0000-000000000001"), guid("ffffffff-0000-0000-0000-000000000000"),
                          std::nullopt, guid("00000000-0000-0000-0000-000000000001"),
                          guid("00000000-0000-0000-0000-000000000100"), guid("ffffffff-0000-0000-0000-000000000000")}));
    EXPECT_EQ(3u, CountDistinctTyped<TDWDate>(SQL_TYPE_DATE,
                      {TDWDate(2024, 2, 29), TDWDate(1999, 12, 31), TDWDate(2024, 2, 29), std::nullopt,
                          TDWDate(-44, 3, 15), TDWDate(1999, 12, 31)}));
    EXPECT_EQ(2u, CountDistinctTyped<TDWTimestamp>(SQL_TYPE_TIMESTAMP,
                      {TDWTimestamp(2024, 1, 1, 0, 0, 0, 1), TDWTimestamp(2024, 1, 1, 0, 0, 0, 0),
                          TDWTimestamp(2024, 1, 1, 0, 0, 0, 1)}));
}

// A COUNT(DISTINCT) over a character or binary argument fed from scripted bytes, over a column
// of the given size.
class TextCount
{
public:
    TextCount(AggregateEnvironment& env, short sqlType, unsigned int columnSize)
        : m_metadata(MakeMetadata(sqlType)), m_argument(new ETTestSupport::ETScriptedValueExpr()),
          m_count(m_argument, m_metadata.get(), columnSize, env.Cancel(), env.Context())
    {
    }

    void Feed(const std::vector<std::string>& values)
    {
        m_count.Reset();
        for (const std::string& value : values)
        {
            m_argument->SetValue(value);
            m_count.Update();
        }
    }

    std::uint64_t Count() { return RetrieveCount(m_count).m_count; }

private:
    std::unique_ptr<SqlTypeMetadata> m_metadata;
    SharedPtr<ETTestSupport::ETScriptedValueExpr> m_argument;
    ETCountDistinctAggrFn m_count;
};

std::uint64_t CountDistinctText(AggregateEnvironment& env, short sqlType, unsigned int columnSize,
    const std::vector<std::string>& values)
{
    TextCount count(env, sqlType, columnSize);
    count.Feed(values);
    return count.Count();
}

TEST(ETDistinctAggregateFnTest, ValuesSharing300BytesStayApart)
{
    AggregateEnvironment env;
    const std::string prefix(300, 'x');
    EXPECT_EQ(3u, CountDistinctText(env, SQL_VARCHAR, 1000,
                      {prefix + "a", prefix + "b", prefix + "a", prefix, prefix + "b"}));
    EXPECT_EQ(2u, CountDistinctText(env, SQL_VARBINARY, 1000, {prefix + "a", prefix + "b", prefix + "a"}));
}

// Long data reaches the store only up to what a row keeps: a value longer than that is refused
// rather than compared on its prefix; shorter long values count as any others.
TEST(ETDistinctAggregateFnTest, ALongValueKeptOnlyInPartIsRefused)
{
    AggregateEnvironment env;
    const std::string prefix(300, 'x');
    EXPECT_EQ("DistinctValueTooLong",
        ThrownText([&] { CountDistinctText(env, SQL_LONGVARCHAR, 100000, {prefix + "a", prefix + "b"}); }));
    EXPECT_EQ("DistinctValueTooLong",
        ThrownText([&] { CountDistinctText(env, SQL_LONGVARBINARY, 100000, {prefix + "a"}); }));
    EXPECT_EQ(2u, CountDistinctText(env, SQL_LONGVARCHAR, 100000, {"short a", "short b", "short a"}));
    // A value longer than the argument's own column cannot be kept whole either.
    EXPECT_EQ("DistinctValueTooLong", ThrownText([&] { CountDistinctText(env, SQL_VARCHAR, 100, {prefix}); }));
}

// An argument that hands over a long value whole, whatever the request asks for: the store keeps
// only a row's part of it and says so, and the aggregate refuses the value rather than compare the part.
class UncutArgument : public ETTestSupport::ETScriptedValueExpr
{
public:
    bool RetrieveData(ETDataRequest& request) override
    {
        const std::intptr_t maxSize = request.GetMaxSize();
        request.SetMaxSize(-1);
        const bool hasMore = ETScriptedValueExpr::RetrieveData(request);
        request.SetMaxSize(maxSize);
        return hasMore;
    }
};

TEST(ETDistinctAggregateFnTest, ALongValueDeliveredWholeIsRefusedAllTheSame)
{
    AggregateEnvironment env;
    const std::string prefix(300, 'x');
    for (const short sqlType : {SQL_LONGVARCHAR, SQL_LONGVARBINARY})
    {
        SCOPED_TRACE(sqlType);
        auto metadata = MakeMetadata(sqlType);
        SharedPtr<UncutArgument> argument(new UncutArgument());
        ETCountDistinctAggrFn count(argument, metadata.get(), 100000, env.Cancel(), env.Context());
        count.Reset();
        argument->SetValue("short");
        count.Update();
        argument->SetValue(prefix + "a");
        EXPECT_EQ("DistinctValueTooLong", ThrownText([&] { count.Update(); }));
    }
}

// Sixteen rows of 16 KiB each, eight distinct values that differ only in their last byte: more
// row blocks than the store keeps resident, so the sort swaps, and every value is compared whole.
TEST(ETDistinctAggregateFnTest, AGroupPastTheResidentBlocksSwapsAndCountsWholeValues)
{
    AggregateEnvironment env(8u << 20);
    const unsigned int size = 16 * 1024;
    std::vector<std::string> values;
    for (int repeat = 0; repeat < 2; ++repeat)
    {
        for (char last = 'a'; last < 'i'; ++last)
        {
            values.push_back(std::string(size - 1, 'v') + last);
        }
    }
    TextCount count(env, SQL_VARCHAR, size);
    count.Feed(values);
    EXPECT_FALSE(env.Storage().SwapFiles().empty());
    EXPECT_EQ(8u, count.Count());
}

// One store serves every group: a group that follows a larger one, or one that swapped, sees
// only its own values.
TEST(ETDistinctAggregateFnTest, ConsecutiveGroupsShareTheStoreButNotTheirValues)
{
    AggregateEnvironment env(8u << 20);
    const unsigned int size = 16 * 1024;
    std::vector<std::string> swapping;
    for (int repeat = 0; repeat < 2; ++repeat)
    {
        for (char last = 'a'; last < 'i'; ++last)
        {
            swapping.push_back(std::string(size - 1, 'v') + last);
        }
    }
    struct Group
    {
        std::vector<std::string> m_values;
        std::uint64_t m_count;
    };
    const Group groups[] = {
        {{"c", "a", "c", "b"}, 3},
        {{"b", "b"}, 1},
        {swapping, 8},
        {{"z", std::string(size - 1, 'v') + "a"}, 2},
        {{}, 0},
        {swapping, 8},
        {{"a"}, 1},
    };
    TextCount count(env, SQL_VARCHAR, size);
    int index = 0;
    for (const Group& group : groups)
    {
        SCOPED_TRACE(index++);
        count.Feed(group.m_values);
        EXPECT_EQ(group.m_count, count.Count());
    }
}

// Numbers the comparators hold equal are one value: both zeros, every NaN.
TEST(ETDistinctAggregateFnTest, ZerosAndNaNsCountAsTheComparatorsOrderThem)
{
    AggregateEnvironment env;
    auto metadata = MakeMetadata(SQL_DOUBLE);
    SharedPtr<ETTypedArgument<double>> argument(new ETTypedArgument<double>());
    ETCountDistinctAggrFn count(argument, metadata.get(), 0, env.Cancel(), env.Context());
    const double nan = std::numeric_limits<double>::quiet_NaN();
    ETTestSupport::FeedGroup<double>(count, *argument, {nan, 0.0, 1.0, nan, -0.0, nan, 1.0});
    EXPECT_EQ(3u, RetrieveCount(count).m_count);
}

class ETDistinctProtocolTest : public ::testing::Test
{
protected:
    ETDistinctProtocolTest()
        : m_metadata(MakeMetadata(SQL_BIGINT, true)), m_argument(new ETTypedArgument<unsigned long long>()),
          m_fn(m_argument, m_metadata.get(), 0, m_env.Cancel(), m_env.Context())
    {
    }

    // The group's result as written into a caller's holder: NULL or the value.
    std::optional<unsigned long long> Result()
    {
        auto request = ETTestSupport::MakeRequest(SQL_BIGINT, 0, 0, true);
        request->GetSqlData()->SetNull(false);
        m_fn.RetrieveData(*request);
        if (request->GetSqlData()->IsNull())
        {
            return std::nullopt;
        }
        return ETTestSupport::HeldValue<unsigned long long>(*request);
    }

    AggregateEnvironment m_env;
    std::unique_ptr<SqlTypeMetadata> m_metadata;
    SharedPtr<ETTypedArgument<unsigned long long>> m_argument;
    CollectingDistinctFn<unsigned long long> m_fn;
};

TEST_F(ETDistinctProtocolTest, TheResultIsCalculatedOnceAGroupAndSurvivesClose)
{
    EXPECT_EQ(ET_NT_DISTINCT_AGGREGATE_FN, m_fn.GetNodeType());
    EXPECT_EQ(SE_SET_QUANTIFIER_DISTINCT, m_fn.GetQuantifierType());
    EXPECT_EQ(SE_FUNCT_SUM, m_fn.GetAggregationType());

    ETTestSupport::FeedGroup(m_fn, *m_argument, {5, 3, 5});
    EXPECT_EQ(std::optional<unsigned long long>(5), Result());
    // Rows after the calculation do not change the group's result.
    m_argument->Set(9);
    m_fn.Update();
    EXPECT_EQ(std::optional<unsigned long long>(5), Result());
    EXPECT_EQ(1, m_fn.m_calculations);
    m_fn.Close();
    EXPECT_EQ(std::optional<unsigned long long>(5), Result());

    ETTestSupport::FeedGroup(m_fn, *m_argument, {std::nullopt});
    EXPECT_EQ(std::nullopt, Result());
    EXPECT_EQ(2, m_fn.m_calculations);
    EXPECT_TRUE(m_fn.m_visited.empty());
}

TEST_F(ETDistinctProtocolTest, ACancelBeforeTheFirstRetrieveRaisesAndKeepsTheRows)
{
    ETTestSupport::FeedGroup(m_fn, *m_argument, {2, 1, 2});
    m_env.Cancel().store(true);
    try
    {
        Result();
        ADD_FAILURE() << "nothing thrown";
    }
    catch (const Orvex::Support::ErrorException& e)
    {
        EXPECT_EQ("OperationCanceled", e.GetMessageKeyOrText().GetAsUTF8());
        EXPECT_EQ(Orvex::Support::DIAG_HY008, e.GetStateKey());
    }
    m_env.Cancel().store(false);
    EXPECT_EQ(std::optional<unsigned long long>(2), Result());
    EXPECT_EQ((std::vector<unsigned long long>{1, 2}), m_fn.m_visited);
}

TEST_F(ETDistinctProtocolTest, ReadingWithoutACurrentValueIsAnInternalError)
{
    const std::string error = "InvalidOperation|GetDistinctValue|ETree/Value/ETDistinctAggregateFn|129";
    unsigned long long value = 0;
    ETTestSupport::FeedGroup(m_fn, *m_argument, {4});
    EXPECT_EQ(error, ThrownText([&] { m_fn.Read(value); }));
    ASSERT_TRUE(m_fn.Move());
    m_fn.Read(value);
    EXPECT_EQ(4u, value);
    EXPECT_FALSE(m_fn.Move());
    EXPECT_EQ(error, ThrownText([&] { m_fn.Read(value); }));
}

TEST(ETDistinctValueStoreTest, WritesOnlyAfterAppendAndReadsOnlyAfterMove)
{
    AggregateEnvironment env;
    auto metadata = MakeMetadata(SQL_INTEGER);
    ETDistinctValueStore store(metadata.get(), 10, 2, 16384, 8, env.Cancel(), env.Context());
    auto request = ETTestSupport::MakeRequest(SQL_INTEGER);
    const std::string writeError = "InvalidOperation|WriteData|ETree/Value/ETDistinctValueStore|91";
    const std::string readError = "InvalidOperation|RetrieveValue|ETree/Value/ETDistinctValueStore|114";

    EXPECT_EQ(writeError, ThrownText([&] { store.WriteData(request->GetSqlData(), 0); }));
    EXPECT_EQ(readError, ThrownText([&] { store.RetrieveValue(*request); }));
    for (int value : {7, 3, 7})
    {
        store.AppendCell();
        *static_cast<int*>(request->GetSqlData()->GetBuffer()) = value;
        request->GetSqlData()->SetNull(false);
        EXPECT_FALSE(store.WriteData(request->GetSqlData(), 0));
    }
    EXPECT_EQ(readError, ThrownText([&] { store.RetrieveValue(*request); }));
    std::vector<int> seen;
    while (store.MoveNext())
    {
        store.RetrieveValue(*request);
        seen.push_back(ETTestSupport::HeldValue<int>(*request));
        EXPECT_EQ(writeError, ThrownText([&] { store.WriteData(request->GetSqlData(), 0); }));
    }
    EXPECT_EQ((std::vector<int>{3, 7}), seen);

    store.Reset();
    EXPECT_EQ(writeError, ThrownText([&] { store.WriteData(request->GetSqlData(), 0); }));
    EXPECT_FALSE(store.MoveNext());
}

} // namespace
