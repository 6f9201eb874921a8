// Exports whose statement methods (the catalog calls) the statement does not
// provide yet: they answer through the frame with HYC00.
#include "ODBC/CInterface/ExportFrame.h"

#include <sqlucode.h>

using namespace Orvex::ODBC;

namespace
{
// Shared body of the exports below. The frame resolves the handle to a Statement before the lambda
// runs, so a known statement gets the HYC00 answer. The callers pass no other argument, so null
// names and odd lengths make no difference to the result.
SQLRETURN Unsupported(void* handle, std::int32_t functionId, const char* name)
{
    return ExportFrame::Run<Statement>(handle, functionId, name, [](Statement& s) { return ExportFrame::NotSupported(s); });
}
}

// The name strings are left unread, so no narrow text is widened here as it is in the statement
// exports.
ORVEX_EXPORT SQLRETURN SQL_API SQLColumnPrivileges(SQLHSTMT StatementHandle, SQLCHAR* CatalogName, SQLSMALLINT NameLength1, SQLCHAR* SchemaName, SQLSMALLINT NameLength2, SQLCHAR* TableName, SQLSMALLINT NameLength3, SQLCHAR* ColumnName, SQLSMALLINT NameLength4)
{
    return Unsupported(StatementHandle, SQL_API_SQLCOLUMNPRIVILEGES, "SQLColumnPrivileges");
}

// Nothing is executed and no result set is opened, so a caller must check the return code before
// it binds or fetches columns.
ORVEX_EXPORT SQLRETURN SQL_API SQLColumns(SQLHSTMT StatementHandle, SQLCHAR* CatalogName, SQLSMALLINT NameLength1, SQLCHAR* SchemaName, SQLSMALLINT NameLength2, SQLCHAR* TableName, SQLSMALLINT NameLength3, SQLCHAR* ColumnName, SQLSMALLINT NameLength4)
{
    return Unsupported(StatementHandle, SQL_API_SQLCOLUMNS, "SQLColumns");
}

// Both the primary-key and the foreign-key side are ignored, so giving only one of the two tables
// makes no difference.
ORVEX_EXPORT SQLRETURN SQL_API SQLForeignKeys(SQLHSTMT StatementHandle, SQLCHAR* PKCatalogName, SQLSMALLINT NameLength1, SQLCHAR* PKSchemaName, SQLSMALLINT NameLength2, SQLCHAR* PKTableName, SQLSMALLINT NameLength3, SQLCHAR* FKCatalogName, SQLSMALLINT NameLength4, SQLCHAR* FKSchemaName, SQLSMALLINT NameLength5, SQLCHAR* FKTableName, SQLSMALLINT NameLength6)
{
    return Unsupported(StatementHandle, SQL_API_SQLFOREIGNKEYS, "SQLForeignKeys");
}

// DataType is not examined: a single type and SQL_ALL_TYPES get the same answer.
ORVEX_EXPORT SQLRETURN SQL_API SQLGetTypeInfo(SQLHSTMT StatementHandle, SQLSMALLINT DataType)
{
    return Unsupported(StatementHandle, SQL_API_SQLGETTYPEINFO, "SQLGetTypeInfo");
}

// Connection::ExecuteCatalogFunction, which runs catalog calls through the connection's state, is
// not reached from here or from the other exports of this kind.
ORVEX_EXPORT SQLRETURN SQL_API SQLPrimaryKeys(SQLHSTMT StatementHandle, SQLCHAR* CatalogName, SQLSMALLINT NameLength1, SQLCHAR* SchemaName, SQLSMALLINT NameLength2, SQLCHAR* TableName, SQLSMALLINT NameLength3)
{
    return Unsupported(StatementHandle, SQL_API_SQLPRIMARYKEYS, "SQLPrimaryKeys");
}

// The identifier passed must match the export, since it is all that the shared body knows of the
// call besides its name.
ORVEX_EXPORT SQLRETURN SQL_API SQLProcedureColumns(SQLHSTMT StatementHandle, SQLCHAR* CatalogName, SQLSMALLINT NameLength1, SQLCHAR* SchemaName, SQLSMALLINT NameLength2, SQLCHAR* ProcName, SQLSMALLINT NameLength3, SQLCHAR* ColumnName, SQLSMALLINT NameLength4)
{
    return Unsupported(StatementHandle, SQL_API_SQLPROCEDURECOLUMNS, "SQLProcedureColumns");
}

// Returns the error code rather than an empty result, so a caller can tell this from a data source
// that has no procedures.
ORVEX_EXPORT SQLRETURN SQL_API SQLProcedures(SQLHSTMT StatementHandle, SQLCHAR* CatalogName, SQLSMALLINT NameLength1, SQLCHAR* SchemaName, SQLSMALLINT NameLength2, SQLCHAR* ProcName, SQLSMALLINT NameLength3)
{
    return Unsupported(StatementHandle, SQL_API_SQLPROCEDURES, "SQLProcedures");
}

