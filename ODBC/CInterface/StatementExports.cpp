// Statement exports: execution, fetch, cursor names and attributes.
#include "ODBC/CInterface/CInterfaceUtilities.h"
#include "ODBC/CInterface/ExportFrame.h"
#include "ODBC/Statement/StatementAttributes.h"
#include "ODBC/Statement/StatementAttributesInfo.h"

using namespace Orvex::ODBC;
typedef CInterfaceUtilities::WideBuffer WideBuffer;

namespace
{
// Tells whether the attribute's value is text, which decides if the narrow attribute exports
// convert it. The type lookup is passed as a lambda, so it runs only if the helper asks for it.
bool IsStringAttribute(Statement& statement, SQLINTEGER attribute)
{
    return CInterfaceUtilities::IsStringAttribute(
        *statement.GetAttributes(), attribute, StatementAttributesInfo::IsStatementAttribute(attribute),
        [&] { return StatementAttributesInfo::GetAttributeType(attribute); });
}

// Runs call(statement, wide text, wide length) with a narrow statement text widened.
template <typename Length, typename Call>
SQLRETURN WithWideText(Statement& statement, SQLCHAR* text, Length length, Call&& call)
{
    // Tested before anything is widened, so a bad length is refused without the text being read
    // and without call being run.
    if (CInterfaceUtilities::IsInvalidInputLength(length))
    {
        return ExportFrame::Refuse(statement, CInterfaceUtilities::InvalidLength());
    }
    // The widened text lives in this local buffer, so the pointer given to call is good only until
    // call returns.
    WideBuffer wide;
    // The length is converted along with the text, because the wide form need not have as many
    // units as the narrow one. It is cast back to the caller's own type, SQLINTEGER for statement
    // texts and SQLSMALLINT for cursor names.
    const Length wideLength = static_cast<Length>(CInterfaceUtilities::WidenInput(text, length, false, wide));
    return call(CInterfaceUtilities::InputPointer(text, wide), wideLength);
}
}

// Goes through the parent connection and not straight to the statement: Connection::SQLExecDirectW
// takes the connection's lock and lets its current state decide whether execution is allowed.
ORVEX_EXPORT SQLRETURN SQL_API SQLExecDirectW(SQLHSTMT StatementHandle, SQLWCHAR* StatementText, SQLINTEGER TextLength)
{
    return ExportFrame::Run<Statement>(StatementHandle, SQL_API_SQLEXECDIRECT, "SQLExecDirectW", [&](Statement& s) {
        return s.GetParentConnection()->SQLExecDirectW(&s, StatementText, TextLength);
    });
}

// Narrow form of SQLExecDirectW. It shares the function identifier with the wide export, and only
// the name passed to the frame tells them apart.
ORVEX_EXPORT SQLRETURN SQL_API SQLExecDirect(SQLHSTMT StatementHandle, SQLCHAR* StatementText, SQLINTEGER TextLength)
{
    return ExportFrame::Run<Statement, CATCH_MEMORY>(StatementHandle, SQL_API_SQLEXECDIRECT, "SQLExecDirect", [&](Statement& s) {
        return WithWideText(s, StatementText, TextLength, [&](SQLWCHAR* text, SQLINTEGER length) {
            return s.GetParentConnection()->SQLExecDirectW(&s, text, length);
        });
    });
}

// Preparing may change the connection's state, so it takes the same path through the parent
// connection as execution does.
ORVEX_EXPORT SQLRETURN SQL_API SQLPrepareW(SQLHSTMT StatementHandle, SQLWCHAR* StatementText, SQLINTEGER TextLength)
{
    return ExportFrame::Run<Statement>(StatementHandle, SQL_API_SQLPREPARE, "SQLPrepareW", [&](Statement& s) {
        return s.GetParentConnection()->SQLPrepareW(&s, StatementText, TextLength);
    });
}

// Widens the text and then joins the path of SQLPrepareW, so both forms meet the same checks in
// the connection.
ORVEX_EXPORT SQLRETURN SQL_API SQLPrepare(SQLHSTMT StatementHandle, SQLCHAR* StatementText, SQLINTEGER TextLength)
{
    return ExportFrame::Run<Statement, CATCH_MEMORY>(StatementHandle, SQL_API_SQLPREPARE, "SQLPrepare", [&](Statement& s) {
        return WithWideText(s, StatementText, TextLength, [&](SQLWCHAR* text, SQLINTEGER length) {
            return s.GetParentConnection()->SQLPrepareW(&s, text, length);
        });
    });
}

