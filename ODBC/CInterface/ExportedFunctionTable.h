/*
 * Lists the driver's entry points as constant data, pairing each exported name with its ODBC
 * function code. The rows are built at compile time and hold no state, so they can be read at any
 * moment without set-up. A function with text arguments has two rows, narrow form first and then
 * the W form, and both carry one code. The rows follow handle groups and are not sorted by name or
 * code as a whole, so a search has to scan them and cannot bisect.
 */
#pragma once

#include <sql.h>
#include <sqlext.h>

#include <array>

namespace Orvex
{
namespace ODBC
{
// One row of the table. It is an aggregate whose rows are brace-initialized by position, so
// swapping the fields or putting a new one in front breaks the rows below. The array length is
// written out as 89: a ninetieth row does not compile until the number is raised, while removing a
// row without lowering it leaves a last element with a null name and code 0, which a scan would
// then meet.
struct ExportedFunction
{
    // The exact, case-sensitive symbol name, including the W of a wide form. It points to a string
    // literal, which lives as long as the program and must not be freed. Compare it by content and
    // not by address, since equal text elsewhere may be stored at another place.
    const char* name;
    // Not a unique key: SQLTables and SQLTablesW both carry SQL_API_SQLTABLES, so a search by code
    // that stops at the first hit returns the narrow name. SQLFetch, which takes no text, has a
    // single row. The code is also what an export hands to EventHandlerHelper, so SQLGetDiagRec
    // and SQLGetDiagRecW look the same to an event handler.
    SQLUSMALLINT functionId;
};

// Every function the driver library exports, grouped by the handle it
// takes, with its function code (the same for the narrow and wide form).
constexpr std::array<ExportedFunction, 89> EXPORTED_FUNCTIONS = {
    ExportedFunction{"SQLBindCol", SQL_API_SQLBINDCOL},
    ExportedFunction{"SQLBindParameter", SQL_API_SQLBINDPARAMETER},
    ExportedFunction{"SQLCancel", SQL_API_SQLCANCEL},
    ExportedFunction{"SQLCloseCursor", SQL_API_SQLCLOSECURSOR},
    ExportedFunction{"SQLColAttribute", SQL_API_SQLCOLATTRIBUTE},
    ExportedFunction{"SQLColAttributeW", SQL_API_SQLCOLATTRIBUTE},
    ExportedFunction{"SQLColumnPrivileges", SQL_API_SQLCOLUMNPRIVILEGES},
    ExportedFunction{"SQLColumnPrivilegesW", SQL_API_SQLCOLUMNPRIVILEGES},
    ExportedFunction{"SQLColumns", SQL_API_SQLCOLUMNS},
    ExportedFunction{"SQLColumnsW", SQL_API_SQLCOLUMNS},
    ExportedFunction{"SQLDescribeCol", SQL_API_SQLDESCRIBECOL},
    ExportedFunction{"SQLDescribeColW", SQL_API_SQLDESCRIBECOL},
    ExportedFunction{"SQLDescribeParam", SQL_API_SQLDESCRIBEPARAM},
    ExportedFunction{"SQLExecDirect", SQL_API_SQLEXECDIRECT},
    ExportedFunction{"SQLExecDirectW", SQL_API_SQLEXECDIRECT},
    ExportedFunction{"SQLExecute", SQL_API_SQLEXECUTE},
    ExportedFunction{"SQLExtendedFetch", SQL_API_SQLEXTENDEDFETCH},
    ExportedFunction{"SQLFetch", SQL_API_SQLFETCH},
    ExportedFunction{"SQLFetchScroll", SQL_API_SQLFETCHSCROLL},
    ExportedFunction{"SQLForeignKeys", SQL_API_SQLFOREIGNKEYS},
    ExportedFunction{"SQLForeignKeysW", SQL_API_SQLFOREIGNKEYS},
    ExportedFunction{"SQLFreeStmt", SQL_API_SQLFREESTMT},
    ExportedFunction{"SQLGetCursorName", SQL_API_SQLGETCURSORNAME},
    ExportedFunction{"SQLGetCursorNameW", SQL_API_SQLGETCURSORNAME},
    ExportedFunction{"SQLGetData", SQL_API_SQLGETDATA},
    ExportedFunction{"SQLGetStmtAttr", SQL_API_SQLGETSTMTATTR},
    ExportedFunction{"SQLGetStmtAttrW", SQL_API_SQLGETSTMTATTR},
    ExportedFunction{"SQLGetTypeInfo", SQL_API_SQLGETTYPEINFO},
    ExportedFunction{"SQLGetTypeInfoW", SQL_API_SQLGETTYPEINFO},
    ExportedFunction{"SQLMoreResults", SQL_API_SQLMORERESULTS},
    ExportedFunction{"SQLNumParams", SQL_API_SQLNUMPARAMS},
    ExportedFunction{"SQLNumResultCols", SQL_API_SQLNUMRESULTCOLS},
    ExportedFunction{"SQLParamData", SQL_API_SQLPARAMDATA},
    ExportedFunction{"SQLPrepare", SQL_API_SQLPREPARE},
    ExportedFunction{"SQLPrepareW", SQL_API_SQLPREPARE},
    ExportedFunction{"SQLPrimaryKeys", SQL_API_SQLPRIMARYKEYS},
    ExportedFunction{"SQLPrimaryKeysW", SQL_API_SQLPRIMARYKEYS},
    ExportedFunction{"SQLProcedureColumns", SQL_API_SQLPROCEDURECOLUMNS},
    ExportedFunction{"SQLProcedureColumnsW", SQL_API_SQLPROCEDURECOLUMNS},
    ExportedFunction{"SQLProcedures", SQL_API_SQLPROCEDURES},
    ExportedFunction{"SQLProceduresW", SQL_API_SQLPROCEDURES},
    ExportedFunction{"SQLPutData", SQL_API_SQLPUTDATA},
    ExportedFunction{"SQLRowCount", SQL_API_SQLROWCOUNT},
    ExportedFunction{"SQLSetCursorName", SQL_API_SQLSETCURSORNAME},
    ExportedFunction{"SQLSetCursorNameW", SQL_API_SQLSETCURSORNAME},
    ExportedFunction{"SQLSetPos", SQL_API_SQLSETPOS},
    ExportedFunction{"SQLSetStmtAttr", SQL_API_SQLSETSTMTATTR},
    ExportedFunction{"SQLSetStmtAttrW", SQL_API_SQLSETSTMTATTR},
    ExportedFunction{"SQLSpecialColumns", SQL_API_SQLSPECIALCOLUMNS},
    ExportedFunction{"SQLSpecialColumnsW", SQL_API_SQLSPECIALCOLUMNS},
    ExportedFunction{"SQLStatistics", SQL_API_SQLSTATISTICS},
    ExportedFunction{"SQLStatisticsW", SQL_API_SQLSTATISTICS},
    ExportedFunction{"SQLTablePrivileges", SQL_API_SQLTABLEPRIVILEGES},
    ExportedFunction{"SQLTablePrivilegesW", SQL_API_SQLTABLEPRIVILEGES},
    ExportedFunction{"SQLTables", SQL_API_SQLTABLES},
    ExportedFunction{"SQLTablesW", SQL_API_SQLTABLES},
    ExportedFunction{"SQLBrowseConnect", SQL_API_SQLBROWSECONNECT},
    ExportedFunction{"SQLBrowseConnectW", SQL_API_SQLBROWSECONNECT},
    ExportedFunction{"SQLConnect", SQL_API_SQLCONNECT},
    ExportedFunction{"SQLConnectW", SQL_API_SQLCONNECT},
    ExportedFunction{"SQLDisconnect", SQL_API_SQLDISCONNECT},
    ExportedFunction{"SQLDriverConnect", SQL_API_SQLDRIVERCONNECT},
    ExportedFunction{"SQLDriverConnectW", SQL_API_SQLDRIVERCONNECT},
    ExportedFunction{"SQLGetConnectAttr", SQL_API_SQLGETCONNECTATTR},
    ExportedFunction{"SQLGetConnectAttrW", SQL_API_SQLGETCONNECTATTR},
    ExportedFunction{"SQLGetFunctions", SQL_API_SQLGETFUNCTIONS},
    ExportedFunction{"SQLGetInfo", SQL_API_SQLGETINFO},
    ExportedFunction{"SQLGetInfoW", SQL_API_SQLGETINFO},
    ExportedFunction{"SQLNativeSql", SQL_API_SQLNATIVESQL},
    ExportedFunction{"SQLNativeSqlW", SQL_API_SQLNATIVESQL},
    ExportedFunction{"SQLSetConnectAttr", SQL_API_SQLSETCONNECTATTR},
    ExportedFunction{"SQLSetConnectAttrW", SQL_API_SQLSETCONNECTATTR},
    ExportedFunction{"SQLCopyDesc", SQL_API_SQLCOPYDESC},
    ExportedFunction{"SQLGetDescField", SQL_API_SQLGETDESCFIELD},
    ExportedFunction{"SQLGetDescFieldW", SQL_API_SQLGETDESCFIELD},
    ExportedFunction{"SQLGetDescRec", SQL_API_SQLGETDESCREC},
    ExportedFunction{"SQLGetDescRecW", SQL_API_SQLGETDESCREC},
    ExportedFunction{"SQLSetDescField", SQL_API_SQLSETDESCFIELD},
    ExportedFunction{"SQLSetDescFieldW", SQL_API_SQLSETDESCFIELD},
    ExportedFunction{"SQLSetDescRec", SQL_API_SQLSETDESCREC},
    ExportedFunction{"SQLGetEnvAttr", SQL_API_SQLGETENVATTR},
    ExportedFunction{"SQLSetEnvAttr", SQL_API_SQLSETENVATTR},
    ExportedFunction{"SQLAllocHandle", SQL_API_SQLALLOCHANDLE},
    ExportedFunction{"SQLFreeHandle", SQL_API_SQLFREEHANDLE},
    ExportedFunction{"SQLEndTran", SQL_API_SQLENDTRAN},
    ExportedFunction{"SQLGetDiagField", SQL_API_SQLGETDIAGFIELD},
    ExportedFunction{"SQLGetDiagFieldW", SQL_API_SQLGETDIAGFIELD},
    ExportedFunction{"SQLGetDiagRec", SQL_API_SQLGETDIAGREC},
    ExportedFunction{"SQLGetDiagRecW", SQL_API_SQLGETDIAGREC},
};
}
}
