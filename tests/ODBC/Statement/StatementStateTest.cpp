/*
 * Drives a Statement through its states S1 to S10 against a fake query manager and checks which
 * calls each state accepts, what they return and where they lead. Enter() reaches a state by real
 * calls, and Script() decides what the fake query prepares, executes or asks for. One
 * parameterized suite takes its refusals straight from STATEMENT_TRANSITIONS, a second lists
 * outcomes the table leaves to rules, and the remaining tests cover attributes, cursor names,
 * transactions and cancelling, including from a second thread.
 */
#include "ODBC/Descriptor/ImplRowDescriptor.h"
#include "ODBC/Fakes/FakeDSIStatement.h"
#include "ODBC/Fakes/FakeQueryManager.h"
#include "ODBC/Fakes/HandleFixture.h"
#include "ODBC/Statement/Statement.h"
#include "ODBC/Statement/StatementState.h"
#include "ODBC/Statement/StatementTransitionTable.h"
#include "Support/ErrorException.h"

#include <atomic>
#include <thread>

using namespace Orvex::ODBC;
using namespace Orvex::ODBC::Test;

namespace
{
class StatementStateFixture : public HandleFixture
{
protected:
    void SetUp() override
    {
        HandleFixture::SetUp();
        // ODBC wants the version set before a connection is allocated on the environment.
        // OdbcVersion() is virtual, so a derived fixture can run the same setup as an ODBC 2
        // application.
        ASSERT_EQ(SQL_SUCCESS, m_environment->SQLSetEnvAttr(SQL_ATTR_ODBC_VERSION, AsPointer(OdbcVersion()), 0));
        m_connection = AllocConnectedConnection();
        // Installed before the statement exists, so that each query manager it makes is the fake
        // one.
        FakeQueryManager::Install();
        m_statement.reset(new Statement(AsPointer(0x4242), m_connection));
        m_text = Wide("SELECT 1");
    }

    void TearDown() override
    {
        // The statement goes before the base fixture tears down the connection it was built on.
        m_statement.reset();
        // The makers are global to QueryManager; clearing them keeps the fake from leaking into
        // other tests.
        QueryManager::SetMakers(nullptr, nullptr);
        HandleFixture::TearDown();
    }

    SQLRETURN Prepare(QueryScript::Kind kind)
    {
        // Sets only the prepared kind. A test that executes later sets Script().executed itself
        // when the outcome depends on it.
        Script().prepared = kind;
        return m_statement->SQLPrepareW(m_text.data(), SQL_NTS);
    }

    SQLRETURN ExecDirect(QueryScript::Kind kind)
    {
        // Direct execution prepares and executes in one call, so both kinds have to agree.
        Script().prepared = kind;
        Script().executed = kind;
        return m_statement->SQLExecDirectW(m_text.data(), SQL_NTS);
    }

    // Brings the statement into S1 to S10.
    void Enter(int state)
    {
        // The paths assume a statement in S1 and build on each other: S10 goes through 8 and 9, S6
        // and S7 through 5. S4 is reached by prepare and execute but S5 by direct execution, so
        // closing leads back to S2 from the first and to S1 from the second.
        switch (state)
        {
            case 2:
                ASSERT_EQ(SQL_SUCCESS, Prepare(QueryScript::ROW_COUNT));
                break;
            case 3:
                ASSERT_EQ(SQL_SUCCESS, Prepare(QueryScript::RESULT_SET));
                break;
            case 4:
                Enter(2);
                Script().executed = QueryScript::ROW_COUNT;
                ASSERT_EQ(SQL_SUCCESS, m_statement->SQLExecute());
                break;
            case 5:
                ASSERT_EQ(SQL_SUCCESS, ExecDirect(QueryScript::RESULT_SET));
                break;
            case 6:
                Enter(5);
                ASSERT_EQ(SQL_SUCCESS, m_statement->SQLFetch());
                break;
            case 7:
                // SQLExtendedFetch starts from S5, not S6, because the two kinds of fetch lead to
                // separate states.
                Enter(5);
                ASSERT_EQ(SQL_SUCCESS, m_statement->SQLExtendedFetch(SQL_FETCH_NEXT, 0, nullptr, nullptr));
                break;
            case 8:
                // Left at 1 afterwards, so later executions in the same test also ask for data
                // until it is set back to 0.
                Script().needDataParameters = 1;
                ASSERT_EQ(SQL_NEED_DATA, ExecDirect(QueryScript::ROW_COUNT));
                break;
            case 9:
            {
                Enter(8);
                SQLPOINTER data = nullptr;
                ASSERT_EQ(SQL_NEED_DATA, m_statement->SQLParamData(&data));
                break;
            }
            case 10:
            {
                Enter(9);
                char piece[] = "x";
                ASSERT_EQ(SQL_SUCCESS, m_statement->SQLPutData(piece, 1));
                break;
            }
            default:
                // S1 needs no call, since a new statement starts there; the check below still
                // confirms it.
                break;
        }
        ASSERT_EQ(state, m_statement->GetStateNumber());
    }

