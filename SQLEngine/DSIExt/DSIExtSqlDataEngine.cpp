/*
 * Turns SQL text into a query executor and catalog requests into sorted results. A prepare parses
 * the text, installs a fresh context, builds the algebraic statement, settles the parameters'
 * types and passes the statement to CreateQueryExecutor. A catalog request gets a source for its
 * id, has the base class wrap it, and sorts the wrapped rows by keys chosen from the same id and
 * restrictions. Both paths run through virtual hooks; the versions here find no table or procedure
 * and supply no metadata helper, so a derived engine overrides the ones it needs. The calls share
 * the property map and the context, which GetContext refuses to return until one is installed.
 */
#include "SQLEngine/DSIExt/DSIExtSqlDataEngine.h"

#include "DSI/DSIPropertyUtilities.h"
#include "DSI/IConnection.h"
#include "DSI/IStatement.h"
#include "DSI/Metadata/DSIEmptyMetadataSource.h"
#include "DSI/Metadata/DSITableTypeOnlyMetadataSource.h"
#include "SQLEngine/DSIExt/DSIExtCatalogsOnlyMetadataSource.h"
#include "SQLEngine/DSIExt/DSIExtColumnsMetadataSource.h"
#include "SQLEngine/DSIExt/DSIExtMetadataSortKeyRows.h"
#include "SQLEngine/DSIExt/DSIExtPrimaryKeysMetadataSource.h"
#include "SQLEngine/DSIExt/DSIExtProcedureColumnsMetadataSource.h"
#include "SQLEngine/DSIExt/DSIExtProceduresMetadataSource.h"
#include "SQLEngine/DSIExt/DSIExtSchemasOnlyMetadataSource.h"
#include "SQLEngine/DSIExt/DSIExtStatisticsMetadataSource.h"
#include "SQLEngine/DSIExt/DSIExtSortedResultSet.h"
#include "SQLEngine/DSIExt/DSIExtTablesMetadataSource.h"
#include "Support/AttributeData.h"
#include "Support/ILogger.h"
#include "SQLEngine/AEBuilder/AEAetBuilder.h"
#include "SQLEngine/AETree/AETreeDumpPoint.h"
#include "SQLEngine/AETree/AETreeLog.h"
#include "SQLEngine/AETree/Statement/AEStatements.h"
#include "SQLEngine/DSIExt/DSIExtCustomBehaviorProvider.h"
#include "SQLEngine/DSIExt/DSIExtMetadataHelper.h"
#include "SQLEngine/DSIExt/DSIExtDataEnginePropertyDefaultRows.h"
#include "SQLEngine/DSIExt/DSIExtOperationHandlerFactory.h"
#include "SQLEngine/DSIExt/DSIExtPassdownInformation.h"
#include "DSI/DSIException.h"
#include "SQLEngine/AETree/Value/AEParameter.h"
#include "SQLEngine/DSIExt/DSIExtProcedure.h"
#include "SQLEngine/DSIExt/DSIExtQueryExecutor.h"
#include "SQLEngine/DSIExt/DSIExtResultSet.h"
#include "SQLEngine/DSIExt/TableSpecification.h"
#include "SQLEngine/Parser/PSParseTreeLog.h"
#include "SQLEngine/Parser/PSParser.h"
#include "SQLEngine/Parser/PSRootParseNode.h"
#include "SQLEngine/SEErrorPlace.h"

#include <memory>
#include <string>