// Carries no text, so one export serves narrow and wide applications alike.
ORVEX_EXPORT SQLRETURN SQL_API SQLExecute(SQLHSTMT StatementHandle)
{
    return ExportFrame::Run<Statement>(StatementHandle, SQL_API_SQLEXECUTE, "SQLExecute", [&](Statement& s) {
        return s.GetParentConnection()->SQLExecute(&s);
    });
}

// Meant to be callable from a second thread while the statement executes: Connection::SQLCancel
// does not wait for the main section that the running call holds.
ORVEX_EXPORT SQLRETURN SQL_API SQLCancel(SQLHSTMT StatementHandle)
{
    return ExportFrame::Run<Statement>(StatementHandle, SQL_API_SQLCANCEL, "SQLCancel", [&](Statement& s) {
        return s.GetParentConnection()->SQLCancel(&s);
    });
}

// Uses the connection's own SQLCloseCursor, the same method that closes the remaining cursors
// before a disconnect in autocommit mode.
ORVEX_EXPORT SQLRETURN SQL_API SQLCloseCursor(SQLHSTMT StatementHandle)
{
    return ExportFrame::Run<Statement>(StatementHandle, SQL_API_SQLCLOSECURSOR, "SQLCloseCursor", [&](Statement& s) {
        return s.GetParentConnection()->SQLCloseCursor(&s);
    });
}

ORVEX_EXPORT SQLRETURN SQL_API SQLFreeStmt(SQLHSTMT StatementHandle, SQLUSMALLINT Option)
{
    return ExportFrame::Run<Statement>(StatementHandle, SQL_API_SQLFREESTMT, "SQLFreeStmt", [&](Statement& s) {
        // After SQL_DROP the statement is gone: nothing of it is touched again.
        Connection* connection = s.GetParentConnection();
        if (SQL_DROP == Option)
        {
            // Dropping is the same operation as freeing the handle, so it takes that path. The raw
            // handle is passed because the state's SQLFreeHandle works by handle.
            return connection->SQLFreeHandle(SQL_HANDLE_STMT, StatementHandle);
        }
        return connection->SQLFreeStmt(&s, Option);
    });
}

// The end of the results can arrive as an exception inside the connection, whose Run turns it into
// SQL_NO_DATA.
ORVEX_EXPORT SQLRETURN SQL_API SQLMoreResults(SQLHSTMT StatementHandle)
{
    return ExportFrame::Run<Statement>(StatementHandle, SQL_API_SQLMORERESULTS, "SQLMoreResults", [&](Statement& s) {
        return s.GetParentConnection()->SQLMoreResults(&s);
    });
}

// Fetching is handled by the statement itself. Unlike the execution exports, this one does not
// pass through Connection::Run on its way there.
ORVEX_EXPORT SQLRETURN SQL_API SQLFetch(SQLHSTMT StatementHandle)
{
    return ExportFrame::Run<Statement>(StatementHandle, SQL_API_SQLFETCH, "SQLFetch", [&](Statement& s) { return s.SQLFetch(); });
}

ORVEX_EXPORT SQLRETURN SQL_API SQLFetchScroll(SQLHSTMT StatementHandle, SQLSMALLINT FetchOrientation, SQLLEN FetchOffset)
{
    return ExportFrame::Run<Statement>(StatementHandle, SQL_API_SQLFETCHSCROLL, "SQLFetchScroll", [&](Statement& s) {
        return s.SQLFetchScroll(FetchOrientation, FetchOffset);
    });
}

// The row count and status array are the caller's pointers for this call, handed on unchanged.
// SQLFetchScroll has no such parameters, because in ODBC 3 these come from statement attributes.
ORVEX_EXPORT SQLRETURN SQL_API SQLExtendedFetch(
    SQLHSTMT StatementHandle, SQLUSMALLINT FetchOrientation, SQLLEN FetchOffset, SQLULEN* RowCountPtr, SQLUSMALLINT* RowStatusArray)
{
    return ExportFrame::Run<Statement>(StatementHandle, SQL_API_SQLEXTENDEDFETCH, "SQLExtendedFetch", [&](Statement& s) {
        return s.SQLExtendedFetch(FetchOrientation, FetchOffset, RowCountPtr, RowStatusArray);
    });
}

// BufferLength and the indicator are SQLLEN, 64 bits wide on a 64-bit platform, and are passed on
// without narrowing.
ORVEX_EXPORT SQLRETURN SQL_API SQLGetData(
    SQLHSTMT StatementHandle, SQLUSMALLINT ColumnNumber, SQLSMALLINT TargetType, SQLPOINTER TargetValue, SQLLEN BufferLength,
    SQLLEN* StrLen_or_Ind)
{
    return ExportFrame::Run<Statement>(StatementHandle, SQL_API_SQLGETDATA, "SQLGetData", [&](Statement& s) {
        return s.SQLGetData(ColumnNumber, TargetType, TargetValue, BufferLength, StrLen_or_Ind);
    });
}

