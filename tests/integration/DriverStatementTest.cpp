/*
 * Drives the ODBC driver through its C entry points inside this process and compares what comes
 * back with known rows. Each test opens its own OdbcSession, which starts a child server, connects
 * and allocates one statement, and then runs SQL on that statement. Bound columns, indicators and
 * status arrays are addresses of test locals that the driver writes during SQLFetch, so they have
 * to stay alive and in place while rows are fetched. Diagnostics are read straight after the call
 * that failed, because the next ODBC call on the handle replaces them.
 */
#include "integration/OdbcStatementSupport.h"

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace Orvex::IntegrationTest
{
namespace
{

// ORDER BY makes the row order fixed, so results can be compared as whole vectors. The text must
// go on starting with "SELECT id", because the lost-connection test selects it with the fault
// pattern "^SELECT id".
const std::string GREETINGS = "SELECT id, language, greeting FROM greetings ORDER BY id";

// Both lists are in id order: the entry at index i belongs to the row with id i + 1.
const std::vector<std::string> LANGUAGES = {"English", "Deutsch", "Français", "Русский", "日本語", "Emoji"};
const std::vector<std::string> GREETING_TEXTS = {"Hello, world", "Grüß Gott",      "Ça va, le monde ?",
                                                 "Привет, мир",  "こんにちは世界", "👋🌍"};

// The whole value of a text column read with SQLGetData in pieces of `in_room` bytes.
template <typename Unit>
std::basic_string<Unit> ReadInPieces(OdbcSession& in_session, SQLUSMALLINT in_column, SQLSMALLINT in_type,
                                     SQLLEN in_room, std::vector<SQLLEN>* io_lengths = nullptr)
{
    std::basic_string<Unit> value;
    // The room is in bytes but the buffer counts units: 8 bytes of char16_t are 4 units, one of
    // them for the terminator. A room with space for the terminator alone would never make
    // progress.
    std::vector<Unit> buffer(static_cast<std::size_t>(in_room) / sizeof(Unit));
    // The bound turns a driver that never reports SQL_NO_DATA into a test failure instead of a
    // hang.
    for (int guard = 0; guard < 1000; ++guard)
    {
        SQLLEN length = 0;
        const SQLRETURN code =
            SQLGetData(in_session.Statement(), in_column, in_type, buffer.data(), in_room, &length);
        // This is the normal end: once the last piece has been delivered, one more call for the
        // same column gives SQL_NO_DATA.
        if (SQL_NO_DATA == code)
        {
            return value;
        }
        EXPECT_TRUE(in_session.Ok(code));
        if (!SQL_SUCCEEDED(code))
        {
            return value;
        }
        if (nullptr != io_lengths)
        {
            io_lengths->push_back(length);
        }
        // The length is what was left before this call, not what was copied. "Hello, world" in a
        // room of 5 can report 12, 8 and 4: the first two are cut and give 4 bytes each, the third
        // is complete. A length equal to the room is cut too, since the terminator needs a place.
        const bool cut = (SQL_NO_TOTAL == length) || (length >= in_room);
        EXPECT_EQ(cut ? SQL_SUCCESS_WITH_INFO : SQL_SUCCESS, code);
        // A cut piece fills the buffer but its terminator.
        value.append(buffer.data(),
                     cut ? (buffer.size() - 1) : static_cast<std::size_t>(length) / sizeof(Unit));
    }
    ADD_FAILURE() << "SQLGetData never ended";
    return value;
}

// Computes the expected wide text without the driver, by decoding each UTF-8 character to a code
// point and encoding that as UTF-16. The input must be well-formed UTF-8, as continuation bytes
// are not checked.
std::u16string Utf16(const std::string& in_utf8)
{
    std::u16string out;
    for (std::size_t i = 0; i < in_utf8.size();)
    {
        const unsigned char lead = static_cast<unsigned char>(in_utf8[i]);
        // The lead byte tells how many continuation bytes follow: none below 0x80, one below 0xE0,
        // two below 0xF0, otherwise three.
        const int extra = (lead < 0x80) ? 0 : (lead < 0xE0) ? 1 : (lead < 0xF0) ? 2 : 3;
        // The shifted mask strips the length marker from the lead byte: 0x1F, 0x0F or 0x07 for
        // one, two or three extra bytes. For D0 9F it leaves 0x10, and the loop makes (0x10 << 6)
        // | 0x1F = 0x41F, the letter П.
        char32_t code = (0 == extra) ? lead : (lead & (0x3F >> extra));
        for (int k = 1; k <= extra; ++k)
        {
            code =
                (code << 6) | (static_cast<unsigned char>(in_utf8[i + static_cast<std::size_t>(k)]) & 0x3F);
        }
        i += static_cast<std::size_t>(extra) + 1;
        // Code points beyond 16 bits become a surrogate pair. For 0x1F44B the rest is 0xF44B,
        // whose upper bits 0x3D give 0xD83D and whose lower ten bits 0x4B give 0xDC4B.
        if (code >= 0x10000)
        {
            code -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (code >> 10));
            out += static_cast<char16_t>(0xDC00 + (code & 0x3FF));
        }
        else
        {
            out += static_cast<char16_t>(code);
        }
    }
    return out;
}

TEST(DriverStatementTest, ExecDirectFetchesBoundColumnsAndGetData)
{
    OdbcSession session;
    ASSERT_TRUE(session.Ok(session.ExecDirect(GREETINGS)));
    SQLSMALLINT columns = 0;
    ASSERT_TRUE(session.Ok(SQLNumResultCols(session.Statement(), &columns)));
    EXPECT_EQ(3, columns);

    SQLINTEGER id = 0;
    SQLLEN idIndicator = 0;
    char language[64] = {};
    SQLLEN languageLength = 0;
    ASSERT_TRUE(session.Ok(SQLBindCol(session.Statement(), 1, SQL_C_SLONG, &id, 0, &idIndicator)));
    // Columns 1 and 2 are bound and column 3 is left for SQLGetData, which drivers are only
    // generally required to support for columns after the last bound one.
    ASSERT_TRUE(session.Ok(
        SQLBindCol(session.Statement(), 2, SQL_C_CHAR, language, sizeof(language), &languageLength)));
    std::vector<SQLINTEGER> ids;
    std::vector<std::string> languages;
    std::vector<std::string> greetings;
    for (SQLRETURN code = SQLFetch(session.Statement()); SQL_NO_DATA != code;
         code = SQLFetch(session.Statement()))
    {
        ASSERT_TRUE(session.Ok(code));
        ids.push_back(id);
        languages.emplace_back(language, static_cast<std::size_t>(languageLength));
        char greeting[64] = {};
        SQLLEN greetingLength = 0;
        ASSERT_TRUE(session.Ok(
            SQLGetData(session.Statement(), 3, SQL_C_CHAR, greeting, sizeof(greeting), &greetingLength)));
        greetings.emplace_back(greeting, static_cast<std::size_t>(greetingLength));
        // Stops the loop if the driver keeps returning rows beyond the six expected; the later
        // loops have similar limits.
        ASSERT_LE(ids.size(), 6u);
    }
    EXPECT_EQ((std::vector<SQLINTEGER>{1, 2, 3, 4, 5, 6}), ids);
    EXPECT_EQ(LANGUAGES, languages);
    EXPECT_EQ(GREETING_TEXTS, greetings);
    EXPECT_EQ(SQL_NO_DATA, SQLMoreResults(session.Statement()));
}

TEST(DriverStatementTest, PreparedStatementRunsAgainAfterItsCursorCloses)
{
    OdbcSession session;
    ASSERT_TRUE(session.Ok(SQLPrepare(session.Statement(),
                                      OdbcSession::Text("SELECT name, city FROM sales.customers ORDER BY id"),
                                      SQL_NTS)));
    SQLSMALLINT columns = 0;
    // The column count is asked for before the first execution, so the driver has to know the
    // result's shape from the prepared statement alone.
    ASSERT_TRUE(session.Ok(SQLNumResultCols(session.Statement(), &columns)));
    EXPECT_EQ(2, columns);
    char city[32] = {};
    SQLLEN cityIndicator = 0;
    // Bound once, ahead of both rounds: the binding has to survive the closing of the cursor and
    // serve the second execution as well.
    ASSERT_TRUE(
        session.Ok(SQLBindCol(session.Statement(), 2, SQL_C_CHAR, city, sizeof(city), &cityIndicator)));
    for (int round = 0; round < 2; ++round)
    {
        SCOPED_TRACE(round);
        ASSERT_TRUE(session.Ok(SQLExecute(session.Statement())));
        std::vector<std::string> cities;
        for (SQLRETURN code = SQLFetch(session.Statement()); SQL_NO_DATA != code;
             code = SQLFetch(session.Statement()))
        {
            ASSERT_TRUE(session.Ok(code));
            // The indicator is tested first because a NULL is reported there and not in the text
            // buffer, which may still hold the previous row's city.
            cities.push_back((SQL_NULL_DATA == cityIndicator) ? std::string("NULL") : std::string(city));
            ASSERT_LE(cities.size(), 4u);
        }
        EXPECT_EQ((std::vector<std::string>{"London", "Paris", "København", "NULL"}), cities);
        // Reaching SQL_NO_DATA leaves the cursor open, and executing again with an open cursor is
        // an error. Closing it keeps the prepared statement and the bindings.
        ASSERT_TRUE(session.Ok(SQLCloseCursor(session.Statement())));
    }
}

TEST(DriverStatementTest, ColumnWiseRowsetsWithStatusArrays)
{
    OdbcSession session;
    SQLULEN fetched = 0;
    SQLUSMALLINT statuses[4] = {};
    SQLINTEGER ids[4] = {};
    SQLLEN idIndicators[4] = {};
    // The attribute is an integer passed in the pointer argument itself, not the address of one.
    // With rowsets of 4, the six greetings arrive as 4 and then 2 rows.
    ASSERT_TRUE(session.Ok(
        SQLSetStmtAttr(session.Statement(), SQL_ATTR_ROW_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(4), 0)));
    ASSERT_TRUE(session.Ok(SQLSetStmtAttr(session.Statement(), SQL_ATTR_ROW_STATUS_PTR, statuses, 0)));
    ASSERT_TRUE(session.Ok(SQLSetStmtAttr(session.Statement(), SQL_ATTR_ROWS_FETCHED_PTR, &fetched, 0)));
    ASSERT_TRUE(session.Ok(session.ExecDirect(GREETINGS)));
    // In column-wise binding, row i of the rowset goes to ids[i] and idIndicators[i], so both
    // arrays need as many elements as the rowset has rows.
    ASSERT_TRUE(session.Ok(SQLBindCol(session.Statement(), 1, SQL_C_SLONG, ids, 0, idIndicators)));

    ASSERT_TRUE(session.Ok(SQLFetch(session.Statement())));
    EXPECT_EQ(4u, fetched);
    EXPECT_EQ((std::vector<SQLINTEGER>{1, 2, 3, 4}), std::vector<SQLINTEGER>(ids, ids + 4));
    EXPECT_EQ(std::vector<SQLUSMALLINT>(4, SQL_ROW_SUCCESS),
              std::vector<SQLUSMALLINT>(statuses, statuses + 4));

    ASSERT_TRUE(session.Ok(SQLFetch(session.Statement())));
    EXPECT_EQ(2u, fetched);
    // Only the first two ids are compared: the last two places belong to no row of this short
    // rowset, which their SQL_ROW_NOROW statuses confirm.
    EXPECT_EQ((std::vector<SQLINTEGER>{5, 6}), std::vector<SQLINTEGER>(ids, ids + 2));
    EXPECT_EQ((std::vector<SQLUSMALLINT>{SQL_ROW_SUCCESS, SQL_ROW_SUCCESS, SQL_ROW_NOROW, SQL_ROW_NOROW}),
              std::vector<SQLUSMALLINT>(statuses, statuses + 4));

    EXPECT_EQ(SQL_NO_DATA, SQLFetch(session.Statement()));
}

TEST(DriverStatementTest, RowWiseRowsetsWithNullIndicators)
{
    // One element per row of the rowset, with each value beside its indicator. The driver finds
    // row r by adding r * sizeof(Row) to every bound address, padding included. Where the struct
    // takes 48 bytes, the city of row 2 lies 96 bytes after that of row 0.
    struct Row
    {
        SQLINTEGER id;
        SQLLEN idIndicator;
        char city[24];
        SQLLEN cityIndicator;
    };
    OdbcSession session;
    Row rows[3] = {};
    SQLULEN fetched = 0;
    SQLUSMALLINT statuses[3] = {};
    ASSERT_TRUE(session.Ok(SQLSetStmtAttr(session.Statement(), SQL_ATTR_ROW_BIND_TYPE,
                                          reinterpret_cast<SQLPOINTER>(sizeof(Row)), 0)));
    ASSERT_TRUE(session.Ok(
        SQLSetStmtAttr(session.Statement(), SQL_ATTR_ROW_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(3), 0)));
    ASSERT_TRUE(session.Ok(SQLSetStmtAttr(session.Statement(), SQL_ATTR_ROW_STATUS_PTR, statuses, 0)));
    ASSERT_TRUE(session.Ok(SQLSetStmtAttr(session.Statement(), SQL_ATTR_ROWS_FETCHED_PTR, &fetched, 0)));
    ASSERT_TRUE(session.Ok(session.ExecDirect("SELECT id, city FROM sales.customers ORDER BY id")));
    // Only the addresses in the first element are bound; the row size set above leads the driver
    // to the other elements.
    ASSERT_TRUE(
        session.Ok(SQLBindCol(session.Statement(), 1, SQL_C_SLONG, &rows[0].id, 0, &rows[0].idIndicator)));
    ASSERT_TRUE(session.Ok(SQLBindCol(session.Statement(), 2, SQL_C_CHAR, rows[0].city, sizeof(rows[0].city),
                                      &rows[0].cityIndicator)));

    std::vector<std::string> seen;
    std::vector<SQLULEN> counts;
    for (SQLRETURN code = SQLFetch(session.Statement()); SQL_NO_DATA != code;
         code = SQLFetch(session.Statement()))
    {
        ASSERT_TRUE(session.Ok(code));
        counts.push_back(fetched);
        // Goes by the fetched count, not the array size: the second rowset holds one row, and the
        // elements after it may still have values from the first.
        for (SQLULEN row = 0; row < fetched; ++row)
        {
            EXPECT_EQ(SQL_ROW_SUCCESS, statuses[row]);
            seen.push_back(std::to_string(rows[row].id) + ":" +
                           ((SQL_NULL_DATA == rows[row].cityIndicator) ? std::string("NULL")
                                                                       : std::string(rows[row].city)));
        }
        ASSERT_LE(counts.size(), 2u);
    }
    EXPECT_EQ((std::vector<SQLULEN>{3, 1}), counts);
    EXPECT_EQ((std::vector<std::string>{"1:London", "2:Paris", "3:København", "4:NULL"}), seen);
}

// One greeting and the buffer size to read it with. The name becomes part of the test's name, so
// it must be unique and made of letters, digits or underscores.
struct PieceCase
{
    const char* name;
    SQLINTEGER id;
    // Bytes of the narrow buffer, terminator included. The wide read doubles it to keep the same
    // number of units: 5 gives 4 chars, and 10 bytes give 4 char16_t.
    SQLLEN room;
};

class DriverStatementPieces : public testing::TestWithParam<PieceCase>
{
};

TEST_P(DriverStatementPieces, GetDataInPiecesGivesTheWholeTextNarrowAndWide)
{
    const PieceCase& c = GetParam();
    OdbcSession session;
    const std::string sql = "SELECT greeting FROM greetings WHERE id = " + std::to_string(c.id);
    const std::string expected = GREETING_TEXTS[static_cast<std::size_t>(c.id - 1)];

    ASSERT_TRUE(session.Ok(session.ExecDirect(sql)));
    ASSERT_TRUE(session.Ok(SQLFetch(session.Statement())));
    std::vector<SQLLEN> lengths;
    // Narrow pieces may cut a character only where the buffer is too small for it.
    const std::string narrow = ReadInPieces<char>(session, 1, SQL_C_CHAR, c.room, &lengths);
    EXPECT_EQ(expected, narrow);
    ASSERT_FALSE(lengths.empty());
    // If the driver knows the total, the first call must report the bytes of the whole greeting
    // and not just those of the first piece.
    EXPECT_TRUE((SQL_NO_TOTAL == lengths.front()) ||
                (static_cast<SQLLEN>(expected.size()) == lengths.front()));
    ASSERT_TRUE(session.Ok(SQLCloseCursor(session.Statement())));

    // The query runs again because a value read to its end cannot be read a second time from the
    // same row.
    ASSERT_TRUE(session.Ok(session.ExecDirect(sql)));
    ASSERT_TRUE(session.Ok(SQLFetch(session.Statement())));
    const std::u16string wide = ReadInPieces<char16_t>(session, 1, SQL_C_WCHAR, c.room * 2);
    EXPECT_EQ(Utf16(expected), wide);
}

// The rooms place piece ends differently against the characters. In JapaneseInFours, three text
// bytes are exactly one character; in LatinInFours, they end after the first byte of the ü in
// "Grüß", so only the joined pieces are valid text.
INSTANTIATE_TEST_SUITE_P(Greetings, DriverStatementPieces,
                         testing::Values(PieceCase{"AsciiInFives", 1, 5}, PieceCase{"LatinInFours", 2, 4},
                                         PieceCase{"CyrillicInSevens", 4, 7},
                                         PieceCase{"JapaneseInFours", 5, 4}, PieceCase{"EmojiInFives", 6, 5}),
                         [](const testing::TestParamInfo<PieceCase>& info) { return info.param.name; });

TEST(DriverStatementTest, WideCallsCarryNonAsciiTextBothWays)
{
    OdbcSession session;
    // The non-ASCII literal tests the way to the server: the row is found only if the wide
    // statement text arrives there unchanged.
    const std::u16string sql = u"SELECT greeting FROM greetings WHERE language = 'Русский'";
    ASSERT_TRUE(session.Ok(SQLExecDirectW(
        session.Statement(), reinterpret_cast<SQLWCHAR*>(const_cast<char16_t*>(sql.c_str())), SQL_NTS)));
    SQLWCHAR name[32] = {};
    SQLSMALLINT nameLength = 0;
    SQLSMALLINT type = 0;
    SQLULEN size = 0;
    SQLSMALLINT digits = 0;
    SQLSMALLINT nullable = 0;
    ASSERT_TRUE(session.Ok(
        SQLDescribeColW(session.Statement(), 1, name, 32, &nameLength, &type, &size, &digits, &nullable)));
    EXPECT_EQ(u"greeting",
              std::u16string(reinterpret_cast<char16_t*>(name), static_cast<std::size_t>(nameLength)));
    ASSERT_TRUE(session.Ok(SQLFetch(session.Statement())));
    SQLWCHAR text[64] = {};
    SQLLEN length = 0;
    ASSERT_TRUE(session.Ok(SQLGetData(session.Statement(), 1, SQL_C_WCHAR, text, sizeof(text), &length)));
    EXPECT_EQ(u"Привет, мир",
              std::u16string(reinterpret_cast<char16_t*>(text), static_cast<std::size_t>(length) / 2));
    EXPECT_EQ(SQL_NO_DATA, SQLFetch(session.Statement()));
}

TEST(DriverStatementTest, RowCountStatementAndMoreResults)
{
    OdbcSession session;
    ASSERT_TRUE(session.Ok(session.ExecDirect("INSERT INTO greetings VALUES (7, 'Test', 'Hi')")));
    SQLLEN count = 0;
    ASSERT_TRUE(session.Ok(SQLRowCount(session.Statement(), &count)));
    // The driver succeeds but reports -1, ODBC's value for a row count that is not available.
    EXPECT_EQ(-1, count);
    // Starts at a value that cannot be right, so that the 0 below must have been written by the
    // driver.
    SQLSMALLINT columns = 99;
    ASSERT_TRUE(session.Ok(SQLNumResultCols(session.Statement(), &columns)));
    EXPECT_EQ(0, columns);
    EXPECT_EQ(SQL_NO_DATA, SQLMoreResults(session.Statement()));

    ASSERT_TRUE(session.Ok(session.ExecDirect("SELECT COUNT(*) FROM greetings")));
    ASSERT_TRUE(session.Ok(SQLFetch(session.Statement())));
    SQLBIGINT rows = 0;
    ASSERT_TRUE(session.Ok(SQLGetData(session.Statement(), 1, SQL_C_SBIGINT, &rows, 0, nullptr)));
    // The six greetings plus the row inserted above.
    EXPECT_EQ(7, rows);
}

// One failing statement: the options start the child server, and the state is the SQLSTATE
// expected from the execution.
struct ServerErrorCase
{
    const char* name;
    std::vector<std::string> options;
    std::string sql;
    std::string state;
};

class DriverStatementServerErrors : public testing::TestWithParam<ServerErrorCase>
{
};

TEST_P(DriverStatementServerErrors, FailTheCallWithTheDiagnosticAndLeaveTheStatementUsable)
{
    const ServerErrorCase& c = GetParam();
    OdbcSession session(c.options);
    EXPECT_EQ(SQL_ERROR, session.ExecDirect(c.sql));
    EXPECT_EQ(c.state, session.State()) << session.Messages();
    // A failed execution leaves no cursor, so fetching is a sequence error. This has to follow the
    // check of c.state, because the fetch replaces the diagnostics of the execution.
    EXPECT_EQ(SQL_ERROR, SQLFetch(session.Statement()));
    EXPECT_EQ("HY010", session.State());
    ASSERT_TRUE(session.Ok(session.ExecDirect("SELECT 1")));
    EXPECT_TRUE(session.Ok(SQLFetch(session.Statement())));
}

INSTANTIATE_TEST_SUITE_P(
    Server, DriverStatementServerErrors,
    testing::Values(ServerErrorCase{"UnknownTable", {}, "SELECT * FROM nowhere", "HY000"},
                    ServerErrorCase{"ExecuteStatusError",
                                    {"--execute-status", "3", "--fault-pattern", "^SELECT id"},
                                    "SELECT id FROM greetings",
                                    "HY000"}),
    [](const testing::TestParamInfo<ServerErrorCase>& info) { return info.param.name; });

TEST(DriverStatementTest, AConnectionLostWhileFetchingFailsTheFetchAfterTheRowsThatCame)
{
    // With two rows to a block, ids 1 and 2 come from the first block and the third SQLFetch needs
    // the second one, where the connection is dropped.
    OdbcSession session({"--drop-fetch-block", "2", "--fault-pattern", "^SELECT id"},
                        "RowsFetchedPerBlock=2;");
    ASSERT_TRUE(session.Ok(session.ExecDirect(GREETINGS)));
    SQLINTEGER id = 0;
    ASSERT_TRUE(session.Ok(SQLBindCol(session.Statement(), 1, SQL_C_SLONG, &id, 0, nullptr)));
    std::vector<SQLINTEGER> ids;
    SQLRETURN code = SQLFetch(session.Statement());
    // The loop leaves the return code of the last fetch in code, so the error that ended it can be
    // checked together with its diagnostics.
    for (; SQL_SUCCEEDED(code) && (ids.size() < 6); code = SQLFetch(session.Statement()))
    {
        ids.push_back(id);
    }
    EXPECT_EQ((std::vector<SQLINTEGER>{1, 2}), ids);
    EXPECT_EQ(SQL_ERROR, code);
    // The client stores a transport failure of a fetch as the server's HY000.
    EXPECT_EQ("HY000", session.State()) << session.Messages();
}

TEST(DriverStatementTest, CancelFromAnotherThreadStopsARunningExecution)
{
    OdbcSession session({"--running-ms", "1500", "--fault-pattern", "^INSERT"});
    // Runs twice: the first execution is cancelled, the second is left to finish.
    const std::string sql = "INSERT INTO greetings VALUES (8, 'Test', 'Hi')";
    std::atomic<bool> done{false};
    // The data source sees the request only once its execution polls.
    std::thread canceller(
        [&]
        {
            while (!done)
            {
                // The result is ignored because a request may come before there is anything to
                // cancel; the loop repeats it every 10 ms until the execution has returned.
                SQLCancel(session.Statement());
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        });
    const SQLRETURN code = session.ExecDirect(sql);
    // The thread must be stopped and joined before the statement is used again, or a late
    // SQLCancel could hit the second execution. No ASSERT may stand before the join either:
    // returning with a joinable thread ends the process.
    done = true;
    canceller.join();
    EXPECT_EQ(SQL_ERROR, code);
    EXPECT_EQ("HY008", session.State()) << session.Messages();

    // Nothing of the cancelled call is left over.
    EXPECT_TRUE(session.Ok(session.ExecDirect(sql)));
}

} // namespace
} // namespace Orvex::IntegrationTest
