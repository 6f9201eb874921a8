#pragma once

#include "Support/Variant.h"
#include "Support/orvex_wstring.h"

#include <sql.h>

#include <initializer_list>
#include <vector>

namespace Orvex
{
namespace ODBC
{
class Statement;

// The argument lists of the catalog exports: every argument in the order of
// the function's prototype, the catalog defaulted to the connection's current
// catalog, run on the statement through its connection.
class CatalogArgumentBuilder
{
public:
    typedef std::vector<Support::Variant> Arguments;

    // A null catalog becomes the current catalog (escaped as a pattern when
    // asked) while the data source has catalogs and SQL_ATTR_METADATA_ID is
    // not SQL_TRUE; any other catalog, the empty one included, goes as it is.
    static void AddCatalogParameter(
        Statement* statement, const Support::orvex_wstring& catalog, bool escapeAsPattern, Arguments& list);

    static SQLRETURN DoTablesW(
        Statement* statement,
        const Support::orvex_wstring& catalog,
        const Support::orvex_wstring& schema,
        const Support::orvex_wstring& table,
        const Support::orvex_wstring& tableType);

    static SQLRETURN DoColumnsW(
        Statement* statement,
        const Support::orvex_wstring& catalog,
        const Support::orvex_wstring& schema,
        const Support::orvex_wstring& table,
        const Support::orvex_wstring& column);

    static SQLRETURN DoColumnPrivilegesW(
        Statement* statement,
        const Support::orvex_wstring& catalog,
        const Support::orvex_wstring& schema,
        const Support::orvex_wstring& table,
        const Support::orvex_wstring& column);

    static SQLRETURN DoTablePrivilegesW(
        Statement* statement,
        const Support::orvex_wstring& catalog,
        const Support::orvex_wstring& schema,
        const Support::orvex_wstring& table);

    static SQLRETURN DoStatisticsW(
        Statement* statement,
        const Support::orvex_wstring& catalog,
        const Support::orvex_wstring& schema,
        const Support::orvex_wstring& table,
        unsigned short unique,
        unsigned short reserved);

    static SQLRETURN DoSpecialColumnsW(
        Statement* statement,
        short identifierType,
        const Support::orvex_wstring& catalog,
        const Support::orvex_wstring& schema,
        const Support::orvex_wstring& table,
        short scope,
        short nullable);

    static SQLRETURN DoProceduresW(
        Statement* statement,
        const Support::orvex_wstring& catalog,
        const Support::orvex_wstring& schema,
        const Support::orvex_wstring& procedure);

    static SQLRETURN DoProcedureColumnsW(
        Statement* statement,
        const Support::orvex_wstring& catalog,
        const Support::orvex_wstring& schema,
        const Support::orvex_wstring& procedure,
        const Support::orvex_wstring& column);

    static SQLRETURN DoPrimaryKeysW(
        Statement* statement,
        const Support::orvex_wstring& catalog,
        const Support::orvex_wstring& schema,
        const Support::orvex_wstring& table);

    static SQLRETURN DoGetTypeInfoW(Statement* statement, short dataType);

    // Both catalogs go in unchanged.
    static SQLRETURN DoForeignKeysW(
        Statement* statement,
        const Support::orvex_wstring& pkCatalog,
        const Support::orvex_wstring& pkSchema,
        const Support::orvex_wstring& pkTable,
        const Support::orvex_wstring& fkCatalog,
        const Support::orvex_wstring& fkSchema,
        const Support::orvex_wstring& fkTable);

    CatalogArgumentBuilder() = delete;

private:
    // The defaulted catalog, then rest, run as function id.
    static SQLRETURN RunWithCatalog(
        Statement* statement,
        int functionId,
        const Support::orvex_wstring& catalog,
        bool escapeAsPattern,
        std::initializer_list<Support::Variant> rest);

    static SQLRETURN Run(Statement* statement, int functionId, const Arguments& arguments);
};
}
}
