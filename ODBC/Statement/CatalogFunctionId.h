#pragma once

namespace Orvex
{
namespace ODBC
{
// The catalog functions as the entry points, the connection and the statement
// pass them on, each with its list of argument values. 1 to 3 never come from
// the entry points: the statement derives them from SQLTables' arguments.
enum CatalogFunctionId : int
{
    CATALOG_FUNCTION_TABLES = 0,
    CATALOG_FUNCTION_TABLES_CATALOGS = 1,
    CATALOG_FUNCTION_TABLES_SCHEMAS = 2,
    CATALOG_FUNCTION_TABLES_TABLE_TYPES = 3,
    CATALOG_FUNCTION_TABLE_PRIVILEGES = 4,
    CATALOG_FUNCTION_COLUMNS = 5,
    CATALOG_FUNCTION_COLUMN_PRIVILEGES = 6,
    CATALOG_FUNCTION_FOREIGN_KEYS = 7,
    CATALOG_FUNCTION_PRIMARY_KEYS = 8,
    CATALOG_FUNCTION_SPECIAL_COLUMNS = 9,
    CATALOG_FUNCTION_STATISTICS = 10,
    CATALOG_FUNCTION_PROCEDURES = 11,
    CATALOG_FUNCTION_PROCEDURE_COLUMNS = 12,
    CATALOG_FUNCTION_TYPE_INFO = 13
};

// The highest id; every id up to it has a name and a metadata table.
constexpr int CATALOG_FUNCTION_LAST = CATALOG_FUNCTION_TYPE_INFO;
}
}
