/*
 * Checks the arguments of a catalog call against ODBC's rules and the limits the connection
 * reports, picks out the special forms of SQLTables, and reads the current catalog. Arguments
 * arrive as a positional list whose layout depends on the function id, so the two dispatching
 * checks choose the indexes and hand single arguments to small checks that throw on failure. Text
 * arguments distinguish null from empty, and several rules depend on that difference. A missing
 * length limit, catalog answer or schema usage value makes its check pass.
 */
#include "ODBC/Statement/CatalogFunctionUtilities.h"

#include "DSI/DSIPropertyUtilities.h"
#include "ODBC/Attributes/ConnectionAttributes.h"
#include "ODBC/Connection/Connection.h"
#include "ODBC/Exceptions/ODBCInternalException.h"
#include "ODBC/Statement/Statement.h"
#include "ODBC/Statement/StatementAttributes.h"
#include "Support/AttributeData.h"
#include "Support/ErrorException.h"
#include "Support/InternalErrorHelpers.h"

#include <sqlext.h>

#include <string>

using namespace Orvex::ODBC;
using Orvex::Support::AttributeData;
using Orvex::Support::ErrorException;
using Orvex::Support::orvex_wstring;
using Orvex::Support::Variant;

namespace
{
typedef std::vector<Variant> Arguments;

[[noreturn]] void Throw(Orvex::Support::DiagState state, const char* key)
{
    throw ErrorException(state, Orvex::Support::ODBC_COMPONENT_ID, orvex_wstring(key));
}

// The argument at index; a list shorter than its function needs is the
// caller's logic error.
const Variant& At(const Arguments& arguments, std::size_t index)
{
    if (index >= arguments.size())
    {
        ORVEX_THROW_INVALID_ARG("ODBC/Statement/CatalogFunctionUtilities");
    }
    return arguments[index];
}

const orvex_wstring& Text(const Variant& argument)
{
    return argument.GetWStringValue();
}

AttributeData* Info(Statement* statement, SQLUSMALLINT infoType)
{
    return statement->GetParentConnection()->GetInfo(infoType);
}

// 0, which means no limit, when the data source does not say.
int MaxLength(Statement* statement, SQLUSMALLINT infoType)
{
    AttributeData* value = Info(statement, infoType);
    return (nullptr == value) ? 0 : value->GetUInt16Value();
}

// The null string stands for a missing value, so a comparison with "Y" or "N" fails and neither
// answer is assumed.
orvex_wstring TextInfo(Statement* statement, SQLUSMALLINT infoType)
{
    AttributeData* value = Info(statement, infoType);
    const orvex_wstring* text = (nullptr == value) ? nullptr : value->GetWStringValue();
    return (nullptr == text) ? orvex_wstring() : *text;
}

SQLULEN StatementAttribute(Statement* statement, SQLINTEGER attribute)
{
    return statement->GetAttributes()->GetAttribute(attribute)->GetUIntNativeValue();
}

void CheckLength(Statement* statement, const Variant& argument, SQLUSMALLINT infoType, const char* key)
{
    const int most = MaxLength(statement, infoType);
    // The limit itself is allowed: with a limit of 128, a length of 128 passes and 129 throws
    // HY090.
    if ((0 != most) && (Text(argument).GetLength() > most))
    {
        Throw(Orvex::Support::DIAG_HY090, key);
    }
}

// Only a null string is refused; an empty name passes, since it is a value the application did
// give.
void Require(const Variant& argument, const char* key)
{
    if (Text(argument).IsNull())
    {
        Throw(Orvex::Support::DIAG_HY009, key);
    }
}

// Given, and not the pattern that matches everything.
bool IsSpecified(const Variant& argument)
{
    const orvex_wstring& text = Text(argument);
    // Empty and "%" name no particular catalog or schema, so a data source without them can still
    // take the call.
    return !text.IsEmpty() && (orvex_wstring("%") != text);
}

bool IsEmptyNotNull(const Variant& argument)
{
    // Null means the argument was not given, which the special forms of SQLTables do not accept as
    // empty.
    return !Text(argument).IsNull() && Text(argument).IsEmpty();
}

bool IsPercent(const Variant& argument)
{
    return orvex_wstring("%") == Text(argument);
}

void CheckKnownId(CatalogFunctionId id)
{
    // An enum variable can hold a number that none of its names has. The range is tested before
    // the switches, which would otherwise let such an id pass unchecked or treat it as an ordinary
    // function.
    if ((id < 0) || (id > CATALOG_FUNCTION_LAST))
    {
        throw ODBCInternalException(orvex_wstring(L"InvalidCatalogFuncID"), {orvex_wstring(std::to_string(static_cast<int>(id)))});
    }
}

// The null-pointer checks of a catalog and schema pair.
void CheckNullPointers(Statement* statement, const Variant& catalog, const Variant& schema, bool metadataId)
{
    CatalogFunctionUtilities::CheckInvalidUseOfNullPointerForCatalogName(statement, catalog, metadataId);
    CatalogFunctionUtilities::CheckInvalidUseOfNullPointerForSchemaName(statement, schema, metadataId);
}

void CheckCatalogSchemaTableLengths(Statement* statement, const Variant& catalog, const Variant& schema, const Variant& table)
{
    CatalogFunctionUtilities::CheckInvalidCatalogNameLength(statement, catalog);
    CatalogFunctionUtilities::CheckInvalidSchemaNameLength(statement, schema);
    CatalogFunctionUtilities::CheckInvalidTableNameLength(statement, table);
}

void CheckCatalogSchemaSupport(Statement* statement, const Variant& catalog, const Variant& schema)
{
    CatalogFunctionUtilities::CheckCatalogSpecifiedButNotSupported(statement, catalog);
    CatalogFunctionUtilities::CheckSchemaSpecifiedButNotSupported(statement, schema);
}
}

