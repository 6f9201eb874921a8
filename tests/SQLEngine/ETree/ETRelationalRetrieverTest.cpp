/*
 * Checks how ETRelationalRetriever copies a relational source into a temporary table: the requests
 * it prepares, the rows and NULLs it carries over, its response to a cancel, and the order of
 * NULLs in a sorted table. A copy test describes the columns, fills and opens a scripted source,
 * creates an empty table and calls RetrieveAll; ReadTable then turns the table back into rows
 * where contents matter. A sorted table also needs Sort between the copy and the read. The fixture
 * holds the storage environment and the cancel flag handed to the copy.
 */
#include "../../DSI/TemporaryTable/StorageTestHelpers.h"
#include "SQLEngine/DSIExt/DSIExtResultSet.h"
#include "../AETree/AEEngineContextFixture.h"
#include "../ThrownError.h"
#include "ETCancelingRelation.h"

#include "SQLEngine/ETree/Relational/ETRelationalRetriever.h"
#include "SQLEngine/Materializer/ETSortedTemporaryTable.h"
#include "SQLEngine/Materializer/ETTemporaryTable.h"

#include <gtest/gtest.h>

#include <sqlext.h>

#include <atomic>
#include <optional>
#include <string>
#include <vector>

using namespace Orvex::SQLEngine;
using ETTestSupport::ETCancelingRelation;
using ETTestSupport::ETScriptedRelation;
using Orvex::DSI::DIR_FIRST;
using Orvex::DSI::DIR_NEXT;
using Orvex::DSI::MemoryManager;
using Orvex::DSI::Test::ColumnSpec;
using Orvex::DSI::Test::MakeColumns;
using Orvex::DSI::Test::MakeHolder;
using Orvex::DSI::Test::StorageEnvironment;
using Orvex::Support::AutoPtr;
using SQLEngineTestSupport::ThrownKey;

namespace {

using Cell = std::optional<std::string>;
using Rows = std::vector<std::vector<Cell>>;

// An empty optional becomes a null pointer, which keeps NULL apart from an empty string. The cells
// carry no length, so a value must not contain a zero byte.
void AddRows(ETScriptedRelation& source, const Rows& rows)
{
    for (const std::vector<Cell>& row : rows)
    {
        std::vector<const char*> cells;
        for (const Cell& cell : row)
        {
            cells.push_back(cell ? cell->c_str() : nullptr);
        }
        source.AddRow(cells);
    }
}

// Every row of the table from the first, each cell read whole.
Rows ReadTable(Orvex::DSI::IColumns* columns, ETTemporaryTable& table)
{
    Rows rows;
    const std::uint16_t count = columns->GetColumnCount();
    // Going to the first row explicitly makes the result independent of where the copy left the
    // table; an empty table fails this move and gives no rows.
    for (bool moved = table.Move(DIR_FIRST, 0); moved; moved = table.Move(DIR_NEXT, 1))
    {
        std::vector<Cell> row;
        for (std::uint16_t column = 0; column < count; ++column)
        {
            // A fresh holder per cell, so that no NULL mark or length carries over from the one
            // before.
            std::unique_ptr<Orvex::Support::SqlData> holder = MakeHolder(columns->GetColumn(column));
            table.RetrieveData(column, holder.get(), 0, -1);
            // NULL is tested before the buffer is touched, and the length comes from the holder
            // because binary cells need not end in a zero.
            row.push_back(holder->IsNull()
                              ? Cell()
                              : Cell(std::string(static_cast<const char*>(holder->GetBuffer()), holder->GetLength())));
        }
        rows.push_back(row);
    }
    return rows;
}

class ETRelationalRetrieverTest : public ::testing::Test
{
protected:
    ETRelationalRetrieverTest() : m_env(MemoryManager::STRATEGY_BOUNDED_RESIDENCY, 200000000, 100) {}

    // The columns are only lent: each test keeps them in its own local, declared before the table
    // and so destroyed after it.
    AutoPtr<ETTemporaryTable> MakeTable(Orvex::DSI::IColumns* columns)
    {
        const ETRelationalRetriever::TableSizes& sizes = ETRelationalRetriever::RELATIONAL_CACHE_SIZES;
        return ETRelationalRetriever::CreateTable(
            columns, nullptr, sizes.m_blockSize, sizes.m_swapBlocks, sizes.m_initialBlocks, sizes.m_longDataFromSource);
    }

    // Tables are locals of the test bodies, so this environment outlives them.
    StorageEnvironment m_env;
    // The canceling source gets this same flag, which is how a cancel can arrive while RetrieveAll
    // is running.
    std::atomic<bool> m_cancel{false};
};

} // namespace

