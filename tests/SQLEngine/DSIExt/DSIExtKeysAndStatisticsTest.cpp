// SQLPrimaryKeys and SQLStatistics over tables that report indexes, through the data engine.

#include "CatalogTestEngine.h"

#include <gtest/gtest.h>

namespace {

using namespace Orvex;
using namespace Orvex::SQLEngine;
using namespace Orvex::SQLEngine::Test;
using Support::Variant;

const Variant NUL;

class KeysAndStatistics : public testing::Test
{
protected:
    KeysAndStatistics() { m_objects.SetFiltering(true); }

    // id INTEGER, region VARCHAR, code INTEGER, note VARCHAR
    static FakeIndexedTableDef Orders()
    {
        FakeIndexedTableDef definition;
        definition.columns = {{"id", 4}, {"region", 12, 10}, {"code", 4}, {"note", 12, 10}};
        return definition;
    }

    std::vector<std::string> Statistics(const std::vector<Variant>& arguments)
    {
        return ReadRows(*m_objects.Request(10, arguments), {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
    }

    CatalogTestObjects m_objects;
    CatalogTestEngine& m_engine = m_objects.m_engine;
};

TEST_F(KeysAndStatistics, PrimaryKeyIsTheFirstKeyIndexInKeyOrder)
{
    FakeIndexedTableDef definition = Orders();
    definition.indexes = {
        {"by_note", false, false, {{3, SORT_ASCENDING}}},
        {"pk_orders", true, true, {{2, SORT_ASCENDING}, {0, SORT_ASCENDING}, {1, SORT_DESCENDING}}},
        {"pk_other", true, true, {{3, SORT_ASCENDING}}},
    };
    m_engine.m_indexed["orders"] = definition;
    auto result = m_objects.Request(8, {Text("impala"), Text("sales"), Text("orders")});
    // Sorted by KEY_SEQ, which follows the key's own column order.
    EXPECT_EQ((std::vector<std::string>{"impala|sales|orders|code|1|pk_orders", "impala|sales|orders|id|2|pk_orders",
                  "impala|sales|orders|region|3|pk_orders"}),
        ReadRows(*result, {0, 1, 2, 3, 4, 5}));
}

TEST_F(KeysAndStatistics, PrimaryKeysWithoutTableOrKey)
{
    FakeIndexedTableDef definition = Orders();
    definition.indexes = {{"unique_code", false, true, {{2, SORT_ASCENDING}}}};
    m_engine.m_indexed["orders"] = definition;
    EXPECT_TRUE(ReadRows(*m_objects.Request(8, {NUL, Text("sales"), Text("orders")}), {3}).empty());
    EXPECT_TRUE(ReadRows(*m_objects.Request(8, {NUL, Text("sales"), Text("missing")}), {3}).empty());
    EXPECT_EQ(2, m_engine.m_openTableCalls);
    EXPECT_TRUE(ReadRows(*m_objects.Request(8, {NUL, Text("sales"), NUL}), {3}).empty());
    EXPECT_EQ(2, m_engine.m_openTableCalls); // no table name: nothing is opened
}

TEST_F(KeysAndStatistics, TableReadFailurePropagates)
{
    EXPECT_EQ("TableReadFailed", EngineError([&] { m_objects.Request(8, {NUL, Text("s"), Text("broken")}); }));
    EXPECT_EQ("TableReadFailed",
        EngineError([&] { m_objects.Request(10, {NUL, Text("s"), Text("broken"), Number(1), Number(0)}); }));
}

// TABLE_NAME|NON_UNIQUE|INDEX_QUALIFIER|INDEX_NAME|TYPE|ORDINAL_POSITION|COLUMN_NAME|ASC_OR_DESC|
// CARDINALITY|PAGES|FILTER_CONDITION
TEST_F(KeysAndStatistics, StatisticsRowThenIndexColumns)
{
    FakeIndexedTableDef definition = Orders();
    definition.hasRowCount = true;
    definition.rowCount = 1000;
    definition.indexes = {
        {"u_region_code", false, true, {{1, SORT_ASCENDING}, {2, SORT_DESCENDING}}, INDEX_HASHED},
        {"n_note", false, false, {{3, SORT_UNSPECIFIED}}},
    };
    m_engine.m_indexed["orders"] = definition;
    EXPECT_EQ((std::vector<std::string>{"orders|NULL|NULL|NULL|0|NULL|NULL|NULL|1000|NULL|NULL",
                  "orders|0|NULL|u_region_code|2|1|region|A|NULL|NULL|NULL",
                  "orders|0|NULL|u_region_code|2|2|code|D|NULL|NULL|NULL",
                  "orders|1|NULL|n_note|3|1|note|NULL|NULL|NULL|NULL"}),
        Statistics({NUL, Text("sales"), Text("orders"), Number(1), Number(0)}));
    // Unique only: the non-unique index goes, the statistics row stays.
    EXPECT_EQ(3u, Statistics({NUL, Text("sales"), Text("orders"), Number(0), Number(0)}).size());
}

// A count beyond CARDINALITY's range reads as its largest value; an index without columns adds no
// rows and the walk goes on to the next one.
TEST_F(KeysAndStatistics, StatisticsEdgesOfCountAndIndexes)
{
    FakeIndexedTableDef definition = Orders();
    definition.hasRowCount = true;
    // Above the largest 32-bit signed count, and still a row count where counts are 32 bits wide.
    definition.rowCount = 3000000000u;
    definition.indexes = {
        {"no_columns", false, true, {}},
        {"u_id", false, true, {{0, SORT_ASCENDING}}},
        {"also_empty", false, false, {}},
    };
    m_engine.m_indexed["orders"] = definition;
    EXPECT_EQ((std::vector<std::string>{"orders|NULL|NULL|NULL|0|NULL|NULL|NULL|2147483647|NULL|NULL",
                  "orders|0|NULL|u_id|3|1|id|A|NULL|NULL|NULL"}),
        Statistics({NUL, Text("sales"), Text("orders"), Number(1), Number(0)}));
}

TEST_F(KeysAndStatistics, TableWithoutCountOrIndexesHasNoStatistics)
{
    m_engine.m_indexed["plain"] = Orders();
    EXPECT_TRUE(Statistics({NUL, Text("sales"), Text("plain"), Number(1), Number(0)}).empty());
}

} // namespace
