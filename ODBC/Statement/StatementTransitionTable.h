#pragma once

#include <cstdint>

namespace Orvex
{
namespace ODBC
{
// The statement calls the transition table has a row for, in its order.
enum StatementFunction : std::uint8_t
{
    FN_PREPARE,
    FN_EXEC_DIRECT,
    FN_EXECUTE,
    FN_CATALOG,
    FN_FETCH,
    FN_EXTENDED_FETCH,
    FN_GET_DATA,
    FN_SET_POS,
    FN_MORE_RESULTS,
    FN_CLOSE_CURSOR,
    FN_FREE_STMT_CLOSE,
    FN_FREE_STMT_DROP,
    FN_FREE_STMT_UNBIND_OR_RESET,
    FN_FREE_STMT_OTHER,
    FN_CANCEL,
    FN_END_TRANSACTION,
    FN_PARAM_DATA,
    FN_PUT_DATA,
    FN_NUM_COLS_OR_PARAMS,
    FN_DESCRIBE_COL,
    FN_COL_ATTRIBUTE,
    FN_DESCRIBE_PARAM,
    FN_ROW_COUNT,
    FN_BIND,
    FN_SET_CURSOR_NAME,
    FN_GET_CURSOR_NAME,
    FN_SET_STMT_ATTR,
    FN_GET_STMT_ATTR,
    FN_COUNT
};

// A cell: the state performs the call by its own rule, or refuses it.
enum StatementCell : std::uint8_t
{
    RULE,
    // HY010 "FuncSeqErr"
    SEQ,
    // 24000 "InvalidCursorState"
    CUR,
    // 07005 "PreparedStmtNotCursorSpec"
    NOT_CURSOR_STMT
};

// Columns S1 to S10, then S11 and S12 together.
constexpr std::uint8_t STATEMENT_TABLE_COLUMNS = 11;

// The statement state transition table, one row per call.
constexpr StatementCell STATEMENT_TRANSITIONS[FN_COUNT][STATEMENT_TABLE_COLUMNS] = {
    {RULE, RULE, RULE, RULE, CUR, CUR, CUR, SEQ, SEQ, SEQ, SEQ},             // SQLPrepareW
    {RULE, RULE, RULE, RULE, CUR, CUR, CUR, SEQ, SEQ, SEQ, SEQ},             // SQLExecDirectW
    {SEQ, RULE, RULE, RULE, RULE, RULE, RULE, SEQ, SEQ, SEQ, SEQ},           // SQLExecute
    {RULE, RULE, RULE, RULE, CUR, CUR, CUR, SEQ, SEQ, SEQ, SEQ},             // catalog function
    {SEQ, SEQ, SEQ, CUR, RULE, RULE, SEQ, SEQ, SEQ, SEQ, SEQ},               // SQLFetch, SQLFetchScroll
    {SEQ, SEQ, SEQ, CUR, RULE, SEQ, RULE, SEQ, SEQ, SEQ, SEQ},               // SQLExtendedFetch
    {SEQ, SEQ, SEQ, CUR, CUR, RULE, RULE, SEQ, SEQ, SEQ, SEQ},               // SQLGetData
    {SEQ, SEQ, SEQ, CUR, CUR, RULE, RULE, SEQ, SEQ, SEQ, SEQ},               // SQLSetPos
    {RULE, RULE, RULE, RULE, RULE, RULE, RULE, SEQ, SEQ, SEQ, SEQ},          // SQLMoreResults
    {CUR, CUR, CUR, CUR, RULE, RULE, RULE, SEQ, SEQ, SEQ, SEQ},              // SQLCloseCursor
    {RULE, RULE, RULE, RULE, RULE, RULE, RULE, SEQ, SEQ, SEQ, SEQ},          // SQLFreeStmt SQL_CLOSE
    {RULE, RULE, RULE, RULE, RULE, RULE, RULE, SEQ, SEQ, SEQ, SEQ},          // SQLFreeStmt SQL_DROP
    {RULE, RULE, RULE, RULE, RULE, RULE, RULE, SEQ, SEQ, SEQ, SEQ},          // SQLFreeStmt SQL_UNBIND, SQL_RESET_PARAMS
    {RULE, RULE, RULE, RULE, RULE, RULE, RULE, SEQ, SEQ, SEQ, SEQ},          // SQLFreeStmt other option
    {RULE, RULE, RULE, RULE, RULE, RULE, RULE, RULE, RULE, RULE, RULE},      // SQLCancel
    {RULE, RULE, RULE, RULE, RULE, RULE, RULE, SEQ, SEQ, SEQ, SEQ},          // end of transaction
    {SEQ, SEQ, SEQ, SEQ, SEQ, SEQ, SEQ, RULE, SEQ, RULE, SEQ},               // SQLParamData
    {SEQ, SEQ, SEQ, SEQ, SEQ, SEQ, SEQ, SEQ, RULE, RULE, SEQ},               // SQLPutData
    {SEQ, RULE, RULE, RULE, RULE, RULE, RULE, SEQ, SEQ, SEQ, SEQ},           // SQLNumResultCols, SQLNumParams
    {SEQ, NOT_CURSOR_STMT, RULE, CUR, RULE, RULE, RULE, SEQ, SEQ, SEQ, SEQ},            // SQLDescribeColW
    {SEQ, RULE, RULE, RULE, RULE, RULE, RULE, SEQ, SEQ, SEQ, SEQ},           // SQLColAttributeW
    {SEQ, RULE, RULE, SEQ, SEQ, SEQ, SEQ, SEQ, SEQ, SEQ, SEQ},               // SQLDescribeParam
    {SEQ, SEQ, SEQ, RULE, RULE, RULE, RULE, SEQ, SEQ, SEQ, SEQ},             // SQLRowCount
    {RULE, RULE, RULE, RULE, RULE, RULE, RULE, SEQ, SEQ, SEQ, SEQ},          // SQLBindCol, SQLBindParameter
    {RULE, RULE, RULE, CUR, CUR, CUR, CUR, SEQ, SEQ, SEQ, SEQ},              // SQLSetCursorNameW
    {RULE, RULE, RULE, RULE, RULE, RULE, RULE, RULE, RULE, RULE, RULE},      // SQLGetCursorNameW
    {RULE, RULE, RULE, RULE, RULE, RULE, RULE, RULE, RULE, RULE, RULE},      // SQLSetStmtAttrW
    {RULE, RULE, RULE, RULE, RULE, RULE, RULE, SEQ, SEQ, SEQ, SEQ},          // SQLGetStmtAttrW
};
}
}