    std::string State() { return FirstState(m_statement->GetDiagManager()); }

    virtual SQLINTEGER OdbcVersion() const { return SQL_OV_ODBC3; }

    // A fresh statement in S1.
    void SetUpStatementAgain()
    {
        // The old statement is destroyed before the new one is built. With the second reset alone,
        // two statements with the same handle value would exist for a moment.
        m_statement.reset();
        m_statement.reset(new Statement(AsPointer(0x4242), m_connection));
    }

    Connection* m_connection = nullptr;
    std::unique_ptr<Statement> m_statement;
    std::vector<SQLWCHAR> m_text;
};

// A call under test: its printable name, its row in the transition table and the code that makes
// it. Several calls may share a row, as SQLFetch and SQLFetchScroll do.
struct Call
{
    const char* name;
    StatementFunction function;
    std::function<SQLRETURN(Statement&, SQLWCHAR*)> invoke;
};

const std::vector<Call>& Calls()
{
    // Built on first use, so it is ready whenever the parameter generators below ask for it. The
    // cases store positions in this list, which therefore must not change while tests run.
    static const std::vector<Call> calls = {
        {"SQLPrepareW", FN_PREPARE, [](Statement& s, SQLWCHAR* text) { return s.SQLPrepareW(text, SQL_NTS); }},
        {"SQLExecDirectW", FN_EXEC_DIRECT, [](Statement& s, SQLWCHAR* text) { return s.SQLExecDirectW(text, SQL_NTS); }},
        {"SQLExecute", FN_EXECUTE, [](Statement& s, SQLWCHAR*) { return s.SQLExecute(); }},
        {"CatalogFunction", FN_CATALOG, [](Statement& s, SQLWCHAR*) {
             // SQLTables with its four arguments null.
             const Orvex::Support::Variant none{Orvex::Support::orvex_wstring()};
             return s.ExecuteCatalogFunction(0, {none, none, none, none});
         }},
        {"SQLFetch", FN_FETCH, [](Statement& s, SQLWCHAR*) { return s.SQLFetch(); }},
        {"SQLFetchScroll", FN_FETCH, [](Statement& s, SQLWCHAR*) { return s.SQLFetchScroll(SQL_FETCH_NEXT, 0); }},
        {"SQLExtendedFetch", FN_EXTENDED_FETCH,
         [](Statement& s, SQLWCHAR*) { return s.SQLExtendedFetch(SQL_FETCH_NEXT, 0, nullptr, nullptr); }},
        {"SQLGetData", FN_GET_DATA,
         [](Statement& s, SQLWCHAR*) {
             SQLINTEGER value = 0;
             return s.SQLGetData(1, SQL_C_LONG, &value, sizeof(value), nullptr);
         }},
        {"SQLSetPos", FN_SET_POS, [](Statement& s, SQLWCHAR*) { return s.SQLSetPos(1, SQL_POSITION, SQL_LOCK_NO_CHANGE); }},
        {"SQLMoreResults", FN_MORE_RESULTS, [](Statement& s, SQLWCHAR*) { return s.SQLMoreResults(); }},
        {"SQLCloseCursor", FN_CLOSE_CURSOR, [](Statement& s, SQLWCHAR*) { return s.SQLCloseCursor(); }},
        {"SQLFreeStmtClose", FN_FREE_STMT_CLOSE, [](Statement& s, SQLWCHAR*) { return s.SQLFreeStmt(SQL_CLOSE); }},
        {"SQLFreeStmtUnbind", FN_FREE_STMT_UNBIND_OR_RESET, [](Statement& s, SQLWCHAR*) { return s.SQLFreeStmt(SQL_UNBIND); }},
        {"SQLFreeStmtOption4", FN_FREE_STMT_OTHER, [](Statement& s, SQLWCHAR*) { return s.SQLFreeStmt(4); }},
        {"SQLParamData", FN_PARAM_DATA,
         [](Statement& s, SQLWCHAR*) {
             SQLPOINTER data = nullptr;
             return s.SQLParamData(&data);
         }},
        {"SQLPutData", FN_PUT_DATA,
         [](Statement& s, SQLWCHAR*) {
             char piece[] = "x";
             return s.SQLPutData(piece, 1);
         }},
        {"SQLSetCursorNameW", FN_SET_CURSOR_NAME,
         [](Statement& s, SQLWCHAR*) {
             std::vector<SQLWCHAR> name = Wide("c1");
             return s.SQLSetCursorNameW(name.data(), SQL_NTS);
         }},
        {"SQLGetStmtAttrW", FN_GET_STMT_ATTR,
         [](Statement& s, SQLWCHAR*) {
             SQLULEN value = 0;
             return s.SQLGetStmtAttrW(SQL_ATTR_QUERY_TIMEOUT, &value, 0, nullptr);
         }},
    };
    return calls;
}

// A cell to test: the state counts from 1, while call is a zero-based position in Calls().
struct TableCase
{
    int state;
    std::size_t call;
};

// Walks all ten states against every call and keeps the cells that are not RULE, so a change to
// the table changes the tests with it.
std::vector<TableCase> RefusedCases()
{
    std::vector<TableCase> cases;
    for (int state = 1; state <= 10; ++state)
    {
        for (std::size_t call = 0; call < Calls().size(); ++call)
        {
            // The row is chosen by function and the column by state minus one, so S1 is in column
            // 0 and S10 in column 9.
            if (RULE != STATEMENT_TRANSITIONS[Calls()[call].function][state - 1])
            {
                cases.push_back({state, call});
            }
        }
    }
    return cases;
}

class StatementTransitionTableTest : public StatementStateFixture, public ::testing::WithParamInterface<TableCase>
{
};

TEST_P(StatementTransitionTableTest, RefusedCallKeepsTheState)
{
    const TableCase& c = GetParam();
    Enter(c.state);
    const Call& call = Calls()[c.call];
    EXPECT_EQ(SQL_ERROR, call.invoke(*m_statement, m_text.data()));
    // The cell also names the SQLSTATE: CUR stands for 24000, NOT_CURSOR_STMT for 07005, and the
    // remaining refusals give HY010.
    const StatementCell cell = STATEMENT_TRANSITIONS[call.function][c.state - 1];
    EXPECT_EQ((CUR == cell) ? "24000" : ((NOT_CURSOR_STMT == cell) ? "07005" : "HY010"), State());
    EXPECT_EQ(c.state, m_statement->GetStateNumber());
}

// Test names join the state and the call's name. They have to be unique within the suite, which is
// why calls sharing a table row still carry names of their own.
INSTANTIATE_TEST_SUITE_P(
    StateByCall,
    StatementTransitionTableTest,
    ::testing::ValuesIn(RefusedCases()),
    [](const ::testing::TestParamInfo<TableCase>& info) {
        return "S" + std::to_string(info.param.state) + "_" + Calls()[info.param.call].name;
    });

// Transitions the table leaves to rules: from a state, a call, to a state.
struct RuleCase
{
    const char* name;
    int from;
    std::size_t call;
    SQLRETURN code;
    int to;
};

// Turns a call's name into its position in Calls(). A name without a match gives 0, the position
// of SQLPrepareW, so the names used below must match the list exactly.
std::size_t CallIndex(const char* name)
{
    for (std::size_t call = 0; call < Calls().size(); ++call)
    {
        if (std::string(name) == Calls()[call].name)
        {
            return call;
        }
    }
    return 0;
}

class StatementRuleTest : public StatementStateFixture, public ::testing::WithParamInterface<RuleCase>
{
};

TEST_P(StatementRuleTest, Transition)
{
    const RuleCase& c = GetParam();
    Enter(c.from);
    // Whatever the call prepares or executes describes a row count.
    Script().prepared = QueryScript::ROW_COUNT;
    // Set after Enter(), which writes these fields itself on the way to the starting state.
    Script().executed = QueryScript::ROW_COUNT;
    EXPECT_EQ(c.code, Calls()[c.call].invoke(*m_statement, m_text.data())) << State();
    EXPECT_EQ(c.to, m_statement->GetStateNumber());
}

// How a state was reached decides where closing or the end of results leads: S4 was prepared and
// falls back to 2, S5 was executed directly and falls back to 1. S3_Execute ends in 5 although the
// script now executes a row count, because the statement was prepared as a result set. The
// scripted result has one row, already taken by Enter(6) or Enter(7), so another fetch gives
// SQL_NO_DATA and the state stays.
INSTANTIATE_TEST_SUITE_P(
    Notes,
    StatementRuleTest,
    ::testing::Values(
        RuleCase{"S1_PrepareRowCount", 1, CallIndex("SQLPrepareW"), SQL_SUCCESS, 2},
        RuleCase{"S1_ExecDirectRowCount", 1, CallIndex("SQLExecDirectW"), SQL_SUCCESS, 4},
        RuleCase{"S1_CatalogFunction", 1, CallIndex("CatalogFunction"), SQL_SUCCESS, 5},
        RuleCase{"S1_MoreResults", 1, CallIndex("SQLMoreResults"), SQL_NO_DATA, 1},
        RuleCase{"S1_FreeStmtCloseDoesNothing", 1, CallIndex("SQLFreeStmtClose"), SQL_SUCCESS, 1},
        RuleCase{"S2_Execute", 2, CallIndex("SQLExecute"), SQL_SUCCESS, 4},
        RuleCase{"S3_Execute", 3, CallIndex("SQLExecute"), SQL_SUCCESS, 5},
        RuleCase{"S3_PrepareAgain", 3, CallIndex("SQLPrepareW"), SQL_SUCCESS, 2},
        RuleCase{"S4_ExecuteAgain", 4, CallIndex("SQLExecute"), SQL_SUCCESS, 4},
        RuleCase{"S4_FreeStmtCloseKeepsThePreparedStatement", 4, CallIndex("SQLFreeStmtClose"), SQL_SUCCESS, 2},
        RuleCase{"S4_MoreResultsAtTheEnd", 4, CallIndex("SQLMoreResults"), SQL_NO_DATA, 2},
        RuleCase{"S5_FetchToS6", 5, CallIndex("SQLFetch"), SQL_SUCCESS, 6},
        RuleCase{"S5_ExtendedFetchToS7", 5, CallIndex("SQLExtendedFetch"), SQL_SUCCESS, 7},
        RuleCase{"S5_CloseCursorOfADirectExecution", 5, CallIndex("SQLCloseCursor"), SQL_SUCCESS, 1},
        RuleCase{"S5_MoreResultsAtTheEnd", 5, CallIndex("SQLMoreResults"), SQL_NO_DATA, 1},
        RuleCase{"S6_FetchPastTheEndStays", 6, CallIndex("SQLFetch"), SQL_NO_DATA, 6},
        RuleCase{"S6_FreeStmtClose", 6, CallIndex("SQLFreeStmtClose"), SQL_SUCCESS, 1},
        RuleCase{"S6_FreeStmtOption4", 6, CallIndex("SQLFreeStmtOption4"), SQL_ERROR, 6},
        RuleCase{"S7_ExtendedFetchStays", 7, CallIndex("SQLExtendedFetch"), SQL_NO_DATA, 7},
        RuleCase{"S8_ParamDataNamesTheParameter", 8, CallIndex("SQLParamData"), SQL_NEED_DATA, 9},
        RuleCase{"S9_PutDataSends", 9, CallIndex("SQLPutData"), SQL_SUCCESS, 10},
        RuleCase{"S10_PutDataAgain", 10, CallIndex("SQLPutData"), SQL_SUCCESS, 10},
        RuleCase{"S10_ParamDataExecutes", 10, CallIndex("SQLParamData"), SQL_SUCCESS, 4}),
    [](const ::testing::TestParamInfo<RuleCase>& info) { return std::string(info.param.name); });

class StatementStateTest : public StatementStateFixture
{
};

TEST_F(StatementStateTest, RowNumberOnlyWhileOnARow)
{
    Enter(5);
    SQLULEN row = 0;
    // The cursor is open but stands before the first row, so there is no row number yet; after one
    // fetch it is 1.
    EXPECT_EQ(SQL_ERROR, m_statement->SQLGetStmtAttrW(SQL_ATTR_ROW_NUMBER, &row, 0, nullptr));
    EXPECT_EQ("24000", State());
    ASSERT_EQ(SQL_SUCCESS, m_statement->SQLFetch());
    EXPECT_EQ(SQL_SUCCESS, m_statement->SQLGetStmtAttrW(SQL_ATTR_ROW_NUMBER, &row, 0, nullptr));
    EXPECT_EQ(SQLULEN(1), row);
}

TEST_F(StatementStateTest, CursorAttributesByState)
{
    // The expected text is the SQLSTATE, with "" for an accepted attribute. Cursor attributes are
    // fixed once a statement is prepared (HY011) and refused with 24000 in S4 and S6. The query
    // timeout is still accepted in S6 but refused in S8 and S10, where data is awaited.
    const struct
    {
        int state;
        SQLINTEGER attribute;
        const char* expected;
    } cases[] = {
        {1, SQL_ATTR_CURSOR_TYPE, ""},
        {2, SQL_ATTR_CURSOR_TYPE, "HY011"},
        {3, SQL_ATTR_CONCURRENCY, "HY011"},
        {4, SQL_ATTR_CURSOR_TYPE, "24000"},
        {6, SQL_ATTR_USE_BOOKMARKS, "24000"},
        {6, SQL_ATTR_QUERY_TIMEOUT, ""},
        {8, SQL_ATTR_CURSOR_TYPE, "HY011"},
        {8, SQL_ATTR_QUERY_TIMEOUT, "HY010"},
        {10, SQL_ATTR_QUERY_TIMEOUT, "HY010"},
    };
    // States 8 and 10 come last for a reason: Enter(8) leaves needDataParameters at 1, and a later
    // Enter(4) or Enter(6) would then stop at SQL_NEED_DATA.
    for (const auto& c : cases)
    {
        SetUpStatementAgain();
        Enter(c.state);
        // The return code is not needed, since State() tells an accepted attribute from a refused
        // one.
        m_statement->SQLSetStmtAttrW(c.attribute, AsPointer(0), 0);
        EXPECT_EQ(c.expected, State()) << "S" << c.state << " attribute " << c.attribute;
    }
}

TEST_F(StatementStateTest, SetPosAlwaysFails)
{
    Enter(6);
    EXPECT_EQ(SQL_ERROR, m_statement->SQLSetPos(1, SQL_POSITION, SQL_LOCK_NO_CHANGE));
    EXPECT_EQ("HY109", State());
    // Moves past the only row, to show that SQLSetPos gives the same error on a row and after the
    // end.
    EXPECT_EQ(SQL_NO_DATA, m_statement->SQLFetch());
    EXPECT_EQ(SQL_ERROR, m_statement->SQLSetPos(1, SQL_POSITION, SQL_LOCK_NO_CHANGE));
    EXPECT_EQ("HY109", State());
}

TEST_F(StatementStateTest, ClosingTheCursorOfAPreparedStatementKeepsIt)
{
    Enter(3);
    Script().executed = QueryScript::RESULT_SET;
    ASSERT_EQ(SQL_SUCCESS, m_statement->SQLExecute());
    ASSERT_EQ(5, m_statement->GetStateNumber());
    ASSERT_EQ(SQL_SUCCESS, m_statement->SQLCloseCursor());
    // Back to S3, not S1: the statement came from a prepare, so it can be executed again without
    // preparing anew.
    EXPECT_EQ(3, m_statement->GetStateNumber());
    EXPECT_EQ(SQL_SUCCESS, m_statement->SQLExecute());
    EXPECT_EQ(5, m_statement->GetStateNumber());
}

TEST_F(StatementStateTest, FailedPrepareFallsBackUnlessTheCallWasMalformed)
{
    Enter(2);
    // A null text and a negative length other than SQL_NTS are errors in the call itself. They are
    // reported before the earlier prepare is given up, so S2 survives both and the execute below
    // still works.
    EXPECT_EQ(SQL_ERROR, m_statement->SQLPrepareW(nullptr, SQL_NTS));
    EXPECT_EQ("HY009", State());
    EXPECT_EQ(2, m_statement->GetStateNumber());
    EXPECT_EQ(SQL_ERROR, m_statement->SQLPrepareW(m_text.data(), -7));
    EXPECT_EQ("HY090", State());
    ASSERT_EQ(2, m_statement->GetStateNumber());
    // The kept state still holds its prepared statement.
    EXPECT_NE(nullptr, m_statement->GetQueryManager());
    Script().executed = QueryScript::ROW_COUNT;
    EXPECT_EQ(SQL_SUCCESS, m_statement->SQLExecute());

    // From here on preparing itself fails. That costs the statement its earlier prepare and takes
    // it to S1, unlike the malformed calls above.
    Script().prepareFails = [] {
        throw Orvex::Support::ErrorException(Orvex::Support::SQLState("42000"), 1, "FuncSeqErr");
    };
    EXPECT_EQ(SQL_ERROR, Prepare(QueryScript::ROW_COUNT));
    EXPECT_EQ("42000", State());
    EXPECT_EQ(1, m_statement->GetStateNumber());
    // The failure is still scripted, and direct execution prepares as well, so it fails the same
    // way and stays in S1.
    EXPECT_EQ(SQL_ERROR, ExecDirect(QueryScript::ROW_COUNT));
    EXPECT_EQ(1, m_statement->GetStateNumber());
}

TEST_F(StatementStateTest, ReExecutionFollowsTheNewResult)
{
    Enter(4);
    // The first execution gave a row count and the next gives a result set; the state must follow
    // the new result into S5, where fetching works.
    Script().executed = QueryScript::RESULT_SET;
    ASSERT_EQ(SQL_SUCCESS, m_statement->SQLExecute());
    ASSERT_EQ(5, m_statement->GetStateNumber());
    EXPECT_EQ(SQL_SUCCESS, m_statement->SQLFetch());

    // After data at execution, the execution's result decides as well.
    for (QueryScript::Kind kind : {QueryScript::RESULT_SET, QueryScript::ROW_COUNT})
    {
        SetUpStatementAgain();
        // The previous pass left this at 1, and Enter(4) needs an execution that does not ask for
        // data. It is raised again only for the execution under test.
        Script().needDataParameters = 0;
        Enter(4);
        Script().executed = kind;
        Script().needDataParameters = 1;
        ASSERT_EQ(SQL_NEED_DATA, m_statement->SQLExecute());
        SQLPOINTER data = nullptr;
        ASSERT_EQ(SQL_NEED_DATA, m_statement->SQLParamData(&data));
        char piece[] = "x";
        ASSERT_EQ(SQL_SUCCESS, m_statement->SQLPutData(piece, 1));
        // With the only parameter sent, this call finishes the execution, so it returns
        // SQL_SUCCESS and picks the state from the scripted kind.
        ASSERT_EQ(SQL_SUCCESS, m_statement->SQLParamData(&data));
        EXPECT_EQ((QueryScript::RESULT_SET == kind) ? 5 : 4, m_statement->GetStateNumber());
    }
}

TEST_F(StatementStateTest, IdleCancelOfAnOpenCursorDoesNothingForODBC3)
{
    Enter(5);
    // A planted warning makes it visible that the cancel clears the diagnostics although it does
    // nothing else.
    m_statement->GetDiagManager().PostWarning(
        Orvex::Support::DIAG_01004, 1, Orvex::Support::orvex_wstring(L"StrRightTruncWarn"), -1, -1);
    EXPECT_EQ(SQL_SUCCESS, m_statement->SQLCancel());
    EXPECT_EQ("", State()) << "an idle cancel owns the diagnostics";
    EXPECT_EQ(5, m_statement->GetStateNumber());
    // No call is running, so the cancel request must not reach the query at all.
    EXPECT_EQ(0, Script().cancels);
    // The cancel request does not carry over into the next call.
    EXPECT_EQ(SQL_SUCCESS, m_statement->SQLFetch());
}

class ODBC2StatementStateTest : public StatementStateFixture
{
protected:
    SQLINTEGER OdbcVersion() const override { return SQL_OV_ODBC2; }
};

TEST_F(ODBC2StatementStateTest, IdleCancelClosesTheCursor)
{
    Enter(5);
    // For an ODBC 2 application, cancelling with nothing running acts like closing the cursor and
    // says so with the warning 01S05. The same call under ODBC 3 leaves S5 alone.
    EXPECT_EQ(SQL_SUCCESS_WITH_INFO, m_statement->SQLCancel());
    EXPECT_EQ("01S05", State());
    EXPECT_EQ(1, m_statement->GetStateNumber());
}

TEST_F(StatementStateTest, CursorNameThroughTheStatement)
{
    SQLWCHAR name[32];
    SQLSMALLINT length = 0;
    ASSERT_EQ(SQL_SUCCESS, m_statement->SQLGetCursorNameW(name, 32, &length));
    // The default name is SQL_CUR followed by the statement's handle value in decimal: 0x4242
    // gives SQL_CUR16962.
    EXPECT_EQ("SQL_CUR" + std::to_string(0x4242), Narrow(name, length));
    // Names that begin with SQLCUR are reserved for the driver's own defaults and are refused with
    // 34000.
    std::vector<SQLWCHAR> reserved = Wide("SQLCURx");
    EXPECT_EQ(SQL_ERROR, m_statement->SQLSetCursorNameW(reserved.data(), SQL_NTS));
    EXPECT_EQ("34000", State());
    // The lower-case form of the other reserved prefix is accepted, so the check is
    // case-sensitive.
    std::vector<SQLWCHAR> chosen = Wide("sql_cur_mine");
    EXPECT_EQ(SQL_SUCCESS, m_statement->SQLSetCursorNameW(chosen.data(), SQL_NTS));
    // Four characters cannot hold the name, so it is cut with a warning, while the length still
    // reports all 12 characters.
    EXPECT_EQ(SQL_SUCCESS_WITH_INFO, m_statement->SQLGetCursorNameW(name, 4, &length));
    EXPECT_EQ("01004", State());
    EXPECT_EQ(12, length);
}

TEST_F(StatementStateTest, CancelLeavesDataAtExecution)
{
    Enter(9);
    // Taken as a baseline, so that only the cancel below is counted.
    const int cancels = Script().cancels;
    EXPECT_EQ(SQL_SUCCESS, m_statement->SQLCancel());
    EXPECT_EQ(1, m_statement->GetStateNumber());
    EXPECT_EQ(cancels + 1, Script().cancels);
    // The data belonged to a direct execution, so there is no prepared statement to return to and
    // the query manager is dropped with the state.
    EXPECT_EQ(nullptr, m_statement->GetQueryManager());
}

TEST_F(StatementStateTest, RejectedPrepareKeepsTheEngineTheCursorReadsThrough)
{
    Enter(5);
    ASSERT_EQ(1, Script().livingEngines);
    EXPECT_EQ(SQL_ERROR, Prepare(QueryScript::ROW_COUNT));
    EXPECT_EQ("24000", State());
    // The refused prepare adds an engine, but the one behind the open cursor has to stay alive
    // beside it, since the fetch below still reads through it. Closing the cursor brings the count
    // back to 1.
    EXPECT_EQ(2, Script().livingEngines) << "the open cursor's engine must stay";
    EXPECT_EQ(SQL_SUCCESS, m_statement->SQLFetch());
    ASSERT_EQ(SQL_SUCCESS, m_statement->SQLCloseCursor());
    EXPECT_EQ(1, Script().livingEngines);
}

TEST_F(StatementStateTest, RowDescriptorLetsGoOfAClosedResult)
{
    Enter(5);
    SQLHDESC handle = nullptr;
    ASSERT_EQ(SQL_SUCCESS, m_statement->SQLGetStmtAttrW(SQL_ATTR_IMP_ROW_DESC, &handle, 0, nullptr));
    // The descriptor is looked up once and kept across the close, to see what it answers after its
    // result is gone.
    Descriptor* ird = m_driver->GetDescriptor(handle);
    SQLSMALLINT type = 0;
    ASSERT_EQ(SQL_SUCCESS, ird->SQLGetDescFieldW(1, SQL_DESC_CONCISE_TYPE, &type, 0, nullptr));
    ASSERT_EQ(SQL_SUCCESS, m_statement->SQLCloseCursor());
    // The result and its columns are gone with the query manager.
    EXPECT_EQ(SQL_NO_DATA, ird->SQLGetDescFieldW(1, SQL_DESC_CONCISE_TYPE, &type, 0, nullptr));
    // Even the header's column count reports SQL_NO_DATA now, not just the fields of a column.
    EXPECT_EQ(SQL_NO_DATA, ird->SQLGetDescFieldW(0, SQL_DESC_COUNT, &type, 0, nullptr));
}

TEST_F(StatementStateTest, EndOfTransactionClosesCursors)
{
    Enter(6);
    m_statement->EndTransaction(SQL_COMMIT, false);
    // The cursor came from a direct execution, so ending the transaction leads to S1. This also
    // gives the Enter(3) below the S1 it starts from.
    EXPECT_EQ(1, m_statement->GetStateNumber());
    Enter(3);
    Script().executed = QueryScript::RESULT_SET;
    ASSERT_EQ(SQL_SUCCESS, m_statement->SQLExecute());
    ASSERT_EQ(SQL_SUCCESS, m_statement->SQLFetch());
    m_statement->EndTransaction(SQL_ROLLBACK, false);
    // A prepared statement outlives the transaction, after a rollback as well: only its cursor is
    // closed.
    EXPECT_EQ(3, m_statement->GetStateNumber());
}

TEST_F(StatementStateTest, CancelFromAnotherThreadDuringACancelableCall)
{
    Enter(3);
    Script().executed = QueryScript::RESULT_SET;
    SQLRETURN cancelled = SQL_ERROR;
    // Runs inside SQLExecute on the calling thread. Joining here proves that the cancel does not
    // wait for the execution; if it did, both threads would wait for each other forever.
    Script().duringExecute = [&] {
        // Posted by the running call before the cancel arrives. The cancel must not clear it,
        // unlike the idle cancel in S5, so SQLExecute ends with SQL_SUCCESS_WITH_INFO.
        m_statement->GetDiagManager().PostWarning(
            Orvex::Support::DIAG_01004, 1, Orvex::Support::orvex_wstring(L"StrRightTruncWarn"), -1, -1);
        std::thread canceller([&] { cancelled = m_statement->SQLCancel(); });
        canceller.join();
    };
    EXPECT_EQ(SQL_SUCCESS_WITH_INFO, m_statement->SQLExecute());
    EXPECT_EQ(SQL_SUCCESS_WITH_INFO, cancelled);
    EXPECT_EQ(1, Script().cancels);
    EXPECT_EQ("01004", State()) << "the running call's diagnostics stay";
    EXPECT_EQ(5, m_statement->GetStateNumber()) << "the running call decides the state";
}

TEST_F(StatementStateTest, CancelFromAnotherThreadWhileDataIsSent)
{
    Enter(9);
    // Remembered to show that the same query manager is still in place after the cancel. An idle
    // cancel in S9 would have dropped it and gone to S1.
    QueryManager* running = m_statement->GetQueryManager();
    Script().duringPutData = [&] {
        std::thread canceller([&] { m_statement->SQLCancel(); });
        canceller.join();
    };
    char piece[] = "x";
    EXPECT_EQ(SQL_SUCCESS, m_statement->SQLPutData(piece, 1));
    // The running SQLPutData decides the state, so it moves on to S10 despite the cancel.
    EXPECT_EQ(10, m_statement->GetStateNumber());
    EXPECT_EQ(running, m_statement->GetQueryManager());
    EXPECT_EQ(1, Script().cancels);
}

TEST_F(StatementStateTest, CancelWaitsForAnExclusiveCall)
{
    FakeDSIStatement& dsi = *static_cast<FakeDSIStatement*>(m_statement->GetDSIStatement());
    // Registers the attribute as a custom one of the data source, so that setting it runs the hook
    // below in the middle of the call.
    dsi.m_custom[SQL_ATTR_KEYSET_SIZE] = Orvex::Support::ATTR_UINT_NATIVE;
    // Atomic because the second thread writes it while this one may be reading.
    std::atomic<bool> cancelFinished(false);
    std::thread canceller;
    // Starts as true so that the test fails if the hook never runs.
    bool finishedDuringTheCall = true;
    // The hook starts the cancel but must not join it: the cancel waits for the attribute call to
    // end, and that call cannot end before the hook returns.
    dsi.m_duringSetCustom = [&] {
        canceller = std::thread([&] {
            m_statement->SQLCancel();
            cancelFinished = true;
        });
        finishedDuringTheCall = cancelFinished;
    };
    EXPECT_EQ(SQL_SUCCESS, m_statement->SQLSetStmtAttrW(SQL_ATTR_KEYSET_SIZE, AsPointer(3), 0));
    // Joined only after the call has returned and the cancel can go ahead. The thread captures
    // locals by reference, so it also has to end before they go out of scope.
    canceller.join();
    EXPECT_FALSE(finishedDuringTheCall);
    EXPECT_TRUE(cancelFinished);
    EXPECT_EQ(1, m_statement->GetStateNumber());
}
}
