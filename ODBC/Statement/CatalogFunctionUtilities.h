#pragma once

#include "ODBC/Statement/CatalogFunctionId.h"
#include "Support/Variant.h"
#include "Support/orvex_wstring.h"

#include <vector>

namespace Orvex
{
namespace ODBC
{
class Statement;

// The argument checks of the catalog functions, the special forms of
// SQLTables and the connection's current catalog. Every check throws its
// ErrorException (component 1) on failure and does nothing otherwise; the
// information values come from the statement's connection.
class CatalogFunctionUtilities
{
public:
    // The null-pointer, required-argument and length checks of the
    // function, in that order per argument group; the first failure throws.
    static void ValidateParametersForCatalogFunction(
        Statement* statement, CatalogFunctionId id, const std::vector<Support::Variant>& arguments, bool metadataId);

    // Catalog and schema arguments the data source cannot take, then the
    // bookmark rule.
    static void CheckOptionalFeaturesSupportedForCatalogFunction(
        Statement* statement, CatalogFunctionId id, const std::vector<Support::Variant>& arguments);

    // The SQLTables forms that list catalogs, schemas or table types; only
    // while the arguments are patterns (metadataId false).
    static CatalogFunctionId CheckForSQLTablesSpecialCases(
        CatalogFunctionId id, const std::vector<Support::Variant>& arguments, bool metadataId);

    // The connection's current catalog, the null string when it has none;
    // asPattern escapes the escape character, "%" and "_".
    static Support::orvex_wstring GetCurrentCatalog(Statement* statement, bool asPattern);

    static void CheckInvalidCatalogNameLength(Statement* statement, const Support::Variant& argument);
    static void CheckInvalidSchemaNameLength(Statement* statement, const Support::Variant& argument);
    static void CheckInvalidTableNameLength(Statement* statement, const Support::Variant& argument);
    static void CheckInvalidColumnNameLength(Statement* statement, const Support::Variant& argument);
    static void CheckInvalidProcedureNameLength(Statement* statement, const Support::Variant& argument);
    static void CheckInvalidUseOfNullPointerForCatalogName(Statement* statement, const Support::Variant& argument, bool metadataId);
    static void CheckInvalidUseOfNullPointerForSchemaName(Statement* statement, const Support::Variant& argument, bool metadataId);
    static void CheckCatalogSpecifiedButNotSupported(Statement* statement, const Support::Variant& argument);
    static void CheckSchemaSpecifiedButNotSupported(Statement* statement, const Support::Variant& argument);
    static void CheckBookmarksNotSupportedForCursorType(Statement* statement);

    CatalogFunctionUtilities() = delete;
};
}
}
