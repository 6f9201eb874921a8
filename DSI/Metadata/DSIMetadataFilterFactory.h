#pragma once

#include "DSI/Metadata/DSIMetadataTableID.h"

#include <vector>

namespace Orvex::Support {
class orvex_wstring;
class Variant;
} // namespace Orvex::Support

namespace Orvex::DSI {

class DSIMetadataFilter;

// Turns a catalog function's arguments into filters, appended in argument
// order (the order the result evaluates them). Filters already appended when
// it fails stay with the caller.
class DSIMetadataFilterFactory
{
public:
    DSIMetadataFilterFactory() {}

    // restrictions: the arguments as the ODBC layer collected them (a NULL
    // argument is the null string); escape goes to pattern filters, quote to
    // identifier and value-list filters; metadataId turns every string
    // argument into an identifier; odbc3 makes SQLTables' catalog a pattern.
    // An id above 14 throws "InvalidMetadataTableID".
    static void PopulateDSIMetadataFilterList(
        const std::vector<Support::Variant>& restrictions,
        DSIMetadataTableID tableId,
        const Support::orvex_wstring& escape,
        const Support::orvex_wstring& quote,
        bool metadataId,
        bool odbc3,
        std::vector<DSIMetadataFilter*>& filters);

private:
    struct Request;

    static void MakeFiltersForTablesMetadata(const Request& request);
    static void MakeFiltersForTablePrivilegesMetadata(const Request& request);
    static void MakeFiltersForColumnsMetadata(const Request& request);
    static void MakeFiltersForColumnPrivilegesMetadata(const Request& request);
    static void MakeFiltersForForeignKeysMetadata(const Request& request);
    static void MakeFiltersForPrimaryKeysMetadata(const Request& request);
    static void MakeFiltersForSpecialColumnsMetadata(const Request& request);
    static void MakeFiltersForStatisticsMetadata(const Request& request);
    static void MakeFiltersForProceduresMetadata(const Request& request);
    static void MakeFiltersForProcedureColumnsMetadata(const Request& request);
    static void MakeFiltersForTypeInfoMetadata(const Request& request);
    static void MakeFiltersForCatalogSchemaOnlyMetadata(const Request& request);
};

} // namespace Orvex::DSI