// IdentifierType, Scope and Nullable are not validated: a value outside their ODBC ranges gives
// HYC00 and not a range error.
ORVEX_EXPORT SQLRETURN SQL_API SQLSpecialColumns(SQLHSTMT StatementHandle, SQLUSMALLINT IdentifierType, SQLCHAR* CatalogName, SQLSMALLINT NameLength1, SQLCHAR* SchemaName, SQLSMALLINT NameLength2, SQLCHAR* TableName, SQLSMALLINT NameLength3, SQLUSMALLINT Scope, SQLUSMALLINT Nullable)
{
    return Unsupported(StatementHandle, SQL_API_SQLSPECIALCOLUMNS, "SQLSpecialColumns");
}

// Unique and Reserved are ignored in the same way, whatever their values.
ORVEX_EXPORT SQLRETURN SQL_API SQLStatistics(SQLHSTMT StatementHandle, SQLCHAR* CatalogName, SQLSMALLINT NameLength1, SQLCHAR* SchemaName, SQLSMALLINT NameLength2, SQLCHAR* TableName, SQLSMALLINT NameLength3, SQLUSMALLINT Unique, SQLUSMALLINT Reserved)
{
    return Unsupported(StatementHandle, SQL_API_SQLSTATISTICS, "SQLStatistics");
}

// The handle is the one argument that affects the outcome.
ORVEX_EXPORT SQLRETURN SQL_API SQLTablePrivileges(SQLHSTMT StatementHandle, SQLCHAR* CatalogName, SQLSMALLINT NameLength1, SQLCHAR* SchemaName, SQLSMALLINT NameLength2, SQLCHAR* TableName, SQLSMALLINT NameLength3)
{
    return Unsupported(StatementHandle, SQL_API_SQLTABLEPRIVILEGES, "SQLTablePrivileges");
}

// The special ODBC forms that list catalogs, schemas or table types by passing "%" and empty
// strings are not told apart from an ordinary search.
ORVEX_EXPORT SQLRETURN SQL_API SQLTables(SQLHSTMT StatementHandle, SQLCHAR* CatalogName, SQLSMALLINT NameLength1, SQLCHAR* SchemaName, SQLSMALLINT NameLength2, SQLCHAR* TableName, SQLSMALLINT NameLength3, SQLCHAR* TableType, SQLSMALLINT NameLength4)
{
    return Unsupported(StatementHandle, SQL_API_SQLTABLES, "SQLTables");
}

// From here on come the wide forms. Each passes the same function identifier as its narrow form,
// and only the name differs, so the two can be told apart by name alone.
ORVEX_EXPORT SQLRETURN SQL_API SQLColumnPrivilegesW(SQLHSTMT StatementHandle, SQLWCHAR* CatalogName, SQLSMALLINT NameLength1, SQLWCHAR* SchemaName, SQLSMALLINT NameLength2, SQLWCHAR* TableName, SQLSMALLINT NameLength3, SQLWCHAR* ColumnName, SQLSMALLINT NameLength4)
{
    return Unsupported(StatementHandle, SQL_API_SQLCOLUMNPRIVILEGES, "SQLColumnPrivilegesW");
}

// Gives the same answer as SQLColumns, so an application gains nothing by trying the other form
// after a failure.
ORVEX_EXPORT SQLRETURN SQL_API SQLColumnsW(SQLHSTMT StatementHandle, SQLWCHAR* CatalogName, SQLSMALLINT NameLength1, SQLWCHAR* SchemaName, SQLSMALLINT NameLength2, SQLWCHAR* TableName, SQLSMALLINT NameLength3, SQLWCHAR* ColumnName, SQLSMALLINT NameLength4)
{
    return Unsupported(StatementHandle, SQL_API_SQLCOLUMNS, "SQLColumnsW");
}

// The six wide names and their lengths are unread, as in the narrow form.
ORVEX_EXPORT SQLRETURN SQL_API SQLForeignKeysW(SQLHSTMT StatementHandle, SQLWCHAR* PKCatalogName, SQLSMALLINT NameLength1, SQLWCHAR* PKSchemaName, SQLSMALLINT NameLength2, SQLWCHAR* PKTableName, SQLSMALLINT NameLength3, SQLWCHAR* FKCatalogName, SQLSMALLINT NameLength4, SQLWCHAR* FKSchemaName, SQLSMALLINT NameLength5, SQLWCHAR* FKTableName, SQLSMALLINT NameLength6)
{
    return Unsupported(StatementHandle, SQL_API_SQLFOREIGNKEYS, "SQLForeignKeysW");
}

