// Statement exports: binding columns and parameters, and describing results
// and parameters.
#include "ODBC/CInterface/CInterfaceUtilities.h"
#include "ODBC/CInterface/ExportFrame.h"

#include <sqlucode.h>

using namespace Orvex::ODBC;

// These statement entry points bind columns and parameters and describe results, each running its
// Statement method inside ExportFrame::Run. Calls that carry no text have a single form and pass
// their arguments straight on. The two that return text, column attributes and column
// descriptions, also have a narrow form that checks the buffer length, calls the wide method with
// a temporary buffer and converts what comes back.
ORVEX_EXPORT SQLRETURN SQL_API SQLBindCol(SQLHSTMT StatementHandle, SQLUSMALLINT ColumnNumber, SQLSMALLINT TargetType, SQLPOINTER TargetValue, SQLLEN BufferLength, SQLLEN* StrLen_or_Ind)
{
    return ExportFrame::Run<Statement>(StatementHandle, SQL_API_SQLBINDCOL, "SQLBindCol", [&](Statement& s) {
        // ODBC keeps TargetValue and StrLen_or_Ind and writes to them at fetch time, so the
        // caller's memory must stay valid after this returns. TargetType says whether text is
        // narrow or wide, so no second form is needed.
        return s.SQLBindCol(ColumnNumber, TargetType, TargetValue, BufferLength, StrLen_or_Ind);
    });
}

ORVEX_EXPORT SQLRETURN SQL_API SQLBindParameter(SQLHSTMT StatementHandle, SQLUSMALLINT ParameterNumber, SQLSMALLINT InputOutputType, SQLSMALLINT ValueType, SQLSMALLINT ParameterType, SQLULEN ColumnSize, SQLSMALLINT DecimalDigits, SQLPOINTER ParameterValue, SQLLEN BufferLength, SQLLEN* StrLen_or_Ind)
{
    return ExportFrame::Run<Statement>(StatementHandle, SQL_API_SQLBINDPARAMETER, "SQLBindParameter", [&](Statement& s) {
        // Parameter buffers are deferred as well: they are read when the statement executes, so
        // values may still change after binding but the memory must remain.
        return s.SQLBindParameter(ParameterNumber, InputOutputType, ValueType, ParameterType, ColumnSize, DecimalDigits, ParameterValue, BufferLength, StrLen_or_Ind);
    });
}

ORVEX_EXPORT SQLRETURN SQL_API SQLDescribeParam(SQLHSTMT StatementHandle, SQLUSMALLINT ParameterNumber, SQLSMALLINT* DataType, SQLULEN* ParameterSize, SQLSMALLINT* DecimalDigits, SQLSMALLINT* Nullable)
{
    return ExportFrame::Run<Statement>(StatementHandle, SQL_API_SQLDESCRIBEPARAM, "SQLDescribeParam", [&](Statement& s) {
        // The four results go directly from the statement to the caller's pointers. None of them
        // is text, so nothing has to be converted.
        return s.SQLDescribeParam(ParameterNumber, DataType, ParameterSize, DecimalDigits, Nullable);
    });
}

ORVEX_EXPORT SQLRETURN SQL_API SQLNumParams(SQLHSTMT StatementHandle, SQLSMALLINT* ParameterCount)
{
    return ExportFrame::Run<Statement>(StatementHandle, SQL_API_SQLNUMPARAMS, "SQLNumParams", [&](Statement& s) {
        return s.SQLNumParams(ParameterCount);
    });
}

ORVEX_EXPORT SQLRETURN SQL_API SQLNumResultCols(SQLHSTMT StatementHandle, SQLSMALLINT* ColumnCount)
{
    return ExportFrame::Run<Statement>(StatementHandle, SQL_API_SQLNUMRESULTCOLS, "SQLNumResultCols", [&](Statement& s) {
        return s.SQLNumResultCols(ColumnCount);
    });
}

ORVEX_EXPORT SQLRETURN SQL_API SQLRowCount(SQLHSTMT StatementHandle, SQLLEN* RowCount)
{
    return ExportFrame::Run<Statement>(StatementHandle, SQL_API_SQLROWCOUNT, "SQLRowCount", [&](Statement& s) {
        // The count is an SQLLEN, which is 64 bits wide on 64-bit platforms, unlike the
        // SQLSMALLINT used for column and parameter counts.
        return s.SQLRowCount(RowCount);
    });
}