// With metadataId true the arguments are identifiers rather than patterns, and more of them become
// mandatory. The indexes in each case follow the argument order of that function.
void CatalogFunctionUtilities::ValidateParametersForCatalogFunction(
    Statement* statement, CatalogFunctionId id, const Arguments& arguments, bool metadataId)
{
    CheckKnownId(id);
    switch (id)
    {
    case CATALOG_FUNCTION_TABLES:
    case CATALOG_FUNCTION_TABLES_CATALOGS:
    case CATALOG_FUNCTION_TABLES_SCHEMAS:
    case CATALOG_FUNCTION_TABLES_TABLE_TYPES:
    case CATALOG_FUNCTION_TABLE_PRIVILEGES:
    case CATALOG_FUNCTION_COLUMNS:
    case CATALOG_FUNCTION_COLUMN_PRIVILEGES:
    case CATALOG_FUNCTION_PROCEDURES:
    case CATALOG_FUNCTION_PROCEDURE_COLUMNS:
    {
        // These functions share the layout catalog, schema, name, so only the name's kind and an
        // optional column at index 3 differ. For SQLTables index 3 holds the table types, which
        // are not checked here.
        const bool isProcedure = (CATALOG_FUNCTION_PROCEDURES == id) || (CATALOG_FUNCTION_PROCEDURE_COLUMNS == id);
        const bool hasColumn = (CATALOG_FUNCTION_COLUMNS == id) || (CATALOG_FUNCTION_COLUMN_PRIVILEGES == id) ||
                               (CATALOG_FUNCTION_PROCEDURE_COLUMNS == id);
        const char* nameKey = isProcedure ? "InvalidNullProcName" : "InvalidNullTableName";
        CheckNullPointers(statement, At(arguments, 0), At(arguments, 1), metadataId);
        // Column privileges always need their table; the others only as identifiers.
        if (metadataId || (CATALOG_FUNCTION_COLUMN_PRIVILEGES == id))
        {
            Require(At(arguments, 2), nameKey);
        }
        // A column may be left null as a pattern, so column privileges without metadataId need
        // only their table.
        if (metadataId && hasColumn)
        {
            Require(At(arguments, 3), "InvalidNullColumnName");
        }
        CheckInvalidCatalogNameLength(statement, At(arguments, 0));
        CheckInvalidSchemaNameLength(statement, At(arguments, 1));
        if (isProcedure)
        {
            CheckInvalidProcedureNameLength(statement, At(arguments, 2));
        }
        else
        {
            CheckInvalidTableNameLength(statement, At(arguments, 2));
        }
        if (hasColumn)
        {
            CheckInvalidColumnNameLength(statement, At(arguments, 3));
        }
        return;
    }
    case CATALOG_FUNCTION_FOREIGN_KEYS:
        CheckNullPointers(statement, At(arguments, 0), At(arguments, 1), metadataId);
        // Index 2 is the primary key table and index 5 the foreign key table. As identifiers both
        // are needed; otherwise one is enough, for example a primary key table alone to find the
        // keys that refer to it.
        if (metadataId)
        {
            Require(At(arguments, 2), "InvalidNullTableName");
            Require(At(arguments, 5), "InvalidNullTableName");
        }
        else if (Text(At(arguments, 2)).IsNull() && Text(At(arguments, 5)).IsNull())
        {
            Throw(Support::DIAG_HY009, "InvalidNullTableName");
        }
        CheckCatalogSchemaTableLengths(statement, At(arguments, 0), At(arguments, 1), At(arguments, 2));
        // The second group starts only now, so a name too long in the first group is reported
        // before a null catalog or schema in the second.
        CheckNullPointers(statement, At(arguments, 3), At(arguments, 4), metadataId);
        CheckCatalogSchemaTableLengths(statement, At(arguments, 3), At(arguments, 4), At(arguments, 5));
        return;
    case CATALOG_FUNCTION_PRIMARY_KEYS:
    case CATALOG_FUNCTION_STATISTICS:
        CheckNullPointers(statement, At(arguments, 0), At(arguments, 1), metadataId);
        // The table is needed even without metadataId, because these functions take it as a name
        // and not as a pattern.
        Require(At(arguments, 2), "InvalidNullTableName");
        CheckCatalogSchemaTableLengths(statement, At(arguments, 0), At(arguments, 1), At(arguments, 2));
        return;
    case CATALOG_FUNCTION_SPECIAL_COLUMNS:
        // The identifier type comes first.
        CheckNullPointers(statement, At(arguments, 1), At(arguments, 2), metadataId);
        Require(At(arguments, 3), "InvalidNullTableName");
        CheckCatalogSchemaTableLengths(statement, At(arguments, 1), At(arguments, 2), At(arguments, 3));
        return;
    case CATALOG_FUNCTION_TYPE_INFO:
        // Its argument is a data type, not a name, so nothing here applies and the list is not
        // read.
        return;
    }
}

