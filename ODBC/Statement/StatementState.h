#pragma once

#include "ODBC/Statement/StatementTransitionTable.h"
#include "Support/Variant.h"
#include "Support/orvex_wstring.h"

#include <sql.h>

#include <memory>
#include <vector>

namespace Orvex
{
namespace ODBC
{
class QueryExecutor;
class QueryManager;
class Statement;
class StatementState;

// What a state operation gives the statement: the next state (null keeps the
// current one) and the return code.
struct StatementStateResult
{
    std::unique_ptr<StatementState> next;
    SQLRETURN code;
};

// The state of a statement (S1 to S12). Every call of the statement goes to
// its current state, which performs it by the transition table and its own
// rules or refuses it; a state change makes a new state object.
class StatementState
{
public:
    virtual ~StatementState() = default;

    virtual std::unique_ptr<StatementState> SQLCancel();
    virtual std::unique_ptr<StatementState> SQLCloseCursor();
    virtual StatementStateResult EndTransaction(SQLSMALLINT completionType, bool keep);
    virtual StatementStateResult SQLExecDirectW(SQLWCHAR* text, SQLINTEGER length);
    virtual StatementStateResult SQLExecute();
    virtual StatementStateResult SQLExtendedFetch(
        SQLUSMALLINT orientation, SQLLEN offset, SQLULEN* rowCount, SQLUSMALLINT* rowStatus);
    virtual StatementStateResult SQLFetch();
    virtual StatementStateResult SQLFetchScroll(SQLSMALLINT orientation, SQLLEN offset);
    virtual std::unique_ptr<StatementState> SQLFreeStmt(SQLUSMALLINT option);
    virtual void SQLGetCursorNameW(SQLWCHAR* buffer, SQLSMALLINT bufferLength, SQLSMALLINT* nameLength);
    virtual StatementStateResult SQLGetData(
        SQLUSMALLINT column, SQLSMALLINT targetType, SQLPOINTER target, SQLLEN bufferLength, SQLLEN* lengthOrIndicator);
    virtual void SQLGetStmtAttrW(SQLINTEGER attribute, SQLPOINTER value, SQLINTEGER bufferLength, SQLINTEGER* stringLength);
    virtual StatementStateResult SQLMoreResults();
    virtual StatementStateResult SQLParamData(SQLPOINTER* value);
    virtual StatementStateResult SQLPrepareW(SQLWCHAR* text, SQLINTEGER length);
    virtual StatementStateResult SQLPutData(SQLPOINTER data, SQLLEN length);
    virtual void SQLSetCursorNameW(SQLWCHAR* name, SQLSMALLINT length);
    virtual StatementStateResult SQLSetPos(SQLUSMALLINT row, SQLUSMALLINT operation, SQLUSMALLINT lockType);
    virtual void SQLSetStmtAttrW(SQLINTEGER attribute, SQLPOINTER value, SQLINTEGER stringLength);
    virtual bool HasCursor() const { return false; }
    virtual StatementStateResult ExecuteCatalogFunction(int functionId, const std::vector<Support::Variant>& arguments);

    // The IRD's column count; 0 without columns.
    virtual void SQLNumResultCols(SQLSMALLINT* columnCount);

    virtual void SQLDescribeColW(
        SQLUSMALLINT column,
        SQLWCHAR* name,
        SQLSMALLINT bufferLength,
        SQLSMALLINT* nameLength,
        SQLSMALLINT* dataType,
        SQLULEN* columnSize,
        SQLSMALLINT* decimalDigits,
        SQLSMALLINT* nullable);

    // In S2 and S4 only SQL_DESC_COUNT is answered.
    virtual void SQLColAttributeW(
        SQLUSMALLINT column,
        SQLUSMALLINT field,
        SQLPOINTER characterAttribute,
        SQLSMALLINT bufferLength,
        SQLSMALLINT* stringLength,
        SQLLEN* numericAttribute);

    virtual void SQLNumParams(SQLSMALLINT* parameterCount);

    virtual void SQLDescribeParam(
        SQLUSMALLINT parameter, SQLSMALLINT* dataType, SQLULEN* parameterSize, SQLSMALLINT* decimalDigits, SQLSMALLINT* nullable);

    // -1 when the current result does not know its count.
    virtual void SQLRowCount(SQLLEN* rowCount);

    // Binds a column of the current ARD; a null target unbinds it.
    virtual void SQLBindCol(
        SQLUSMALLINT column, SQLSMALLINT targetType, SQLPOINTER target, SQLLEN bufferLength, SQLLEN* lengthOrIndicator);

