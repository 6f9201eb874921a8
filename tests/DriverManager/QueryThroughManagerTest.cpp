// Queries through unixODBC on the native path: the sample data's text, narrow
// and wide, row arrays with their status arrays, a cancel from another
// thread, and the server's failures as SQLSTATEs.
#include "OdbcHandles.h"
#include "ServerSuite.h"
#include "WideText.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace Orvex::ManagerTest {
namespace {

// The rows of greetings in id order. They cover UTF-8 sequences of one to four bytes, and the last
// row needs surrogate pairs in UTF-16.
const std::vector<std::pair<int, std::string>> GREETINGS = {
    { 1, "Hello, world" },
    { 2, "Grüß Gott" },
    { 3, "Ça va, le monde ?" },
    { 4, "Привет, мир" },
    { 5, "こんにちは世界" },
    { 6, "👋🌍" },
};

// One server for the suite and a new connection for each test, on the native path given by
// ConnectionString().
class QueryThroughManagerTest : public ServerSuite
{
protected:
    static void SetUpTestSuite() { StartServer(); }

    void SetUp() override { ASSERT_DBC_OK(m_connection.Handle(), m_connection.DriverConnect(ConnectionString())); }

    OdbcConnection m_connection;
};

TEST_F(QueryThroughManagerTest, NonAsciiTextNarrowAsUtf8)
{
    OdbcStatement statement(m_connection);
    ASSERT_STMT_OK(statement.Handle(), statement.ExecDirect("SELECT id, greeting FROM greetings ORDER BY id"));
    for (const auto& [id, greeting] : GREETINGS)
    {
        ASSERT_STMT_OK(statement.Handle(), SQLFetch(statement.Handle()));
        SQLINTEGER number = 0;
        // The longest greeting, seven Japanese characters of three bytes, takes 21 bytes and its
        // terminator, so nothing is truncated.
        char text[64] = {};
        SQLLEN length = 0;
        EXPECT_STMT_OK(statement.Handle(), SQLGetData(statement.Handle(), 1, SQL_C_SLONG, &number, 0, nullptr));
        EXPECT_STMT_OK(statement.Handle(), SQLGetData(statement.Handle(), 2, SQL_C_CHAR, text, sizeof(text), &length));
        EXPECT_EQ(id, number);
        EXPECT_EQ(greeting, std::string(text));
        // The length counts bytes, not characters, and leaves out the terminator: 11 for the nine
        // characters of "Grüß Gott".
        EXPECT_EQ(static_cast<SQLLEN>(greeting.size()), length);
    }
    // The loop fetched one row per expected greeting; this shows that there are no more.
    EXPECT_EQ(SQL_NO_DATA, SQLFetch(statement.Handle()));
}

// Wide statement text and wide results: a literal outside the basic plane
// travels both ways.
TEST_F(QueryThroughManagerTest, NonAsciiTextWideAsUtf16)
{
    OdbcStatement statement(m_connection);
    WideString sql = ToWide("SELECT greeting, 'Ünïcödé ✓ 👋' FROM greetings WHERE language = '日本語'");
    ASSERT_STMT_OK(statement.Handle(), SQLExecDirectW(statement.Handle(), sql.data(), SQL_NTS));
    ASSERT_STMT_OK(statement.Handle(), SQLFetch(statement.Handle()));
    SQLWCHAR text[64] = {};
    SQLLEN bytes = 0;
    EXPECT_STMT_OK(statement.Handle(), SQLGetData(statement.Handle(), 1, SQL_C_WCHAR, text, sizeof(text), &bytes));
    // SQLGetData reports bytes even for wide text, so they are divided down to UTF-16 units.
    EXPECT_EQ("こんにちは世界", ToUtf8(text, static_cast<std::size_t>(bytes) / sizeof(SQLWCHAR)));
    // All seven characters lie in the basic plane, one unit each: 14 bytes with a two-byte
    // SQLWCHAR.
    EXPECT_EQ(static_cast<SQLLEN>(7 * sizeof(SQLWCHAR)), bytes);
    EXPECT_STMT_OK(statement.Handle(), SQLGetData(statement.Handle(), 2, SQL_C_WCHAR, text, sizeof(text), &bytes));
    EXPECT_EQ("Ünïcödé ✓ 👋", ToUtf8(text, static_cast<std::size_t>(bytes) / sizeof(SQLWCHAR)));

    SQLWCHAR name[32] = {};
    SQLSMALLINT nameLength = 0;
    // Here the buffer size and the returned length count characters, not bytes as in SQLGetData,
    // hence 32 and not sizeof(name).
    EXPECT_STMT_OK(statement.Handle(), SQLDescribeColW(statement.Handle(), 1, name, 32, &nameLength, nullptr, nullptr,
                                           nullptr, nullptr));
    EXPECT_EQ("greeting", ToUtf8(name, static_cast<std::size_t>(nameLength)));
}

// A rowset of three over four rows, bound column-wise: the status array marks
// the rows whose value did not fit, the last rowset is short, NULLs show.
TEST_F(QueryThroughManagerTest, RowArraysWithStatusArrays)
{
    OdbcStatement statement(m_connection);
    constexpr SQLULEN ROWSET = 3;
    // Column-wise binding uses parallel arrays: element i of tiny, lengths and status belongs to
    // row i of the rowset.
    SQLSCHAR tiny[ROWSET] = {};
    SQLLEN lengths[ROWSET] = {};
    SQLUSMALLINT status[ROWSET] = {};
    SQLULEN fetched = 0;
    ASSERT_STMT_OK(statement.Handle(),
        SQLSetStmtAttr(statement.Handle(), SQL_ATTR_ROW_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(ROWSET), 0));
    ASSERT_STMT_OK(statement.Handle(), SQLSetStmtAttr(statement.Handle(), SQL_ATTR_ROW_STATUS_PTR, status, 0));
    ASSERT_STMT_OK(statement.Handle(), SQLSetStmtAttr(statement.Handle(), SQL_ATTR_ROWS_FETCHED_PTR, &fetched, 0));
    // A signed tiny integer holds -128 to 127. The buffer length is 0 because it is ignored for
    // fixed-length types.
    ASSERT_STMT_OK(statement.Handle(), SQLBindCol(statement.Handle(), 1, SQL_C_STINYINT, tiny, 0, lengths));
    ASSERT_STMT_OK(statement.Handle(), statement.ExecDirect("SELECT int_col FROM types.all_types ORDER BY id"));

    // 1 fits; -2147483648 and 2147483647 do not.
    EXPECT_EQ(SQL_SUCCESS_WITH_INFO, SQLFetch(statement.Handle()));
    // Rows in error count as fetched, so this is 3 although only one value arrived.
    EXPECT_EQ(ROWSET, fetched);
    EXPECT_EQ(SQL_ROW_SUCCESS, status[0]);
    EXPECT_EQ(1, tiny[0]);
    EXPECT_EQ(SQL_ROW_ERROR, status[1]);
    EXPECT_EQ(SQL_ROW_ERROR, status[2]);
    SQLCHAR state[6] = {};
    SQLLEN row = 0;
    ASSERT_TRUE(SQL_SUCCEEDED(SQLGetDiagRec(SQL_HANDLE_STMT, statement.Handle(), 1, state, nullptr, nullptr, 0, nullptr)));
    // 22003 is a numeric value out of range.
    EXPECT_STREQ("22003", reinterpret_cast<char*>(state));
    ASSERT_TRUE(SQL_SUCCEEDED(
        SQLGetDiagField(SQL_HANDLE_STMT, statement.Handle(), 1, SQL_DIAG_ROW_NUMBER, &row, 0, nullptr)));
    // Diagnostic rows count from 1, so the first failing row, status[1], is row 2.
    EXPECT_EQ(2, row);

    // The row of NULLs, then the rest of the array is unused.
    EXPECT_STMT_OK(statement.Handle(), SQLFetch(statement.Handle()));
    // Four rows in rowsets of three leave one for the second fetch.
    EXPECT_EQ(1u, fetched);
    EXPECT_EQ(SQL_ROW_SUCCESS, status[0]);
    // A NULL shows only in the length array; the value buffer says nothing about it.
    EXPECT_EQ(SQL_NULL_DATA, lengths[0]);
    EXPECT_EQ(SQL_ROW_NOROW, status[1]);
    EXPECT_EQ(SQL_ROW_NOROW, status[2]);
    EXPECT_EQ(SQL_NO_DATA, SQLFetch(statement.Handle()));
}

// Row-wise binding of the sample's customers, with a NULL city.
TEST_F(QueryThroughManagerTest, RowWiseBindingOfARowset)
{
    // One row of the rowset, with each value beside its length.
    struct Customer
    {
        SQLINTEGER id;
        SQLLEN idLength;
        char city[32];
        SQLLEN cityLength;
    };
    Customer customers[4] = {};
    SQLUSMALLINT status[4] = {};
    SQLULEN fetched = 0;
    OdbcStatement statement(m_connection);
    const SQLHSTMT s = statement.Handle();
    // The bind type is the distance between rows: the driver adds i * sizeof(Customer) to each
    // bound address for row i. sizeof includes the padding, so it matches the array's layout.
    ASSERT_STMT_OK(s, SQLSetStmtAttr(s, SQL_ATTR_ROW_BIND_TYPE, reinterpret_cast<SQLPOINTER>(sizeof(Customer)), 0));
    ASSERT_STMT_OK(s, SQLSetStmtAttr(s, SQL_ATTR_ROW_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(4), 0));
    ASSERT_STMT_OK(s, SQLSetStmtAttr(s, SQL_ATTR_ROW_STATUS_PTR, status, 0));
    ASSERT_STMT_OK(s, SQLSetStmtAttr(s, SQL_ATTR_ROWS_FETCHED_PTR, &fetched, 0));
    // Only the addresses in the first element are bound; the other rows follow from the bind type.
    ASSERT_STMT_OK(s, SQLBindCol(s, 1, SQL_C_SLONG, &customers[0].id, 0, &customers[0].idLength));
    ASSERT_STMT_OK(s, SQLBindCol(s, 2, SQL_C_CHAR, customers[0].city, sizeof(customers[0].city), &customers[0].cityLength));
    ASSERT_STMT_OK(s, statement.ExecDirect("SELECT id, city FROM sales.customers ORDER BY id"));
    ASSERT_STMT_OK(s, SQLFetch(s));
    EXPECT_EQ(4u, fetched);
    // In id order, with nullptr for the NULL city of customer 4.
    const char* const cities[] = { "London", "Paris", "København", nullptr };
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(SQL_ROW_SUCCESS, status[i]) << i;
        EXPECT_EQ(i + 1, customers[i].id);
        if (nullptr == cities[i])
        {
            EXPECT_EQ(SQL_NULL_DATA, customers[i].cityLength);
        }
        else
        {
            EXPECT_STREQ(cities[i], customers[i].city);
        }
    }
    EXPECT_EQ(SQL_NO_DATA, SQLFetch(s));
}