// Each catalog and schema pair goes through the support checks; a function without such a pair
// goes straight to the bookmark check at the end, which applies to all functions.
void CatalogFunctionUtilities::CheckOptionalFeaturesSupportedForCatalogFunction(
    Statement* statement, CatalogFunctionId id, const Arguments& arguments)
{
    CheckKnownId(id);
    switch (id)
    {
    case CATALOG_FUNCTION_FOREIGN_KEYS:
        CheckCatalogSchemaSupport(statement, At(arguments, 0), At(arguments, 1));
        CheckCatalogSchemaSupport(statement, At(arguments, 3), At(arguments, 4));
        break;
    case CATALOG_FUNCTION_SPECIAL_COLUMNS:
        CheckCatalogSchemaSupport(statement, At(arguments, 1), At(arguments, 2));
        break;
    case CATALOG_FUNCTION_TYPE_INFO:
        break;
    default:
        CheckCatalogSchemaSupport(statement, At(arguments, 0), At(arguments, 1));
        break;
    }
    CheckBookmarksNotSupportedForCursorType(statement);
}

// Each form needs one "%" and real empty strings elsewhere: "%", "", "" gives the catalogs, "",
// "%", "" the schemas, and three empty strings with "%" as table types give the types. With null
// in place of an empty string the call stays an ordinary SQLTables.
CatalogFunctionId CatalogFunctionUtilities::CheckForSQLTablesSpecialCases(
    CatalogFunctionId id, const Arguments& arguments, bool metadataId)
{
    if ((CATALOG_FUNCTION_TABLES != id) || metadataId)
    {
        // An identifier "%" is a literal name, so no special form exists with metadataId.
        return id;
    }
    const Variant& catalog = At(arguments, 0);
    const Variant& schema = At(arguments, 1);
    const Variant& table = At(arguments, 2);
    if (IsPercent(catalog) && IsEmptyNotNull(schema) && IsEmptyNotNull(table))
    {
        return CATALOG_FUNCTION_TABLES_CATALOGS;
    }
    if (IsPercent(schema) && IsEmptyNotNull(catalog) && IsEmptyNotNull(table))
    {
        return CATALOG_FUNCTION_TABLES_SCHEMAS;
    }
    // The table types are read only after the three names match, so a list of three arguments
    // fails only here.
    if (IsEmptyNotNull(catalog) && IsEmptyNotNull(schema) && IsEmptyNotNull(table) && IsPercent(At(arguments, 3)))
    {
        return CATALOG_FUNCTION_TABLES_TABLE_TYPES;
    }
    return CATALOG_FUNCTION_TABLES;
}

