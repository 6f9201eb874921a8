// The catalog exports: each converts its string arguments and hands them to
// the argument-list builder, which runs the catalog function on the statement.
#include "ODBC/CInterface/CatalogArgumentBuilder.h"
#include "ODBC/CInterface/CInterfaceUtilities.h"
#include "ODBC/CInterface/ExportFrame.h"

#include <sqlucode.h>

#include <initializer_list>
#include <vector>

using namespace Orvex::ODBC;
using Orvex::Support::orvex_wstring;

namespace
{
// One string argument as the application passed it. The text is borrowed, and Char, either SQLCHAR
// or SQLWCHAR, later selects the matching CatalogArgument overload.
template <typename Char>
struct CatalogString
{
    Char* text;
    // Counts bytes for narrow text and code units for wide text, or is SQL_NTS.
    SQLSMALLINT length;
};

// Converted arguments, indexed in the order of the braced list given to RunCatalog. Numeric
// arguments have no place in it.
typedef std::vector<orvex_wstring> Strings;

// Runs call(statement, strings) with the strings converted in the order of
// the prototype; a negative length other than SQL_NTS is refused first.
template <unsigned Clauses, typename Char, typename Call>
SQLRETURN RunCatalog(
    SQLHSTMT handle, std::int32_t functionId, const char* name, std::initializer_list<CatalogString<Char>> strings, Call&& call)
{
    // Checks and conversions run inside the frame's callable, so a refusal has the statement to
    // report on and a conversion that throws falls under the chosen catch clauses.
    return ExportFrame::Run<Statement, Clauses>(handle, functionId, name, [&](Statement& s) {
        // All lengths are checked before any text is read, so a bad last argument stops the call
        // before the first is converted. A length of -1 is refused, while 0 and SQL_NTS, which is
        // -3, pass.
        for (const CatalogString<Char>& string : strings)
        {
            if (CInterfaceUtilities::IsInvalidInputLength(string.length))
            {
                // The refusal is returned rather than thrown: a throw from a wide form would be
                // reported as a general error and lose its HY090 state.
                return ExportFrame::Refuse(s, CInterfaceUtilities::InvalidLength());
            }
        }
        Strings converted;
        converted.reserve(strings.size());
        for (const CatalogString<Char>& string : strings)
        {
            // The pointer type picks the narrow or the wide overload. An argument left out by the
            // application becomes a null string here, which the builder can tell from an empty
            // one.
            converted.push_back(CInterfaceUtilities::CatalogArgument(string.text, string.length));
        }
        // The strings live in this vector until the call is over, so the builder can take them by
        // reference.
        return call(s, converted);
    });
}

// The narrow forms post an ErrorException of their own unchanged; the wide
// forms report every escape as a general error.
template <typename Char>
constexpr unsigned CLAUSES = CATCH_ALL_ONLY;
// This specialization has to stand ahead of the templates below that use it; otherwise the narrow
// forms could be instantiated with the general value.
template <>
constexpr unsigned CLAUSES<SQLCHAR> = CATCH_ERROR;

// Serves the narrow and the wide export alike: Char is deduced from the pointers and settles both
// the conversion and the catch clauses. The name is passed separately because the two exports
// share one function id.
template <typename Char>
SQLRETURN Tables(SQLHSTMT h, const char* name, Char* c, SQLSMALLINT l1, Char* s, SQLSMALLINT l2, Char* t, SQLSMALLINT l3, Char* y, SQLSMALLINT l4)
{
    return RunCatalog<CLAUSES<Char>, Char>(h, SQL_API_SQLTABLES, name, {{c, l1}, {s, l2}, {t, l3}, {y, l4}}, [](Statement& st, const Strings& a) {
        // The indices follow the braced list above: catalog, schema, table, table type. All four
        // have the same type, so a swapped pair would still compile.
        return CatalogArgumentBuilder::DoTablesW(&st, a[0], a[1], a[2], a[3]);
    });
}

// Takes the same four-string route as Tables, with a column name last. A null catalog is defaulted
// in the builder and is not escaped as a pattern.
template <typename Char>
SQLRETURN Columns(SQLHSTMT h, const char* name, Char* c, SQLSMALLINT l1, Char* s, SQLSMALLINT l2, Char* t, SQLSMALLINT l3, Char* n, SQLSMALLINT l4)
{
    return RunCatalog<CLAUSES<Char>, Char>(h, SQL_API_SQLCOLUMNS, name, {{c, l1}, {s, l2}, {t, l3}, {n, l4}}, [](Statement& st, const Strings& a) {
        return CatalogArgumentBuilder::DoColumnsW(&st, a[0], a[1], a[2], a[3]);
    });
}

// Differs from Columns in the function id and the builder method, which is what makes the
// connection run another catalog function on equal arguments.
template <typename Char>
SQLRETURN ColumnPrivileges(SQLHSTMT h, const char* name, Char* c, SQLSMALLINT l1, Char* s, SQLSMALLINT l2, Char* t, SQLSMALLINT l3, Char* n, SQLSMALLINT l4)
{
    return RunCatalog<CLAUSES<Char>, Char>(h, SQL_API_SQLCOLUMNPRIVILEGES, name, {{c, l1}, {s, l2}, {t, l3}, {n, l4}}, [](Statement& st, const Strings& a) {
        return CatalogArgumentBuilder::DoColumnPrivilegesW(&st, a[0], a[1], a[2], a[3]);
    });
}

// Three strings here, so a[2] is the last valid index.
template <typename Char>
SQLRETURN TablePrivileges(SQLHSTMT h, const char* name, Char* c, SQLSMALLINT l1, Char* s, SQLSMALLINT l2, Char* t, SQLSMALLINT l3)
{
    return RunCatalog<CLAUSES<Char>, Char>(h, SQL_API_SQLTABLEPRIVILEGES, name, {{c, l1}, {s, l2}, {t, l3}}, [](Statement& st, const Strings& a) {
        return CatalogArgumentBuilder::DoTablePrivilegesW(&st, a[0], a[1], a[2]);
    });
}

template <typename Char>
SQLRETURN Statistics(SQLHSTMT h, const char* name, Char* c, SQLSMALLINT l1, Char* s, SQLSMALLINT l2, Char* t, SQLSMALLINT l3, SQLUSMALLINT unique, SQLUSMALLINT reserved)
{
    // The two numbers need no conversion and bypass the string list; the lambda captures them and
    // hands them on unchecked.
    return RunCatalog<CLAUSES<Char>, Char>(h, SQL_API_SQLSTATISTICS, name, {{c, l1}, {s, l2}, {t, l3}}, [&](Statement& st, const Strings& a) {
        return CatalogArgumentBuilder::DoStatisticsW(&st, a[0], a[1], a[2], unique, reserved);
    });
}

// The identifier type comes before the strings in the prototype, yet a[0] is still the catalog.
// The builder puts the number back in front.
template <typename Char>
SQLRETURN SpecialColumns(SQLHSTMT h, const char* name, SQLUSMALLINT identifierType, Char* c, SQLSMALLINT l1, Char* s, SQLSMALLINT l2, Char* t, SQLSMALLINT l3, SQLUSMALLINT scope, SQLUSMALLINT nullable)
{
    return RunCatalog<CLAUSES<Char>, Char>(h, SQL_API_SQLSPECIALCOLUMNS, name, {{c, l1}, {s, l2}, {t, l3}}, [&](Statement& st, const Strings& a) {
        // The prototype has unsigned numbers and the builder takes signed ones. Small codes such
        // as SQL_BEST_ROWID, which is 1, keep their value, while 65535 would arrive as -1.
        return CatalogArgumentBuilder::DoSpecialColumnsW(&st, static_cast<short>(identifierType), a[0], a[1], a[2],
            static_cast<short>(scope), static_cast<short>(nullable));
    });
}

// The first three strings describe the primary key side and the last three the foreign key side.
// Exchanging the halves would compile and turn the relation round.
template <typename Char>
SQLRETURN ForeignKeys(SQLHSTMT h, const char* name, Char* pc, SQLSMALLINT l1, Char* ps, SQLSMALLINT l2, Char* pt, SQLSMALLINT l3, Char* fc, SQLSMALLINT l4, Char* fs, SQLSMALLINT l5, Char* ft, SQLSMALLINT l6)
{
    return RunCatalog<CLAUSES<Char>, Char>(h, SQL_API_SQLFOREIGNKEYS, name, {{pc, l1}, {ps, l2}, {pt, l3}, {fc, l4}, {fs, l5}, {ft, l6}},
        [](Statement& st, const Strings& a) { return CatalogArgumentBuilder::DoForeignKeysW(&st, a[0], a[1], a[2], a[3], a[4], a[5]); });
}

// The null or given state of each name survives the conversion, so the catalog default still
// applies when the application passes no catalog.
template <typename Char>
SQLRETURN PrimaryKeys(SQLHSTMT h, const char* name, Char* c, SQLSMALLINT l1, Char* s, SQLSMALLINT l2, Char* t, SQLSMALLINT l3)
{
    return RunCatalog<CLAUSES<Char>, Char>(h, SQL_API_SQLPRIMARYKEYS, name, {{c, l1}, {s, l2}, {t, l3}}, [](Statement& st, const Strings& a) {
        return CatalogArgumentBuilder::DoPrimaryKeysW(&st, a[0], a[1], a[2]);
    });
}

// The third string is a procedure name, not a table name; the handling is otherwise that of
// PrimaryKeys.
template <typename Char>
SQLRETURN Procedures(SQLHSTMT h, const char* name, Char* c, SQLSMALLINT l1, Char* s, SQLSMALLINT l2, Char* p, SQLSMALLINT l3)
{
    return RunCatalog<CLAUSES<Char>, Char>(h, SQL_API_SQLPROCEDURES, name, {{c, l1}, {s, l2}, {p, l3}}, [](Statement& st, const Strings& a) {
        return CatalogArgumentBuilder::DoProceduresW(&st, a[0], a[1], a[2]);
    });
}

// Needs the procedure at a[2] and the column at a[3], the order in which the builder appends them
// after the catalog and the schema.
template <typename Char>
SQLRETURN ProcedureColumns(SQLHSTMT h, const char* name, Char* c, SQLSMALLINT l1, Char* s, SQLSMALLINT l2, Char* p, SQLSMALLINT l3, Char* n, SQLSMALLINT l4)
{
    return RunCatalog<CLAUSES<Char>, Char>(h, SQL_API_SQLPROCEDURECOLUMNS, name, {{c, l1}, {s, l2}, {p, l3}, {n, l4}}, [](Statement& st, const Strings& a) {
        return CatalogArgumentBuilder::DoProcedureColumnsW(&st, a[0], a[1], a[2], a[3]);
    });
}

// The data type is a number: both forms are the same call.
SQLRETURN GetTypeInfo(SQLHSTMT h, const char* name, SQLSMALLINT dataType)
{
    // No catch clauses are named, so the frame's default applies to both forms, unlike the string
    // functions, where CLAUSES sets them apart.
    return ExportFrame::Run<Statement>(h, SQL_API_SQLGETTYPEINFO, name, [&](Statement& s) {
        return CatalogArgumentBuilder::DoGetTypeInfoW(&s, dataType);
    });
}
}