// The server keeps the statement running until it is cancelled.
class CancelThroughManagerTest : public QueryThroughManagerTest
{
protected:
    // Hides the base's SetUpTestSuite, so the suite starts only this server. The pattern matches
    // the INSERT but not the SELECT 1 that follows, which has to finish without a cancel.
    static void SetUpTestSuite() { StartServer({ "--running-ms", "600000", "--fault-pattern", "^INSERT" }); }
};

TEST_F(CancelThroughManagerTest, CancelFromAnotherThreadGivesHY008)
{
    OdbcStatement statement(m_connection);
    const std::string sql = "INSERT INTO greetings VALUES (7, 'Test', 'Hi')";
    // Ends the wait if the execution returns before any poll is logged; otherwise the thread would
    // loop forever and join() would hang.
    std::atomic<bool> done{ false };
    std::thread canceller([&] {
        // Cancels once the driver polls the running statement.
        while (!done.load() &&
               (0 == IntegrationTest::Count(IntegrationTest::From(Server().Calls(), "ExecuteStatement\t" + sql),
                         "GetOperationStatus")))
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        // ODBC lets SQLCancel be called on a statement while another thread is inside a call on
        // it, here the ExecDirect below.
        SQLCancel(statement.Handle());
    });
    const SQLRETURN rc = statement.ExecDirect(sql);
    done = true;
    // Joined before the checks, so no SQLCancel can run beside the later calls on the statement.
    canceller.join();
    // The diagnostics are read before the next execution, which would clear them. The macro takes
    // the saved rc in place of a call.
    EXPECT_STMT_STATE("HY008", statement.Handle(), rc);
    // The cancel has to reach the server, and once only, not just end the wait in the driver.
    EXPECT_EQ(1u, IntegrationTest::Count(Server().Calls(), "CancelOperation"));
    // The statement is usable again.
    EXPECT_STMT_OK(statement.Handle(), statement.ExecDirect("SELECT 1"));
}

