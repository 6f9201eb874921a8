/*
 * Runs statements, fetches, metadata calls and catalog calls through the client against a server
 * whose faults are set by command-line options, then compares what the caller saw with the calls
 * the server logged. A test builds a DriverSession with its fault, connects, and passes an
 * ImpalaExecutionContext from ExecuteStatement to the fetch, metadata, cancel or close call, so
 * that context carries the open operation between steps. Failures are turned into a list of
 * strings by ErrorKeyOf, where an empty list means that nothing was thrown. The log is read after
 * the client call has returned, since its order is part of what is checked.
 */
#include "integration/DriverTestSupport.h"

#include "DSI/DSIColumnMetadata.h"
#include "DSI/DSIResultSetColumns.h"
#include "DSI/IColumn.h"
#include "ImpalaODBC/ImpalaExecutionContext.h"
#include "ImpalaODBC/ThriftCurrentRowContext.h"
#include "ImpalaODBC/ThriftRowSetBuffer.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/TDWExactNumericType.h"
#include "Support/TypedDataWrapper/TDWTimestamp.h"

#include <thrift/transport/TTransportException.h>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace Orvex::IntegrationTest {
namespace {

using ImpalaODBC::ImpalaExecutionContext;
using ImpalaODBC::ThriftCurrentRowContext;
using ImpalaODBC::ThriftRowSetBuffer;

// The calls from the statement on, the statement line included.
std::vector<std::string> CallsFrom(DriverSession& in_session, const std::string& in_statement)
{
    // Cutting the log at the statement drops what connecting sent, so expected lists start with
    // the statement itself. A log entry is the call name, and for some calls a tab and an
    // argument. A statement that was not sent gives an empty list, which HasTable's test uses as
    // proof that the server was not asked.
    return From(in_session.Server().Calls(), "ExecuteStatement\t" + in_statement);
}

TEST(DriverPollingTest, RunningPollsThenFinished)
{
    // The pattern limits the fault to statements that start with SELECT. Five answers say running
    // and the sixth says finished, hence six GetOperationStatus calls below.
    DriverSession session({ "--running-polls", "5", "--fault-pattern", "^SELECT" });
    session.Connect();
    ImpalaExecutionContext context;
    session.Client().ExecuteStatement("SELECT 1", context);
    EXPECT_TRUE(context.m_hasOpenOperation);
    EXPECT_EQ(6u, Count(CallsFrom(session, "SELECT 1"), "GetOperationStatus"));

    session.Client().CloseOperation(context);
    // Closing twice must be harmless: the first close ends the operation and the second sends
    // nothing, so the log holds one CloseOperation for the two calls.
    session.Client().CloseOperation(context);
    EXPECT_EQ(1u, Count(CallsFrom(session, "SELECT 1"), "CloseOperation"));
}

TEST(DriverPollingTest, FinishedAtOncePollsOnce)
{
    DriverSession session;
    session.Connect();
    ImpalaExecutionContext context;
    session.Client().ExecuteStatement("SELECT 1", context);
    // Even a statement that is finished at once costs one status call, because the answer to
    // ExecuteStatement alone does not end the wait.
    EXPECT_EQ((std::vector<std::string>{ "ExecuteStatement\tSELECT 1", "GetOperationStatus" }),
        CallsFrom(session, "SELECT 1"));
}

// One state in which the server leaves the operation, with what the caller and the server's log
// must show for it.
struct FinalStateCase
{
    // Passed to the server as an option and also used as the name of the test instance, so it must
    // be unique in the table and hold only letters, digits and underscores.
    std::string state;
    std::vector<std::string> error;  // empty: the execution counts as finished
    bool closed;                     // a CloseOperation follows the failure
};

// Only the running state keeps the client polling; PENDING_STATE and INITIALIZED_STATE end the
// wait without an error. A failed operation is closed by the client, except in CLOSED_STATE, where
// the server has already closed it. A cancellation has just its key, while the other errors carry
// key, SQL state and text. UKNOWN_STATE is the spelling of the HiveServer2 Thrift interface and
// has to stay.
const std::vector<FinalStateCase> FINAL_STATE_CASES = {
    { "CANCELED_STATE", { "OperationCanceled" }, true },
    { "CLOSED_STATE", { "ImpalaExecutionFailed", "HY000", "CLOSED_STATE" }, false },
    { "UKNOWN_STATE", { "ImpalaExecutionFailed", "HY000", "UKNOWN_STATE" }, true },
    { "ERROR_STATE", { "ImpalaExecutionFailed", "HY000", "Runtime Error: Query failed on the server" }, true },
    { "PENDING_STATE", {}, false },
    { "INITIALIZED_STATE", {}, false },
};

class FinalStateTest : public testing::TestWithParam<FinalStateCase>
{
};

TEST_P(FinalStateTest, EndsThePollingAsItShould)
{
    const FinalStateCase& c = GetParam();
    DriverSession session({ "--final-state", c.state, "--fault-pattern", "^SELECT" });
    session.Connect();
    ImpalaExecutionContext context;
    EXPECT_EQ(c.error, ErrorKeyOf([&] { session.Client().ExecuteStatement("SELECT 1", context); }));
    // The context counts as open exactly when the execution succeeded. For CLOSED_STATE it must be
    // cleared although no CloseOperation was sent.
    EXPECT_EQ(c.error.empty(), context.m_hasOpenOperation);
    const std::vector<std::string> calls = CallsFrom(session, "SELECT 1");
    EXPECT_EQ(c.closed ? 1u : 0u, Count(calls, "CloseOperation"));
    // The server's log is asked for in ERROR_STATE alone; the other failures name the state in
    // their text or, for a cancellation, have no text.
    EXPECT_EQ("ERROR_STATE" == c.state ? 1u : 0u, Count(calls, "GetLog"));
    // In CANCELED_STATE the server has ended the operation itself, so the client must not answer
    // with a cancel of its own.
    EXPECT_EQ(0u, Count(calls, "CancelOperation"));
}

// The generator names each instance after its state, so a failure reads as States/FinalStateTest
// with the state at the end instead of an index.
INSTANTIATE_TEST_SUITE_P(States, FinalStateTest, testing::ValuesIn(FINAL_STATE_CASES),
    [](const testing::TestParamInfo<FinalStateCase>& info) { return info.param.state; });

TEST(DriverPollingTest, ExecuteErrorStatusFailsWithTheServersText)
{
    DriverSession session({ "--execute-status", "3", "--fault-pattern", "^SELECT" });
    session.Connect();
    ImpalaExecutionContext context;
    const std::vector<std::string> error = ErrorKeyOf([&] { session.Client().ExecuteStatement("SELECT 1", context); });
    // Stops the test here if the list is shorter, because the lines below index it without a range
    // check.
    ASSERT_EQ(3u, error.size());
    EXPECT_EQ("ImpalaExecutionFailed", error[0]);
    EXPECT_EQ("ExecuteStatement refused by the server", error[2]);
    // A refused statement leaves no operation behind, so there is nothing to poll or close and the
    // log ends with the statement.
    EXPECT_EQ(std::vector<std::string>{ "ExecuteStatement\tSELECT 1" }, CallsFrom(session, "SELECT 1"));
}

TEST(DriverPollingTest, AnalysisErrorIsAnExecutionFailure)
{
    DriverSession session;
    session.Connect();
    ImpalaExecutionContext context;
    // Reading with at(0) throws on an empty list, so a call that wrongly succeeds fails the test
    // instead of reading past the end. The same form is used further down.
    EXPECT_EQ("ImpalaExecutionFailed",
        ErrorKeyOf([&] { session.Client().ExecuteStatement("SELECT * FROM no_such_table", context); }).at(0));
}

// Cancelling asks the server only while the operation is initialized or running.
TEST(DriverPollingTest, CancelOperationOnlyWhileNotFinished)
{
    DriverSession finished;
    finished.Connect();
    ImpalaExecutionContext done;
    finished.Client().ExecuteStatement("SELECT 1", done);
    // The cancel first asks for the state, which gives the second GetOperationStatus. The answer
    // is finished, so no CancelOperation follows.
    finished.Client().CancelOperation(done);
    EXPECT_EQ((std::vector<std::string>{ "ExecuteStatement\tSELECT 1", "GetOperationStatus", "GetOperationStatus" }),
        CallsFrom(finished, "SELECT 1"));

    // INITIALIZED_STATE ends the polling after one answer and leaves the operation open. The
    // cancel then asks again, still finds it initialized and sends CancelOperation as the fourth
    // call.
    DriverSession initialized({ "--final-state", "INITIALIZED_STATE", "--fault-pattern", "^SELECT" });
    initialized.Connect();
    ImpalaExecutionContext waiting;
    initialized.Client().ExecuteStatement("SELECT 1", waiting);
    initialized.Client().CancelOperation(waiting);
    EXPECT_EQ((std::vector<std::string>{ "ExecuteStatement\tSELECT 1", "GetOperationStatus", "GetOperationStatus",
                  "CancelOperation" }),
        CallsFrom(initialized, "SELECT 1"));
}

// A cancel from another thread stops the polling with HY008 and stops the server's
// operation too: CancelOperation, then CloseOperation.
TEST(DriverPollingTest, CancelFromAnotherThreadCancelsAndClosesOnTheServer)
{
    // The operation would run for a minute, far longer than the 5 ms between two cancel requests,
    // so it is the cancel that ends the call.
    DriverSession session({ "--running-ms", "60000", "--fault-pattern", "^SELECT" });
    session.Connect();
    ImpalaExecutionContext context;
    std::atomic<bool> done{ false };
    // The execution clears the flag when it starts, so the other thread keeps asking.
    std::thread canceller([&] {
        while (!done)
        {
            context.m_isCanceled = true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    });
    // ErrorKeyOf turns the exception into a list, so control reaches the join. Leaving the scope
    // with the thread still joinable would end the whole process.
    const std::vector<std::string> error = ErrorKeyOf([&] { session.Client().ExecuteStatement("SELECT 1", context); });
    done = true;
    // The thread uses the context and the flag by reference, so it has to be joined before either
    // goes out of scope.
    canceller.join();
    EXPECT_EQ(std::vector<std::string>{ "OperationCanceled" }, error);
    // How many status calls are made before the cancel is noticed depends on timing. They are
    // dropped, and only the order of the other calls is compared.
    std::vector<std::string> tail;
    for (const std::string& line : CallsFrom(session, "SELECT 1"))
    {
        if ("GetOperationStatus" != line)
        {
            tail.push_back(line);
        }
    }
    EXPECT_EQ((std::vector<std::string>{ "ExecuteStatement\tSELECT 1", "CancelOperation", "CloseOperation" }), tail);
}

// A dropped connection mid-fetch: the client reconnects (new session, schema list, USE),
// the fetch reports the failure, and the statement is not sent again.
TEST(DriverFetchTest, DroppedFetchReconnectsWithoutResending)
{
    // With one row asked for per fetch, the first fetch delivers a row and the second one meets
    // the dropped connection.
    DriverSession session({ "--drop-fetch-block", "2", "--fault-pattern", "^SELECT" });
    session.Connect({ { L"Database", L"sales" } });
    ImpalaExecutionContext context;
    session.Client().ExecuteStatement("SELECT id FROM customers", context);
    ThriftRowSetBuffer buffer;
    session.Client().FetchNRows(context, buffer, 1);
    // FetchNRows does not throw on a failed fetch; it leaves the outcome in the buffer, and
    // CheckFetchErrors raises it. Here it must stay silent.
    ImpalaODBC::ImpalaClient::CheckFetchErrors(buffer);
    EXPECT_EQ(1u, buffer.m_rowCount);

    session.Client().FetchNRows(context, buffer, 1);
    // The operation belonged to the lost session, so the context must give it up; a later close
    // would otherwise refer to an operation the new session does not have.
    EXPECT_FALSE(context.m_hasOpenOperation);
    EXPECT_EQ(0u, buffer.m_rowCount);
    const std::vector<std::string> error = ErrorKeyOf([&] { ImpalaODBC::ImpalaClient::CheckFetchErrors(buffer); });
    ASSERT_EQ(3u, error.size());
    EXPECT_EQ("ImpalaFetchFailed", error[0]);
    EXPECT_EQ("HY000", error[1]);

    // The first FetchResults was served and the second was dropped. Both CloseOperation entries
    // belong to statements of the reconnect, SHOW DATABASES and USE; the SELECT itself gets none.
    // The USE puts the new session back into the schema chosen on connecting.
    const std::vector<std::string> calls = CallsFrom(session, "SELECT id FROM customers");
    EXPECT_EQ((std::vector<std::string>{ "ExecuteStatement\tSELECT id FROM customers", "GetOperationStatus",
                  "FetchResults\tmaxRows=1", "FetchResults\tmaxRows=1", "OpenSession\tclient_protocol=4",
                  "ExecuteStatement\tSHOW DATABASES", "GetOperationStatus", "FetchResults\tmaxRows=10000",
                  "CloseOperation", "ExecuteStatement\tUSE `sales`", "GetOperationStatus", "CloseOperation" }),
        calls);
    EXPECT_EQ("sales", session.Client().GetDefaultSchema());
}

TEST(DriverFetchTest, SuccessWithInfoKeepsTheRowsAndWarns)
{
    DriverSession session({ "--fetch-info-block", "1", "--fault-pattern", "^SELECT" });
    session.Connect();
    ImpalaExecutionContext context;
    session.Client().ExecuteStatement("SELECT id FROM greetings", context);
    ThriftRowSetBuffer buffer;
    session.Client().FetchNRows(context, buffer);
    // A success with information is no failure, so the operation stays open and its rows can be
    // read.
    EXPECT_TRUE(context.m_hasOpenOperation);
    EXPECT_GT(buffer.m_rowCount, 0u);
    // Given a warning listener, CheckFetchErrors posts the server's message there with SQL state
    // 01000 instead of throwing.
    ImpalaODBC::ImpalaClient::CheckFetchErrors(buffer, &session.Warnings());
    EXPECT_EQ((std::vector<std::vector<std::string>>{ { "ImpalaFetchWarning", "01000", "Warning in fetch block 1" } }),
        session.Warnings().m_warnings);
}

TEST(DriverFetchTest, FetchErrorStatusClosesAndFails)
{
    DriverSession session({ "--fetch-error-block", "1", "--fault-pattern", "^SELECT" });
    session.Connect();
    ImpalaExecutionContext context;
    session.Client().ExecuteStatement("SELECT id FROM greetings", context);
    ThriftRowSetBuffer buffer;
    session.Client().FetchNRows(context, buffer);
    // When the server answers the fetch with an error, the connection still works, so the client
    // closes the operation during the fetch, before CheckFetchErrors raises the failure. After a
    // dropped connection no such close is sent for the statement.
    EXPECT_FALSE(context.m_hasOpenOperation);
    EXPECT_EQ("ImpalaFetchFailed", ErrorKeyOf([&] { ImpalaODBC::ImpalaClient::CheckFetchErrors(buffer); }).at(0));
    EXPECT_EQ(1u, Count(CallsFrom(session, "SELECT id FROM greetings"), "CloseOperation"));
}

TEST(DriverMetadataTest, ResultColumnsWithDecimalQualifiers)
{
    DriverSession session;
    // The server's type for a string column gives no length to report, so the size comes from this
    // setting: 1000 here is the column size expected below.
    session.Connect({ { L"Database", L"types" }, { L"StringColumnLength", L"1000" } });
    ImpalaExecutionContext context;
    session.Client().ExecuteStatement("SELECT int_col, string_col, decimal_col, wide_decimal_col FROM all_types", context);
    DSI::DSIResultSetColumns columns;
    session.Client().GetResultSetMetadata(context, columns);
    ASSERT_EQ(4u, columns.GetColumnCount());
    EXPECT_EQ("INT", columns.GetColumn(std::uint16_t(0))->GetMetadata()->GetTypeName().GetAsUTF8());
    EXPECT_EQ(1000u, columns.GetColumn(std::uint16_t(1))->GetColumnSize());
    // Precision and scale must come from the qualifiers of each column, not from one default: 10
    // and 2 for decimal_col, 38 and 10 for wide_decimal_col.
    EXPECT_EQ(10, columns.GetColumn(std::uint16_t(2))->GetMetadata()->GetPrecision());
    EXPECT_EQ(2, columns.GetColumn(std::uint16_t(2))->GetMetadata()->GetScale());
    EXPECT_EQ(38, columns.GetColumn(std::uint16_t(3))->GetMetadata()->GetPrecision());
    EXPECT_EQ(10, columns.GetColumn(std::uint16_t(3))->GetMetadata()->GetScale());
    Support::orvex_wstring name;
    columns.GetColumn(std::uint16_t(2))->GetName(name);
    EXPECT_EQ("decimal_col", name.GetAsUTF8());
    session.Client().CloseOperation(context);
}

// An error answer to GetResultSetMetadata (here: the operation is already closed) is
// an error, not a result without columns.
TEST(DriverMetadataTest, ErrorAnswerIsNotZeroColumns)
{
    DriverSession session;
    session.Connect();
    ImpalaExecutionContext context;
    session.Client().ExecuteStatement("SELECT 1", context);
    session.Client().CloseOperation(context);
    DSI::DSIResultSetColumns columns;
    EXPECT_EQ("ImpalaExecutionFailed", ErrorKeyOf([&] { session.Client().GetResultSetMetadata(context, columns); }).at(0));
    // The failed call must leave the caller's column list empty, with no half-built columns in it.
    EXPECT_EQ(0u, columns.GetColumnCount());
}

// The value holder of a result column, as a result set makes it.
std::unique_ptr<Support::SqlData> HolderFor(DSI::DSIResultSetColumns& in_columns, std::uint16_t in_column)
{
    // The caller owns the holder the factory creates. Its buffer type follows from the column's
    // metadata, and the casts in the retrieve test depend on that.
    return std::unique_ptr<Support::SqlData>(Support::SingletonWrapperT<Support::SqlDataFactory>::s_instance->CreateNewSqlData(
        in_columns.GetColumn(in_column)->GetMetadata()));
}

std::string Bytes(Support::SqlData& in_value)
{
    // The length is passed explicitly, so the text needs no terminator and a value of length zero
    // gives an empty string.
    return std::string(static_cast<const char*>(in_value.GetBuffer()), in_value.GetLength());
}

TEST(DriverRetrieveTest, PiecesNullTextAndTypedValues)
{
    DriverSession session;
    session.Connect({ { L"Database", L"types" } });
    ImpalaExecutionContext context;
    // The order fixes the column numbers used below: 0 to 3 are the text literals, 4 is int_col, 5
    // bigint_col, 9 float_col, 11 decimal_col and 12 timestamp_col. Inserting a column means
    // renumbering the checks.
    session.Client().ExecuteStatement("SELECT '0123456789', 'NULL', 'null', 'NULL ', int_col, bigint_col, "
                                      "bool_col, tinyint_col, smallint_col, float_col, double_col, decimal_col, timestamp_col FROM all_types",
        context);
    DSI::DSIResultSetColumns columns;
    EXPECT_EQ(std::vector<std::string>{}, ErrorKeyOf([&] { session.Client().GetResultSetMetadata(context, columns); }));
    ThriftRowSetBuffer buffer;
    session.Client().FetchNRows(context, buffer);
    ImpalaODBC::ImpalaClient::CheckFetchErrors(buffer);
    ASSERT_GT(buffer.m_rowCount, 0u);

    ThriftCurrentRowContext row;
    for (std::uint16_t i = 0; i < columns.GetColumnCount(); ++i)
    {
        // The types are stored by column number, so they must be added in result order, one for
        // each column.
        row.m_columnTypes.push_back(columns.GetColumn(i)->GetMetadata()->GetTDWType());
    }
    // The row context only points at the buffer, which therefore has to outlive it. Moving to
    // another row is just a change of m_currentRow.
    row.m_currentBuffer = &buffer;
    row.m_currentRow = 0;

    std::unique_ptr<Support::SqlData> text = HolderFor(columns, 0);
    // The arguments after the holder are the byte offset and the most bytes wanted. The result
    // says whether more data follows: of ten bytes, offset 0 and then 4 leave a rest, while offset
    // 8 returns the last two and false.
    EXPECT_TRUE(ImpalaODBC::ImpalaClient::RetrieveData(0, text.get(), 0, 4, row));
    EXPECT_EQ("0123", Bytes(*text));
    EXPECT_TRUE(ImpalaODBC::ImpalaClient::RetrieveData(0, text.get(), 4, 4, row));
    EXPECT_EQ("4567", Bytes(*text));
    EXPECT_FALSE(ImpalaODBC::ImpalaClient::RetrieveData(0, text.get(), 8, 4, row));
    EXPECT_EQ("89", Bytes(*text));
    // A limit of -1 means everything from the offset on: from offset 2, the remaining eight bytes.
    EXPECT_FALSE(ImpalaODBC::ImpalaClient::RetrieveData(0, text.get(), 2, -1, row));
    EXPECT_EQ("23456789", Bytes(*text));
    // An offset past the end, 12 in a text of ten bytes, gives an empty piece and no error.
    EXPECT_FALSE(ImpalaODBC::ImpalaClient::RetrieveData(0, text.get(), 12, 4, row));
    EXPECT_EQ("", Bytes(*text));

    std::unique_ptr<Support::SqlData> nullText = HolderFor(columns, 1);
    // The server's rows carry NULL as the text NULL, so a string of exactly those four letters
    // reads as null. The comparison is exact: lower case or a trailing space, as in columns 2 and
    // 3, keeps the value a string.
    EXPECT_FALSE(ImpalaODBC::ImpalaClient::RetrieveData(1, nullText.get(), 0, -1, row));
    EXPECT_TRUE(nullText->IsNull());
    for (const std::uint16_t column : { 2, 3 })
    {
        std::unique_ptr<Support::SqlData> value = HolderFor(columns, column);
        EXPECT_FALSE(ImpalaODBC::ImpalaClient::RetrieveData(column, value.get(), 0, -1, row));
        EXPECT_FALSE(value->IsNull());
        EXPECT_EQ(2 == column ? "null" : "NULL ", Bytes(*value));
    }
    // Row 1 holds a value in every typed column, row 4 none.
    for (const std::uint32_t rowIndex : { 0u, 3u })
    {
        // The index counts from zero, so 0 and 3 are the first and the fourth row.
        row.m_currentRow = rowIndex;
        for (std::uint16_t column = 4; column < columns.GetColumnCount(); ++column)
        {
            // A new holder for each value keeps the null mark or data of one read from showing up
            // in the next.
            std::unique_ptr<Support::SqlData> value = HolderFor(columns, column);
            EXPECT_FALSE(ImpalaODBC::ImpalaClient::RetrieveData(column, value.get(), 0, -1, row)) << column;
            EXPECT_EQ(3u == rowIndex, value->IsNull()) << column;
        }
    }
    row.m_currentRow = 0;
    std::unique_ptr<Support::SqlData> bigint = HolderFor(columns, 5);
    ImpalaODBC::ImpalaClient::RetrieveData(5, bigint.get(), 0, -1, row);
    EXPECT_EQ(1, *static_cast<std::int64_t*>(bigint->GetBuffer()));
    std::unique_ptr<Support::SqlData> real = HolderFor(columns, 9);
    ImpalaODBC::ImpalaClient::RetrieveData(9, real.get(), 0, -1, row);
    // 1.5 has an exact binary form, so comparing for equality is sound here.
    EXPECT_EQ(1.5f, *static_cast<float*>(real->GetBuffer()));
    std::unique_ptr<Support::SqlData> decimal = HolderFor(columns, 11);
    ImpalaODBC::ImpalaClient::RetrieveData(11, decimal.get(), 0, -1, row);
    // The scale of 2 has to survive the conversion: the value prints as 1.50, not 1.5.
    EXPECT_EQ("1.50", static_cast<Support::TDWExactNumericType*>(decimal->GetBuffer())->ToString(true));
    std::unique_ptr<Support::SqlData> timestamp = HolderFor(columns, 12);
    ImpalaODBC::ImpalaClient::RetrieveData(12, timestamp.get(), 0, -1, row);
    EXPECT_EQ(2024, static_cast<Support::TDWTimestamp*>(timestamp->GetBuffer())->m_year);
    // Column 40 is beyond the 13 columns of the row and must be reported as a malformed row rather
    // than read.
    EXPECT_EQ("ImpalaMalformedRow",
        ErrorKeyOf([&] { ImpalaODBC::ImpalaClient::RetrieveData(40, text.get(), 0, -1, row); }).at(0));
    session.Client().CloseOperation(context);
}

TEST(DriverCatalogTest, GetTableNamesCallSequenceAndReplacedList)
{
    DriverSession session;
    session.Connect();
    // Seven old entries are more than the two tables found, so appending to the list or
    // overwriting only its front would show in the comparison.
    std::vector<std::string> names{ "a", "b", "c", "d", "e", "f", "g" };
    session.Client().GetTableNames("sales", names);
    EXPECT_EQ((std::vector<std::string>{ "customers", "orders" }), names);
    // SHOW TABLES lists the current schema, so the client switches to sales, lists, and switches
    // back to default, the schema of a connection made without a Database setting. Each statement
    // is closed before the next is sent.
    EXPECT_EQ((std::vector<std::string>{ "ExecuteStatement\tUSE `sales`", "GetOperationStatus", "CloseOperation",
                  "ExecuteStatement\tSHOW TABLES", "GetOperationStatus", "FetchResults\tmaxRows=10000",
                  "CloseOperation", "ExecuteStatement\tUSE `default`", "GetOperationStatus", "CloseOperation" }),
        CallsFrom(session, "USE `sales`"));
}

TEST(DriverCatalogTest, FailingShowTablesStillSwitchesBack)
{
    DriverSession session({ "--execute-status", "3", "--fault-pattern", "^SHOW TABLES" });
    session.Connect({ { L"Database", L"types" } });
    std::vector<std::string> names;
    EXPECT_EQ("ImpalaExecutionFailed", ErrorKeyOf([&] { session.Client().GetTableNames("sales", names); }).at(0));
    // The refused SHOW TABLES has no status or close call. The switch back to types must still be
    // sent, or later statements would run in sales.
    EXPECT_EQ((std::vector<std::string>{ "ExecuteStatement\tUSE `sales`", "GetOperationStatus", "CloseOperation",
                  "ExecuteStatement\tSHOW TABLES", "ExecuteStatement\tUSE `types`", "GetOperationStatus",
                  "CloseOperation" }),
        CallsFrom(session, "USE `sales`"));

    // The lock is free again: another thread can run a statement.
    std::thread other([&] {
        ImpalaExecutionContext context;
        session.Client().ExecuteStatement("SELECT 1", context);
        session.Client().CloseOperation(context);
    });
    // If the failed call had kept the lock, the other thread would wait for it and the test would
    // hang here instead of reporting a failed check.
    other.join();
}

TEST(DriverCatalogTest, FailingFirstUseSendsNoSwitchBack)
{
    DriverSession session({ "--execute-status", "3", "--fault-pattern", "^USE `sales`" });
    session.Connect();
    std::vector<std::string> names;
    EXPECT_EQ("ImpalaExecutionFailed", ErrorKeyOf([&] { session.Client().GetTableNames("sales", names); }).at(0));
    // The session never left its own schema, so a switch back would be a needless statement. The
    // log ends with the refused USE.
    EXPECT_EQ(std::vector<std::string>{ "ExecuteStatement\tUSE `sales`" }, CallsFrom(session, "USE `sales`"));
}

TEST(DriverCatalogTest, HasTable)
{
    DriverSession session;
    session.Connect();
    ImpalaODBC::ImpalaClient& client = session.Client();
    // The catalog name is compared with its case, so impala does not match Impala, and the answer
    // is given without a DESCRIBE.
    EXPECT_FALSE(client.HasTable(L"impala", L"sales", L"customers", nullptr));
    EXPECT_TRUE(CallsFrom(session, "DESCRIBE `sales`.`customers`").empty());

    EXPECT_TRUE(client.HasTable(L"Impala", L"sales", L"customers", nullptr));
    // One row is enough to know that the table exists, so the fetch asks for no more.
    EXPECT_EQ(1u, Count(CallsFrom(session, "DESCRIBE `sales`.`customers`"), "FetchResults\tmaxRows=1"));
    EXPECT_FALSE(client.HasTable(L"Impala", L"sales", L"no_such_table", nullptr));
    EXPECT_FALSE(client.HasTable(L"Impala", L"no_such_schema", L"customers", nullptr));
    // Unlike the catalog name, the schema name matches whatever its case.
    EXPECT_TRUE(client.HasTable(L"Impala", L"SALES", L"customers", nullptr));

    DSI::DSIResultSetColumns columns;
    // With a column list the call also describes the table into it; with a null pointer it only
    // answers whether the table exists.
    EXPECT_TRUE(client.HasTable(L"Impala", L"sales", L"customers", &columns));
    ASSERT_EQ(4u, columns.GetColumnCount());
    EXPECT_EQ("TIMESTAMP", columns.GetColumn(std::uint16_t(3))->GetMetadata()->GetTypeName().GetAsUTF8());
    EXPECT_EQ("sales", columns.GetColumn(std::uint16_t(3))->GetColumnMetadata()->m_schemaName.GetAsUTF8());

    // orders has a VARCHAR column, which the driver does not serve.
    DSI::DSIResultSetColumns orders;
    EXPECT_EQ("ImpalaUnsupportedType", ErrorKeyOf([&] { client.HasTable(L"Impala", L"sales", L"orders", &orders); }).at(0));
}

// A column the driver cannot describe fails the call, and the DESCRIBE does not stay
// open on the server.
TEST(DriverCatalogTest, AnUndescribableColumnClosesTheDescribe)
{
    DriverSession session;
    session.Connect();
    DSI::DSIResultSetColumns orders;
    EXPECT_EQ("ImpalaUnsupportedType",
        ErrorKeyOf([&] { session.Client().HasTable(L"Impala", L"sales", L"orders", &orders); }).at(0));
    EXPECT_EQ(1u, Count(CallsFrom(session, "DESCRIBE `sales`.`orders`"), "CloseOperation"));
}

// A name with a backquote and a semicolon reaches the server as one quoted identifier.
TEST(DriverCatalogTest, NamesAreQuotedIdentifiers)
{
    DriverSession session;
    session.Connect();
    // The backquote inside the name is doubled and the whole name is enclosed, so the semicolon
    // and the DROP stay part of one identifier. The name then matches no table.
    EXPECT_FALSE(session.Client().HasTable(L"Impala", L"default", L"x`; DROP TABLE greetings; --", nullptr));
    EXPECT_FALSE(CallsFrom(session, "DESCRIBE `default`.`x``; DROP TABLE greetings; --`").empty());
    // That greetings still exists shows the DROP inside the name was not run as a statement.
    EXPECT_TRUE(session.Client().HasTable(L"Impala", L"default", L"greetings", nullptr));

    std::vector<std::string> names;
    // The schema does not exist, so the first USE fails; the check below is about how its name was
    // written.
    EXPECT_EQ("ImpalaExecutionFailed", ErrorKeyOf([&] { session.Client().GetTableNames("a`b;c", names); }).at(0));
    EXPECT_FALSE(CallsFrom(session, "USE `a``b;c`").empty());
}

// Only the server's refusal of DESCRIBE means "no such table": an operation the server
// cancelled reaches the caller as a cancellation, and a failed fetch as that failure.
TEST(DriverCatalogTest, HasTableLetsCancelAndFetchFailuresThrough)
{
    DriverSession cancelled({ "--final-state", "CANCELED_STATE", "--fault-pattern", "^DESCRIBE" });
    cancelled.Connect();
    EXPECT_EQ(std::vector<std::string>{ "OperationCanceled" },
        ErrorKeyOf([&] { cancelled.Client().HasTable(L"Impala", L"sales", L"customers", nullptr); }));

    // The server accepts this DESCRIBE and drops the connection at its first fetch. Answering
    // false would report an existing table as absent.
    DriverSession dropped({ "--drop-fetch-block", "1", "--fault-pattern", "^DESCRIBE" });
    dropped.Connect();
    EXPECT_EQ("ImpalaFetchFailed",
        ErrorKeyOf([&] { dropped.Client().HasTable(L"Impala", L"sales", L"customers", nullptr); }).at(0));
    // The client reconnects once after the drop, although the call itself fails.
    EXPECT_EQ(1u, Count(CallsFrom(dropped, "DESCRIBE `sales`.`customers`"), "OpenSession\tclient_protocol=4"));
}

} // namespace
} // namespace Orvex::IntegrationTest