// The SQLCHAR pointers make this the narrow form: the lengths count bytes of the application's
// encoding, and an ErrorException is posted with its own state.
ORVEX_EXPORT SQLRETURN SQL_API SQLColumnPrivileges(SQLHSTMT StatementHandle, SQLCHAR* CatalogName, SQLSMALLINT NameLength1, SQLCHAR* SchemaName, SQLSMALLINT NameLength2, SQLCHAR* TableName, SQLSMALLINT NameLength3, SQLCHAR* ColumnName, SQLSMALLINT NameLength4)
{
    return ColumnPrivileges(StatementHandle, "SQLColumnPrivileges", CatalogName, NameLength1, SchemaName, NameLength2, TableName, NameLength3, ColumnName, NameLength4);
}

// Each length belongs to the pointer before it; the pairs must stay together when arguments are
// passed on.
ORVEX_EXPORT SQLRETURN SQL_API SQLColumns(SQLHSTMT StatementHandle, SQLCHAR* CatalogName, SQLSMALLINT NameLength1, SQLCHAR* SchemaName, SQLSMALLINT NameLength2, SQLCHAR* TableName, SQLSMALLINT NameLength3, SQLCHAR* ColumnName, SQLSMALLINT NameLength4)
{
    return Columns(StatementHandle, "SQLColumns", CatalogName, NameLength1, SchemaName, NameLength2, TableName, NameLength3, ColumnName, NameLength4);
}