// One way for the server to fail a query, and how the failure must show at the ODBC side.
struct ServerFaultCase
{
    std::string name;
    std::vector<std::string> options;
    std::string state;
    std::string message;  // a piece of the record's text
    bool atFetch;         // the failure comes with the rows, not with the execution
};

// Has no suite setup: the options differ by case, so each test starts its own server, which
// replaces the one before it.
class ServerFaultTest : public ServerSuite, public testing::WithParamInterface<ServerFaultCase>
{
};

TEST_P(ServerFaultTest, GivesItsSqlState)
{
    const ServerFaultCase& c = GetParam();
    StartServer(c.options);
    OdbcConnection connection;
    // With one row a block, a drop at block 2 strikes after exactly one row.
    ASSERT_DBC_OK(connection.Handle(), connection.DriverConnect(ConnectionString("RowsFetchedPerBlock=1")));
    OdbcStatement statement(connection);
    const SQLRETURN executed = statement.ExecDirect("SELECT id FROM types.all_types ORDER BY id");
    // A case that fails at execution is judged by this code; the fetch loop replaces it for the
    // others.
    SQLRETURN rc = executed;
    int rows = 0;
    if (c.atFetch)
    {
        ASSERT_STMT_OK(statement.Handle(), executed);
        // Stops at an error and at SQL_NO_DATA alike; the state check below accepts only
        // SQL_ERROR, so a result that ends normally fails the test.
        while (SQL_SUCCEEDED(rc = SQLFetch(statement.Handle())))
        {
            ++rows;
        }
    }
    EXPECT_STMT_STATE(c.state, statement.Handle(), rc);
    // Reading diagnostic records does not remove them, so they can be read again after the state
    // check.
    const std::string records = Diagnostics(SQL_HANDLE_STMT, statement.Handle());
    EXPECT_NE(std::string::npos, records.find(c.message)) << records;
    // With one row a block, the first block's row came before the drop.
    EXPECT_EQ(c.atFetch ? 1 : 0, rows);
}

// The first case fails before any row, so it expects 0 rows; the second executes, delivers its
// first block and fails on the next.
const std::vector<ServerFaultCase> SERVER_FAULT_CASES = {
    { "ExecuteRefused", { "--execute-status", "3", "--fault-pattern", "all_types" }, "HY000",
        "ExecuteStatement refused by the server", false },
    { "ConnectionDroppedAtTheSecondBlock", { "--drop-fetch-block", "2", "--drop-every-time", "--fault-pattern", "all_types" },
        "HY000", "Fetching rows from the server failed", true },
};

INSTANTIATE_TEST_SUITE_P(Faults, ServerFaultTest, testing::ValuesIn(SERVER_FAULT_CASES),
    [](const testing::TestParamInfo<ServerFaultCase>& info) { return info.param.name; });

} // namespace
} // namespace Orvex::ManagerTest
