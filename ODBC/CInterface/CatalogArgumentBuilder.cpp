/*
 * Turns the arguments of a catalog function into one positional list of variants and has the
 * statement's connection run it under a function id. Most functions go through RunWithCatalog,
 * which puts the possibly defaulted catalog first and the remaining arguments behind it. Special
 * columns build their list by hand because another argument leads, while foreign keys and type
 * information skip the catalog default. Nothing is caught here, so an exception from a lookup or
 * from the run leaves through the caller.
 */
#include "ODBC/CInterface/CatalogArgumentBuilder.h"

#include "ODBC/Attributes/EnvironmentAttributes.h"
#include "ODBC/Connection/Connection.h"
#include "ODBC/Environment/Environment.h"
#include "ODBC/Statement/CatalogFunctionId.h"
#include "ODBC/Statement/CatalogFunctionUtilities.h"
#include "ODBC/Statement/Statement.h"
#include "ODBC/Statement/StatementAttributes.h"
#include "Support/AttributeData.h"

#include <sqlext.h>

using namespace Orvex::ODBC;
using Orvex::Support::AttributeData;
using Orvex::Support::orvex_wstring;
using Orvex::Support::Variant;

void CatalogArgumentBuilder::AddCatalogParameter(
    Statement* statement, const orvex_wstring& catalog, bool escapeAsPattern, Arguments& list)
{
    // The test is for null, not for empty: in ODBC an empty catalog asks for objects without a
    // catalog, so it must not be replaced by the current one.
    if (!catalog.IsNull())
    {
        list.emplace_back(catalog);
        return;
    }
    // A missing answer, or one without a string, counts as a data source without catalogs, just
    // like any answer other than "Y".
    AttributeData* catalogs = statement->GetParentConnection()->GetInfo(SQL_CATALOG_NAME);
    const orvex_wstring* answer = (nullptr == catalogs) ? nullptr : catalogs->GetWStringValue();
    const bool hasCatalogs = (nullptr != answer) && (orvex_wstring("Y") == *answer);
    const bool isIdentifier =
        (SQL_TRUE == statement->GetAttributes()->GetAttribute(SQL_ATTR_METADATA_ID)->GetUIntNativeValue());
    if (hasCatalogs && !isIdentifier)
    {
        list.emplace_back(CatalogFunctionUtilities::GetCurrentCatalog(statement, escapeAsPattern));
        return;
    }
    // The slot is filled even when there is nothing to default to, because the arguments behind it
    // are told apart by position alone.
    list.emplace_back(orvex_wstring());
}

SQLRETURN CatalogArgumentBuilder::DoTablesW(
    Statement* statement,
    const orvex_wstring& catalog,
    const orvex_wstring& schema,
    const orvex_wstring& table,
    const orvex_wstring& tableType)
{
    // Only an ODBC 3 application's table list takes its catalog as a pattern.
    bool escapeAsPattern = false;
    // The version matters only for a catalog that is filled in here; one given by the application
    // is passed on without escaping.
    if (catalog.IsNull())
    {
        AttributeData* version =
            statement->GetParentConnection()->GetParentEnvironment()->GetAttributes()->GetAttribute(SQL_ATTR_ODBC_VERSION);
        // In a pattern an underscore matches any one character, so a current catalog my_db left
        // unescaped would also match myxdb. Every version value other than SQL_OV_ODBC2 asks for
        // the escape.
        escapeAsPattern = (SQL_OV_ODBC2 != version->GetInt32Value());
    }
    return RunWithCatalog(statement, CATALOG_FUNCTION_TABLES, catalog, escapeAsPattern, {schema, table, tableType});
}

SQLRETURN CatalogArgumentBuilder::DoColumnsW(
    Statement* statement,
    const orvex_wstring& catalog,
    const orvex_wstring& schema,
    const orvex_wstring& table,
    const orvex_wstring& column)
{
    return RunWithCatalog(statement, CATALOG_FUNCTION_COLUMNS, catalog, false, {schema, table, column});
}

SQLRETURN CatalogArgumentBuilder::DoColumnPrivilegesW(
    Statement* statement,
    const orvex_wstring& catalog,
    const orvex_wstring& schema,
    const orvex_wstring& table,
    const orvex_wstring& column)
{
    return RunWithCatalog(statement, CATALOG_FUNCTION_COLUMN_PRIVILEGES, catalog, false, {schema, table, column});
}

SQLRETURN CatalogArgumentBuilder::DoTablePrivilegesW(
    Statement* statement, const orvex_wstring& catalog, const orvex_wstring& schema, const orvex_wstring& table)
{
    return RunWithCatalog(statement, CATALOG_FUNCTION_TABLE_PRIVILEGES, catalog, false, {schema, table});
}