// Has no string parameter at all. The wide form matters for the text columns of a result, and none
// is produced.
ORVEX_EXPORT SQLRETURN SQL_API SQLGetTypeInfoW(SQLHSTMT StatementHandle, SQLSMALLINT DataType)
{
    return Unsupported(StatementHandle, SQL_API_SQLGETTYPEINFO, "SQLGetTypeInfoW");
}

// Reports SQL_API_SQLPRIMARYKEYS, because ODBC defines no separate identifier for a wide export.
ORVEX_EXPORT SQLRETURN SQL_API SQLPrimaryKeysW(SQLHSTMT StatementHandle, SQLWCHAR* CatalogName, SQLSMALLINT NameLength1, SQLWCHAR* SchemaName, SQLSMALLINT NameLength2, SQLWCHAR* TableName, SQLSMALLINT NameLength3)
{
    return Unsupported(StatementHandle, SQL_API_SQLPRIMARYKEYS, "SQLPrimaryKeysW");
}

// An invalid name length is not reported as such, since the lengths are dropped before the frame
// is entered.
ORVEX_EXPORT SQLRETURN SQL_API SQLProcedureColumnsW(SQLHSTMT StatementHandle, SQLWCHAR* CatalogName, SQLSMALLINT NameLength1, SQLWCHAR* SchemaName, SQLSMALLINT NameLength2, SQLWCHAR* ProcName, SQLSMALLINT NameLength3, SQLWCHAR* ColumnName, SQLSMALLINT NameLength4)
{
    return Unsupported(StatementHandle, SQL_API_SQLPROCEDURECOLUMNS, "SQLProcedureColumnsW");
}

// The frame sees the statement handle only, so search patterns in the names have no effect.
ORVEX_EXPORT SQLRETURN SQL_API SQLProceduresW(SQLHSTMT StatementHandle, SQLWCHAR* CatalogName, SQLSMALLINT NameLength1, SQLWCHAR* SchemaName, SQLSMALLINT NameLength2, SQLWCHAR* ProcName, SQLSMALLINT NameLength3)
{
    return Unsupported(StatementHandle, SQL_API_SQLPROCEDURES, "SQLProceduresW");
}

// The three option arguments are dropped along with the names, as in SQLSpecialColumns.
ORVEX_EXPORT SQLRETURN SQL_API SQLSpecialColumnsW(SQLHSTMT StatementHandle, SQLUSMALLINT IdentifierType, SQLWCHAR* CatalogName, SQLSMALLINT NameLength1, SQLWCHAR* SchemaName, SQLSMALLINT NameLength2, SQLWCHAR* TableName, SQLSMALLINT NameLength3, SQLUSMALLINT Scope, SQLUSMALLINT Nullable)
{
    return Unsupported(StatementHandle, SQL_API_SQLSPECIALCOLUMNS, "SQLSpecialColumnsW");
}

// Keep the identifier in step with SQLStatistics if either of them changes.
ORVEX_EXPORT SQLRETURN SQL_API SQLStatisticsW(SQLHSTMT StatementHandle, SQLWCHAR* CatalogName, SQLSMALLINT NameLength1, SQLWCHAR* SchemaName, SQLSMALLINT NameLength2, SQLWCHAR* TableName, SQLSMALLINT NameLength3, SQLUSMALLINT Unique, SQLUSMALLINT Reserved)
{
    return Unsupported(StatementHandle, SQL_API_SQLSTATISTICS, "SQLStatisticsW");
}

// Since no text is converted, the helper runs the frame without the memory option that the narrow
// statement exports pass.
ORVEX_EXPORT SQLRETURN SQL_API SQLTablePrivilegesW(SQLHSTMT StatementHandle, SQLWCHAR* CatalogName, SQLSMALLINT NameLength1, SQLWCHAR* SchemaName, SQLSMALLINT NameLength2, SQLWCHAR* TableName, SQLSMALLINT NameLength3)
{
    return Unsupported(StatementHandle, SQL_API_SQLTABLEPRIVILEGES, "SQLTablePrivilegesW");
}

// TableType is not parsed, so a list of types and a null pointer lead to the same HYC00.
ORVEX_EXPORT SQLRETURN SQL_API SQLTablesW(SQLHSTMT StatementHandle, SQLWCHAR* CatalogName, SQLSMALLINT NameLength1, SQLWCHAR* SchemaName, SQLSMALLINT NameLength2, SQLWCHAR* TableName, SQLSMALLINT NameLength3, SQLWCHAR* TableType, SQLSMALLINT NameLength4)
{
    return Unsupported(StatementHandle, SQL_API_SQLTABLES, "SQLTablesW");
}