// A null catalog stays null on both sides, as this function has no default for it.
ORVEX_EXPORT SQLRETURN SQL_API SQLForeignKeys(SQLHSTMT StatementHandle, SQLCHAR* PKCatalogName, SQLSMALLINT NameLength1, SQLCHAR* PKSchemaName, SQLSMALLINT NameLength2, SQLCHAR* PKTableName, SQLSMALLINT NameLength3, SQLCHAR* FKCatalogName, SQLSMALLINT NameLength4, SQLCHAR* FKSchemaName, SQLSMALLINT NameLength5, SQLCHAR* FKTableName, SQLSMALLINT NameLength6)
{
    return ForeignKeys(StatementHandle, "SQLForeignKeys", PKCatalogName, NameLength1, PKSchemaName, NameLength2, PKTableName, NameLength3, FKCatalogName, NameLength4, FKSchemaName, NameLength5, FKTableName, NameLength6);
}

ORVEX_EXPORT SQLRETURN SQL_API SQLGetTypeInfo(SQLHSTMT StatementHandle, SQLSMALLINT DataType)
{
    return GetTypeInfo(StatementHandle, "SQLGetTypeInfo", DataType);
}

// For a table "orders", NameLength3 may be 6 or SQL_NTS; with 3 just "ord" is read, since an
// explicit length does not look for the terminator.
ORVEX_EXPORT SQLRETURN SQL_API SQLPrimaryKeys(SQLHSTMT StatementHandle, SQLCHAR* CatalogName, SQLSMALLINT NameLength1, SQLCHAR* SchemaName, SQLSMALLINT NameLength2, SQLCHAR* TableName, SQLSMALLINT NameLength3)
{
    return PrimaryKeys(StatementHandle, "SQLPrimaryKeys", CatalogName, NameLength1, SchemaName, NameLength2, TableName, NameLength3);
}

