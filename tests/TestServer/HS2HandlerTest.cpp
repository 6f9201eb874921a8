/*
 * Starts a test server for each case and checks what a HiveServer2 client sees of it: catalog
 * listings, result types and values, operation states, errors and the log of calls. Statements
 * mostly go through the client's Query, which executes, polls, fetches until a block is empty and
 * closes; Execute leaves the operation open for the test to fetch from and close. The raw helpers
 * send single Thrift calls, so a test can look at a status before the client acts on it. Faults
 * and delays are set in the configuration before the server is built from it, and each test
 * expects the sample data unchanged.
 */
#include "RunningServer.h"

#include "TestServer/ClientError.h"

#include <gtest/gtest.h>
#include <thrift/transport/TTransportException.h>

#include <algorithm>
#include <cstdio>
#include <fstream>

namespace Orvex
{
namespace TestServer
{
namespace
{

using Rows = std::vector<std::vector<std::string>>;

// Joins the name of the failed call and its message, so a test checks where a statement failed as
// well as why. Success gives "no error", which then fails the comparison. Transport exceptions are
// not caught here.
std::string ErrorOf(HS2Client& client, const std::string& statement)
{
    try
    {
        client.Query(statement);
    }
    catch (const ClientError& e)
    {
        return e.Call() + ": " + e.Message();
    }
    return "no error";
}

// The raw calls, for tests that look at the statuses and states the client turns into errors.
HS2::TExecuteStatementResp RawExecute(HS2Client& client, const std::string& statement)
{
    // The __set_ methods also raise the __isset flag of an optional field, without which Thrift
    // leaves the field out of the message.
    HS2::TExecuteStatementReq req;
    req.__set_sessionHandle(client.Session());
    req.__set_statement(statement);
    HS2::TExecuteStatementResp executed;
    // Nothing here polls or closes: the caller gets the handle as the server sent it, and a
    // running operation stays open until the caller closes it.
    client.Raw().ExecuteStatement(executed, req);
    return executed;
}

HS2::TGetOperationStatusResp RawStatus(HS2Client& client, const HS2::TOperationHandle& operation)
{
    // Each call is one poll to the server and uses up one of the configured running answers, so
    // the number of calls in a test matters.
    HS2::TGetOperationStatusReq req;
    req.__set_operationHandle(operation);
    HS2::TGetOperationStatusResp status;
    client.Raw().GetOperationStatus(status, req);
    return status;
}

HS2::TGetLogResp RawLog(HS2Client& client, const HS2::TOperationHandle& operation)
{
    HS2::TGetLogReq req;
    req.__set_operationHandle(operation);
    HS2::TGetLogResp log;
    client.Raw().GetLog(log, req);
    return log;
}

HS2::TGetInfoResp RawInfo(HS2Client& client, HS2::TGetInfoType::type infoType)
{
    HS2::TGetInfoReq req;
    req.__set_sessionHandle(client.Session());
    req.__set_infoType(infoType);
    HS2::TGetInfoResp info;
    client.Raw().GetInfo(info, req);
    return info;
}

TEST(HS2Handler, ImpalaCatalogStatements)
{
    RunningServer server;
    auto client = server.Connect();
    EXPECT_EQ(Texts(client->Query("SHOW DATABASES")), (Rows{{"default"}, {"sales"}, {"types"}, {"wide"}}));
    EXPECT_EQ(Texts(client->Query("SHOW TABLES")), (Rows{{"greetings"}}));
    EXPECT_EQ(Texts(client->Query("SHOW TABLES IN sales")), (Rows{{"customers"}, {"orders"}}));

    // USE has no result set and changes where unqualified names resolve.
    const auto use = client->Execute("USE sales");
    EXPECT_FALSE(use.hasResultSet);
    // Execute leaves the operation open even if there is no result set, so closing it falls to the
    // test.
    client->Close(use);
    EXPECT_EQ(Texts(client->Query("SHOW TABLES")), (Rows{{"customers"}, {"orders"}}));
    EXPECT_EQ(Texts(client->Query("SELECT count(*) FROM orders")), (Rows{{"4"}}));
    // A qualified name does not depend on the current database, which is sales at this point.
    EXPECT_EQ(Texts(client->Query("SELECT id FROM default.greetings WHERE id = 2")), (Rows{{"2"}}));
    EXPECT_EQ(Texts(client->Query("DESCRIBE orders")), (Rows{{"id", "bigint", ""},
                                                             {"customer_id", "int", ""},
                                                             {"amount", "decimal(10,2)", ""},
                                                             {"placed", "timestamp", ""},
                                                             {"note", "varchar(40)", ""}}));

    // A new table lands in the current database.
    client->Query("CREATE TABLE notes (id INT, body STRING)");
    // "notes" stands between the two older tables: the listing is in name order, not in order of
    // creation.
    EXPECT_EQ(Texts(client->Query("SHOW TABLES IN sales")), (Rows{{"customers"}, {"notes"}, {"orders"}}));
    // The leading zeros show that a STRING column keeps text as text; with SQLite's numeric
    // affinity the value would come back as 42.
    client->Query("INSERT INTO notes VALUES (1, '0042')");
    EXPECT_EQ(Texts(client->Query("SELECT body FROM sales.notes")), (Rows{{"0042"}}));
    client->Query("DROP TABLE notes");
    EXPECT_EQ(Texts(client->Query("SHOW TABLES")), (Rows{{"customers"}, {"orders"}}));

    EXPECT_EQ(ErrorOf(*client, "USE nowhere"),
              "ExecuteStatement: AnalysisException: Database does not exist: nowhere");
    // A missing table in a known database and a missing database give the same kind of error from
    // DESCRIBE, unlike USE, which names the database.
    EXPECT_EQ(ErrorOf(*client, "DESCRIBE sales.nothing"),
              "ExecuteStatement: AnalysisException: Could not resolve path: 'sales.nothing'");
    EXPECT_EQ(ErrorOf(*client, "DESCRIBE nowhere.orders"),
              "ExecuteStatement: AnalysisException: Could not resolve path: 'nowhere.orders'");
    // A failed USE leaves the session where it was.
    EXPECT_EQ(Texts(client->Query("SHOW TABLES")), (Rows{{"customers"}, {"orders"}}));
}

TEST(HS2Handler, QuotedNewTablesLandInTheCurrentDatabase)
{
    RunningServer server;
    auto client = server.Connect();
    client->Query("USE sales");
    // Generated SQL quotes identifiers; a quoted name may hold blanks.
    client->Query("CREATE TABLE `notes` (id INT)");
    // The parenthesis follows the closing quote directly and the name holds a blank, so the end of
    // the name has to come from the quote, not from white space.
    client->Query("CREATE TABLE IF NOT EXISTS `two words`(id INT)");
    // Double quotes work like backquotes here, and the view is listed among the tables.
    client->Query("CREATE VIEW \"recent\" AS SELECT id FROM orders");
    EXPECT_EQ(Texts(client->Query("SHOW TABLES")),
              (Rows{{"customers"}, {"notes"}, {"orders"}, {"recent"}, {"two words"}}));
    EXPECT_EQ(Texts(client->Query("DESCRIBE sales.`two words`")), (Rows{{"id", "int", ""}}));
    EXPECT_EQ(Texts(client->Query("DESCRIBE sales.notes")), (Rows{{"id", "int", ""}}));
    // The unqualified quoted name and the fully qualified one below must reach the same table.
    client->Query("INSERT INTO `notes` VALUES (7)");
    EXPECT_EQ(Texts(client->Query("SELECT id FROM `sales`.`notes`")), (Rows{{"7"}}));
}

TEST(HS2Handler, CatalogStatementsFoldNamesToLowerCase)
{
    RunningServer server;
    auto client = server.Connect();
    // Impala keeps table and column names in lower case, whatever the spelling that made them.
    client->Query("CREATE TABLE Mixed (RowId INT, Label STRING)");
    EXPECT_EQ(Texts(client->Query("SHOW TABLES")), (Rows{{"greetings"}, {"mixed"}}));
    // Both parts of the name are folded on lookup, and the column names come back in lower case
    // although they were created as RowId and Label.
    EXPECT_EQ(Texts(client->Query("DESCRIBE DEFAULT.MIXED")),
              (Rows{{"rowid", "int", ""}, {"label", "string", ""}}));
    client->Query("INSERT INTO mixed VALUES (1, 'one')");
    EXPECT_EQ(Texts(client->Query("SELECT label FROM default.mixed WHERE rowid = 1")), (Rows{{"one"}}));
}

TEST(HS2Handler, ImpalaSpellingsRunOnSqlite)
{
    RunningServer server;
    auto client = server.Connect();
    // STRING is Impala's text type (SQLite would read it as numeric), and
    // default is a schema name (a keyword in SQLite); text in quotes and
    // comments is left alone.
    EXPECT_EQ(Texts(client->Query("SELECT CAST('007' AS STRING), 'a string', `default`.greetings.id "
                                  "FROM default.greetings -- isn't default.x\nWHERE id = 1")),
              (Rows{{"007", "a string", "1"}}));
    // Neither the blanks around the dot nor the comment before the name may hide the schema name,
    // and the word inside the comment must not count as one.
    EXPECT_EQ(Texts(client->Query("SELECT count(*) FROM /* default */ DEFAULT . greetings")), (Rows{{"6"}}));
}

// A cast to TIMESTAMP keeps the text (SQLite would keep the year only), so it
// compares with stored timestamps; the word elsewhere is left alone.
TEST(HS2Handler, TimestampCastsKeepTheirText)
{
    RunningServer server;
    auto client = server.Connect();
    // The comparison is between texts, which sort by time because the format runs from year to
    // second. One customer lies before the date.
    EXPECT_EQ(Texts(client->Query("SELECT CAST('2020-01-01 00:00:00' AS TIMESTAMP), count(*) FROM sales.customers "
                                  "WHERE since < CAST('2020-01-01 00:00:00' as timestamp)")),
              (Rows{{"2020-01-01 00:00:00", "1"}}));
    // The first literal holds the words of the cast and must come back unchanged. The comparison
    // gives 1 because SQLite has no boolean type of its own.
    EXPECT_EQ(Texts(client->Query("SELECT 'AS TIMESTAMP', CAST(\"2019-03-01 09:00:00\" AS TIMESTAMP) = since "
                                  "FROM sales.customers WHERE id = 1")),
              (Rows{{"AS TIMESTAMP", "1"}}));
}

TEST(HS2Handler, EachSessionHasItsOwnDatabase)
{
    RunningServer server;
    auto first = server.Connect();
    auto second = server.Connect();
    // Both sessions are open before the USE, so the second would move along if the current
    // database were shared by the whole server.
    first->Query("USE types");
    EXPECT_EQ(Texts(first->Query("SHOW TABLES")), (Rows{{"all_types"}}));
    EXPECT_EQ(Texts(second->Query("SHOW TABLES")), (Rows{{"greetings"}}));
}

TEST(HS2Handler, ResultColumnsCarryImpalaTypes)
{
    RunningServer server;
    auto client = server.Connect();
    // The metadata is read while the operation is still open; the handle is of no use after Close.
    const auto operation = client->Execute("SELECT * FROM types.all_types");
    const auto columns = client->Columns(operation);
    client->Close(operation);
    struct Expected
    {
        const char* name;
        HS2::TTypeId::type type;
        std::map<std::string, int> qualifiers;
    };
    const std::vector<Expected> expected = {
        {"id", HS2::TTypeId::INT_TYPE, {}},
        {"bool_col", HS2::TTypeId::BOOLEAN_TYPE, {}},
        {"tinyint_col", HS2::TTypeId::TINYINT_TYPE, {}},
        {"smallint_col", HS2::TTypeId::SMALLINT_TYPE, {}},
        {"int_col", HS2::TTypeId::INT_TYPE, {}},
        {"bigint_col", HS2::TTypeId::BIGINT_TYPE, {}},
        {"float_col", HS2::TTypeId::FLOAT_TYPE, {}},
        {"double_col", HS2::TTypeId::DOUBLE_TYPE, {}},
        {"string_col", HS2::TTypeId::STRING_TYPE, {}},
        {"varchar_col", HS2::TTypeId::VARCHAR_TYPE, {{"characterMaximumLength", 20}}},
        {"char_col", HS2::TTypeId::CHAR_TYPE, {{"characterMaximumLength", 5}}},
        {"timestamp_col", HS2::TTypeId::TIMESTAMP_TYPE, {}},
        {"decimal_col", HS2::TTypeId::DECIMAL_TYPE, {{"precision", 10}, {"scale", 2}}},
        {"wide_decimal_col", HS2::TTypeId::DECIMAL_TYPE, {{"precision", 38}, {"scale", 10}}},
    };
    // Stops the test on a mismatch, since the loop uses one index for both lists.
    ASSERT_EQ(columns.size(), expected.size());
    for (std::size_t c = 0; c < columns.size(); ++c)
    {
        SCOPED_TRACE(expected[c].name);
        EXPECT_EQ(columns[c].columnName, expected[c].name);
        // Positions count from 1, while the index counts from 0.
        EXPECT_EQ(columns[c].position, static_cast<int>(c + 1));
        ASSERT_EQ(columns[c].typeDesc.types.size(), 1u);
        const auto& primitive = columns[c].typeDesc.types[0].primitiveEntry;
        EXPECT_EQ(primitive.type, expected[c].type);
        std::map<std::string, int> qualifiers;
        for (const auto& entry : primitive.typeQualifiers.qualifiers)
        {
            qualifiers[entry.first] = entry.second.i32Value;
        }
        // Comparing whole maps also catches a qualifier that should not be there: an INT column
        // must report none, a DECIMAL its precision and scale.
        EXPECT_EQ(qualifiers, expected[c].qualifiers);
    }

    // Expressions take the type of their value.
    const auto expression = client->Execute("SELECT 1 + 1, 0.5 * 2, 'x' || 'y'");
    const auto types = client->Columns(expression);
    client->Close(expression);
    ASSERT_EQ(types.size(), 3u);
    EXPECT_EQ(types[0].typeDesc.types[0].primitiveEntry.type, HS2::TTypeId::BIGINT_TYPE);
    EXPECT_EQ(types[1].typeDesc.types[0].primitiveEntry.type, HS2::TTypeId::DOUBLE_TYPE);
    EXPECT_EQ(types[2].typeDesc.types[0].primitiveEntry.type, HS2::TTypeId::STRING_TYPE);
}

TEST(HS2Handler, QueryInParenthesesRunsAsAStatement)
{
    RunningServer server;
    auto client = server.Connect();
    // The blanks in front, and the comment and semicolon behind the closing parenthesis, must not
    // stop the statement from being seen as a query in parentheses.
    EXPECT_EQ(Texts(client->Query("  (SELECT id FROM greetings WHERE id < 4 ORDER BY id DESC) -- last\n;")),
              (Rows{{"3"}, {"2"}, {"1"}}));

    // The result metadata is that of the query without the parentheses.
    const auto columnsOf = [&](const std::string& statement)
    {
        const auto operation = client->Execute(statement);
        const auto columns = client->Columns(operation);
        client->Close(operation);
        return columns;
    };
    // The first query has columns with declared types, the second an alias and expressions typed
    // by their value. Putting parentheses round either must change neither names nor types.
    for (const std::string query :
         {"SELECT * FROM types.all_types", "SELECT id AS key, 1 + 1, 0.5 * 2, 'x' || 'y' FROM greetings"})
    {
        SCOPED_TRACE(query);
        const auto plain = columnsOf(query);
        const auto wrapped = columnsOf("(" + query + ")");
        ASSERT_EQ(wrapped.size(), plain.size());
        for (std::size_t c = 0; c < plain.size(); ++c)
        {
            EXPECT_EQ(wrapped[c].columnName, plain[c].columnName);
            EXPECT_EQ(wrapped[c].position, plain[c].position);
            EXPECT_EQ(wrapped[c].typeDesc, plain[c].typeDesc) << plain[c].columnName;
        }
    }

    // Only a query may stand in parentheses, and the inner query's own faults are reported.
    EXPECT_EQ(ErrorOf(*client, "(INSERT INTO greetings VALUES (7, 'x', 'y'))"),
              "ExecuteStatement: AnalysisException: near \"INSERT\": syntax error");
    EXPECT_EQ(ErrorOf(*client, "(SELECT missing FROM greetings)"),
              "ExecuteStatement: AnalysisException: no such column: missing");
    // Still six rows: the refused INSERT left nothing behind.
    EXPECT_EQ(Texts(client->Query("SELECT count(*) FROM greetings")), (Rows{{"6"}}));
}

// Which TColumnValue member carries a value.
std::string MemberOf(const HS2::TColumnValue& value)
{
    // Two flags are read: the outer one tells which member was filled, the inner one whether it
    // holds a value. A NULL therefore still shows the type of its column, as in "i32:null" for an
    // INT.
    if (value.__isset.boolVal)
        return value.boolVal.__isset.value ? "bool" : "bool:null";
    if (value.__isset.byteVal)
        return value.byteVal.__isset.value ? "byte" : "byte:null";
    if (value.__isset.i16Val)
        return value.i16Val.__isset.value ? "i16" : "i16:null";
    if (value.__isset.i32Val)
        return value.i32Val.__isset.value ? "i32" : "i32:null";
    if (value.__isset.i64Val)
        return value.i64Val.__isset.value ? "i64" : "i64:null";
    if (value.__isset.doubleVal)
        return value.doubleVal.__isset.value ? "double" : "double:null";
    if (value.__isset.stringVal)
        return value.stringVal.__isset.value ? "string" : "string:null";
    return "none";
}

TEST(HS2Handler, ValuesRoundTripInTheirMembers)
{
    RunningServer server;
    auto client = server.Connect();
    const auto rows = client->Query("SELECT * FROM types.all_types ORDER BY id");
    ASSERT_EQ(rows.size(), 4u);
    // Rows 2 and 3 hold the lowest and highest values of the integer types, such as -128 and 127
    // for TINYINT. The char column is padded with blanks to 5 characters, decimals keep their
    // scale, as in "1.50", and the empty string in row 2 stays distinct from the NULL in row 4.
    EXPECT_EQ(
        Texts(rows),
        (Rows{{"1", "true", "1", "1", "1", "1", "1.5", "1.25", "one", "uno", "a    ", "2024-01-01 00:00:00",
               "1.50", "1.0000000001"},
              {"2", "false", "-128", "-32768", "-2147483648", "-9223372036854775808", "-3.5", "-1e+300", "",
               "ünïcödé", "abcde", "1970-01-01 00:00:00.000000001", "-99999999.99", "-99999.9999999999"},
              {"3", "true", "127", "32767", "2147483647", "9223372036854775807", "3.4e+38",
               "1.7976931348623157e+308", "Ünïcödé ✓ 中文", "twenty characters!!!", "xyz  ",
               "2038-01-19 03:14:07.999999999", "99999999.99", "12345.6789012345"},
              {"4", "NULL", "NULL", "NULL", "NULL", "NULL", "NULL", "NULL", "NULL", "NULL", "NULL", "NULL",
               "NULL", "NULL"}}));
    // Several types share a member: FLOAT travels as a double, and VARCHAR, CHAR, TIMESTAMP and
    // DECIMAL travel as strings. The metadata is what tells them apart.
    const std::vector<std::string> members = {"i32",    "bool",   "byte",   "i16",    "i32",
                                              "i64",    "double", "double", "string", "string",
                                              "string", "string", "string", "string"};
    for (std::size_t c = 0; c < members.size(); ++c)
    {
        SCOPED_TRACE(c);
        EXPECT_EQ(MemberOf(rows[0].colVals[c]), members[c]);
        // A NULL is the type's member with its value unset.
        if (c > 0)
        {
            // Column 0 is left out because the id is 4 in the row whose other columns are NULL.
            EXPECT_EQ(MemberOf(rows[3].colVals[c]), members[c] + ":null");
        }
    }
}

TEST(HS2Handler, NonAsciiTextComesBackByteForByte)
{
    RunningServer server;
    auto client = server.Connect();
    EXPECT_EQ(Texts(client->Query("SELECT language, greeting FROM greetings WHERE id >= 4 ORDER BY id")),
              (Rows{{"Русский", "Привет, мир"}, {"日本語", "こんにちは世界"}, {"Emoji", "👋🌍"}}));
    const auto wide = client->Query("SELECT * FROM wide.wide_table");
    ASSERT_EQ(wide.size(), 3u);
    EXPECT_EQ(wide[0].colVals.size(), 120u);
}

TEST(HS2Handler, FetchHonoursMaxRowsAndEndsWithAnEmptyBlock)
{
    RunningServer server;
    auto client = server.Connect();
    const auto operation = client->Execute("SELECT id FROM greetings ORDER BY id");
    struct Block
    {
        std::size_t rows;
        std::int64_t offset;
        bool hasMore;
    };
    // Six rows in blocks of at most 4: four from offset 0, two from offset 4 with hasMoreRows
    // already false, then an empty block whose offset 6 is the number of rows delivered.
    const std::vector<Block> expected = {{4, 0, true}, {2, 4, false}, {0, 6, false}};
    for (const auto& block : expected)
    {
        const auto fetched = client->Fetch(operation, 4);
        EXPECT_EQ(fetched.results.rows.size(), block.rows);
        EXPECT_EQ(fetched.results.startRowOffset, block.offset);
        EXPECT_EQ(fetched.hasMoreRows, block.hasMore);
    }
    client->Close(operation);
    // With one row per block, Query has to go on fetching until it has all six rows.
    EXPECT_EQ(Texts(client->Query("SELECT id FROM greetings ORDER BY id", 1)),
              (Rows{{"1"}, {"2"}, {"3"}, {"4"}, {"5"}, {"6"}}));
}

TEST(HS2Handler, StatementsWithoutResultSetReportChangedRows)
{
    RunningServer server;
    auto client = server.Connect();
    client->Query("CREATE TABLE t (a INT)");
    const auto insert = client->Execute("INSERT INTO t VALUES (1), (2), (3)");
    EXPECT_FALSE(insert.hasResultSet);
    // The protocol carries the row count as a double, hence 3.0.
    EXPECT_EQ(insert.modifiedRowCount, 3.0);
    client->Close(insert);
    // Cached read results do not survive a write.
    EXPECT_EQ(Texts(client->Query("SELECT count(*) FROM t")), (Rows{{"3"}}));
    client->Query("DELETE FROM t WHERE a = 1");
    // The statement has the same text as the count before the DELETE, so a cached answer would
    // still say 3.
    EXPECT_EQ(Texts(client->Query("SELECT count(*) FROM t")), (Rows{{"2"}}));
}

TEST(HS2Handler, RunningPollsBeforeFinished)
{
    ServerConfig config = SampleConfig();
    config.runningPolls = 3;
    RunningServer server(config);
    auto client = server.Connect();
    int polls = 0;
    client->Close(client->Execute("SELECT 1", &polls));
    // Three polls are answered with running and the fourth with finished.
    EXPECT_EQ(polls, 4);
}

struct FinalStateCase
{
    // Becomes part of the test name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    HS2::TOperationState::type state;
};

class HS2HandlerFinalState : public testing::TestWithParam<FinalStateCase>
{
};

TEST_P(HS2HandlerFinalState, ReportedAfterTheRunningPolls)
{
    ServerConfig config = SampleConfig();
    config.runningPolls = 1;
    config.finalState = GetParam().state;
    RunningServer server(config);
    auto client = server.Connect();
    // A raw call is needed because the client's Execute polls by itself and would use up the
    // single running answer before the test could see it.
    const auto executed = RawExecute(*client, "SELECT id FROM greetings");
    EXPECT_EQ(RawStatus(*client, executed.operationHandle).operationState,
              HS2::TOperationState::RUNNING_STATE);
    EXPECT_EQ(RawStatus(*client, executed.operationHandle).operationState, GetParam().state);
    // Only the error state comes with a log text; for the other states the log is empty.
    EXPECT_EQ(RawLog(*client, executed.operationHandle).log,
              GetParam().state == HS2::TOperationState::ERROR_STATE ? "Query failed on the server" : "");
    // The statement itself ran: its rows can be fetched whatever was reported.
    EXPECT_EQ(client->FetchAll(executed.operationHandle, 10).size(), 6u);
    client->Close(executed.operationHandle);
}

INSTANTIATE_TEST_SUITE_P(States, HS2HandlerFinalState,
                         testing::Values(FinalStateCase{"Pending", HS2::TOperationState::PENDING_STATE},
                                         FinalStateCase{"Initialized",
                                                        HS2::TOperationState::INITIALIZED_STATE},
                                         FinalStateCase{"Canceled", HS2::TOperationState::CANCELED_STATE},
                                         FinalStateCase{"Closed", HS2::TOperationState::CLOSED_STATE},
                                         FinalStateCase{"Error", HS2::TOperationState::ERROR_STATE}),
                         [](const testing::TestParamInfo<FinalStateCase>& info) { return info.param.name; });

TEST(HS2Handler, FetchWithInfoInBlockK)
{
    ServerConfig config = SampleConfig();
    // Blocks are numbered from 1, so this marks the first fetch.
    config.fetchInfoBlock = 1;
    RunningServer server(config);
    auto client = server.Connect();
    const auto operation = client->Execute("SELECT id FROM greetings");
    // One request serves both fetches: it names the operation and the block size, and the server
    // keeps the position in the result.
    HS2::TFetchResultsReq req;
    req.__set_operationHandle(operation);
    req.__set_maxRows(4);
    HS2::TFetchResultsResp resp;
    client->Raw().FetchResults(resp, req);
    EXPECT_EQ(resp.status.statusCode, HS2::TStatusCode::SUCCESS_WITH_INFO_STATUS);
    EXPECT_EQ(resp.status.errorMessage, "Warning in fetch block 1");
    // The warning costs no rows: the block still has all 4 it was asked for, and the other 2
    // follow with a plain success.
    EXPECT_EQ(resp.results.rows.size(), 4u);
    client->Raw().FetchResults(resp, req);
    EXPECT_EQ(resp.status.statusCode, HS2::TStatusCode::SUCCESS_STATUS);
    EXPECT_EQ(resp.results.rows.size(), 2u);
    client->Close(operation);
}

TEST(HS2Handler, CancelOfARunningOperation)
{
    ServerConfig config = SampleConfig();
    // Long enough that the operation cannot finish by itself during the test, so a change of state
    // has to come from the cancel.
    config.runningMs = 600000;
    RunningServer server(config);
    auto client = server.Connect();
    const auto executed = RawExecute(*client, "SELECT 1");
    EXPECT_EQ(RawStatus(*client, executed.operationHandle).operationState,
              HS2::TOperationState::RUNNING_STATE);
    HS2::TCancelOperationReq cancelReq;
    cancelReq.__set_operationHandle(executed.operationHandle);
    HS2::TCancelOperationResp cancelled;
    client->Raw().CancelOperation(cancelled, cancelReq);
    EXPECT_EQ(cancelled.status.statusCode, HS2::TStatusCode::SUCCESS_STATUS);
    // The handle outlives the cancel: it reports the new state and still has to be closed.
    EXPECT_EQ(RawStatus(*client, executed.operationHandle).operationState,
              HS2::TOperationState::CANCELED_STATE);
    client->Close(executed.operationHandle);
    const auto calls = server.Calls();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "CancelOperation"), 1);
}

TEST(HS2Handler, RuntimeErrorsGiveErrorStateWithTheLog)
{
    RunningServer server;
    auto client = server.Connect();
    // The argument comes to the smallest 64-bit integer, whose absolute value does not fit in 64
    // bits. It is written as a subtraction because SQLite would read the literal
    // 9223372036854775808 as a real number. The overflow appears when the statement runs, not when
    // it is prepared, so the execute call succeeds and the first poll reports the error.
    const auto executed = RawExecute(*client, "SELECT abs(-9223372036854775807 - 1)");
    EXPECT_EQ(executed.status.statusCode, HS2::TStatusCode::SUCCESS_STATUS);
    EXPECT_EQ(RawStatus(*client, executed.operationHandle).operationState,
              HS2::TOperationState::ERROR_STATE);
    const auto log = RawLog(*client, executed.operationHandle);
    EXPECT_EQ(log.status.statusCode, HS2::TStatusCode::SUCCESS_STATUS);
    EXPECT_EQ(log.log, "integer overflow");
    client->Close(executed.operationHandle);

    // Statements SQLite cannot prepare fail at once with an error status.
    EXPECT_EQ(ErrorOf(*client, "SELECT * FROM missing_table"),
              "ExecuteStatement: AnalysisException: no such table: missing_table");
}

TEST(HS2Handler, UnknownHandlesAreRefused)
{
    RunningServer server;
    auto client = server.Connect();
    HS2::TOperationHandle bogus;
    // Guid and secret each get the 16 bytes that HiveServer2 handles use, so the refusal is about
    // an unknown handle, not a malformed one.
    bogus.operationId.__set_guid(std::string(16, 'x'));
    bogus.operationId.__set_secret(std::string(16, 'y'));
    EXPECT_EQ(RawStatus(*client, bogus).status.statusCode, HS2::TStatusCode::INVALID_HANDLE_STATUS);
    // The status that the raw call returned becomes an exception when the call goes through the
    // client.
    EXPECT_THROW(client->Fetch(bogus, 10), ClientError);
}

TEST(HS2Handler, GetInfoAnswersTheServerVersion)
{
    ServerConfig config = SampleConfig();
    config.serverVersion = "impalad version 9.9";
    RunningServer server(config);
    auto client = server.Connect();
    const auto version = RawInfo(*client, HS2::TGetInfoType::CLI_DBMS_VER);
    EXPECT_EQ(version.status.statusCode, HS2::TStatusCode::SUCCESS_STATUS);
    EXPECT_EQ(version.infoValue.stringValue, "impalad version 9.9");
    // An information type that the server does not answer gives an error status rather than an
    // empty value.
    EXPECT_EQ(RawInfo(*client, HS2::TGetInfoType::CLI_MAX_ROW_SIZE).status.statusCode,
              HS2::TStatusCode::ERROR_STATUS);
}

TEST(HS2Handler, InjectedGetInfoAndExecuteStatuses)
{
    ServerConfig config = SampleConfig();
    config.getInfoError = true;
    config.executeStatus = HS2::TStatusCode::INVALID_HANDLE_STATUS;
    // The pattern limits the injected execute status to matching statements, so SHOW DATABASES
    // still works in the same session. The GetInfo error applies regardless, as that call has no
    // statement to match.
    config.faultPattern = "^SELECT";
    RunningServer server(config);
    auto client = server.Connect();
    EXPECT_EQ(RawInfo(*client, HS2::TGetInfoType::CLI_DBMS_VER).status.statusCode,
              HS2::TStatusCode::ERROR_STATUS);
    const auto executed = RawExecute(*client, "SELECT 1");
    EXPECT_EQ(executed.status.statusCode, HS2::TStatusCode::INVALID_HANDLE_STATUS);
    // Polling the handle of a refused statement is refused in turn.
    EXPECT_EQ(RawStatus(*client, executed.operationHandle).status.statusCode,
              HS2::TStatusCode::INVALID_HANDLE_STATUS);
    EXPECT_EQ(client->Query("SHOW DATABASES").size(), 4u);
}

TEST(HS2Handler, CallLogRecordsTheCallsInOrder)
{
    ServerConfig config = SampleConfig();
    config.callLogPath = std::string(ORVEX_BINARY_DIR) + "/hs2-call-log-test.txt";
    {
        RunningServer server(config);
        // The client is declared after the server and so is destroyed first, while the server can
        // still receive its CloseSession. The log is read once both are gone.
        HS2Client client(server.Options());
        client.OpenSession({{"impala.doas.user", "bob"}});
        // The line break is logged as a backslash and an n, which keeps each call on one line. The
        // fetch is logged twice: the six rows fit in the first block, but the client goes on until
        // it gets an empty one.
        client.Query("SELECT id\nFROM greetings", 100);
    }
    std::ifstream in(config.callLogPath);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
    {
        lines.push_back(line);
    }
    // The lines are already in memory, so the file is removed before the comparison and does not
    // stay for the next run.
    std::remove(config.callLogPath.c_str());
    EXPECT_EQ(lines,
              (std::vector<std::string>{"OpenSession\tclient_protocol=4 impala.doas.user=bob",
                                        "ExecuteStatement\tSELECT id\\nFROM greetings", "GetOperationStatus",
                                        "FetchResults\tmaxRows=100", "FetchResults\tmaxRows=100",
                                        "CloseOperation", "CloseSession"}));
}

TEST(HS2Handler, ProtocolVersionAndRefusedSessions)
{
    {
        RunningServer server;
        // The client is built by hand here and below because the reply to OpenSession, or its
        // refusal, is what is being tested.
        HS2Client client(server.Options());
        EXPECT_EQ(client.OpenSession().serverProtocolVersion,
                  HS2::TProtocolVersion::HIVE_CLI_SERVICE_PROTOCOL_V5);
    }
    {
        ServerConfig config = SampleConfig();
        // The reply must carry the configured version, so a client can see that the server speaks
        // an older protocol.
        config.protocolVersion = HS2::TProtocolVersion::HIVE_CLI_SERVICE_PROTOCOL_V3;
        RunningServer server(config);
        HS2Client client(server.Options());
        EXPECT_EQ(client.OpenSession().serverProtocolVersion,
                  HS2::TProtocolVersion::HIVE_CLI_SERVICE_PROTOCOL_V3);
    }
    {
        ServerConfig config = SampleConfig();
        config.refuseOpenSession = true;
        RunningServer server(config);
        HS2Client client(server.Options());
        EXPECT_THROW(client.OpenSession(), ClientError);
    }
}

TEST(HS2Handler, FetchErrorInBlockKOfMatchingStatements)
{
    ServerConfig config = SampleConfig();
    config.fetchErrorBlock = 2;
    // SHOW DATABASES does not match. Its four rows are fetched one at a time, so it goes past
    // block 2 and would fail if the pattern were ignored.
    config.faultPattern = "greetings";
    RunningServer server(config);
    auto client = server.Connect();
    // Statements that do not match are not touched.
    EXPECT_EQ(client->Query("SHOW DATABASES", 1).size(), 4u);
    const auto operation = client->Execute("SELECT * FROM greetings");
    EXPECT_EQ(client->Fetch(operation, 2).results.rows.size(), 2u);
    try
    {
        client->Fetch(operation, 2);
        ADD_FAILURE() << "block 2 did not fail";
    }
    catch (const ClientError& e)
    {
        EXPECT_EQ(e.Message(), "Fetch failed in block 2");
    }
    // The error belongs to one fetch: the operation stays open and the next fetch gives rows
    // again.
    EXPECT_EQ(client->Fetch(operation, 2).results.rows.size(), 2u);
    client->Close(operation);
}

TEST(HS2Handler, ConnectionDropMidFetchThenReconnect)
{
    ServerConfig config = SampleConfig();
    config.dropFetchBlock = 2;
    config.faultPattern = "^SELECT";
    RunningServer server(config);
    {
        auto client = server.Connect();
        const auto operation = client->Execute("SELECT * FROM greetings");
        EXPECT_EQ(client->Fetch(operation, 2).results.rows.size(), 2u);
        // A lost connection surfaces as Thrift's own exception, not as ClientError, because there
        // is no reply with a status to turn into one. The operation is not closed, as the
        // connection it would need is gone.
        EXPECT_THROW(client->Fetch(operation, 2), apache::thrift::transport::TTransportException);
    }
    // The drop happens once; a new connection runs the driver's reconnect sequence.
    auto client = server.Connect();
    EXPECT_EQ(client->Query("SHOW DATABASES").size(), 4u);
    // The new connection has a new session, so the database has to be chosen again before orders
    // can be found without its schema.
    client->Query("USE sales");
    // The statement matches the pattern and, at one row per block, goes past block 2, so a second
    // drop would show here.
    EXPECT_EQ(client->Query("SELECT * FROM orders", 1).size(), 4u);
}

TEST(HS2Handler, DelayedCallsStillAnswer)
{
    ServerConfig config = SampleConfig();
    config.delayMs = 20;
    RunningServer server(config);
    auto client = server.Connect();
    // Checks the answer only, not the time it took.
    EXPECT_EQ(Texts(client->Query("SELECT 7")), (Rows{{"7"}}));
}

} // namespace
} // namespace TestServer
} // namespace Orvex
