#pragma once

#include "DSI/DSIDataEngine.h"
#include "SQLEngine/DSIExt/DSIExtDataEngineContext.h"
#include "SQLEngine/DSIExt/DSIExtDataEnginePropertyMap.h"
#include "SQLEngine/DSIExt/DSIExtTableDropOption.h"
#include "SQLEngine/DSIExt/DSIExtTableOpenType.h"
#include "Support/AutoPtr.h"
#include "Support/SharedPtr.h"
#include "SQLEngine/SESortSpec.h"

#include <vector>

namespace Orvex {
namespace SQLEngine {

class AEStatements;
class DSIExtCustomBehaviorProvider;
class DSIExtMetadataHelper;
class DSIExtOperationHandlerFactory;
class DSIExtPassdownInformation;
class DSIExtProcedure;
class DSIExtResultSet;
class TableSpecification;

// The base of a data engine that has the SQL engine parse and plan its statements: it keeps
// the data-engine properties and the context of the last prepare, and offers the hooks
// through which a derived engine changes the engine's behaviour.
class DSIExtSqlDataEngine : public DSI::DSIDataEngine
{
public:
    // With `useDefaultProperties` the properties start at their defaults. A null statement
    // is an internal error.
    DSIExtSqlDataEngine(DSI::IStatement* statement, bool useDefaultProperties);

    ~DSIExtSqlDataEngine() override;

    // Parses the text, builds its algebraic statement against this engine's tables and returns
    // the executor made for it (owned by the caller). The context made here stays installed
    // when a later step fails.
    DSI::IQueryExecutor* Prepare(const Support::orvex_wstring& sqlText) override;

    // Whether OpenTable finds the table for reading; the table is released at once.
    virtual bool DoesTableExist(
        const Support::orvex_wstring& catalog, const Support::orvex_wstring& schema, const Support::orvex_wstring& table);

    // The table with its columns, or an empty pointer when the engine has no such table. An
    // engine whose statements name tables supplies it; the base has none.
    virtual Support::SharedPtr<DSIExtResultSet> OpenTable(const Support::orvex_wstring& catalog,
        const Support::orvex_wstring& schema, const Support::orvex_wstring& table, DSIExtTableOpenType openType);

    // Without an override: "FuncNotSupported".
    virtual void CreateTable(Support::SharedPtr<TableSpecification> newTable);
    virtual void DropTable(const Support::orvex_wstring& catalog, const Support::orvex_wstring& schema,
        const Support::orvex_wstring& table, DSIExtTableDropOption option);

    // Empty: the base knows no procedures.
    virtual Support::SharedPtr<DSIExtProcedure> OpenProcedure(const Support::orvex_wstring& catalog,
        const Support::orvex_wstring& schema, const Support::orvex_wstring& procedure);

    // Takes the statements over; the executor returned has prepared its results.
    virtual DSI::IQueryExecutor* CreateQueryExecutor(Support::AutoPtr<AEStatements> statements);

    // Still owned by the engine; a key without a value raises "InvalidDataEngineProp".
    virtual Support::AttributeData* GetProperty(DSIExtDataEnginePropertyKey key);

    virtual const DSIExtDataEnginePropertyMap& GetPropertyMap();

    // Takes the value over, replacing the one held under the key.
    virtual void SetProperty(DSIExtDataEnginePropertyKey key, Support::AttributeData* value);

    // Null: no filters, joins or aggregations are passed down.
    virtual Support::AutoPtr<DSIExtOperationHandlerFactory> CreateOperationHandlerFactory();

    virtual Support::AutoPtr<DSIExtPassdownInformation> CreatePassdownInformation();

    // A provider without objects; the data-engine context initializes them.
    virtual Support::AutoPtr<DSIExtCustomBehaviorProvider> CreateCustomBehaviorProvider();

    // Null: the catalog functions over tables, schemas, columns and procedures are not supported.
    virtual Support::AutoPtr<DSIExtMetadataHelper> CreateMetadataHelper();

    // A new helper for one catalog walk; "FuncNotSupported" (HYC00) when the engine supplies none.
    Support::AutoPtr<DSIExtMetadataHelper> GetMetadataHelper();

    // The catalog result of the request, sorted in the order of its catalog function: the
    // source (null: the default of the id) wrapped in the filtering result, read whole into a
    // sorted result whose NULLs the connection places. Takes the source, columns and filters
    // over; errors of the source and the sort pass through and leave nothing behind.
    DSI::IResult* GetMetadataResultImplementation(DSI::DSIMetadataTableID tableId,
        const DSI::DSIMetadataRestrictionMap& restrictions, DSI::DSIMetadataSource* source,
        std::vector<DSI::DSIOutputMetadataColumn*>& columns, std::vector<DSI::DSIMetadataFilter*>& filters) override;

    // The engine's own source for the id (owned by the caller). "FuncNotSupported" (HYC00) when
    // the connection lacks the catalog, schema or procedure support the id needs or the engine
    // has no metadata helper; "InvalidMetadataTableID" for 14 and above.
    virtual DSI::DSIMetadataSource* CreateDefaultMetadataImplementation(
        DSI::DSIMetadataTableID tableId, const DSI::DSIMetadataRestrictionMap& restrictions);

    // Appends the ascending sort keys of the id; "InvalidMetadataTableID" for an unknown id.
    virtual void BuildMetadataSortSpecs(DSI::DSIMetadataTableID tableId,
        const DSI::DSIMetadataRestrictionMap& restrictions, std::vector<SESortSpec>& keys);

    // The context of the last prepare; an internal error before the first.
    const Support::SharedPtr<DSIExtDataEngineContext>& GetContext() const;

    // Sets every property to its default, in key order, through SetProperty.
    void SetDefaultPropertyValues();

protected:
    // Makes a context over the current properties and installs it in place of the previous
    // one; a prepare does this before the statement is built.
    void InstallNewContext();

private:
    DSIExtDataEnginePropertyMap m_properties;
    Support::SharedPtr<DSIExtDataEngineContext> m_context;
};

} // namespace SQLEngine
} // namespace Orvex