TEST_F(ETRelationalRetrieverTest, RequestsCarryAPrivateTypeAndCapOnlyLongData)
{
    struct Case
    {
        short m_type;
        std::intptr_t m_maxSize;
    };
    // Taken from the table class instead of written as a number, so the expectation follows the
    // real limit.
    const std::intptr_t cap = Orvex::DSI::TemporaryTable::GetMaxCachedLOBSize();
    // A maximum of -1 means no limit. Only the three LONG types get the cap; the wide but bounded
    // SQL_WVARCHAR does not.
    const std::vector<Case> cases = {{SQL_INTEGER, -1}, {SQL_VARCHAR, -1}, {SQL_WVARCHAR, -1}, {SQL_LONGVARCHAR, cap},
        {SQL_WLONGVARCHAR, cap}, {SQL_LONGVARBINARY, cap}, {SQL_DOUBLE, -1}};
    std::vector<ColumnSpec> specs;
    for (const Case& c : cases)
    {
        specs.push_back({c.m_type, 40});
    }
    auto columns = MakeColumns(specs);
    // Requests left from an earlier use are replaced, not added to.
    std::vector<ETDataRequest> requests;
    // If this request were kept, the size checked below would be 8 instead of 7.
    requests.emplace_back(SQL_BIT, false);
    ETRelationalRetriever::InitDataRequests(columns.get(), requests);
    ASSERT_EQ(cases.size(), requests.size());
    for (std::size_t i = 0; i < cases.size(); ++i)
    {
        SCOPED_TRACE(i);
        Orvex::Support::SqlTypeMetadata* columnType = columns->GetColumn(static_cast<std::uint16_t>(i))->GetMetadata();
        EXPECT_EQ(cases[i].m_maxSize, requests[i].GetMaxSize());
        EXPECT_EQ(0, requests[i].GetOffset());
        EXPECT_EQ(cases[i].m_type, requests[i].GetSqlData()->GetMetadata()->GetSqlType());
        // Ownership and a distinct pointer belong together: a request that owned the column's own
        // metadata would free it while the column still uses it.
        EXPECT_TRUE(requests[i].OwnsMetadata());
        EXPECT_NE(columnType, requests[i].GetMetadata());
    }
}

TEST_F(ETRelationalRetrieverTest, CopiesTheRemainingRowsWithTheirNulls)
{
    auto columns = MakeColumns({{SQL_VARCHAR, 20}, {SQL_CHAR, 4}, {SQL_VARBINARY, 8}});
    ETScriptedRelation source("source", ET_NT_TABLE, 3);
    // NULL and the empty string both occur, even within one column, and have to come back as
    // different cells. The SQL_CHAR values fill all four characters, so padding plays no part.
    const Rows rows = {{Cell("first"), Cell("abcd"), Cell("\x01\x02")}, {Cell(), Cell("wxyz"), Cell()},
        {Cell(""), Cell(), Cell("\xff")}, {Cell("last"), Cell("1234"), Cell("")}};
    AddRows(source, rows);
    source.Open(Orvex::DSI::DSICursorType(0));
    // The copy starts after the row the source stands on.
    ASSERT_TRUE(source.Move(ETMoveRequest{DIR_NEXT, 1}));

    AutoPtr<ETTemporaryTable> table = MakeTable(columns.get());
    ETRelationalRetriever::RetrieveAll(columns.get(), &source, table.Get(), m_cancel);

    EXPECT_EQ(Rows(rows.begin() + 1, rows.end()), ReadTable(columns.get(), *table));
    EXPECT_EQ(3u, table->GetRowCount());
    // One read per cell: the copy asks for each whole value at once.
    EXPECT_EQ(9, source.Calls("RetrieveData"));
}

TEST_F(ETRelationalRetrieverTest, ASourceWithoutColumnsGivesOneEmptyRowPerRow)
{
    auto columns = MakeColumns({});
    ETScriptedRelation source("source", ET_NT_TABLE, 0);
    // With no cells to read, the row count is the only trace a row leaves.
    AddRows(source, {{}, {}, {}});
    source.Open(Orvex::DSI::DSICursorType(0));

    AutoPtr<ETTemporaryTable> table = MakeTable(columns.get());
    ETRelationalRetriever::RetrieveAll(columns.get(), &source, table.Get(), m_cancel);

    EXPECT_EQ(3u, table->GetRowCount());
    EXPECT_EQ(0, source.Calls("RetrieveData"));
}

