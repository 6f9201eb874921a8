/*
 * Maps the positional arguments of a catalog function to filters on output column tags.
 * PopulateDSIMetadataFilterList bundles its parameters into a Request and picks one MakeFilters
 * method by table id. That method lists position, tag and kind for its string arguments, and the
 * Request builds a filter for each and appends it to the caller's vector. Row order in those
 * argument arrays is therefore filter order.
 */
#include "DSI/Metadata/DSIMetadataFilterFactory.h"

#include "DSI/DSIException.h"
#include "DSI/Metadata/IDMetadataFilter.h"
#include "DSI/Metadata/OAMetadataFilter.h"
#include "DSI/Metadata/PVMetadataFilter.h"
#include "DSI/Metadata/SmallIntMetadataFilter.h"
#include "DSI/Metadata/VLMetadataFilter.h"
#include "Support/Variant.h"

#include <memory>
#include <string>

namespace Orvex::DSI {

using Support::orvex_wstring;

namespace {

// How one string argument is matched while the metadata-id attribute is off.
enum ArgumentKind
{
    ORDINARY,  // OA
    PATTERN    // PV
};

// One row of a MakeFilters array. The position indexes the restrictions vector and need not start
// at 0: special columns takes its first string from position 1.
struct Argument
{
    std::size_t position;
    DSIOutputMetadataColumnTag tag;
    ArgumentKind kind;
};

} // namespace

// Holds references to the caller's objects, so it must not outlive the
// PopulateDSIMetadataFilterList call that builds it. Its const methods can still append, because
// the vector lies outside the struct.
struct DSIMetadataFilterFactory::Request
{
    const std::vector<Support::Variant>& restrictions;
    const orvex_wstring& escape;
    const orvex_wstring& quote;
    bool metadataId;
    bool odbc3;
    std::vector<DSIMetadataFilter*>& filters;

    // An argument the ODBC layer did not supply counts as NULL.
    const orvex_wstring& Text(std::size_t position) const
    {
        static const orvex_wstring s_null;
        return (position < restrictions.size()) ? restrictions[position].GetWStringValue() : s_null;
    }

    void Append(DSIMetadataFilter* filter) const
    {
        // The unique_ptr owns the filter until push_back has returned, so a failed growth of the
        // vector deletes it instead of leaking it. Releasing before the push would lose that
        // protection.
        std::unique_ptr<DSIMetadataFilter> owned(filter);
        filters.push_back(owned.get());
        owned.release();
    }

    void AddString(const Argument& argument) const
    {
        const orvex_wstring& value = Text(argument.position);
        // The metadata-id flag outranks the argument's kind: with it on, even a PATTERN argument
        // becomes an identifier filter and the escape goes unused. A NULL or absent argument still
        // gets a filter, built on the null string.
        if (metadataId)
        {
            Append(new IDMetadataFilter(value, quote, argument.tag, true));
        }
        else if (PATTERN == argument.kind)
        {
            Append(new PVMetadataFilter(value, escape, argument.tag, true));
        }
        else
        {
            Append(new OAMetadataFilter(value, argument.tag, true));
        }
    }

    template <std::size_t N>
    void AddStrings(const Argument (&arguments)[N]) const
    {
        for (const Argument& argument : arguments)
        {
            AddString(argument);
        }
    }