    // Binds a parameter into the current APD and the IPD; a failed call
    // leaves both records as they were.
    virtual void SQLBindParameter(
        SQLUSMALLINT parameter,
        SQLSMALLINT ioType,
        SQLSMALLINT valueType,
        SQLSMALLINT parameterType,
        SQLULEN columnSize,
        SQLSMALLINT decimalDigits,
        SQLPOINTER value,
        SQLLEN bufferLength,
        SQLLEN* lengthOrIndicator);

    // S1 to S12.
    int GetStateNumber() const { return m_stateNumber; }

    // The table's answer for a call in this state.
    StatementCell GetCell(StatementFunction function) const;

    static bool IsCursorAttribute(SQLINTEGER attribute);

    // False for the descriptor fields that describe no column.
    static bool IsSQLColAttributeField(SQLUSMALLINT field);

protected:
    StatementState(Statement* statement, int stateNumber) : m_statement(statement), m_stateNumber(stateNumber) {}

    // Throws the table's error for the call; HY010 where the table names a
    // rule this state does not have.
    [[noreturn]] void Refuse(StatementFunction function) const;

    // HY010 "FuncSeqErr" and 24000 "InvalidCursorState", where a rule refuses.
    [[noreturn]] static void ThrowSequenceError();
    [[noreturn]] static void ThrowCursorStateError();

    // While data at execution is pending: cursor attributes HY011
    // "AttrCantBeSetNow", every other attribute HY010.
    [[noreturn]] static void RefuseAttributeWhileExecuting(SQLINTEGER attribute);

    // Refuses the call unless the table names a rule for this state.
    void Check(StatementFunction function) const;

    // A new query manager over the prepared text; the IRD describes its
    // result unless the text is executed directly.
    QueryManager* InternalPrepare(SQLWCHAR* text, SQLINTEGER length, bool isDirectExecution);

    void DoPrepare(SQLWCHAR* text, SQLINTEGER length, bool isDirectExecution);

    // The base prepare: S3 for a result set, else S2.
    StatementStateResult PrepareAndChoose(SQLWCHAR* text, SQLINTEGER length);

    SQLRETURN DoExecDirect(SQLWCHAR* text, SQLINTEGER length);

    // A direct execution and the state its result leads to.
    StatementStateResult ExecDirectAndChoose(SQLWCHAR* text, SQLINTEGER length);

    SQLRETURN InternalExecute(QueryManager* queryManager);

    SQLRETURN DoExecute();

    // A prepared statement's execution: S8 (source 2 or 3), S5 or S4 by the
    // result's type.
    StatementStateResult ExecuteAndChoose();

    void DoExecuteCatalogFunction(int functionId, const std::vector<Support::Variant>& arguments);

    // Whether the current result is a result set.
    bool HasResultSet() const;

    // The IRD describes the current result, or no columns.
    void DescribeCurrentResult();

    // Runs the execution; the IRD then describes its result, also when it
    // failed after letting go of the previous one.
    SQLRETURN ExecuteAndDescribe(QueryExecutor* executor);

    // The connection's cursor behaviour for a commit or rollback; HY000
    // "InvalidTransType" for another completion type.
    SQLUSMALLINT GetCursorBehavior(SQLSMALLINT completionType) const;

    // From S2, S3 and S4, where a failure falls back to S1.
    StatementStateResult ExecDirectOrFallBack(SQLWCHAR* text, SQLINTEGER length);
    StatementStateResult CatalogOrFallBack(int functionId, const std::vector<Support::Variant>& arguments);

    void DoColAttributeOnlyCount(SQLSMALLINT* stringLength, SQLLEN* numericAttribute);

    void DoColAttributeAllFields(
        SQLUSMALLINT column,
        SQLUSMALLINT field,
        SQLPOINTER characterAttribute,
        SQLSMALLINT bufferLength,
        SQLSMALLINT* stringLength,
        SQLLEN* numericAttribute);

    // 07009 "InvalidDescIndex" for a column number beyond the current result's
    // columns or the connection's select-list limit.
    void CheckBindColumnNumber(SQLUSMALLINT column) const;

    // From S2, S3 and S4: a failed call falls back to S1.
    StatementStateResult FallBackToAllocated(const char* className, const char* functionName);

    Statement* m_statement;

private:
    int m_stateNumber;
};
}
}