namespace Orvex {
namespace SQLEngine {

namespace {

const char* const SOURCE_PATH = "DSIExt/DSIExtSqlDataEngine.cpp";

// Called inside the base-class initializer, so a null statement is refused before the base
// constructor receives it.
DSI::IStatement* RequireStatement(DSI::IStatement* statement)
{
    if (nullptr == statement)
    {
        SE_THROW_INVALID_ARG(SOURCE_PATH);
    }
    return statement;
}

constexpr const char* CLASS_NAME = "DSIExtSqlDataEngine";

// Property keys Prepare reads itself.
const DSIExtDataEnginePropertyKey TREE_LOG_MASK = DSIExtDataEnginePropertyKey(4);
const DSIExtDataEnginePropertyKey IGNORE_SQL_LIMITS = DSIExtDataEnginePropertyKey(6);
const DSIExtDataEnginePropertyKey LOG_PARSE_TREE = DSIExtDataEnginePropertyKey(7);

// Only an exact "Y" switches a text property on.
bool IsExactlyYes(const Support::AttributeData* value)
{
    // A property that yields no text counts as off instead of being dereferenced.
    const Support::orvex_wstring* text = value->GetWStringValue();
    return (nullptr != text) && (*text == Support::orvex_wstring("Y"));
}

} // namespace

DSIExtSqlDataEngine::DSIExtSqlDataEngine(DSI::IStatement* statement, bool useDefaultProperties)
    : DSIDataEngine(RequireStatement(statement))
{
    if (useDefaultProperties)
    {
        // SetProperty is virtual, but during construction the call reaches this class's version,
        // so a derived override does not see these defaults being set. Without the flag nothing is
        // set here, and the properties Prepare reads (keys 4, 6 and 7) need values before the
        // first prepare.
        SetDefaultPropertyValues();
    }
}

DSIExtSqlDataEngine::~DSIExtSqlDataEngine() = default;

DSI::IQueryExecutor* DSIExtSqlDataEngine::Prepare(const Support::orvex_wstring& sqlText)
{
    const bool ignoreLimits = IsExactlyYes(GetProperty(IGNORE_SQL_LIMITS));
    const std::unique_ptr<PSRootParseNode> parseTree(
        PSParser::Parse(m_statement->GetParentConnection(), sqlText, ignoreLimits));

    // Comes after the parse, so text that fails to parse leaves the previous context in place. It
    // must come before the build, because the builder is handed this engine and the steps below
    // read the parameters and the dump mask from the new context.
    InstallNewContext();

    // The trace files hold the statement's literals: written only when asked for.
    if (IsExactlyYes(GetProperty(LOG_PARSE_TREE)))
    {
        PSParseTreeLog log(Support::orvex_wstring("ParseTree.log"));
        // Makes a 68-character separator line: the ten characters of "ParseTree " and 58 equals
        // signs.
        const std::string header = "ParseTree " + std::string(58, '=');
        log.LogTrace("Orvex::SQLEngine", CLASS_NAME, "Prepare", "%s", header.c_str());
        log.DumpParseTreeToLog(parseTree->GetRootNode());
    }

    Support::AutoPtr<AEStatements> statements(new AEStatements());
    Support::AutoPtr<AEStatement> statement = AEAetBuilder::Build(parseTree->GetRootNode(), this);

    // Every parameter's type is settled before the prepare ends: one that took none from its
    // place in the tree fails here.
    for (AEParameter* parameter : m_context->GetNonDefaultParameters())
    {
        // The returned metadata is not used; the call is made for the error it raises.
        parameter->GetMetadata();
    }

    // The mask is a number property, unlike the two "Y" switches above. The dump has to precede
    // the move below, which leaves `statement` empty.
    AETreeLog::DumpAtPoint(statement.Get(), m_context->GetProperty(TREE_LOG_MASK)->GetUInt32Value(),
        AE_TREE_DUMP_PRE_OPTIMIZE, CLASS_NAME, "Prepare");

    statements->AddStatement(std::move(statement));
    return CreateQueryExecutor(std::move(statements));
}

// Existence means that the virtual OpenTable returns a table, so the answer follows the derived
// engine's override and is false with the base version. An error thrown by OpenTable passes
// through and is not turned into false.
bool DSIExtSqlDataEngine::DoesTableExist(
    const Support::orvex_wstring& catalog, const Support::orvex_wstring& schema, const Support::orvex_wstring& table)
{
    Support::ILogger* log = GetLog();
    if (nullptr != log)
    {
        log->LogFunctionEntrance("Orvex::SQLEngine", CLASS_NAME, "DoesTableExist");
    }
    const Support::SharedPtr<DSIExtResultSet> opened = OpenTable(catalog, schema, table, DSIEXT_TABLE_OPEN_READ);
    return !opened.IsNull();
}

Support::AutoPtr<DSIExtMetadataHelper> DSIExtSqlDataEngine::CreateMetadataHelper()
{
    return Support::AutoPtr<DSIExtMetadataHelper>();
}

// Calls the hook anew on each request and caches nothing, so one metadata source never shares its
// helper with another through this method. The empty pointer the base hook returns becomes an
// exception here, which spares the sources a null check.
Support::AutoPtr<DSIExtMetadataHelper> DSIExtSqlDataEngine::GetMetadataHelper()
{
    Support::AutoPtr<DSIExtMetadataHelper> helper = CreateMetadataHelper();
    if (helper.IsNull())
    {
        throw DSI::DSIException(Support::DiagState(101), Support::orvex_wstring("FuncNotSupported"));
    }
    return helper;
}

namespace {

// Being noreturn lets CreateDefaultMetadataImplementation end its default case without a return
// value. The id goes into the message as decimal text.
[[noreturn]] void ThrowInvalidMetadataTableID(DSI::DSIMetadataTableID tableId)
{
    throw DSI::DSIException(Support::orvex_wstring(L"InvalidMetadataTableID"),
        {Support::orvex_wstring(std::to_string(static_cast<std::int32_t>(tableId)))});
}

// Callers run this before GetMetadataHelper, so a missing connection capability is reported
// without a helper being created first.
void RequireSupport(bool supported)
{
    if (!supported)
    {
        throw DSI::DSIException(Support::DiagState(101), Support::orvex_wstring("FuncNotSupported"));
    }
}

// Appends after whatever `keys` already holds, in the row's column order, so earlier columns take
// precedence in the sort. Only the first m_count entries of m_columns are in use, and `true` asks
// for ascending order.
void AppendSortKeys(const DSIExtMetadataSortKeyRow& row, std::vector<SESortSpec>& keys)
{
    for (std::size_t index = 0; index < row.m_count; ++index)
    {
        keys.push_back(SESortSpec{row.m_columns[index], true});
    }
}

} // namespace

DSI::IResult* DSIExtSqlDataEngine::GetMetadataResultImplementation(DSI::DSIMetadataTableID tableId,
    const DSI::DSIMetadataRestrictionMap& restrictions, DSI::DSIMetadataSource* source,
    std::vector<DSI::DSIOutputMetadataColumn*>& columns, std::vector<DSI::DSIMetadataFilter*>& filters)
{
    if (nullptr == source)
    {
        // Goes through the virtual hook, so an engine can replace the source for one id and leave
        // the wrapping and sorting below as they are.
        source = CreateDefaultMetadataImplementation(tableId, restrictions);
    }
    // The base wraps the source in the id's filtering result and owns it from here on.
    Support::AutoPtr<DSI::IResult> wrapper(
        DSI::DSIDataEngine::GetMetadataResultImplementation(tableId, restrictions, source, columns, filters));
    std::vector<SESortSpec> keys;
    // Throws for an id without sort keys. By then the AutoPtr holds the wrapper, so the wrapper is
    // released together with the source it owns.
    BuildMetadataSortSpecs(tableId, restrictions, keys);
    const unsigned int nullCollation =
        m_statement->GetParentConnection()->GetProperty(DSI::DSIConnPropertyKey(89))->GetUInt32Value();
    return new DSIExtSortedResultSet(std::move(wrapper), keys, nullptr, nullCollation);
}

// Sources differ in what they need: some take a metadata helper to walk catalog objects, some only
// the engine, some just the restrictions. The capability checks come first in their cases, so no
// source is allocated for a request that is going to be refused.
DSI::DSIMetadataSource* DSIExtSqlDataEngine::CreateDefaultMetadataImplementation(
    DSI::DSIMetadataTableID tableId, const DSI::DSIMetadataRestrictionMap& restrictions)
{
    DSI::IConnection* connection = m_statement->GetParentConnection();
    switch (tableId)
    {
        case DSI::DSI_TABLES_METADATA:
            return new DSIExtTablesMetadataSource(restrictions, GetMetadataHelper(), this);
        case DSI::DSI_CATALOGONLY_METADATA:
            RequireSupport(DSI::DSIPropertyUtilities::HasCatalogSupport(connection));
            return new DSIExtCatalogsOnlyMetadataSource(restrictions, GetMetadataHelper());
        case DSI::DSI_SCHEMAONLY_METADATA:
            RequireSupport(DSI::DSIPropertyUtilities::HasSchemaSupport(connection));
            return new DSIExtSchemasOnlyMetadataSource(restrictions, GetMetadataHelper());
        case DSI::DSI_TABLETYPEONLY_METADATA:
            return new DSI::DSITableTypeOnlyMetadataSource(restrictions);
        case DSI::DSI_COLUMNS_METADATA:
            return new DSIExtColumnsMetadataSource(restrictions, GetMetadataHelper(), this);
        case DSI::DSI_PRIMARY_KEYS_METADATA:
            // This source and the statistics source are made without a metadata helper, so an
            // engine that supplies none can still serve both.
            return new DSIExtPrimaryKeysMetadataSource(restrictions, this);
        case DSI::DSI_STATISTICS_METADATA:
            return new DSIExtStatisticsMetadataSource(restrictions, this);
        case DSI::DSI_PROCEDURES_METADATA:
            RequireSupport(DSI::DSIPropertyUtilities::HasStoredProcedureSupport(connection));
            return new DSIExtProceduresMetadataSource(restrictions, GetMetadataHelper(), this);
        case DSI::DSI_PROCEDURE_COLUMNS_METADATA:
            RequireSupport(DSI::DSIPropertyUtilities::HasStoredProcedureSupport(connection));
            return new DSIExtProcedureColumnsMetadataSource(restrictions, GetMetadataHelper(), this);
        case DSI::DSI_TABLE_PRIVILEGES_METADATA:
        case DSI::DSI_COLUMN_PRIVILEGES_METADATA:
        case DSI::DSI_FOREIGN_KEYS_METADATA:
        case DSI::DSI_SPECIAL_COLUMNS_METADATA:
        case DSI::DSI_TYPE_INFO_METADATA:
            // These ids are known but have no data in the base engine, so they are answered with
            // the empty source and not with an error. An engine that has such data passes its own
            // source or overrides this method.
            return new DSI::DSIEmptyMetadataSource(restrictions);
        default:
            ThrowInvalidMetadataTableID(tableId);
    }
}

// Foreign keys have two possible orders, chosen by the restrictions; other ids take their order
// from a fixed table of rows.
void DSIExtSqlDataEngine::BuildMetadataSortSpecs(DSI::DSIMetadataTableID tableId,
    const DSI::DSIMetadataRestrictionMap& restrictions, std::vector<SESortSpec>& keys)
{
    if (DSI::DSI_FOREIGN_KEYS_METADATA == tableId)
    {
        // A restriction stored with a null value counts as absent, the same as one that is not in
        // the map.
        const auto present = [&restrictions](DSI::DSIOutputMetadataColumnTag tag) {
            const auto found = restrictions.find(tag);
            return (restrictions.end() != found) && !found->second.IsNull();
        };
        // The primary-key table is tested first, so it decides the order when both table names are
        // given. With neither name no key is appended and no error is raised.
        if (present(DSI::DSI_PKTABLE_NAME_TAG))
        {
            AppendSortKeys(DSIEXT_FOREIGN_KEYS_BY_PK_TABLE_SORT_KEYS, keys);
        }
        else if (present(DSI::DSI_FKTABLE_NAME_TAG))
        {
            AppendSortKeys(DSIEXT_FOREIGN_KEYS_BY_FK_TABLE_SORT_KEYS, keys);
        }
        return;
    }
    for (const DSIExtMetadataSortKeyRow& row : DSIEXT_METADATA_SORT_KEY_ROWS)
    {
        if (static_cast<std::int32_t>(tableId) == row.m_tableId)
        {
            AppendSortKeys(row, keys);
            return;
        }
    }
    // Reached when no row matches. An id therefore needs a row even if the caller brought its own
    // source, since each catalog result passes through here.
    ThrowInvalidMetadataTableID(tableId);
}

// The empty pointer is a normal answer, not a failure: DoesTableExist reads it as false and the
// statistics source as a table without rows.
Support::SharedPtr<DSIExtResultSet> DSIExtSqlDataEngine::OpenTable(
    const Support::orvex_wstring&, const Support::orvex_wstring&, const Support::orvex_wstring&, DSIExtTableOpenType)
{
    return Support::SharedPtr<DSIExtResultSet>();
}

void DSIExtSqlDataEngine::CreateTable(Support::SharedPtr<TableSpecification>)
{
    throw DSI::DSIException(Support::orvex_wstring("FuncNotSupported"));
}

void DSIExtSqlDataEngine::DropTable(
    const Support::orvex_wstring&, const Support::orvex_wstring&, const Support::orvex_wstring&, DSIExtTableDropOption)
{
    throw DSI::DSIException(Support::orvex_wstring("FuncNotSupported"));
}

Support::SharedPtr<DSIExtProcedure> DSIExtSqlDataEngine::OpenProcedure(
    const Support::orvex_wstring&, const Support::orvex_wstring&, const Support::orvex_wstring&)
{
    return Support::SharedPtr<DSIExtProcedure>();
}

// Needs an installed context, because GetContext throws when there is none; Prepare ensures this
// by calling InstallNewContext first.
DSI::IQueryExecutor* DSIExtSqlDataEngine::CreateQueryExecutor(Support::AutoPtr<AEStatements> statements)
{
    std::unique_ptr<DSIExtQueryExecutor> executor(new DSIExtQueryExecutor(std::move(statements), GetContext(), GetLog()));
    // Runs while the unique_ptr still owns the executor, so a failure here destroys it. Ownership
    // passes to the caller only through the release that follows.
    executor->PrepareResults();
    return executor.release();
}

Support::AttributeData* DSIExtSqlDataEngine::GetProperty(DSIExtDataEnginePropertyKey key)
{
    return m_properties.Get(key);
}

const DSIExtDataEnginePropertyMap& DSIExtSqlDataEngine::GetPropertyMap()
{
    return m_properties;
}

void DSIExtSqlDataEngine::SetProperty(DSIExtDataEnginePropertyKey key, Support::AttributeData* value)
{
    m_properties.Set(key, value);
}

Support::AutoPtr<DSIExtOperationHandlerFactory> DSIExtSqlDataEngine::CreateOperationHandlerFactory()
{
    return Support::AutoPtr<DSIExtOperationHandlerFactory>();
}

Support::AutoPtr<DSIExtPassdownInformation> DSIExtSqlDataEngine::CreatePassdownInformation()
{
    return Support::AutoPtr<DSIExtPassdownInformation>(new DSIExtPassdownInformation());
}

Support::AutoPtr<DSIExtCustomBehaviorProvider> DSIExtSqlDataEngine::CreateCustomBehaviorProvider()
{
    return Support::AutoPtr<DSIExtCustomBehaviorProvider>(new DSIExtCustomBehaviorProvider());
}

// Returns a reference to the member itself, so the next prepare changes what it refers to. Code
// that must keep the present context copies the shared pointer.
const Support::SharedPtr<DSIExtDataEngineContext>& DSIExtSqlDataEngine::GetContext() const
{
    if (m_context.IsNull())
    {
        SE_THROW_INVALID_OPR("GetContext", SOURCE_PATH);
    }
    return m_context;
}

void DSIExtSqlDataEngine::SetDefaultPropertyValues()
{
    for (const DSIExtDataEnginePropertyDefaultRow& row : DSIEXT_DATA_ENGINE_PROPERTY_DEFAULTS)
    {
        // A row with text becomes a wide-string property and any other row a 32-bit number, so a
        // null m_text with m_number 0 stores the number 0. Readers must use the getter of the
        // matching type, as Prepare does for its switches and its mask. SetProperty takes over the
        // newly made value.
        SetProperty(DSIExtDataEnginePropertyKey(row.m_key),
            (nullptr != row.m_text) ? Support::AttributeData::MakeNewWStringAttributeData(Support::orvex_wstring(row.m_text))
                                    : Support::AttributeData::MakeNewUInt32AttributeData(row.m_number));
    }
}

void DSIExtSqlDataEngine::InstallNewContext()
{
    // The new context is constructed before Reset lets go of the old one, so if its constructor
    // throws, the previous context stays installed.
    m_context.Reset(new DSIExtDataEngineContext(m_statement, this));
}

} // namespace SQLEngine
} // namespace Orvex
