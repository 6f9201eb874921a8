/*
 * Verifies that the driver's entry points refuse handles they cannot use, and that the set of
 * entry points is the intended one. Cases() pairs each export with a lambda that takes only the
 * handle, so one loop can feed null and freed handles to all of them. EXPORTED_FUNCTIONS is the
 * reference list: one test compares the case table with it, another compares the symbols of the
 * built library with it. An export added or removed therefore has to be changed in the table, the
 * cases and the expected count together.
 */
#include "ODBC/CInterface/ExportedFunctionTable.h"
#include "ODBC/Fakes/HandleFixture.h"

#include <sqlucode.h>

#include <cstdio>
#include <functional>
#include <set>
#include <string>

namespace Orvex::ODBC::Test
{
namespace
{
// The values 0 to 3 index m_stale, so a further kind also needs a larger array there.
enum Kind
{
    ENV,
    DBC,
    STMT,
    DESC
};

struct ExportCase
{
    const char* name;
    // Kind of the handle that the lambda passes on, not of what the call produces: SQLAllocHandle
    // is listed as DBC because it receives the parent connection, although it asks for a
    // statement.
    Kind kind;
    std::function<SQLRETURN(void*)> call;
};

// Null arguments that already have the right pointer type, N for the narrow exports and W for the
// wide ones. Being at namespace scope, they can be used in the lambdas without a capture.
SQLCHAR* N = nullptr;
SQLWCHAR* W = nullptr;

const std::vector<ExportCase>& Cases()
{
    // Output targets shared by the cases. They are static so that the lambdas can name them
    // without capturing and their addresses stay valid after this function returns. Their contents
    // carry over from call to call, so no case may rely on them.
    static SQLSMALLINT s;
    static SQLINTEGER i;
    static SQLLEN l;
    static SQLULEN u;
    // SQLGetFunctions fills 250 elements when asked for SQL_API_ODBC3_ALL_FUNCTIONS, so the array
    // must not be made smaller. SQLExtendedFetch borrows it as its row status array.
    static SQLUSMALLINT us[250];
    static SQLPOINTER p;
    static SQLHANDLE h;
    // Built on the first call and reused afterwards. Exports that take a handle type as an
    // argument have it fixed inside the lambda, so that type has to agree with the kind in the
    // same row; otherwise the freed handle would be tested against the wrong type. SQLCopyDesc
    // gets the same handle as source and as target.
    static const std::vector<ExportCase> cases = {
        {"SQLBindCol", STMT, [](void* x) { return SQLBindCol(x, 1, SQL_C_CHAR, nullptr, 0, &l); }},
        {"SQLBindParameter", STMT, [](void* x) { return SQLBindParameter(x, 1, 1, 1, 1, 0, 0, nullptr, 0, &l); }},
        {"SQLCancel", STMT, [](void* x) { return SQLCancel(x); }},
        {"SQLCloseCursor", STMT, [](void* x) { return SQLCloseCursor(x); }},
        {"SQLColAttribute", STMT, [](void* x) { return SQLColAttribute(x, 1, 1, nullptr, 0, &s, &l); }},
        {"SQLColAttributeW", STMT, [](void* x) { return SQLColAttributeW(x, 1, 1, nullptr, 0, &s, &l); }},
        {"SQLColumnPrivileges", STMT, [](void* x) { return SQLColumnPrivileges(x, N, 0, N, 0, N, 0, N, 0); }},
        {"SQLColumnPrivilegesW", STMT, [](void* x) { return SQLColumnPrivilegesW(x, W, 0, W, 0, W, 0, W, 0); }},
        {"SQLColumns", STMT, [](void* x) { return SQLColumns(x, N, 0, N, 0, N, 0, N, 0); }},
        {"SQLColumnsW", STMT, [](void* x) { return SQLColumnsW(x, W, 0, W, 0, W, 0, W, 0); }},
        {"SQLDescribeCol", STMT, [](void* x) { return SQLDescribeCol(x, 1, N, 0, &s, &s, &u, &s, &s); }},
        {"SQLDescribeColW", STMT, [](void* x) { return SQLDescribeColW(x, 1, W, 0, &s, &s, &u, &s, &s); }},
        {"SQLDescribeParam", STMT, [](void* x) { return SQLDescribeParam(x, 1, &s, &u, &s, &s); }},
        {"SQLExecDirect", STMT, [](void* x) { return SQLExecDirect(x, N, 0); }},
        {"SQLExecDirectW", STMT, [](void* x) { return SQLExecDirectW(x, W, 0); }},
        {"SQLExecute", STMT, [](void* x) { return SQLExecute(x); }},
        {"SQLExtendedFetch", STMT, [](void* x) { return SQLExtendedFetch(x, SQL_FETCH_NEXT, 0, &u, us); }},
        {"SQLFetch", STMT, [](void* x) { return SQLFetch(x); }},
        {"SQLFetchScroll", STMT, [](void* x) { return SQLFetchScroll(x, SQL_FETCH_NEXT, 0); }},
        {"SQLForeignKeys", STMT, [](void* x) { return SQLForeignKeys(x, N, 0, N, 0, N, 0, N, 0, N, 0, N, 0); }},
        {"SQLForeignKeysW", STMT, [](void* x) { return SQLForeignKeysW(x, W, 0, W, 0, W, 0, W, 0, W, 0, W, 0); }},
        {"SQLFreeStmt", STMT, [](void* x) { return SQLFreeStmt(x, SQL_CLOSE); }},
        {"SQLGetCursorName", STMT, [](void* x) { return SQLGetCursorName(x, N, 0, &s); }},
        {"SQLGetCursorNameW", STMT, [](void* x) { return SQLGetCursorNameW(x, W, 0, &s); }},
        {"SQLGetData", STMT, [](void* x) { return SQLGetData(x, 1, SQL_C_CHAR, nullptr, 0, &l); }},
        {"SQLGetStmtAttr", STMT, [](void* x) { return SQLGetStmtAttr(x, SQL_ATTR_ROW_ARRAY_SIZE, &u, 0, &i); }},
        {"SQLGetStmtAttrW", STMT, [](void* x) { return SQLGetStmtAttrW(x, SQL_ATTR_ROW_ARRAY_SIZE, &u, 0, &i); }},
        {"SQLGetTypeInfo", STMT, [](void* x) { return SQLGetTypeInfo(x, SQL_ALL_TYPES); }},
        {"SQLGetTypeInfoW", STMT, [](void* x) { return SQLGetTypeInfoW(x, SQL_ALL_TYPES); }},
        {"SQLMoreResults", STMT, [](void* x) { return SQLMoreResults(x); }},
        {"SQLNumParams", STMT, [](void* x) { return SQLNumParams(x, &s); }},
        {"SQLNumResultCols", STMT, [](void* x) { return SQLNumResultCols(x, &s); }},
        {"SQLParamData", STMT, [](void* x) { return SQLParamData(x, &p); }},
        {"SQLPrepare", STMT, [](void* x) { return SQLPrepare(x, N, 0); }},
        {"SQLPrepareW", STMT, [](void* x) { return SQLPrepareW(x, W, 0); }},
        {"SQLPrimaryKeys", STMT, [](void* x) { return SQLPrimaryKeys(x, N, 0, N, 0, N, 0); }},
        {"SQLPrimaryKeysW", STMT, [](void* x) { return SQLPrimaryKeysW(x, W, 0, W, 0, W, 0); }},
        {"SQLProcedureColumns", STMT, [](void* x) { return SQLProcedureColumns(x, N, 0, N, 0, N, 0, N, 0); }},
        {"SQLProcedureColumnsW", STMT, [](void* x) { return SQLProcedureColumnsW(x, W, 0, W, 0, W, 0, W, 0); }},
        {"SQLProcedures", STMT, [](void* x) { return SQLProcedures(x, N, 0, N, 0, N, 0); }},
        {"SQLProceduresW", STMT, [](void* x) { return SQLProceduresW(x, W, 0, W, 0, W, 0); }},
        {"SQLPutData", STMT, [](void* x) { return SQLPutData(x, nullptr, 0); }},
        {"SQLRowCount", STMT, [](void* x) { return SQLRowCount(x, &l); }},
        {"SQLSetCursorName", STMT, [](void* x) { return SQLSetCursorName(x, N, 0); }},
        {"SQLSetCursorNameW", STMT, [](void* x) { return SQLSetCursorNameW(x, W, 0); }},
        {"SQLSetPos", STMT, [](void* x) { return SQLSetPos(x, 1, SQL_POSITION, SQL_LOCK_NO_CHANGE); }},
        {"SQLSetStmtAttr", STMT, [](void* x) { return SQLSetStmtAttr(x, SQL_ATTR_ROW_ARRAY_SIZE, AsPointer(1), 0); }},
        {"SQLSetStmtAttrW", STMT, [](void* x) { return SQLSetStmtAttrW(x, SQL_ATTR_ROW_ARRAY_SIZE, AsPointer(1), 0); }},
        {"SQLSpecialColumns", STMT, [](void* x) { return SQLSpecialColumns(x, 1, N, 0, N, 0, N, 0, 0, 0); }},
        {"SQLSpecialColumnsW", STMT, [](void* x) { return SQLSpecialColumnsW(x, 1, W, 0, W, 0, W, 0, 0, 0); }},
        {"SQLStatistics", STMT, [](void* x) { return SQLStatistics(x, N, 0, N, 0, N, 0, 0, 0); }},
        {"SQLStatisticsW", STMT, [](void* x) { return SQLStatisticsW(x, W, 0, W, 0, W, 0, 0, 0); }},
        {"SQLTablePrivileges", STMT, [](void* x) { return SQLTablePrivileges(x, N, 0, N, 0, N, 0); }},
        {"SQLTablePrivilegesW", STMT, [](void* x) { return SQLTablePrivilegesW(x, W, 0, W, 0, W, 0); }},
        {"SQLTables", STMT, [](void* x) { return SQLTables(x, N, 0, N, 0, N, 0, N, 0); }},
        {"SQLTablesW", STMT, [](void* x) { return SQLTablesW(x, W, 0, W, 0, W, 0, W, 0); }},
        {"SQLBrowseConnect", DBC, [](void* x) { return SQLBrowseConnect(x, N, 0, N, 0, &s); }},
        {"SQLBrowseConnectW", DBC, [](void* x) { return SQLBrowseConnectW(x, W, 0, W, 0, &s); }},
        {"SQLConnect", DBC, [](void* x) { return SQLConnect(x, N, 0, N, 0, N, 0); }},
        {"SQLConnectW", DBC, [](void* x) { return SQLConnectW(x, W, 0, W, 0, W, 0); }},
        {"SQLDisconnect", DBC, [](void* x) { return SQLDisconnect(x); }},
        {"SQLDriverConnect", DBC, [](void* x) { return SQLDriverConnect(x, nullptr, N, 0, N, 0, &s, SQL_DRIVER_NOPROMPT); }},
        {"SQLDriverConnectW", DBC, [](void* x) { return SQLDriverConnectW(x, nullptr, W, 0, W, 0, &s, SQL_DRIVER_NOPROMPT); }},
        {"SQLGetConnectAttr", DBC, [](void* x) { return SQLGetConnectAttr(x, SQL_ATTR_AUTOCOMMIT, &u, 0, &i); }},
        {"SQLGetConnectAttrW", DBC, [](void* x) { return SQLGetConnectAttrW(x, SQL_ATTR_AUTOCOMMIT, &u, 0, &i); }},
        {"SQLGetFunctions", DBC, [](void* x) { return SQLGetFunctions(x, SQL_API_ODBC3_ALL_FUNCTIONS, us); }},
        {"SQLGetInfo", DBC, [](void* x) { return SQLGetInfo(x, SQL_DBMS_NAME, nullptr, 0, &s); }},
        {"SQLGetInfoW", DBC, [](void* x) { return SQLGetInfoW(x, SQL_DBMS_NAME, nullptr, 0, &s); }},
        {"SQLNativeSql", DBC, [](void* x) { return SQLNativeSql(x, N, 0, N, 0, &i); }},
        {"SQLNativeSqlW", DBC, [](void* x) { return SQLNativeSqlW(x, W, 0, W, 0, &i); }},
        {"SQLSetConnectAttr", DBC, [](void* x) { return SQLSetConnectAttr(x, SQL_ATTR_AUTOCOMMIT, AsPointer(1), 0); }},
        {"SQLSetConnectAttrW", DBC, [](void* x) { return SQLSetConnectAttrW(x, SQL_ATTR_AUTOCOMMIT, AsPointer(1), 0); }},
        {"SQLCopyDesc", DESC, [](void* x) { return SQLCopyDesc(x, x); }},
        {"SQLGetDescField", DESC, [](void* x) { return SQLGetDescField(x, 0, SQL_DESC_COUNT, &s, 0, &i); }},
        {"SQLGetDescFieldW", DESC, [](void* x) { return SQLGetDescFieldW(x, 0, SQL_DESC_COUNT, &s, 0, &i); }},
        {"SQLGetDescRec", DESC, [](void* x) { return SQLGetDescRec(x, 1, N, 0, &s, &s, &s, &l, &s, &s, &s); }},
        {"SQLGetDescRecW", DESC, [](void* x) { return SQLGetDescRecW(x, 1, W, 0, &s, &s, &s, &l, &s, &s, &s); }},
        {"SQLSetDescField", DESC, [](void* x) { return SQLSetDescField(x, 0, SQL_DESC_ARRAY_SIZE, AsPointer(1), 0); }},
        {"SQLSetDescFieldW", DESC, [](void* x) { return SQLSetDescFieldW(x, 0, SQL_DESC_ARRAY_SIZE, AsPointer(1), 0); }},
        {"SQLSetDescRec", DESC, [](void* x) { return SQLSetDescRec(x, 1, SQL_C_CHAR, 0, 0, 0, 0, nullptr, &l, &l); }},
        {"SQLGetEnvAttr", ENV, [](void* x) { return SQLGetEnvAttr(x, SQL_ATTR_ODBC_VERSION, &i, 0, &i); }},
        {"SQLSetEnvAttr", ENV, [](void* x) { return SQLSetEnvAttr(x, SQL_ATTR_ODBC_VERSION, AsPointer(SQL_OV_ODBC3), 0); }},
        {"SQLAllocHandle", DBC, [](void* x) { return SQLAllocHandle(SQL_HANDLE_STMT, x, &h); }},
        {"SQLFreeHandle", STMT, [](void* x) { return SQLFreeHandle(SQL_HANDLE_STMT, x); }},
        {"SQLEndTran", DBC, [](void* x) { return SQLEndTran(SQL_HANDLE_DBC, x, SQL_COMMIT); }},
        {"SQLGetDiagField", STMT, [](void* x) { return SQLGetDiagField(SQL_HANDLE_STMT, x, 1, SQL_DIAG_NATIVE, &i, 0, &s); }},
        {"SQLGetDiagFieldW", STMT, [](void* x) { return SQLGetDiagFieldW(SQL_HANDLE_STMT, x, 1, SQL_DIAG_NATIVE, &i, 0, &s); }},
        {"SQLGetDiagRec", STMT, [](void* x) { return SQLGetDiagRec(SQL_HANDLE_STMT, x, 1, N, &i, N, 0, &s); }},
        {"SQLGetDiagRecW", STMT, [](void* x) { return SQLGetDiagRecW(SQL_HANDLE_STMT, x, 1, W, &i, W, 0, &s); }},
    };
    return cases;
}

class ExportHandleTest : public HandleFixture
{
protected:
    // A handle of each kind that existed and was freed again.
    void MakeStaleHandles()
    {
        // Builds a whole chain of its own, from environment to descriptor, because every handle in
        // it is going to be freed and the fixture's environment has to stay alive.
        SetODBC3();
        void* environment = nullptr;
        ASSERT_EQ(SQL_SUCCESS, SQLAllocHandle(SQL_HANDLE_ENV, nullptr, &environment));
        // ODBC requires the version to be set on an environment before a connection can be
        // allocated from it.
        ASSERT_EQ(SQL_SUCCESS, SQLSetEnvAttr(environment, SQL_ATTR_ODBC_VERSION, AsPointer(SQL_OV_ODBC3), 0));
        void* connection = nullptr;
        ASSERT_EQ(SQL_SUCCESS, SQLAllocHandle(SQL_HANDLE_DBC, environment, &connection));
        // Held in a non-const string because SQLDriverConnect takes a pointer to mutable
        // characters.
        std::string text = "DRIVER={Fake};HOST=h;PORT=1";
        ASSERT_EQ(SQL_SUCCESS,
            SQLDriverConnect(connection, nullptr, reinterpret_cast<SQLCHAR*>(text.data()), SQL_NTS, nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT));
        void* statement = nullptr;
        void* descriptor = nullptr;
        // Statements and descriptors can only be allocated on a connection that is open, hence the
        // connect above.
        ASSERT_EQ(SQL_SUCCESS, SQLAllocHandle(SQL_HANDLE_STMT, connection, &statement));
        ASSERT_EQ(SQL_SUCCESS, SQLAllocHandle(SQL_HANDLE_DESC, connection, &descriptor));
        // Children are released before their parents: descriptor and statement while the
        // connection is open, then the disconnect, then the connection, then the environment. A
        // disconnect would itself release a remaining statement or descriptor, and an environment
        // cannot be freed while it still has a connection.
        ASSERT_EQ(SQL_SUCCESS, SQLFreeHandle(SQL_HANDLE_DESC, descriptor));
        // SQL_DROP frees the statement handle itself, unlike SQL_CLOSE or SQL_UNBIND, which leave
        // it allocated.
        ASSERT_EQ(SQL_SUCCESS, SQLFreeStmt(statement, SQL_DROP));
        ASSERT_EQ(SQL_SUCCESS, SQLDisconnect(connection));
        ASSERT_EQ(SQL_SUCCESS, SQLFreeHandle(SQL_HANDLE_DBC, connection));
        ASSERT_EQ(SQL_SUCCESS, SQLFreeHandle(SQL_HANDLE_ENV, environment));
        // Stored only after every free has succeeded, so a non-null entry is always a handle that
        // was valid once and no longer is.
        m_stale[ENV] = environment;
        m_stale[DBC] = connection;
        m_stale[STMT] = statement;
        m_stale[DESC] = descriptor;
    }

