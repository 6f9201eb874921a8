/*
 * Turns a catalog request into a result set. The arguments become filters and a restriction map,
 * the data source's MakeNewMetadataTable supplies the rows, the column factory adds the output
 * columns, and GetMetadataResultImplementation wraps them all in the result class that suits the
 * table id. Ownership moves along the same path: until a result has taken the parts over,
 * MakeNewMetadataResult frees them on failure. The ODBC version is read once at construction and
 * steers the mapping of datetime type codes.
 */
#include "DSI/DSIDataEngine.h"

#include "DSI/DSIException.h"
#include "DSI/IConnection.h"
#include "DSI/IDriver.h"
#include "DSI/IEnvironment.h"
#include "DSI/IStatement.h"
#include "DSI/Metadata/BasicFilteredMetadataResult.h"
#include "DSI/Metadata/DSIEmptyMetadataSource.h"
#include "DSI/Metadata/DSIMetadataFilter.h"
#include "DSI/Metadata/DSIMetadataFilterFactory.h"
#include "DSI/Metadata/DSIMetadataRestrictionGenerator.h"
#include "DSI/Metadata/DSIOutputMetadataColumn.h"
#include "DSI/Metadata/DSIOutputMetadataColumnFactory.h"
#include "DSI/Metadata/NullColumnsMetadataResult.h"
#include "Support/AttributeData.h"
#include "Support/Variant.h"

#include <memory>
#include <string>

