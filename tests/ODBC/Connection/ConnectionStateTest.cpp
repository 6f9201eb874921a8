/*
 * Checks what a connection answers in each of its states and which calls move it from one state to
 * another. Enter brings a new connection into a state, and Probe finds the current state from the
 * outside by making calls whose answers differ. A table crosses every operation with every state;
 * the tests after it follow longer sequences such as cursors, browsing, cancelling from a second
 * thread, descriptors and transactions. Hooks on the fake data source, such as onConnect and
 * onCommit, make it fail, warn or block at a chosen moment.
 */
#include "ODBC/Attributes/ConnectionAttributes.h"
#include "ODBC/Descriptor/ImplicitAppDescriptor.h"
#include "ODBC/Fakes/HandleFixture.h"
#include "Support/AttributeData.h"

#include <functional>
#include <future>
#include <memory>
#include <thread>

using namespace Orvex::ODBC;
using namespace Orvex::ODBC::Test;

namespace
{
// The values matter: state minus C2 is the column in an Operation's arrays, and the number itself
// goes into the test name. C3 is a browse still waiting for keys, C4 is connected without
// statements, C5 has a statement, and C6 has an open cursor or a transaction.
enum State
{
    C2 = 2,
    C3,
    C4,
    C5,
    C6
};

// Holds both keys that the fake requires by default, so a connect with it needs nothing more.
const char* const COMPLETE = "DRIVER={Fake};HOST=h;PORT=1";

// A connection of the fixture's environment brought into a state, with a
// statement from C5 on (opening a cursor brings C6), and a stand-in for the
// statement argument of calls before any statement exists.
class ConnectionStateFixture : public HandleFixture
{
protected:
    void SetUp() override
    {
        HandleFixture::SetUp();
        SetODBC3();
        m_connection = AllocConnection();
        // Built directly and not through AllocStatement, so the connection does not count it:
        // HasStatements stays false and Probe can still answer C4.
        m_unlisted.reset(new FakeStatement(nullptr, m_connection));
        m_statement = m_unlisted.get();
    }

    // The stand-in statement listens to the connection's attributes.
    void TearDown() override
    {
        // Released while the connection it points to still exists, hence before the base teardown.
        m_unlisted.reset();
        HandleFixture::TearDown();
    }

    void Enter(State state)
    {
        if (C3 == state)
        {
            // PORT is left out, so the browse cannot finish and the connection stays in C3.
            std::vector<SQLWCHAR> in = Wide("DRIVER={Fake};HOST=h");
            ASSERT_EQ(SQL_NEED_DATA, m_connection->SQLBrowseConnectW(in.data(), SQL_NTS, nullptr, 0, nullptr));
            return;
        }
        if (C2 == state)
        {
            return;
        }
        ASSERT_EQ(SQL_SUCCESS, DriverConnect(m_connection, COMPLETE));
        if (C4 == state)
        {
            return;
        }
        m_statement = AllocStatement(m_connection);
        if (C6 == state)
        {
            m_statement->m_opensCursor = true;
            ASSERT_EQ(SQL_SUCCESS, m_connection->SQLExecute(m_statement));
        }
    }

    // Which state the connection is in, told by calls that answer differently.
    State Probe()
    {
        // The order of the checks matters, as each one relies on the earlier ones having ruled out
        // the lower states. IsConnected is already true during a browse, so C3 has to be told from
        // C4 by the next check.
        if (!m_connection->IsConnected())
        {
            return C2;
        }
        SQLULEN async = 0;
        // Matches the GetAsyncEnable row of the table, where C3 is the only state that answers
        // with an error.
        if (SQL_ERROR == m_connection->SQLGetConnectAttr(SQL_ATTR_ASYNC_ENABLE, &async, sizeof(async), nullptr))
        {
            return C3;
        }
        if (!m_connection->HasStatements())
        {
            return C4;
        }
        // The isolation level cannot change while a cursor or transaction is open, so HY011 means
        // C6. In C5 the call succeeds and really sets the level. It also works on the connection's
        // diagnostics, so a test that wants the SQLSTATE of an earlier call must read it before
        // probing.
        const SQLRETURN code =
            m_connection->SQLSetConnectAttr(SQL_ATTR_TXN_ISOLATION, AsPointer(SQL_TXN_READ_COMMITTED), 0);
        return ((SQL_ERROR == code) && ("HY011" == FirstState(m_connection->GetDiagManager()))) ? C6 : C5;
    }

    std::string Sqlstate() { return FirstState(m_connection->GetDiagManager()); }