SQLRETURN CatalogArgumentBuilder::DoStatisticsW(
    Statement* statement,
    const orvex_wstring& catalog,
    const orvex_wstring& schema,
    const orvex_wstring& table,
    unsigned short unique,
    unsigned short reserved)
{
    // The casts fix the variants as unsigned 16-bit numbers, whereas special columns and type
    // information store signed ones.
    return RunWithCatalog(statement, CATALOG_FUNCTION_STATISTICS, catalog, false,
        {schema, table, Variant(static_cast<std::uint16_t>(unique)), Variant(static_cast<std::uint16_t>(reserved))});
}

SQLRETURN CatalogArgumentBuilder::DoSpecialColumnsW(
    Statement* statement,
    short identifierType,
    const orvex_wstring& catalog,
    const orvex_wstring& schema,
    const orvex_wstring& table,
    short scope,
    short nullable)
{
    // The identifier type leads, as in the prototype.
    Arguments list{Variant(static_cast<std::int16_t>(identifierType))};
    // RunWithCatalog would put the catalog first, so the list is built in steps: identifier type,
    // catalog, schema, table, scope, nullable. The order of these calls is the order of the
    // arguments.
    AddCatalogParameter(statement, catalog, false, list);
    list.emplace_back(schema);
    list.emplace_back(table);
    list.emplace_back(static_cast<std::int16_t>(scope));
    list.emplace_back(static_cast<std::int16_t>(nullable));
    return Run(statement, CATALOG_FUNCTION_SPECIAL_COLUMNS, list);
}

SQLRETURN CatalogArgumentBuilder::DoProceduresW(
    Statement* statement, const orvex_wstring& catalog, const orvex_wstring& schema, const orvex_wstring& procedure)
{
    return RunWithCatalog(statement, CATALOG_FUNCTION_PROCEDURES, catalog, false, {schema, procedure});
}

SQLRETURN CatalogArgumentBuilder::DoProcedureColumnsW(
    Statement* statement,
    const orvex_wstring& catalog,
    const orvex_wstring& schema,
    const orvex_wstring& procedure,
    const orvex_wstring& column)
{
    return RunWithCatalog(statement, CATALOG_FUNCTION_PROCEDURE_COLUMNS, catalog, false, {schema, procedure, column});
}

SQLRETURN CatalogArgumentBuilder::DoPrimaryKeysW(
    Statement* statement, const orvex_wstring& catalog, const orvex_wstring& schema, const orvex_wstring& table)
{
    return RunWithCatalog(statement, CATALOG_FUNCTION_PRIMARY_KEYS, catalog, false, {schema, table});
}

SQLRETURN CatalogArgumentBuilder::DoGetTypeInfoW(Statement* statement, short dataType)
{
    // The type code must stay signed, since ODBC has negative ones such as SQL_WVARCHAR, which is
    // -9.
    return Run(statement, CATALOG_FUNCTION_TYPE_INFO, Arguments{Variant(static_cast<std::int16_t>(dataType))});
}

SQLRETURN CatalogArgumentBuilder::DoForeignKeysW(
    Statement* statement,
    const orvex_wstring& pkCatalog,
    const orvex_wstring& pkSchema,
    const orvex_wstring& pkTable,
    const orvex_wstring& fkCatalog,
    const orvex_wstring& fkSchema,
    const orvex_wstring& fkTable)
{
    // Going straight to Run leaves a null catalog null on either side of the relation.
    return Run(statement, CATALOG_FUNCTION_FOREIGN_KEYS, Arguments{pkCatalog, pkSchema, pkTable, fkCatalog, fkSchema, fkTable});
}

SQLRETURN CatalogArgumentBuilder::RunWithCatalog(
    Statement* statement, int functionId, const orvex_wstring& catalog, bool escapeAsPattern, std::initializer_list<Variant> rest)
{
    Arguments list;
    // Room for the catalog as well: the three further arguments of a table list make four entries
    // in one allocation.
    list.reserve(rest.size() + 1);
    AddCatalogParameter(statement, catalog, escapeAsPattern, list);
    list.insert(list.end(), rest.begin(), rest.end());
    return Run(statement, functionId, list);
}

SQLRETURN CatalogArgumentBuilder::Run(Statement* statement, int functionId, const Arguments& arguments)
{
    // The connection's return code goes back unchanged.
    return statement->GetParentConnection()->ExecuteCatalogFunction(statement, functionId, arguments);
}