namespace Orvex::DSI {

namespace {

// Deletes what a vector still owns and leaves it empty.
template <typename T>
void DeleteAll(std::vector<T*>& items)
{
    for (T* item : items)
    {
        delete item;
    }
    items.clear();
}

} // namespace

// The statement is not owned, and it must already lead to its connection and environment because
// the version is read through them here. A later change of the environment property is not
// noticed.
DSIDataEngine::DSIDataEngine(IStatement* statement) : m_statement(statement), m_isODBC3(true)
{
    DetermineODBCVer();
}

DSIDataEngine::~DSIDataEngine()
{
}

IResult* DSIDataEngine::MakeNewMetadataResult(
    DSIMetadataTableID tableId,
    const std::vector<Support::Variant>& restrictions,
    const Support::orvex_wstring& escapeChar,
    const Support::orvex_wstring& identifierQuoteChar,
    bool isMetadataId)
{
    // Only type-info arguments are type codes. For an ODBC 3 application a requested 9 becomes 91
    // here, before the filters and the restriction map are built from it.
    const std::vector<Support::Variant> arguments =
        (DSI_TYPE_INFO_METADATA == tableId) ? MapTypeValuesIfNecessary(restrictions) : restrictions;

    std::vector<DSIMetadataFilter*> filters;
    std::vector<DSIOutputMetadataColumn*> columns;
    try
    {
        DSIMetadataFilterFactory::PopulateDSIMetadataFilterList(
            arguments, tableId, escapeChar, identifierQuoteChar, isMetadataId, IsODBCVersion3(), filters);

        // A local that ends with this call, so a source that needs the restrictions while rows are
        // fetched must hold its own copy.
        DSIMetadataRestrictionMap restrictionMap;
        DSIMetadataRestrictionGenerator generator(restrictionMap, ShouldPerformFiltering());
        generator.PopulateDSIInputFilterMap(tableId, arguments, filters);

        // Held by a unique_ptr because building the columns below can still throw.
        std::unique_ptr<DSIMetadataSource> source(
            MakeNewMetadataTable(tableId, restrictionMap, escapeChar, identifierQuoteChar, isMetadataId));
        DSIOutputMetadataColumnFactory::PopulateDSIOutputMetadataColumnList(m_statement, tableId, columns);
        return GetMetadataResultImplementation(tableId, restrictionMap, source.release(), columns, filters);
    }
    catch (...)
    {
        // A result empties both vectors when it takes their contents over, so what is found here
        // has no other owner and is not deleted twice.
        DeleteAll(filters);
        DeleteAll(columns);
        throw;
    }
}

void DSIDataEngine::SetDirectExecute()
{
}

IResult* DSIDataEngine::GetMetadataResultImplementation(
    DSIMetadataTableID tableId,
    const DSIMetadataRestrictionMap& restrictions,
    DSIMetadataSource* source,
    std::vector<DSIOutputMetadataColumn*>& columns,
    std::vector<DSIMetadataFilter*>& filters)
{
    // A result constructor owns the source from its start, so the source is
    // released only into the constructor call, after every other argument.
    std::unique_ptr<DSIMetadataSource> owned(source);
    Support::ILogger* log = GetLog();
    if (!owned)
    {
        owned.reset(new DSIEmptyMetadataSource(restrictions));
        // Filtering is passed as true here without asking ShouldPerformFiltering.
        return new BasicFilteredMetadataResult(owned.release(), columns, filters, log, true);
    }
    switch (tableId)
    {
        case DSI_TABLES_METADATA:
        case DSI_TABLE_PRIVILEGES_METADATA:
        case DSI_COLUMNS_METADATA:
        case DSI_COLUMN_PRIVILEGES_METADATA:
        case DSI_FOREIGN_KEYS_METADATA:
        case DSI_PRIMARY_KEYS_METADATA:
        case DSI_SPECIAL_COLUMNS_METADATA:
        case DSI_STATISTICS_METADATA:
        case DSI_PROCEDURES_METADATA:
        case DSI_PROCEDURE_COLUMNS_METADATA:
        case DSI_TYPE_INFO_METADATA:
        {
            // Worked out before the call below: it can throw, and in the argument list it might
            // run after release() had already given the source up.
            const bool filtering = ShouldPerformFiltering();
            return new BasicFilteredMetadataResult(owned.release(), columns, filters, log, filtering);
        }
        case DSI_CATALOGONLY_METADATA:
        case DSI_SCHEMAONLY_METADATA:
        case DSI_TABLETYPEONLY_METADATA:
        case DSI_CATALOGSCHEMAONLY_METADATA:
            return new NullColumnsMetadataResult(owned.release(), columns, filters, log);
    }
    // On this path owned deletes the source, while the columns and filters stay in the caller's
    // vectors for the caller to free.
    throw DSIException(Support::orvex_wstring(L"InvalidMetadataTableID"),
        { Support::orvex_wstring(std::to_string(static_cast<std::int32_t>(tableId))) });
}

bool DSIDataEngine::IsODBCVersion3()
{
    return m_isODBC3;
}

Support::ILogger* DSIDataEngine::GetLog()
{
    return m_statement->GetLog();
}

bool DSIDataEngine::ShouldPerformFiltering()
{
    IDriver* driver = m_statement->GetParentConnection()->GetParentEnvironment()->GetParentDriver();
    // Read anew on each call, so a changed driver property takes effect with the next request.
    // DSIDriver's default for key 22 is 1, which means filtering is on unless a driver sets
    // something else.
    return 1 == driver->GetProperty(DSIDriverPropertyKey(22))->GetUInt32Value();
}

// The two ranges lie 82 apart: 10 becomes 92 for ODBC 3, and 92 becomes 10 for ODBC 2. Codes
// already in this version's range, and others such as 4, come back unchanged, so mapping a value
// twice does no harm.
short DSIDataEngine::ProcessFilterValue(short type)
{
    // SQL_DATE, SQL_TIME, SQL_TIMESTAMP (9 to 11) against SQL_TYPE_DATE, ... (91 to 93).
    if (m_isODBC3)
    {
        return ((9 <= type) && (type <= 11)) ? static_cast<short>(type + 82) : type;
    }
    return ((91 <= type) && (type <= 93)) ? static_cast<short>(type - 82) : type;
}

std::vector<Support::Variant> DSIDataEngine::MapTypeValuesIfNecessary(const std::vector<Support::Variant>& restrictions)
{
    std::vector<Support::Variant> mapped;
    mapped.reserve(restrictions.size());
    for (const Support::Variant& restriction : restrictions)
    {
        // The cast picks the 16-bit Variant. Each element is read as a number, so this must not be
        // used on restrictions that hold names.
        mapped.emplace_back(static_cast<std::int16_t>(ProcessFilterValue(restriction.GetInt16Value())));
    }
    return mapped;
}

void DSIDataEngine::DetermineODBCVer()
{
    IEnvironment* environment = m_statement->GetParentConnection()->GetParentEnvironment();
    // Only the value 2 selects ODBC 2; any other, such as 3 or 380, counts as version 3.
    m_isODBC3 = (2 != environment->GetProperty(DSIEnvPropertyKey(3))->GetInt32Value());
}

} // namespace Orvex::DSI