ORVEX_EXPORT SQLRETURN SQL_API SQLSetPos(SQLHSTMT StatementHandle, SQLSETPOSIROW RowNumber, SQLUSMALLINT Operation, SQLUSMALLINT LockType)
{
    return ExportFrame::Run<Statement>(StatementHandle, SQL_API_SQLSETPOS, "SQLSetPos", [&](Statement& s) {
        // The statement counts rows in 16 bits: a larger row must not wrap onto another row.
        if (RowNumber > 0xFFFF)
        {
            return ExportFrame::Refuse(s, Orvex::Support::ErrorException(Orvex::Support::DIAG_HY107, Orvex::Support::ODBC_COMPONENT_ID, "RowValueOutOfRange"));
        }
        // The cast keeps the value, as the test above admits at most 65535. Without it 65537 would
        // address row 1, and 65536 would become 0, which ODBC takes to mean the whole rowset.
        return s.SQLSetPos(static_cast<SQLUSMALLINT>(RowNumber), Operation, LockType);
    });
}

// Works with SQLPutData for parameters sent at execution time: this call names the parameter that
// needs data through Value, and SQLPutData then delivers it in one or more pieces.
ORVEX_EXPORT SQLRETURN SQL_API SQLParamData(SQLHSTMT StatementHandle, SQLPOINTER* Value)
{
    return ExportFrame::Run<Statement>(StatementHandle, SQL_API_SQLPARAMDATA, "SQLParamData", [&](Statement& s) {
        return s.SQLParamData(Value);
    });
}

// A negative length is not refused here, because ODBC gives some of them a meaning, such as
// SQL_NULL_DATA (-1) for a null value.
ORVEX_EXPORT SQLRETURN SQL_API SQLPutData(SQLHSTMT StatementHandle, SQLPOINTER Data, SQLLEN StrLen_or_Ind)
{
    return ExportFrame::Run<Statement>(StatementHandle, SQL_API_SQLPUTDATA, "SQLPutData", [&](Statement& s) {
        return s.SQLPutData(Data, StrLen_or_Ind);
    });
}

ORVEX_EXPORT SQLRETURN SQL_API SQLSetCursorNameW(SQLHSTMT StatementHandle, SQLWCHAR* CursorName, SQLSMALLINT NameLength)
{
    return ExportFrame::Run<Statement>(StatementHandle, SQL_API_SQLSETCURSORNAME, "SQLSetCursorNameW", [&](Statement& s) {
        return s.SQLSetCursorNameW(CursorName, NameLength);
    });
}

// Widens the name and then uses the wide method, so both forms store the same kind of name.
ORVEX_EXPORT SQLRETURN SQL_API SQLSetCursorName(SQLHSTMT StatementHandle, SQLCHAR* CursorName, SQLSMALLINT NameLength)
{
    return ExportFrame::Run<Statement, CATCH_MEMORY>(StatementHandle, SQL_API_SQLSETCURSORNAME, "SQLSetCursorName", [&](Statement& s) {
        return WithWideText(s, CursorName, NameLength, [&](SQLWCHAR* name, SQLSMALLINT length) {
            return s.SQLSetCursorNameW(name, length);
        });
    });
}

ORVEX_EXPORT SQLRETURN SQL_API SQLGetCursorNameW(SQLHSTMT StatementHandle, SQLWCHAR* CursorName, SQLSMALLINT BufferLength, SQLSMALLINT* NameLength)
{
    return ExportFrame::Run<Statement>(StatementHandle, SQL_API_SQLGETCURSORNAME, "SQLGetCursorNameW", [&](Statement& s) {
        return s.SQLGetCursorNameW(CursorName, BufferLength, NameLength);
    });
}

ORVEX_EXPORT SQLRETURN SQL_API SQLGetCursorName(SQLHSTMT StatementHandle, SQLCHAR* CursorName, SQLSMALLINT BufferLength, SQLSMALLINT* NameLength)
{
    return ExportFrame::Run<Statement, CATCH_MEMORY>(StatementHandle, SQL_API_SQLGETCURSORNAME, "SQLGetCursorName", [&](Statement& s) {
        // A negative size matters only when there is a buffer to fill. With a null CursorName the
        // caller is asking for the length alone, and the size is not looked at.
        if ((nullptr != CursorName) && (BufferLength < 0))
        {
            return ExportFrame::Refuse(s, CInterfaceUtilities::InvalidLength());
        }
        // The wide method writes to a buffer supplied by the helper, which then fills the caller's
        // narrow buffer and length. The statement's diagnostics are passed along for what the
        // conversion has to report.
        return CInterfaceUtilities::OutputInCharacters<SQLSMALLINT>(
            &s.GetDiagManager(), CursorName, BufferLength, NameLength, false, true, [&](SQLWCHAR* out, SQLSMALLINT capacity, SQLSMALLINT* length) {
                return s.SQLGetCursorNameW(out, capacity, length);
            });
    });
}