    void AddSmallInt(std::size_t position, DSIOutputMetadataColumnTag tag) const
    {
        if (position < restrictions.size())
        {
            Append(new SmallIntMetadataFilter(tag, restrictions[position].GetInt16Value()));
        }
    }
};

void DSIMetadataFilterFactory::PopulateDSIMetadataFilterList(
    const std::vector<Support::Variant>& restrictions,
    DSIMetadataTableID tableId,
    const orvex_wstring& escape,
    const orvex_wstring& quote,
    bool metadataId,
    bool odbc3,
    std::vector<DSIMetadataFilter*>& filters)
{
    const Request request{ restrictions, escape, quote, metadataId, odbc3, filters };
    switch (tableId)
    {
        case DSI_TABLES_METADATA: MakeFiltersForTablesMetadata(request); return;
        // These three listings get no filters. For the schema list,
        // DSIMetadataRestrictionGenerator hands argument 0 to the source as the catalog
        // restriction.
        case DSI_CATALOGONLY_METADATA:
        case DSI_SCHEMAONLY_METADATA:
        case DSI_TABLETYPEONLY_METADATA: return;
        case DSI_TABLE_PRIVILEGES_METADATA: MakeFiltersForTablePrivilegesMetadata(request); return;
        case DSI_COLUMNS_METADATA: MakeFiltersForColumnsMetadata(request); return;
        case DSI_COLUMN_PRIVILEGES_METADATA: MakeFiltersForColumnPrivilegesMetadata(request); return;
        case DSI_FOREIGN_KEYS_METADATA: MakeFiltersForForeignKeysMetadata(request); return;
        case DSI_PRIMARY_KEYS_METADATA: MakeFiltersForPrimaryKeysMetadata(request); return;
        case DSI_SPECIAL_COLUMNS_METADATA: MakeFiltersForSpecialColumnsMetadata(request); return;
        case DSI_STATISTICS_METADATA: MakeFiltersForStatisticsMetadata(request); return;
        case DSI_PROCEDURES_METADATA: MakeFiltersForProceduresMetadata(request); return;
        case DSI_PROCEDURE_COLUMNS_METADATA: MakeFiltersForProcedureColumnsMetadata(request); return;
        case DSI_TYPE_INFO_METADATA: MakeFiltersForTypeInfoMetadata(request); return;
        case DSI_CATALOGSCHEMAONLY_METADATA: MakeFiltersForCatalogSchemaOnlyMetadata(request); return;
    }
    // Each case returns, so only an id that matches none of them arrives here.
    throw DSIException(orvex_wstring(L"InvalidMetadataTableID"), { orvex_wstring(std::to_string(tableId)) });
}

void DSIMetadataFilterFactory::MakeFiltersForTablesMetadata(const Request& request)
{
    // Only an ODBC 3 application passes a catalog pattern; ODBC 2 matches it exactly.
    const Argument arguments[] = {
        { 0, DSI_TABLE_CAT_TAG, request.odbc3 ? PATTERN : ORDINARY },
        { 1, DSI_TABLE_SCHEM_TAG, PATTERN },
        { 2, DSI_TABLE_NAME_TAG, PATTERN },
    };
    request.AddStrings(arguments);
    // The table type bypasses AddString, so it stays a value list whether or not metadataId is
    // set.
    request.Append(new VLMetadataFilter(request.Text(3), request.quote, DSI_TABLE_TYPE_TAG, true));
}

void DSIMetadataFilterFactory::MakeFiltersForTablePrivilegesMetadata(const Request& request)
{
    const Argument arguments[] = {
        { 0, DSI_TABLE_CAT_TAG, ORDINARY },
        { 1, DSI_TABLE_SCHEM_TAG, PATTERN },
        { 2, DSI_TABLE_NAME_TAG, PATTERN },
    };
    request.AddStrings(arguments);
}

void DSIMetadataFilterFactory::MakeFiltersForColumnsMetadata(const Request& request)
{
    const Argument arguments[] = {
        { 0, DSI_TABLE_CAT_TAG, ORDINARY },
        { 1, DSI_TABLE_SCHEM_TAG, PATTERN },
        { 2, DSI_TABLE_NAME_TAG, PATTERN },
        { 3, DSI_COLUMN_NAME_TAG, PATTERN },
    };
    request.AddStrings(arguments);
}

void DSIMetadataFilterFactory::MakeFiltersForColumnPrivilegesMetadata(const Request& request)
{
    // Schema and table are matched as ordinary arguments here, unlike in
    // MakeFiltersForColumnsMetadata; only the column name is a pattern.
    const Argument arguments[] = {
        { 0, DSI_TABLE_CAT_TAG, ORDINARY },
        { 1, DSI_TABLE_SCHEM_TAG, ORDINARY },
        { 2, DSI_TABLE_NAME_TAG, ORDINARY },
        { 3, DSI_COLUMN_NAME_TAG, PATTERN },
    };
    request.AddStrings(arguments);
}

void DSIMetadataFilterFactory::MakeFiltersForForeignKeysMetadata(const Request& request)
{
    // Positions 0 to 2 describe the primary key table and 3 to 5 the foreign key table. If only
    // the first is named, the other three still get filters, built on null strings.
    const Argument arguments[] = {
        { 0, DSI_PKTABLE_CAT_TAG, ORDINARY },
        { 1, DSI_PKTABLE_SCHEM_TAG, ORDINARY },
        { 2, DSI_PKTABLE_NAME_TAG, ORDINARY },
        { 3, DSI_FKTABLE_CAT_TAG, ORDINARY },
        { 4, DSI_FKTABLE_SCHEM_TAG, ORDINARY },
        { 5, DSI_FKTABLE_NAME_TAG, ORDINARY },
    };
    request.AddStrings(arguments);
}

void DSIMetadataFilterFactory::MakeFiltersForPrimaryKeysMetadata(const Request& request)
{
    const Argument arguments[] = {
        { 0, DSI_PKTABLE_CAT_TAG, ORDINARY },
        { 1, DSI_PKTABLE_SCHEM_TAG, ORDINARY },
        { 2, DSI_PKTABLE_NAME_TAG, ORDINARY },
    };
    request.AddStrings(arguments);
}

void DSIMetadataFilterFactory::MakeFiltersForSpecialColumnsMetadata(const Request& request)
{
    // Argument 0 (identifier type) and 5 (nullable) go to the restriction map instead.
    const Argument arguments[] = {
        { 1, DSI_TABLE_CAT_TAG, ORDINARY },
        { 2, DSI_TABLE_SCHEM_TAG, ORDINARY },
        { 3, DSI_TABLE_NAME_TAG, ORDINARY },
    };
    request.AddStrings(arguments);
    // Appended after the strings to keep argument order, as the scope is argument 4.
    request.AddSmallInt(4, DSI_SCOPE_TAG);
}

void DSIMetadataFilterFactory::MakeFiltersForStatisticsMetadata(const Request& request)
{
    // Arguments 3 (unique) and 4 (reserved) go to the restriction map instead.
    const Argument arguments[] = {
        { 0, DSI_TABLE_CAT_TAG, ORDINARY },
        { 1, DSI_TABLE_SCHEM_TAG, ORDINARY },
        { 2, DSI_TABLE_NAME_TAG, ORDINARY },
    };
    request.AddStrings(arguments);
}

void DSIMetadataFilterFactory::MakeFiltersForProceduresMetadata(const Request& request)
{
    // The catalog is ordinary for both ODBC versions; odbc3 is consulted only for the tables
    // request.
    const Argument arguments[] = {
        { 0, DSI_TABLE_CAT_TAG, ORDINARY },
        { 1, DSI_TABLE_SCHEM_TAG, PATTERN },
        { 2, DSI_PROCEDURE_NAME_TAG, PATTERN },
    };
    request.AddStrings(arguments);
}

void DSIMetadataFilterFactory::MakeFiltersForProcedureColumnsMetadata(const Request& request)
{
    const Argument arguments[] = {
        { 0, DSI_TABLE_CAT_TAG, ORDINARY },
        { 1, DSI_TABLE_SCHEM_TAG, PATTERN },
        { 2, DSI_PROCEDURE_NAME_TAG, PATTERN },
        { 3, DSI_COLUMN_NAME_TAG, PATTERN },
    };
    request.AddStrings(arguments);
}

// Type 12 adds one filter holding 12 on the data type column, while 0 or a missing argument adds
// none and leaves the list unrestricted.
void DSIMetadataFilterFactory::MakeFiltersForTypeInfoMetadata(const Request& request)
{
    // The data engine has already mapped the type to this ODBC version; 0 is SQL_ALL_TYPES.
    if (!request.restrictions.empty() && (0 != request.restrictions[0].GetInt16Value()))
    {
        request.AddSmallInt(0, DSI_DATA_TYPE_TAG);
    }
}

void DSIMetadataFilterFactory::MakeFiltersForCatalogSchemaOnlyMetadata(const Request& request)
{
    // The catalog is a pattern here regardless of odbc3, unlike in the tables request.
    const Argument arguments[] = {
        { 0, DSI_TABLE_CAT_TAG, PATTERN },
        { 1, DSI_TABLE_SCHEM_TAG, PATTERN },
    };
    request.AddStrings(arguments);
}

} // namespace Orvex::DSI