// ProcName and ColumnName are converted alike; neither is escaped or checked for wildcards on the
// way to the builder.
ORVEX_EXPORT SQLRETURN SQL_API SQLProcedureColumns(SQLHSTMT StatementHandle, SQLCHAR* CatalogName, SQLSMALLINT NameLength1, SQLCHAR* SchemaName, SQLSMALLINT NameLength2, SQLCHAR* ProcName, SQLSMALLINT NameLength3, SQLCHAR* ColumnName, SQLSMALLINT NameLength4)
{
    return ProcedureColumns(StatementHandle, "SQLProcedureColumns", CatalogName, NameLength1, SchemaName, NameLength2, ProcName, NameLength3, ColumnName, NameLength4);
}

ORVEX_EXPORT SQLRETURN SQL_API SQLProcedures(SQLHSTMT StatementHandle, SQLCHAR* CatalogName, SQLSMALLINT NameLength1, SQLCHAR* SchemaName, SQLSMALLINT NameLength2, SQLCHAR* ProcName, SQLSMALLINT NameLength3)
{
    return Procedures(StatementHandle, "SQLProcedures", CatalogName, NameLength1, SchemaName, NameLength2, ProcName, NameLength3);
}

// Scope and Nullable follow the strings in the prototype and also end the argument list.
ORVEX_EXPORT SQLRETURN SQL_API SQLSpecialColumns(SQLHSTMT StatementHandle, SQLUSMALLINT IdentifierType, SQLCHAR* CatalogName, SQLSMALLINT NameLength1, SQLCHAR* SchemaName, SQLSMALLINT NameLength2, SQLCHAR* TableName, SQLSMALLINT NameLength3, SQLUSMALLINT Scope, SQLUSMALLINT Nullable)
{
    return SpecialColumns(StatementHandle, "SQLSpecialColumns", IdentifierType, CatalogName, NameLength1, SchemaName, NameLength2, TableName, NameLength3, Scope, Nullable);
}

// Unique and Reserved reach the connection with the values the application gave.
ORVEX_EXPORT SQLRETURN SQL_API SQLStatistics(SQLHSTMT StatementHandle, SQLCHAR* CatalogName, SQLSMALLINT NameLength1, SQLCHAR* SchemaName, SQLSMALLINT NameLength2, SQLCHAR* TableName, SQLSMALLINT NameLength3, SQLUSMALLINT Unique, SQLUSMALLINT Reserved)
{
    return Statistics(StatementHandle, "SQLStatistics", CatalogName, NameLength1, SchemaName, NameLength2, TableName, NameLength3, Unique, Reserved);
}