orvex_wstring CatalogFunctionUtilities::GetCurrentCatalog(Statement* statement, bool asPattern)
{
    AttributeData* value = statement->GetParentConnection()->GetAttributes()->GetAttribute(SQL_ATTR_CURRENT_CATALOG);
    const orvex_wstring* text = (nullptr == value) ? nullptr : value->GetWStringValue();
    if ((nullptr == text) || text->IsEmpty())
    {
        return orvex_wstring();
    }
    orvex_wstring current = *text;
    if (asPattern)
    {
        // The escape first, so that the escapes added for "%" and "_" stay single.
        const orvex_wstring escape = TextInfo(statement, SQL_SEARCH_PATTERN_ESCAPE);
        // With "\" as the escape, "a_b\c" first becomes "a_b\\c" and then "a\_b\\c". In the other
        // order the "\" added before "_" would be doubled, and "_" would act as a wildcard again.
        current.Replace(escape, escape + escape);
        current.Replace(orvex_wstring("%"), escape + orvex_wstring("%"));
        current.Replace(orvex_wstring("_"), escape + orvex_wstring("_"));
    }
    return current;
}

void CatalogFunctionUtilities::CheckInvalidCatalogNameLength(Statement* statement, const Variant& argument)
{
    CheckLength(statement, argument, SQL_MAX_CATALOG_NAME_LEN, "CatalogNameTooLong");
}

void CatalogFunctionUtilities::CheckInvalidSchemaNameLength(Statement* statement, const Variant& argument)
{
    CheckLength(statement, argument, SQL_MAX_SCHEMA_NAME_LEN, "SchemaNameTooLong");
}

void CatalogFunctionUtilities::CheckInvalidTableNameLength(Statement* statement, const Variant& argument)
{
    CheckLength(statement, argument, SQL_MAX_TABLE_NAME_LEN, "TableNameTooLong");
}

void CatalogFunctionUtilities::CheckInvalidColumnNameLength(Statement* statement, const Variant& argument)
{
    CheckLength(statement, argument, SQL_MAX_COLUMN_NAME_LEN, "ColumnNameTooLong");
}

void CatalogFunctionUtilities::CheckInvalidProcedureNameLength(Statement* statement, const Variant& argument)
{
    CheckLength(statement, argument, SQL_MAX_PROCEDURE_NAME_LEN, "ProcNameTooLong");
}

void CatalogFunctionUtilities::CheckInvalidUseOfNullPointerForCatalogName(
    Statement* statement, const Variant& argument, bool metadataId)
{
    // As an identifier the catalog must be given, but only where catalogs exist: with "N" or no
    // answer a null passes.
    if (metadataId && Text(argument).IsNull() && (orvex_wstring("Y") == TextInfo(statement, SQL_CATALOG_NAME)))
    {
        Throw(Support::DIAG_HY009, "InvalidNullCatalogName");
    }
}

void CatalogFunctionUtilities::CheckInvalidUseOfNullPointerForSchemaName(
    Statement* statement, const Variant& argument, bool metadataId)
{
    if (metadataId && Text(argument).IsNull() &&
        DSI::DSIPropertyUtilities::HasSchemaSupport(statement->GetParentConnection()->GetDSIConnection()))
    {
        Throw(Support::DIAG_HY009, "InvalidNullSchemaName");
    }
}

void CatalogFunctionUtilities::CheckCatalogSpecifiedButNotSupported(Statement* statement, const Variant& argument)
{
    // Only a clear "N" refuses the name; a data source that gives no answer gets the argument
    // passed on.
    if (IsSpecified(argument) && (orvex_wstring("N") == TextInfo(statement, SQL_CATALOG_NAME)))
    {
        Throw(Support::DIAG_HYC00, "CatalogNameNotSupported");
    }
}

void CatalogFunctionUtilities::CheckSchemaSpecifiedButNotSupported(Statement* statement, const Variant& argument)
{
    if (!IsSpecified(argument))
    {
        return;
    }
    AttributeData* usage = Info(statement, SQL_SCHEMA_USAGE);
    // The usage value is a bit mask of the statements that take schema names, so 0 means that none
    // does; no value at all passes.
    if ((nullptr != usage) && (0 == usage->GetUInt32Value()))
    {
        Throw(Support::DIAG_HYC00, "SchemaNotSupported");
    }
}

void CatalogFunctionUtilities::CheckBookmarksNotSupportedForCursorType(Statement* statement)
{
    // Both conditions are needed: variable-length bookmarks with a scrollable cursor pass, and so
    // does a forward-only cursor without bookmarks.
    if ((SQL_UB_VARIABLE == StatementAttribute(statement, SQL_ATTR_USE_BOOKMARKS)) &&
        (SQL_CURSOR_FORWARD_ONLY == StatementAttribute(statement, SQL_ATTR_CURSOR_TYPE)))
    {
        Throw(Support::DIAG_HYC00, "BookmarkNotSupportedForCursorType");
    }
}