ORVEX_EXPORT SQLRETURN SQL_API SQLSetStmtAttrW(SQLHSTMT StatementHandle, SQLINTEGER Attribute, SQLPOINTER Value, SQLINTEGER StringLength)
{
    return ExportFrame::Run<Statement>(StatementHandle, SQL_API_SQLSETSTMTATTR, "SQLSetStmtAttrW", [&](Statement& s) {
        return s.SQLSetStmtAttrW(Attribute, Value, StringLength);
    });
}

ORVEX_EXPORT SQLRETURN SQL_API SQLSetStmtAttr(SQLHSTMT StatementHandle, SQLINTEGER Attribute, SQLPOINTER Value, SQLINTEGER StringLength)
{
    return ExportFrame::Run<Statement, CATCH_MEMORY_AND_ERROR>(StatementHandle, SQL_API_SQLSETSTMTATTR, "SQLSetStmtAttr", [&](Statement& s) {
        // Other attributes carry an integer or a foreign pointer in Value, which must not be read
        // as text. A null Value also goes on unchanged, leaving its meaning to the statement.
        if (!IsStringAttribute(s, Attribute) || (nullptr == Value))
        {
            return s.SQLSetStmtAttrW(Attribute, Value, StringLength);
        }
        // Has to follow the test above: for non-string attributes ODBC allows negative markers in
        // StringLength, such as SQL_IS_INTEGER (-6), that would otherwise be taken for a bad
        // length.
        if (CInterfaceUtilities::IsInvalidInputLength(StringLength))
        {
            return ExportFrame::Refuse(s, CInterfaceUtilities::InvalidLength());
        }
        WideBuffer wide;
        const SQLINTEGER length = CInterfaceUtilities::WidenInput(static_cast<SQLCHAR*>(Value), StringLength, true, wide);
        // The length given here belongs to the widened text, not to the caller's bytes. The buffer
        // is local, so the pointer ends with this call.
        return s.SQLSetStmtAttrW(Attribute, wide.data(), length);
    });
}

ORVEX_EXPORT SQLRETURN SQL_API SQLGetStmtAttrW(
    SQLHSTMT StatementHandle, SQLINTEGER Attribute, SQLPOINTER Value, SQLINTEGER BufferLength, SQLINTEGER* StringLength)
{
    return ExportFrame::Run<Statement>(StatementHandle, SQL_API_SQLGETSTMTATTR, "SQLGetStmtAttrW", [&](Statement& s) {
        return s.SQLGetStmtAttrW(Attribute, Value, BufferLength, StringLength);
    });
}

ORVEX_EXPORT SQLRETURN SQL_API SQLGetStmtAttr(
    SQLHSTMT StatementHandle, SQLINTEGER Attribute, SQLPOINTER Value, SQLINTEGER BufferLength, SQLINTEGER* StringLength)
{
    return ExportFrame::Run<Statement, CATCH_MEMORY_AND_ERROR>(StatementHandle, SQL_API_SQLGETSTMTATTR, "SQLGetStmtAttr", [&](Statement& s) {
        // A non-string value has no characters to convert, so the caller's buffer is filled
        // directly by the wide method.
        if (!IsStringAttribute(s, Attribute))
        {
            return s.SQLGetStmtAttrW(Attribute, Value, BufferLength, StringLength);
        }
        // Reached for string attributes only, so the negative markers allowed for integer and
        // pointer values never get here.
        if (BufferLength < 0)
        {
            return ExportFrame::Refuse(s, CInterfaceUtilities::InvalidLength());
        }
        // Attribute strings are sized in bytes by ODBC, whereas a cursor name is sized in
        // characters, hence a different helper from the one in SQLGetCursorName.
        return CInterfaceUtilities::OutputInBytes<SQLINTEGER>(
            &s.GetDiagManager(), Value, BufferLength, StringLength, [&](SQLPOINTER out, SQLINTEGER capacity, SQLINTEGER* length) {
                return s.SQLGetStmtAttrW(Attribute, out, capacity, length);
            });
    });
}