    Connection* m_connection = nullptr;
    FakeStatement* m_statement = nullptr;
    std::unique_ptr<FakeStatement> m_unlisted;
};

// The codes are written as plain numbers: 0 is SQL_SUCCESS, -1 is SQL_ERROR and -2 is
// SQL_INVALID_HANDLE. The name becomes part of a test name, so it must be unique in the table and
// made of letters, digits or underscores.
struct Operation
{
    const char* name;
    std::function<SQLRETURN(Connection&, FakeStatement&)> call;
    // The code and SQLSTATE in C2 to C6; "" means no record.
    SQLRETURN codes[5];
    // Compared with the connection's own diagnostics. A call answering SQL_INVALID_HANDLE is
    // expected to post nothing there, so -2 goes together with "".
    const char* states[5];
};

// Not const, because the ODBC functions take a pointer to writable characters. Being a global, it
// can be used by the lambdas below without a capture.
std::vector<SQLWCHAR> s_text = Wide("SELECT 1");

const Operation s_operations[] = {
    {"Prepare", [](Connection& c, FakeStatement& s) { return c.SQLPrepareW(&s, s_text.data(), SQL_NTS); },
     {-2, -2, -2, 0, 0}, {"", "", "", "", ""}},
    {"Execute", [](Connection& c, FakeStatement& s) { return c.SQLExecute(&s); }, {-2, -2, -2, 0, 0}, {"", "", "", "", ""}},
    {"ExecDirect", [](Connection& c, FakeStatement& s) { return c.SQLExecDirectW(&s, s_text.data(), SQL_NTS); },
     {-2, -2, -2, 0, 0}, {"", "", "", "", ""}},
    {"Cancel", [](Connection& c, FakeStatement& s) { return c.SQLCancel(&s); }, {-2, -2, -2, 0, 0}, {"", "", "", "", ""}},
    {"CloseCursor", [](Connection& c, FakeStatement& s) { return c.SQLCloseCursor(&s); }, {-2, -2, -2, 0, 0}, {"", "", "", "", ""}},
    {"FreeStmtClose", [](Connection& c, FakeStatement& s) { return c.SQLFreeStmt(&s, SQL_CLOSE); }, {-2, -2, -2, 0, 0}, {"", "", "", "", ""}},
    {"MoreResults", [](Connection& c, FakeStatement& s) { return c.SQLMoreResults(&s); }, {-2, -2, -2, 0, 0}, {"", "", "", "", ""}},
    {"CatalogFunction", [](Connection& c, FakeStatement& s) { return c.ExecuteCatalogFunction(&s, 0, {}); },
     {-1, -1, -1, 0, 0}, {"HY010", "HY010", "HY010", "", ""}},
    {"NativeSql",
     [](Connection& c, FakeStatement&) {
         // Needs a completed connect: an unfinished browse gets 08003 just as an unconnected
         // handle does.
         SQLWCHAR out[32];
         SQLINTEGER length = 0;
         return c.SQLNativeSqlW(s_text.data(), SQL_NTS, out, 32, &length);
     },
     {-1, -1, 0, 0, 0}, {"08003", "08003", "", "", ""}},
    {"DriverConnect", [](Connection& c, FakeStatement&) {
         // Works from C2 only. A browse that has begun already counts as a connection in use, so
         // C3 gets 08002 too.
         std::vector<SQLWCHAR> in = Wide(COMPLETE);
         return c.SQLDriverConnectW(nullptr, in.data(), SQL_NTS, nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT); },
     {0, -1, -1, -1, -1}, {"", "08002", "08002", "08002", "08002"}},
    {"BrowseConnect",
     [](Connection& c, FakeStatement&) {
         // In C3 the pending browse waits for PORT alone, while in C2 the complete string connects
         // in one step, so both columns expect 0. From C4 on the call is refused with 08002.
         std::vector<SQLWCHAR> in = Wide(c.IsConnected() ? "PORT=1" : COMPLETE);
         return c.SQLBrowseConnectW(in.data(), SQL_NTS, nullptr, 0, nullptr);
     },
     {0, 0, -1, -1, -1}, {"", "", "08002", "08002", "08002"}},
    {"Disconnect", [](Connection& c, FakeStatement&) { return c.SQLDisconnect(c.GetHandle()); },
     {-1, 0, 0, 0, 0}, {"08003", "", "", "", ""}},
    {"SetPacketSize", [](Connection& c, FakeStatement&) { return c.SQLSetConnectAttr(SQL_ATTR_PACKET_SIZE, AsPointer(4096), 0); },
     {0, -1, -1, -1, -1}, {"", "HY010", "HY011", "HY011", "HY011"}},
    {"SetTranslateLib", [](Connection& c, FakeStatement&) { return c.SQLSetConnectAttr(SQL_ATTR_TRANSLATE_LIB, nullptr, 0); },
     {-1, -1, -1, -1, -1}, {"08003", "HY010", "HY092", "HY092", "HY092"}},
    {"GetAsyncEnable",
     [](Connection& c, FakeStatement&) {
         // C3 alone refuses this attribute, and Probe depends on that. A change in this row means
         // a change there as well.
         SQLULEN value = 9;
         return c.SQLGetConnectAttr(SQL_ATTR_ASYNC_ENABLE, &value, sizeof(value), nullptr);
     },
     {0, -1, 0, 0, 0}, {"", "HY010", "", "", ""}},
    {"AllocStatement",
     [](Connection& c, FakeStatement&) {
         // Statements can be allocated once the connect is complete, so C2 and C3 both answer
         // 08003.
         void* handle = nullptr;
         return c.SQLAllocHandle(SQL_HANDLE_STMT, c.GetHandle(), &handle);
     },
     {-1, -1, 0, 0, 0}, {"08003", "08003", "", "", ""}},
    {"AllocDescriptor",
     [](Connection& c, FakeStatement&) {
         void* handle = nullptr;
         return c.SQLAllocHandle(SQL_HANDLE_DESC, c.GetHandle(), &handle);
     },
     {-1, -1, 0, 0, 0}, {"08003", "08003", "", "", ""}},
    {"AllocEnvironment",
     [](Connection& c, FakeStatement&) {
         // An environment is not a child of a connection, so the request fails alike in every
         // state.
         void* handle = nullptr;
         return c.SQLAllocHandle(SQL_HANDLE_ENV, c.GetHandle(), &handle);
     },
     {-1, -1, -1, -1, -1}, {"HY000", "HY000", "HY000", "HY000", "HY000"}},
    {"FreeUnknownStatement", [](Connection& c, FakeStatement&) { return c.SQLFreeHandle(SQL_HANDLE_STMT, AsPointer(777777)); },
     {-1, -1, -1, -1, -1}, {"HY000", "HY000", "HY000", "HY000", "HY000"}},
    {"GetInfo",
     [](Connection& c, FakeStatement&) {
         // This piece of information does not depend on the data source being connected, so even
         // C2 gets an answer.
         SQLUINTEGER value = 0;
         return c.SQLGetInfoW(SQL_SCROLL_OPTIONS, &value, sizeof(value), nullptr);
     },
     {0, 0, 0, 0, 0}, {"", "", "", "", ""}},
    {"EndTranWithoutTransaction", [](Connection& c, FakeStatement&) { return c.SQLEndTran(SQL_HANDLE_DBC, c.GetHandle(), SQL_COMMIT); },
     {0, 0, 0, 0, 0}, {"", "", "", "", ""}},
};

// Points into s_operations, which lives as long as the program, so copies of a case stay valid.
struct TableCase
{
    State state;
    const Operation* operation;
};

std::vector<TableCase> AllCases()
{
    std::vector<TableCase> cases;
    // Has to be a reference: the address is stored in the case, and the address of a loop copy
    // would dangle. The 21 rows times five states give 105 cases.
    for (const Operation& operation : s_operations)
    {
        for (State state : {C2, C3, C4, C5, C6})
        {
            cases.push_back({state, &operation});
        }
    }
    return cases;
}

class ConnectionStateTable : public ConnectionStateFixture, public ::testing::WithParamInterface<TableCase>
{
};

TEST_P(ConnectionStateTable, AnswersAsTheStateSays)
{
    const TableCase& c = GetParam();
    Enter(c.state);
    // C2 gives column 0 and C6 gives column 4; C4, for example, is 4 - 2 = 2.
    const int column = c.state - C2;
    EXPECT_EQ(c.operation->codes[column], c.operation->call(*m_connection, *m_statement));
    EXPECT_EQ(c.operation->states[column], Sqlstate());
}

INSTANTIATE_TEST_SUITE_P(
    StateByOperation,
    ConnectionStateTable,
    ::testing::ValuesIn(AllCases()),
    [](const ::testing::TestParamInfo<TableCase>& info) {
        // Gives names such as C4_NativeSql, so a failure shows the state and the operation
        // directly.
        return std::string("C") + std::to_string(info.param.state) + "_" + info.param.operation->name;
    });

class ConnectionStateTest : public ConnectionStateFixture
{
};

TEST_F(ConnectionStateTest, AutocommitCursorCycle)
{
    Enter(C5);
    EXPECT_EQ(C5, Probe());
    // The flag stays set, so each later execute of this statement opens a cursor again. The test
    // then closes it in three ways: SQLCloseCursor, SQLFreeStmt with SQL_CLOSE, and freeing the
    // statement itself.
    m_statement->m_opensCursor = true;
    EXPECT_EQ(SQL_SUCCESS, m_connection->SQLExecute(m_statement));
    EXPECT_EQ(C6, Probe());
    EXPECT_EQ(SQL_SUCCESS, m_connection->SQLCloseCursor(m_statement));
    EXPECT_EQ(C5, Probe());
    EXPECT_EQ(SQL_SUCCESS, m_connection->SQLExecute(m_statement));
    EXPECT_EQ(SQL_SUCCESS, m_connection->SQLFreeStmt(m_statement, SQL_CLOSE));
    EXPECT_EQ(C5, Probe());
    // A second statement is needed so that freeing the first one leads back to C5; without it the
    // connection would drop to C4.
    FakeStatement* other = AllocStatement(m_connection);
    EXPECT_EQ(SQL_SUCCESS, m_connection->SQLExecute(m_statement));
    EXPECT_EQ(SQL_SUCCESS, m_connection->SQLFreeHandle(SQL_HANDLE_STMT, m_statement->GetHandle()));
    EXPECT_EQ(C5, Probe());
    other->m_opensCursor = true;
    EXPECT_EQ(SQL_SUCCESS, m_connection->SQLExecute(other));
    // This was the last statement and its cursor was open, so one call goes from C6 past C5 to C4.
    EXPECT_EQ(SQL_SUCCESS, m_connection->SQLFreeHandle(SQL_HANDLE_STMT, other->GetHandle()));
    EXPECT_EQ(C4, Probe());
}

TEST_F(ConnectionStateTest, DisconnectClosesCursorsAndDropsStatements)
{
    Enter(C6);
    FakeStatement* second = AllocStatement(m_connection);
    second->m_opensCursor = true;
    ASSERT_EQ(SQL_SUCCESS, m_connection->SQLExecute(second));
    // The handles are taken now because the disconnect drops the statements, after which the
    // pointers must not be used.
    void* firstHandle = m_statement->GetHandle();
    void* secondHandle = second->GetHandle();
    EXPECT_EQ(SQL_SUCCESS, m_connection->SQLDisconnect(m_connection->GetHandle()));
    EXPECT_EQ(C2, Probe());
    EXPECT_EQ(nullptr, m_driver->GetStatement(firstHandle));
    EXPECT_EQ(nullptr, m_driver->GetStatement(secondHandle));
    // The data source is disconnected once, however many statements were open.
    EXPECT_EQ(1, Fake(m_connection).m_disconnects);
}

TEST_F(ConnectionStateTest, BrowseKeepsAskingUntilComplete)
{
    std::vector<SQLWCHAR> first = Wide("DRIVER={Fake};HOST=h");
    SQLWCHAR out[64];
    SQLSMALLINT length = 0;
    ASSERT_EQ(SQL_NEED_DATA, m_connection->SQLBrowseConnectW(first.data(), SQL_NTS, out, 64, &length));
    EXPECT_EQ("PORT=?;", Narrow(out, length));
    // A key nobody asked for is refused with a warning, and nothing is merged.
    std::vector<SQLWCHAR> unknown = Wide("PORT=1;BOGUS=1");
    EXPECT_EQ(SQL_NEED_DATA, m_connection->SQLBrowseConnectW(unknown.data(), SQL_NTS, out, 64, &length));
    EXPECT_EQ("01S00", Sqlstate());
    // PORT=1 was valid on its own but came together with BOGUS, so it is still asked for: a string
    // is taken whole or not at all.
    EXPECT_EQ("PORT=?;", Narrow(out, length));
    std::vector<SQLWCHAR> port = Wide("PORT=21050");
    EXPECT_EQ(SQL_SUCCESS, m_connection->SQLBrowseConnectW(port.data(), SQL_NTS, out, 64, &length));
    // The final answer holds the keys of both accepted calls, not just those of the last one.
    EXPECT_EQ("DRIVER={Fake};HOST=h;PORT=21050;", Narrow(out, length));
    EXPECT_EQ(C4, Probe());
}

TEST_F(ConnectionStateTest, BrowseAuthorizationFailureAsksAgain)
{
    // The hook plays a data source that refuses the login after all required keys were given.
    Fake(m_connection).onConnect = [] {
        throw Orvex::Support::ErrorException(Orvex::Support::DIAG_28000, 1, "InvalidConnStrAttr");
    };
    std::vector<SQLWCHAR> in = Wide("DRIVER={Fake};HOST=h;PORT=1;UID=u;PWD=p");
    SQLWCHAR out[64];
    SQLSMALLINT length = 0;
    // UID and PWD have to be required keys here for the browse to be able to ask for them again.
    Fake(m_connection).required = {"HOST", "PORT", "UID", "PWD"};
    EXPECT_EQ(SQL_NEED_DATA, m_connection->SQLBrowseConnectW(in.data(), SQL_NTS, out, 64, &length));
    EXPECT_EQ("28000", Sqlstate());
    // Only the login keys are asked for again; HOST and PORT keep their values. The connection
    // stays in C3, so the application can go on browsing with a new login.
    EXPECT_EQ("PWD=?;UID=?;", Narrow(out, length));
    EXPECT_EQ(C3, Probe());
}

TEST_F(ConnectionStateTest, ConnectThatPostsAnErrorStaysUnconnected)
{
    FakeDSIConnection& fake = Fake(m_connection);
    // The hook posts an error and returns normally instead of throwing. The connect still has to
    // notice the posted error and fail.
    fake.onConnect = [&fake] {
        fake.GetWarningListener()->PostError(Orvex::Support::DIAG_08001, 1, Orvex::Support::orvex_wstring(L"InvalidConnStr"), -1, -1);
    };
    EXPECT_EQ(SQL_ERROR, DriverConnect(m_connection, COMPLETE));
    EXPECT_EQ("08001", Sqlstate());
    EXPECT_EQ(C2, Probe());
}

TEST_F(ConnectionStateTest, CancelFromAnotherThreadWhileACallBlocks)
{
    Enter(C5);
    m_statement->m_blockExecute = true;
    m_statement->m_opensCursor = true;
    SQLRETURN executed = SQL_SUCCESS;
    std::thread running([&] { executed = m_connection->SQLExecute(m_statement); });
    // Without this wait the cancel could run before the execute has begun and would test the idle
    // case instead.
    m_statement->WaitUntilBlocked();
    // Only the cancel section is taken: the call holding the main one goes on.
    EXPECT_EQ(SQL_SUCCESS, m_connection->SQLCancel(m_statement));
    // The join comes before executed is read, since the other thread writes it without a lock.
    running.join();
    EXPECT_EQ(SQL_ERROR, executed);
    EXPECT_EQ(1, m_statement->m_cancels);
    // m_opensCursor was set, but the cancelled execute never opened its cursor, so the state is C5
    // and not C6.
    EXPECT_EQ(C5, Probe());
    // With no call running the cancel clears and owns the diagnostics.
    m_connection->GetDiagManager().PostWarning(Orvex::Support::DIAG_01004, 1, Orvex::Support::orvex_wstring(L"StrRightTruncWarn"), -1, -1);
    EXPECT_EQ(SQL_SUCCESS, m_connection->SQLCancel(m_statement));
    EXPECT_TRUE(Records(m_connection->GetDiagManager()).empty());
}

TEST_F(ConnectionStateTest, ExplicitDescriptorsLiveWithTheConnection)
{
    Enter(C4);
    void* kept = nullptr;
    void* freed = nullptr;
    ASSERT_EQ(SQL_SUCCESS, m_connection->SQLAllocHandle(SQL_HANDLE_DESC, m_connection->GetHandle(), &kept));
    ASSERT_EQ(SQL_SUCCESS, m_connection->SQLAllocHandle(SQL_HANDLE_DESC, m_connection->GetHandle(), &freed));
    // Unlike a statement, an explicit descriptor does not move the connection from C4 to C5.
    EXPECT_EQ(C4, Probe());
    ASSERT_NE(nullptr, m_driver->GetDescriptor(kept));
    EXPECT_EQ(SQL_SUCCESS, m_connection->SQLFreeHandle(SQL_HANDLE_DESC, freed));
    EXPECT_EQ(nullptr, m_driver->GetAppDescriptor(freed));
    // The handle is already gone from the map, so freeing it a second time is an error and not a
    // silent success.
    EXPECT_EQ(SQL_ERROR, m_connection->SQLFreeHandle(SQL_HANDLE_DESC, freed));
    EXPECT_EQ("HY000", Sqlstate());

    // A statement's own descriptor is not the application's to free.
    ImplicitAppDescriptor implicit(AsPointer(0x7777), nullptr, nullptr, false, m_connection);
    m_driver->RegisterAppDescriptor(implicit.GetHandle(), &implicit);
    EXPECT_EQ(SQL_ERROR, m_connection->SQLFreeHandle(SQL_HANDLE_DESC, implicit.GetHandle()));
    EXPECT_EQ("HY017", Sqlstate());
    // The descriptor is a local object, so it must leave the driver's map before the test ends or
    // the map would keep a dangling pointer.
    m_driver->UnregisterAppDescriptor(implicit.GetHandle());

    // A disconnect keeps them; freeing the connection takes them out of the map.
    EXPECT_EQ(SQL_SUCCESS, m_connection->SQLDisconnect(m_connection->GetHandle()));
    EXPECT_NE(nullptr, m_driver->GetAppDescriptor(kept));
    // Two were allocated and one was freed, so one is left after the disconnect.
    EXPECT_EQ(1u, m_connection->GetExplicitAppDescriptors().size());
    m_unlisted.reset();
    EXPECT_EQ(SQL_SUCCESS, m_environment->SQLFreeHandle(SQL_HANDLE_DBC, m_connection->GetHandle()));
    EXPECT_EQ(nullptr, m_driver->GetAppDescriptor(kept));
}

TEST_F(ConnectionStateTest, CancelWhileTheDataSourceConnects)
{
    std::promise<void> entered;
    std::promise<void> release;
    // Shared because the hook is stored as a copyable function object, and a plain future cannot
    // be copied into one.
    std::shared_future<void> released = release.get_future().share();
    Fake(m_connection).onConnect = [&entered, released] {
        entered.set_value();
        released.wait();
    };
    SQLRETURN connected = SQL_ERROR;
    std::thread running([&] { connected = DriverConnect(m_connection, COMPLETE); });
    // Returns once the connect is inside the data source, so the cancel below is certain to meet a
    // connect in progress.
    entered.get_future().wait();
    // The connect holds the main section; the cancel neither waits for it nor
    // touches the connect's state or diagnostics.
    EXPECT_EQ(SQL_INVALID_HANDLE, m_connection->SQLCancel(m_statement));
    // Lets the hook return. It has to happen before the join, or both threads would wait for each
    // other.
    release.set_value();
    running.join();
    EXPECT_EQ(SQL_SUCCESS, connected);
    EXPECT_EQ(C4, Probe());
}

TEST_F(ConnectionStateTest, CancelThatClosesTheCursorLeavesC6)
{
    Enter(C6);
    // The cancel itself closes the cursor here. The connection must notice that and go back to C5,
    // and the application is told through SQL_SUCCESS_WITH_INFO.
    m_statement->m_cancelClosesCursor = true;
    EXPECT_EQ(SQL_SUCCESS_WITH_INFO, m_connection->SQLCancel(m_statement));
    EXPECT_EQ(C5, Probe());
}

// Starts each test in C5 with autocommit off, so the first execute begins a transaction that lasts
// until SQLEndTran.
class ConnectionTransactionTest : public ConnectionStateFixture
{
protected:
    void SetUp() override
    {
        ConnectionStateFixture::SetUp();
        // Comes before the attribute is set: without transaction support, switching autocommit off
        // answers SQL_ERROR with HYC00.
        Fake(m_connection).SetTransactionsSupported(true);
        ASSERT_EQ(SQL_SUCCESS, m_connection->SQLSetConnectAttr(SQL_ATTR_AUTOCOMMIT, AsPointer(SQL_AUTOCOMMIT_OFF), 0));
        Enter(C5);
        // Makes sure that the setting made before the connect is still in force after it.
        ASSERT_FALSE(m_connection->IsAutocommitEnabled());
    }
};

TEST_F(ConnectionTransactionTest, ManualCommitOnTheConnectionAndTheEnvironment)
{
    FakeDSIConnection& fake = Fake(m_connection);
    EXPECT_EQ(SQL_SUCCESS, m_connection->SQLExecute(m_statement));
    EXPECT_TRUE(m_connection->IsTransactionInProgress());
    EXPECT_EQ(1, fake.m_begins);
    EXPECT_EQ(1, m_environment->GetTransactionCount());
    // No cursor was asked for in this test, so it is the open transaction alone that makes this
    // C6.
    EXPECT_EQ(C6, Probe());

    EXPECT_EQ(SQL_SUCCESS, m_connection->SQLEndTran(SQL_HANDLE_DBC, m_connection->GetHandle(), SQL_COMMIT));
    EXPECT_EQ(1, fake.m_commits);
    EXPECT_EQ(1, m_statement->m_transactionsEnded);
    EXPECT_EQ(SQL_COMMIT, m_statement->m_lastEnded);
    EXPECT_EQ(0, m_environment->GetTransactionCount());
    EXPECT_EQ(C5, Probe());

    EXPECT_EQ(SQL_SUCCESS, m_connection->SQLExecute(m_statement));
    // Ending the transaction through the environment reaches the connection and its statement just
    // as the call on the connection did.
    EXPECT_EQ(SQL_SUCCESS, m_environment->SQLEndTran(SQL_HANDLE_ENV, m_environmentHandle, SQL_ROLLBACK));
    EXPECT_EQ(1, fake.m_rollbacks);
    EXPECT_EQ(SQL_ROLLBACK, m_statement->m_lastEnded);
    EXPECT_EQ(C5, Probe());

    // With SQL_CB_PRESERVE the next transaction begins at once.
    fake.SetPropertyValue(37, Orvex::Support::AttributeData::MakeNewUInt16AttributeData(SQL_CB_PRESERVE));
    EXPECT_EQ(SQL_SUCCESS, m_connection->SQLExecute(m_statement));
    EXPECT_EQ(SQL_SUCCESS, m_environment->SQLEndTran(SQL_HANDLE_ENV, m_environmentHandle, SQL_COMMIT));
    EXPECT_TRUE(m_connection->IsTransactionInProgress());
    // Three executes began one transaction each, and the commit just made began the fourth without
    // waiting for another execute.
    EXPECT_EQ(4, fake.m_begins);
    EXPECT_EQ(C6, Probe());
}

TEST_F(ConnectionTransactionTest, DisconnectWithATransactionIsRefused)
{
    EXPECT_EQ(SQL_SUCCESS, m_connection->SQLExecute(m_statement));
    // The application has to commit or roll back first. The refusal leaves the connection as it
    // was, with the data source still connected.
    EXPECT_EQ(SQL_ERROR, m_connection->SQLDisconnect(m_connection->GetHandle()));
    EXPECT_EQ("25000", Sqlstate());
    EXPECT_TRUE(m_connection->IsConnected());
}

// A warning on the first connection's commit does not leave the second uncommitted.
TEST_F(ConnectionTransactionTest, EnvironmentCommitGoesOnPastAWarning)
{
    Connection* second = AllocConnection();
    // The fixture prepared only m_connection, so the second one needs the same steps in the same
    // order: transaction support, autocommit off, connect.
    Fake(second).SetTransactionsSupported(true);
    ASSERT_EQ(SQL_SUCCESS, second->SQLSetConnectAttr(SQL_ATTR_AUTOCOMMIT, AsPointer(SQL_AUTOCOMMIT_OFF), 0));
    ASSERT_EQ(SQL_SUCCESS, DriverConnect(second, COMPLETE));
    FakeStatement* secondStatement = AllocStatement(second);
    ASSERT_EQ(SQL_SUCCESS, m_connection->SQLExecute(m_statement));
    ASSERT_EQ(SQL_SUCCESS, second->SQLExecute(secondStatement));
    FakeDSIConnection& fake = Fake(m_connection);
    // The commit succeeds but leaves a warning, so the environment's result is
    // SQL_SUCCESS_WITH_INFO and not SQL_SUCCESS.
    fake.onCommit = [&fake] {
        fake.GetWarningListener()->PostWarning(Orvex::Support::DIAG_01004, 1, Orvex::Support::orvex_wstring(L"StrRightTruncWarn"), -1, -1);
    };
    EXPECT_EQ(SQL_SUCCESS_WITH_INFO, m_environment->SQLEndTran(SQL_HANDLE_ENV, m_environmentHandle, SQL_COMMIT));
    EXPECT_EQ(1, Fake(second).m_commits);
    EXPECT_FALSE(second->IsTransactionInProgress());
    // Both connections were counted when they began, so the count reaches 0 only if both
    // transactions have ended.
    EXPECT_EQ(0, m_environment->GetTransactionCount());
}

TEST_F(ConnectionTransactionTest, FailedCommitIsReported)
{
    ASSERT_EQ(SQL_SUCCESS, m_connection->SQLExecute(m_statement));
    // The exception carries a message key, and the record checked below must hold the text that
    // belongs to it.
    Fake(m_connection).onCommit = [] {
        throw Orvex::Support::ErrorException(Orvex::Support::DIAG_HY000, 1, "TransNotSupported");
    };
    EXPECT_EQ(SQL_ERROR, m_connection->SQLEndTran(SQL_HANDLE_DBC, m_connection->GetHandle(), SQL_COMMIT));
    std::vector<Record> records = Records(m_connection->GetDiagManager());
    // Exactly one record: the failure must not be posted again on its way up.
    ASSERT_EQ(1u, records.size());
    EXPECT_EQ("HY000", records[0].state);
    EXPECT_NE(std::string::npos, records[0].text.find("Transactions are not supported")) << records[0].text;

    ASSERT_EQ(SQL_SUCCESS, m_connection->SQLExecute(m_statement));
    // The same failure by way of the environment. The record is looked for on the connection,
    // where the commit failed.
    EXPECT_EQ(SQL_ERROR, m_environment->SQLEndTran(SQL_HANDLE_ENV, m_environmentHandle, SQL_COMMIT));
    EXPECT_EQ("HY000", Sqlstate());
}

// The data source refusing to begin leaves the connection able to begin later.
TEST_F(ConnectionTransactionTest, FailedBeginReturnsToIdle)
{
    FakeDSIConnection& fake = Fake(m_connection);
    fake.onBegin = [] { throw Orvex::Support::ErrorException(Orvex::Support::DIAG_HY000, 1, "TransNotSupported"); };
    EXPECT_EQ(SQL_ERROR, m_connection->SQLExecute(m_statement));
    // The execute was a call on the statement, so the record is on the statement and not on the
    // connection.
    EXPECT_EQ("HY000", FirstState(m_statement->GetDiagManager()));
    EXPECT_FALSE(m_connection->IsTransactionInProgress());
    EXPECT_EQ(0, m_environment->GetTransactionCount());
    // Clears the hook, so the next execute shows that the failed begin left nothing behind that
    // would block a new one.
    fake.onBegin = nullptr;
    EXPECT_EQ(SQL_SUCCESS, m_connection->SQLExecute(m_statement));
    EXPECT_TRUE(m_connection->IsTransactionInProgress());
    EXPECT_EQ(C6, Probe());
}

TEST_F(ConnectionStateTest, AutocommitOffWithoutTransactions)
{
    // Before connecting the request is kept for a data source that turns out to have them.
    EXPECT_EQ(SQL_ERROR, m_connection->SQLSetConnectAttr(SQL_ATTR_AUTOCOMMIT, AsPointer(SQL_AUTOCOMMIT_OFF), 0));
    EXPECT_EQ("HYC00", Sqlstate());
    // Transaction support appears only during the connect, after the request was refused with
    // HYC00. That autocommit is off afterwards shows that the refused request was remembered and
    // applied.
    Fake(m_connection).onConnect = [this] { Fake(m_connection).SetTransactionsSupported(true); };
    ASSERT_EQ(SQL_SUCCESS, DriverConnect(m_connection, COMPLETE));
    EXPECT_FALSE(m_connection->IsAutocommitEnabled());
}

TEST_F(ConnectionStateTest, CursorNames)
{
    Enter(C5);
    FakeStatement* other = AllocStatement(m_connection);
    other->SetCursorName(Orvex::Support::orvex_wstring(L"Cur"));
    // Names are compared with regard to case, so cur does not clash with the Cur of the other
    // statement.
    EXPECT_NO_THROW(m_connection->SetCursorNameForStatement(Orvex::Support::orvex_wstring(L"cur"), m_statement));
    // A statement may be given the name it already has; only another statement holding it is a
    // clash, as the next check shows.
    EXPECT_NO_THROW(m_connection->SetCursorNameForStatement(Orvex::Support::orvex_wstring(L"Cur"), other));
    EXPECT_THROW(m_connection->SetCursorNameForStatement(Orvex::Support::orvex_wstring(L"Cur"), m_statement),
        Orvex::Support::ErrorException);
    // With this property at 3 the four-character name is refused, though no other statement uses
    // it. The three-character names were accepted before.
    Fake(m_connection).SetPropertyValue(75, Orvex::Support::AttributeData::MakeNewUInt16AttributeData(3));
    EXPECT_THROW(m_connection->SetCursorNameForStatement(Orvex::Support::orvex_wstring(L"long"), m_statement),
        Orvex::Support::ErrorException);
}
}