ORVEX_EXPORT SQLRETURN SQL_API SQLColAttributeW(SQLHSTMT StatementHandle, SQLUSMALLINT ColumnNumber, SQLUSMALLINT FieldIdentifier, SQLPOINTER CharacterAttribute, SQLSMALLINT BufferLength, SQLSMALLINT* StringLength, SQLLEN* NumericAttribute)
{
    return ExportFrame::Run<Statement>(StatementHandle, SQL_API_SQLCOLATTRIBUTE, "SQLColAttributeW", [&](Statement& s) {
        // There are two places for a result, CharacterAttribute for text and NumericAttribute for
        // numbers, and FieldIdentifier determines which one applies.
        return s.SQLColAttributeW(ColumnNumber, FieldIdentifier, CharacterAttribute, BufferLength, StringLength, NumericAttribute);
    });
}

ORVEX_EXPORT SQLRETURN SQL_API SQLColAttribute(SQLHSTMT StatementHandle, SQLUSMALLINT ColumnNumber, SQLUSMALLINT FieldIdentifier, SQLPOINTER CharacterAttribute, SQLSMALLINT BufferLength, SQLSMALLINT* StringLength, SQLLEN* NumericAttribute)
{
    return ExportFrame::Run<Statement, CATCH_MEMORY>(StatementHandle, SQL_API_SQLCOLATTRIBUTE, "SQLColAttribute", [&](Statement& s) {
        // Fields that are not text skip the length check and the conversion. With BufferLength -1
        // a numeric field still reaches the statement, while a text field is refused below, even
        // if CharacterAttribute is null.
        if (!CInterfaceUtilities::IsStringColumnField(FieldIdentifier))
        {
            return s.SQLColAttributeW(ColumnNumber, FieldIdentifier, CharacterAttribute, BufferLength, StringLength, NumericAttribute);
        }
        if (BufferLength < 0)
        {
            return ExportFrame::Refuse(s, CInterfaceUtilities::InvalidLength());
        }
        // Column attribute text is measured in bytes, so this uses the byte helper, whereas
        // SQLDescribeCol uses the character one.
        return CInterfaceUtilities::OutputInBytes<SQLSMALLINT>(
            &s.GetDiagManager(), CharacterAttribute, BufferLength, StringLength, [&](SQLPOINTER out, SQLSMALLINT capacity, SQLSMALLINT* length) {
                // NumericAttribute bypasses the helper and is given to the statement as it came.
                return s.SQLColAttributeW(ColumnNumber, FieldIdentifier, out, capacity, length, NumericAttribute);
            });
    });
}

ORVEX_EXPORT SQLRETURN SQL_API SQLDescribeColW(SQLHSTMT StatementHandle, SQLUSMALLINT ColumnNumber, SQLWCHAR* ColumnName, SQLSMALLINT BufferLength, SQLSMALLINT* NameLength, SQLSMALLINT* DataType, SQLULEN* ColumnSize, SQLSMALLINT* DecimalDigits, SQLSMALLINT* Nullable)
{
    return ExportFrame::Run<Statement>(StatementHandle, SQL_API_SQLDESCRIBECOL, "SQLDescribeColW", [&](Statement& s) {
        return s.SQLDescribeColW(ColumnNumber, ColumnName, BufferLength, NameLength, DataType, ColumnSize, DecimalDigits, Nullable);
    });
}

ORVEX_EXPORT SQLRETURN SQL_API SQLDescribeCol(SQLHSTMT StatementHandle, SQLUSMALLINT ColumnNumber, SQLCHAR* ColumnName, SQLSMALLINT BufferLength, SQLSMALLINT* NameLength, SQLSMALLINT* DataType, SQLULEN* ColumnSize, SQLSMALLINT* DecimalDigits, SQLSMALLINT* Nullable)
{
    return ExportFrame::Run<Statement, CATCH_MEMORY>(StatementHandle, SQL_API_SQLDESCRIBECOL, "SQLDescribeCol", [&](Statement& s) {
        // A negative length matters only if there is a name buffer. A caller who wants just the
        // type and size can pass a null ColumnName with BufferLength -1 and still be served.
        if ((nullptr != ColumnName) && (BufferLength < 0))
        {
            return ExportFrame::Refuse(s, CInterfaceUtilities::InvalidLength());
        }
        // Name lengths count characters, not bytes: "price" is 5 here, though it fills 10 bytes
        // when wide characters take two each.
        return CInterfaceUtilities::OutputInCharacters<SQLSMALLINT>(
            &s.GetDiagManager(), ColumnName, BufferLength, NameLength, false, true, [&](SQLWCHAR* out, SQLSMALLINT capacity, SQLSMALLINT* length) {
                // Only the name, its capacity and its length are swapped for temporary ones. The
                // type, size, digits and nullability go straight to the caller's pointers.
                return s.SQLDescribeColW(ColumnNumber, out, capacity, length, DataType, ColumnSize, DecimalDigits, Nullable);
            });
    });
}