TEST_F(ETRelationalRetrieverTest, ACancelMidCopyRaisesAndAFreshRunCopiesEverything)
{
    auto columns = MakeColumns({{SQL_VARCHAR, 20}});
    const Rows rows = {{Cell("a")}, {Cell("b")}, {Cell("c")}, {Cell("d")}, {Cell("e")}};
    // The flag goes up while the source reaches its second row. That row is still stored; the
    // cancel takes effect before the next move.
    ETCancelingRelation source(1, m_cancel, 2);
    AddRows(source, rows);
    source.Open(Orvex::DSI::DSICursorType(0));

    AutoPtr<ETTemporaryTable> table = MakeTable(columns.get());
    EXPECT_EQ("OperationCanceled",
        ThrownKey([&] { ETRelationalRetriever::RetrieveAll(columns.get(), &source, table.Get(), m_cancel); }));
    // The cancel was seen before the third row: no further row was read.
    EXPECT_EQ(2, source.Calls("Move"));
    // The rows copied so far stay in the table after the error, so a caller has to discard it; the
    // retry below fills a new one.
    EXPECT_EQ(2u, table->GetRowCount());

    // A cleared flag lets a new copy run to the end.
    m_cancel.store(false);
    // RetrieveAll copies from the source's current position, so without this the second run would
    // begin at "c".
    source.Reset();
    AutoPtr<ETTemporaryTable> complete = MakeTable(columns.get());
    ETRelationalRetriever::RetrieveAll(columns.get(), &source, complete.Get(), m_cancel);
    EXPECT_EQ(rows, ReadTable(columns.get(), *complete));
}

TEST_F(ETRelationalRetrieverTest, ACancelBeforeTheCopyReadsNothing)
{
    auto columns = MakeColumns({{SQL_VARCHAR, 20}});
    ETScriptedRelation source("source", ET_NT_TABLE, 1);
    AddRows(source, {{Cell("a")}});
    source.Open(Orvex::DSI::DSICursorType(0));
    m_cancel.store(true);

    AutoPtr<ETTemporaryTable> table = MakeTable(columns.get());
    EXPECT_EQ("OperationCanceled",
        ThrownKey([&] { ETRelationalRetriever::RetrieveAll(columns.get(), &source, table.Get(), m_cancel); }));
    // The flag is tested before the first move as well, so the source keeps its position.
    EXPECT_EQ(0, source.Calls("Move"));
    EXPECT_EQ(0u, table->GetRowCount());
}

namespace {

// One sort direction and NULL collation, with the order expected for the rows "b", NULL, "a".
struct NullCollationCase
{
    const char* m_name;
    std::uint32_t m_nullCollation;
    bool m_isAscending;
    std::vector<Cell> m_expected;
};

class ETRelationalRetrieverSortedTest : public ETRelationalRetrieverTest,
                                        public ::testing::WithParamInterface<NullCollationCase>
{
};

} // namespace

TEST_P(ETRelationalRetrieverSortedTest, TheSortedTableOrdersNullsByTheConnectionsCollation)
{
    const NullCollationCase& c = GetParam();
    AETestNodes::EngineContextFixture context;
    // Set before the table is created from this context. The property is a 16-bit value, and the
    // SQL_NC constants fit in it.
    context.m_objects.m_connection.SetProperty(Orvex::DSI::DSIConnPropertyKey(89),
        Orvex::Support::AttributeData::MakeNewUInt16AttributeData(static_cast<std::uint16_t>(c.m_nullCollation)));
    auto columns = MakeColumns({{SQL_VARCHAR, 20}});
    ETScriptedRelation source("source", ET_NT_TABLE, 1);
    // This order matches none of the four expected results, so a table left unsorted fails every
    // case.
    AddRows(source, {{Cell("b")}, {Cell()}, {Cell("a")}});
    source.Open(Orvex::DSI::DSICursorType(0));

    const ETRelationalRetriever::TableSizes& sizes = ETRelationalRetriever::SORT_SIZES;
    AutoPtr<ETSortedTemporaryTable> table = ETRelationalRetriever::CreateTable({SESortSpec{0, c.m_isAscending}},
        columns.get(), nullptr, sizes.m_blockSize, sizes.m_swapBlocks, m_cancel, context.Get());
    ETRelationalRetriever::RetrieveAll(columns.get(), &source, table.Get(), m_cancel);
    // Has to follow the last insert and precede the read; RetrieveAll only fills the table.
    table->Sort();

    std::vector<Cell> order;
    for (const std::vector<Cell>& row : ReadTable(columns.get(), *table))
    {
        order.push_back(row[0]);
    }
    EXPECT_EQ(c.m_expected, order);
}

// SQL_NC_HIGH and SQL_NC_LOW rank NULL above or below every value, so its place depends on the
// direction: ascending puts it last for HIGH and first for LOW. SQL_NC_START and SQL_NC_END fix
// the place whatever the direction. Descending, START gives NULL, "b", "a", where LOW would put
// NULL last.
INSTANTIATE_TEST_SUITE_P(NullCollations, ETRelationalRetrieverSortedTest,
    ::testing::Values(NullCollationCase{"HighAscending", SQL_NC_HIGH, true, {Cell("a"), Cell("b"), Cell()}},
        NullCollationCase{"LowAscending", SQL_NC_LOW, true, {Cell(), Cell("a"), Cell("b")}},
        NullCollationCase{"StartDescending", SQL_NC_START, false, {Cell(), Cell("b"), Cell("a")}},
        NullCollationCase{"EndDescending", SQL_NC_END, false, {Cell("b"), Cell("a"), Cell()}}),
    [](const ::testing::TestParamInfo<NullCollationCase>& info) { return std::string(info.param.m_name); });