    // Indexed by Kind; the entries are null until MakeStaleHandles has finished.
    void* m_stale[4] = {};
};
}

TEST_F(ExportHandleTest, CaseTableCoversEveryExport)
{
    std::set<std::string> exported;
    for (const ExportedFunction& function : EXPORTED_FUNCTIONS)
    {
        exported.insert(function.name);
    }
    std::set<std::string> covered;
    for (const ExportCase& c : Cases())
    {
        covered.insert(c.name);
    }
    // The sets drop repeated names, so this counts distinct exports. The fixed number catches an
    // export that was removed from both lists at once, which the comparison below would accept.
    EXPECT_EQ(89u, exported.size());
    // Fails in both directions: for an export without a case, and for a case whose name is not
    // exported.
    EXPECT_EQ(exported, covered);
}

TEST_F(ExportHandleTest, NullAndStaleHandlesAreInvalidAndTouchNoDiagnostics)
{
    MakeStaleHandles();
    // A record on the live environment must survive every refused call.
    ASSERT_EQ(SQL_ERROR, SQLSetEnvAttr(m_environmentHandle, 99999, nullptr, 0));
    const SQLSMALLINT before = m_environment->GetDiagManager().GetNumberOfRecords();
    // With no record to begin with, a refused call that cleared the diagnostics would go
    // unnoticed, since the count would be 0 before and after.
    ASSERT_LT(0, before);
    for (const ExportCase& c : Cases())
    {
        EXPECT_EQ(SQL_INVALID_HANDLE, c.call(nullptr)) << c.name << " with a null handle";
        // The kind selects a handle of the type the export expects, so the refusal is due to the
        // handle having been freed and not to a wrong type.
        EXPECT_EQ(SQL_INVALID_HANDLE, c.call(m_stale[c.kind])) << c.name << " with a freed handle";
    }
    EXPECT_EQ(before, m_environment->GetDiagManager().GetNumberOfRecords());
}

// Here the handle is live and only its type is wrong. It is tried on an export for statements and
// on one for environments.
TEST_F(ExportHandleTest, AStatementExportGivenAConnectionHandleIsInvalid)
{
    SetODBC3();
    void* connection = nullptr;
    AllocConnection(&connection);
    EXPECT_EQ(SQL_INVALID_HANDLE, SQLFetch(connection));
    EXPECT_EQ(SQL_INVALID_HANDLE, SQLGetEnvAttr(connection, SQL_ATTR_ODBC_VERSION, nullptr, 0, nullptr));
    // Success here shows that the refused calls left the connection handle usable.
    EXPECT_EQ(SQL_SUCCESS, SQLFreeHandle(SQL_HANDLE_DBC, connection));
}

// The library's dynamic symbol table is exactly the table of exports.
TEST(DriverLibraryTest, ExportsExactlyTheEntryPoints)
{
    // nm prints address, type and name for each defined dynamic symbol, and awk keeps the third
    // column: a line ending in "T SQLFetch" becomes "SQLFetch".
    const std::string command =
        std::string("nm -D --defined-only ") + ORVEX_DRIVER_PATH + " | awk '{print $3}'";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(nullptr, pipe);
    std::set<std::string> listed;
    // fgets stores at most 255 characters per read, so a longer symbol name would arrive in
    // several pieces and be listed as several names.
    char line[256];
    while (nullptr != std::fgets(line, sizeof(line), pipe))
    {
        std::string name(line);
        // For "SQLFetch\n" the last character kept is at index 7, so erasing starts at 8. If the
        // line holds nothing but line ends, the search returns npos, adding 1 wraps to 0 and the
        // whole string is erased; the check below then skips it.
        name.erase(name.find_last_not_of("\r\n") + 1);
        if (!name.empty())
        {
            listed.insert(name);
        }
    }
    // The status of a shell pipeline is that of its last command, here awk. A failure of nm shows
    // up instead as names missing from the comparison below.
    ASSERT_EQ(0, pclose(pipe));
    std::set<std::string> expected;
    for (const ExportedFunction& function : EXPORTED_FUNCTIONS)
    {
        expected.insert(function.name);
    }
    // Equality also rejects extra symbols, so an internal function that becomes visible in the
    // library fails this test just as a missing entry point does.
    EXPECT_EQ(expected, listed);
}
}