ORVEX_EXPORT SQLRETURN SQL_API SQLTablePrivileges(SQLHSTMT StatementHandle, SQLCHAR* CatalogName, SQLSMALLINT NameLength1, SQLCHAR* SchemaName, SQLSMALLINT NameLength2, SQLCHAR* TableName, SQLSMALLINT NameLength3)
{
    return TablePrivileges(StatementHandle, "SQLTablePrivileges", CatalogName, NameLength1, SchemaName, NameLength2, TableName, NameLength3);
}

// A list of types such as "TABLE,VIEW" travels as one string and is not split on this path.
ORVEX_EXPORT SQLRETURN SQL_API SQLTables(SQLHSTMT StatementHandle, SQLCHAR* CatalogName, SQLSMALLINT NameLength1, SQLCHAR* SchemaName, SQLSMALLINT NameLength2, SQLCHAR* TableName, SQLSMALLINT NameLength3, SQLCHAR* TableType, SQLSMALLINT NameLength4)
{
    return Tables(StatementHandle, "SQLTables", CatalogName, NameLength1, SchemaName, NameLength2, TableName, NameLength3, TableType, NameLength4);
}

// The SQLWCHAR pointers make this the wide form. Lengths now count code units, so "sales" in
// UTF-16 has length 5, not 10, and an exception that escapes is reported as a general error.
ORVEX_EXPORT SQLRETURN SQL_API SQLColumnPrivilegesW(SQLHSTMT StatementHandle, SQLWCHAR* CatalogName, SQLSMALLINT NameLength1, SQLWCHAR* SchemaName, SQLSMALLINT NameLength2, SQLWCHAR* TableName, SQLSMALLINT NameLength3, SQLWCHAR* ColumnName, SQLSMALLINT NameLength4)
{
    return ColumnPrivileges(StatementHandle, "SQLColumnPrivilegesW", CatalogName, NameLength1, SchemaName, NameLength2, TableName, NameLength3, ColumnName, NameLength4);
}

ORVEX_EXPORT SQLRETURN SQL_API SQLColumnsW(SQLHSTMT StatementHandle, SQLWCHAR* CatalogName, SQLSMALLINT NameLength1, SQLWCHAR* SchemaName, SQLSMALLINT NameLength2, SQLWCHAR* TableName, SQLSMALLINT NameLength3, SQLWCHAR* ColumnName, SQLSMALLINT NameLength4)
{
    return Columns(StatementHandle, "SQLColumnsW", CatalogName, NameLength1, SchemaName, NameLength2, TableName, NameLength3, ColumnName, NameLength4);
}

// Six pairs of one type each: a mistake in their order would not be caught by the compiler, here
// or in the narrow form.
ORVEX_EXPORT SQLRETURN SQL_API SQLForeignKeysW(SQLHSTMT StatementHandle, SQLWCHAR* PKCatalogName, SQLSMALLINT NameLength1, SQLWCHAR* PKSchemaName, SQLSMALLINT NameLength2, SQLWCHAR* PKTableName, SQLSMALLINT NameLength3, SQLWCHAR* FKCatalogName, SQLSMALLINT NameLength4, SQLWCHAR* FKSchemaName, SQLSMALLINT NameLength5, SQLWCHAR* FKTableName, SQLSMALLINT NameLength6)
{
    return ForeignKeys(StatementHandle, "SQLForeignKeysW", PKCatalogName, NameLength1, PKSchemaName, NameLength2, PKTableName, NameLength3, FKCatalogName, NameLength4, FKSchemaName, NameLength5, FKTableName, NameLength6);
}

// With no text to convert, this differs from SQLGetTypeInfo only in the name given to the frame.
ORVEX_EXPORT SQLRETURN SQL_API SQLGetTypeInfoW(SQLHSTMT StatementHandle, SQLSMALLINT DataType)
{
    return GetTypeInfo(StatementHandle, "SQLGetTypeInfoW", DataType);
}

ORVEX_EXPORT SQLRETURN SQL_API SQLPrimaryKeysW(SQLHSTMT StatementHandle, SQLWCHAR* CatalogName, SQLSMALLINT NameLength1, SQLWCHAR* SchemaName, SQLSMALLINT NameLength2, SQLWCHAR* TableName, SQLSMALLINT NameLength3)
{
    return PrimaryKeys(StatementHandle, "SQLPrimaryKeysW", CatalogName, NameLength1, SchemaName, NameLength2, TableName, NameLength3);
}

ORVEX_EXPORT SQLRETURN SQL_API SQLProcedureColumnsW(SQLHSTMT StatementHandle, SQLWCHAR* CatalogName, SQLSMALLINT NameLength1, SQLWCHAR* SchemaName, SQLSMALLINT NameLength2, SQLWCHAR* ProcName, SQLSMALLINT NameLength3, SQLWCHAR* ColumnName, SQLSMALLINT NameLength4)
{
    return ProcedureColumns(StatementHandle, "SQLProcedureColumnsW", CatalogName, NameLength1, SchemaName, NameLength2, ProcName, NameLength3, ColumnName, NameLength4);
}

ORVEX_EXPORT SQLRETURN SQL_API SQLProceduresW(SQLHSTMT StatementHandle, SQLWCHAR* CatalogName, SQLSMALLINT NameLength1, SQLWCHAR* SchemaName, SQLSMALLINT NameLength2, SQLWCHAR* ProcName, SQLSMALLINT NameLength3)
{
    return Procedures(StatementHandle, "SQLProceduresW", CatalogName, NameLength1, SchemaName, NameLength2, ProcName, NameLength3);
}

// The three numbers are the same in both forms; just the names between them are read as wide text.
ORVEX_EXPORT SQLRETURN SQL_API SQLSpecialColumnsW(SQLHSTMT StatementHandle, SQLUSMALLINT IdentifierType, SQLWCHAR* CatalogName, SQLSMALLINT NameLength1, SQLWCHAR* SchemaName, SQLSMALLINT NameLength2, SQLWCHAR* TableName, SQLSMALLINT NameLength3, SQLUSMALLINT Scope, SQLUSMALLINT Nullable)
{
    return SpecialColumns(StatementHandle, "SQLSpecialColumnsW", IdentifierType, CatalogName, NameLength1, SchemaName, NameLength2, TableName, NameLength3, Scope, Nullable);
}

// A negative length such as -1 for TableName ends in HY090 here too, before the two numbers are
// looked at.
ORVEX_EXPORT SQLRETURN SQL_API SQLStatisticsW(SQLHSTMT StatementHandle, SQLWCHAR* CatalogName, SQLSMALLINT NameLength1, SQLWCHAR* SchemaName, SQLSMALLINT NameLength2, SQLWCHAR* TableName, SQLSMALLINT NameLength3, SQLUSMALLINT Unique, SQLUSMALLINT Reserved)
{
    return Statistics(StatementHandle, "SQLStatisticsW", CatalogName, NameLength1, SchemaName, NameLength2, TableName, NameLength3, Unique, Reserved);
}

ORVEX_EXPORT SQLRETURN SQL_API SQLTablePrivilegesW(SQLHSTMT StatementHandle, SQLWCHAR* CatalogName, SQLSMALLINT NameLength1, SQLWCHAR* SchemaName, SQLSMALLINT NameLength2, SQLWCHAR* TableName, SQLSMALLINT NameLength3)
{
    return TablePrivileges(StatementHandle, "SQLTablePrivilegesW", CatalogName, NameLength1, SchemaName, NameLength2, TableName, NameLength3);
}

// With just the table "ord%" and length 4 given, and null for the rest, the schema and the table
// type go on as null strings, while the catalog may become the current one, escaped for an ODBC 3
// application.
ORVEX_EXPORT SQLRETURN SQL_API SQLTablesW(SQLHSTMT StatementHandle, SQLWCHAR* CatalogName, SQLSMALLINT NameLength1, SQLWCHAR* SchemaName, SQLSMALLINT NameLength2, SQLWCHAR* TableName, SQLSMALLINT NameLength3, SQLWCHAR* TableType, SQLSMALLINT NameLength4)
{
    return Tables(StatementHandle, "SQLTablesW", CatalogName, NameLength1, SchemaName, NameLength2, TableName, NameLength3, TableType, NameLength4);
}
