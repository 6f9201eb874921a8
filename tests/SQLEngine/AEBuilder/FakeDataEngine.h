#pragma once

// A data engine for building statements without a data source: an in-memory catalog behind
// OpenTable that counts its calls, settable connection and data-engine properties, and an
// executor that only keeps the statements Prepare built.

#include "DSI/DSIConnection.h"
#include "DSI/DSIResultSetColumn.h"
#include "DSI/DSIResultSetColumns.h"
#include "DSI/DSIStatement.h"
#include "DSI/FakeDriver.h"
#include "DSI/IQueryExecutor.h"
#include "DSI/Metadata/MetadataTestSupport.h"
#include "DSI/TestEnvironment.h"
#include "SQLEngine/AETree/AETreeWalker.h"
#include "SQLEngine/AETree/Statement/AEStatements.h"
#include "SQLEngine/DSIExt/DSIExtProcedure.h"
#include "SQLEngine/DSIExt/DSIExtOperationHandlerFactory.h"
#include "SQLEngine/DSIExt/DSIExtPassdownInformation.h"
#include "SQLEngine/DSIExt/DSIExtSimpleResultSet.h"
#include "SQLEngine/DSIExt/DSIExtSqlDataEngine.h"
#include "SQLEngine/SESqlErrorException.h"
#include "Support/AttributeData.h"
#include "Support/TypedDataWrapper/SqlTypeMetadataFactory.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace Orvex::SQLEngine::Test {

// One column of a catalog table.
struct FakeColumn
{
    std::string m_name;
    short m_sqlType;
    std::uint32_t m_length = 0; // character or binary length; 0 for the type's own
    DSI::DSINullable m_nullable = DSI::DSI_NULLABLE;
};

// A table of the catalog as OpenTable hands it out: its names and columns, no rows.
class FakeTable : public DSIExtSimpleResultSet
{
public:
    FakeTable(std::string catalog, std::string schema, std::string name, const std::vector<FakeColumn>& columns)
        : m_catalog(std::move(catalog)), m_schema(std::move(schema)), m_name(std::move(name))
    {
        Support::SqlTypeMetadataFactory factory;
        for (const FakeColumn& spec : columns)
        {
            DSI::DSIColumnMetadata* columnMetadata = new DSI::DSIColumnMetadata();
            columnMetadata->m_name = Support::orvex_wstring(spec.m_name);
            columnMetadata->m_label = columnMetadata->m_name;
            columnMetadata->m_tableName = Support::orvex_wstring(m_name);
            columnMetadata->m_schemaName = Support::orvex_wstring(m_schema);
            columnMetadata->m_catalogName = Support::orvex_wstring(m_catalog);
            columnMetadata->m_nullable = spec.m_nullable;
            columnMetadata->m_columnLength = spec.m_length;
            columnMetadata->m_unnamed = spec.m_name.empty();
            Support::SqlTypeMetadata* type =
                factory.CreateNewSqlTypeMetadata(spec.m_sqlType, false, Support::TDWBufferOwnership(0));
            if (0 != spec.m_length)
            {
                type->SetLengthOrIntervalPrecision(spec.m_length);
            }
            m_columns.AddColumn(new DSI::DSIResultSetColumn(type, columnMetadata));
        }
    }

    bool RetrieveData(std::uint16_t, Support::SqlData*, std::intptr_t, std::intptr_t) override { return false; }
    bool HasRowCount() override { return true; }
    std::uintptr_t GetRowCount() override { return 0; }
    DSI::IColumns* GetSelectColumns() override { return &m_columns; }
    void GetCatalogName(Support::orvex_wstring& out) override { out = Support::orvex_wstring(m_catalog); }
    void GetSchemaName(Support::orvex_wstring& out) override { out = Support::orvex_wstring(m_schema); }
    void GetTableName(Support::orvex_wstring& out) override { out = Support::orvex_wstring(m_name); }

protected:
    void DoCloseCursor() override {}
    void MoveToBeforeFirstRow() override {}
    bool MoveToNextRow() override { return false; }

private:
    std::string m_catalog;
    std::string m_schema;
    std::string m_name;
    DSI::DSIResultSetColumns m_columns;
};

// An executor that keeps the statements and executes nothing.
class FakeQueryExecutor : public DSI::IQueryExecutor
{
public:
    explicit FakeQueryExecutor(Support::AutoPtr<AEStatements> statements) : m_statements(std::move(statements)) {}

    void CancelExecute() override {}
    void ClearCancel() override {}
    void PopulateParameters(DSI::IParameterManager*) override {}
    void PushParamData(unsigned int, DSI::IParameterSource*) override {}
    void FinalizePushedParamData() override {}
    void Execute(Support::IWarningListener*, DSI::IParameterSetIter*, DSI::IParameterSetIter*,
        DSI::IParameterSetStatusSet*) override
    {
    }
    DSI::IResults* GetResults() override { return nullptr; }
    std::uint16_t GetNumParams() override { return 0; }

    AEStatement* GetStatement() { return m_statements->GetStatement(0); }
    AEStatements* GetStatements() { return m_statements.Get(); }

private:
    Support::AutoPtr<AEStatements> m_statements;
};

// A connection with the parser's limits and the catalog properties the builder reads.
class FakeEngineConnection : public DSI::DSIConnection
{
public:
    explicit FakeEngineConnection(DSI::IEnvironment* parent) : DSIConnection(parent, true)
    {
        SetUInt32(82, 16384);
        for (int key : {66, 68, 78, 81, 83})
        {
            SetUInt16(key, 128);
        }
        SetText(9, "Y");
        SetText(10, ".");
        SetText(22, "C");
        SetText(99, "schema");
        SetUInt16(57, 4);
    }

    void SetText(int key, const char* value)
    {
        SetProperty(DSI::DSIConnPropertyKey(key), Support::AttributeData::MakeNewWStringAttributeData(Support::orvex_wstring(value)));
    }
    void SetUInt16(int key, std::uint16_t value)
    {
        SetProperty(DSI::DSIConnPropertyKey(key), Support::AttributeData::MakeNewUInt16AttributeData(value));
    }
    void SetUInt32(int key, std::uint32_t value)
    {
        SetProperty(DSI::DSIConnPropertyKey(key), Support::AttributeData::MakeNewUInt32AttributeData(value));
    }

    void Connect(const DSI::DSIConnSettingRequestMap&) override {}
    DSI::IStatement* CreateStatement() override { return nullptr; }
    void Disconnect() override {}
    bool PromptDialog(DSI::DSIConnSettingResponseMap&, DSI::DSIConnSettingRequestMap&, void*, DSI::PromptType) override
    {
        return false;
    }
    void UpdateConnectionSettings(const DSI::DSIConnSettingRequestMap&, DSI::DSIConnSettingResponseMap&) override {}
};

class FakeEngineStatement : public DSI::DSIStatement
{
public:
    explicit FakeEngineStatement(DSI::IConnection* parent) : DSIStatement(parent, true) {}
    DSI::IDataEngine* CreateDataEngine() override { return nullptr; }
};

// The catalog, keyed by catalog, schema and table name as OpenTable receives them (exactly).
class FakeDataEngine : public DSIExtSqlDataEngine
{
public:
    using Key = std::tuple<std::string, std::string, std::string>;

    explicit FakeDataEngine(DSI::IStatement* statement, bool useDefaultProperties = true)
        : DSIExtSqlDataEngine(statement, useDefaultProperties)
    {
    }

    // For builders run without Prepare: a context over the current properties.
    using DSIExtSqlDataEngine::InstallNewContext;

    void AddTable(const std::string& catalog, const std::string& schema, const std::string& name,
        std::vector<FakeColumn> columns)
    {
        m_catalog[Key(catalog, schema, name)] = std::move(columns);
    }

    Support::SharedPtr<DSIExtResultSet> OpenTable(const Support::orvex_wstring& catalog,
        const Support::orvex_wstring& schema, const Support::orvex_wstring& table, DSIExtTableOpenType openType) override
    {
        ++m_openTableCalls;
        m_lastOpenType = openType;
        m_openTypes.push_back(openType);
        const Key key(catalog.GetAsUTF8(), schema.GetAsUTF8(), table.GetAsUTF8());
        m_opened.push_back(key);
        const auto found = m_catalog.find(key);
        if (m_catalog.end() == found)
        {
            return Support::SharedPtr<DSIExtResultSet>();
        }
        return Support::SharedPtr<DSIExtResultSet>(
            new FakeTable(std::get<0>(key), std::get<1>(key), std::get<2>(key), found->second));
    }

    // A procedure OpenProcedure hands out for exactly these names.
    void AddProcedure(const std::string& catalog, const std::string& schema, const std::string& name,
        Support::SharedPtr<DSIExtProcedure> procedure)
    {
        m_procedures[Key(catalog, schema, name)] = procedure;
    }

    Support::SharedPtr<DSIExtProcedure> OpenProcedure(const Support::orvex_wstring& catalog,
        const Support::orvex_wstring& schema, const Support::orvex_wstring& name) override
    {
        const Key key(catalog.GetAsUTF8(), schema.GetAsUTF8(), name.GetAsUTF8());
        m_openedProcedures.push_back(key);
        const auto found = m_procedures.find(key);
        return (m_procedures.end() == found) ? DSIExtSqlDataEngine::OpenProcedure(catalog, schema, name) : found->second;
    }

    // The type names of m_typeInfo as the type information; no other catalog data.
    DSI::DSIMetadataSource* MakeNewMetadataTable(DSI::DSIMetadataTableID tableId,
        const DSI::DSIMetadataRestrictionMap& restrictions, const Support::orvex_wstring&,
        const Support::orvex_wstring&, bool) override
    {
        if (DSI::DSI_TYPE_INFO_METADATA != tableId || m_typeInfo.empty())
        {
            return nullptr;
        }
        std::vector<DSI::Test::Row> rows;
        for (const auto& type : m_typeInfo)
        {
            DSI::Test::Row row;
            row[DSI::DSIOutputMetadataColumnTag(16)] = DSI::Test::Cell(type.first.c_str());
            row[DSI::DSIOutputMetadataColumnTag(15)] = DSI::Test::Cell(type.second);
            rows.push_back(row);
        }
        return new DSI::Test::InMemorySource(restrictions, rows);
    }

    // The engine's own executor when asked for, else one that only keeps the statement.
    DSI::IQueryExecutor* CreateQueryExecutor(Support::AutoPtr<AEStatements> statements) override
    {
        if (m_useEngineExecutor)
        {
            return DSIExtSqlDataEngine::CreateQueryExecutor(std::move(statements));
        }
        return new FakeQueryExecutor(std::move(statements));
    }

    // The pass-down hooks the engine's executor asks for, when set; else the engine's defaults.
    Support::AutoPtr<DSIExtOperationHandlerFactory> CreateOperationHandlerFactory() override
    {
        return m_makeHandlerFactory ? m_makeHandlerFactory() : DSIExtSqlDataEngine::CreateOperationHandlerFactory();
    }
    Support::AutoPtr<DSIExtPassdownInformation> CreatePassdownInformation() override
    {
        return m_makePassdownInformation ? m_makePassdownInformation()
                                         : DSIExtSqlDataEngine::CreatePassdownInformation();
    }

    void SetEngineText(int key, const char* value)
    {
        SetProperty(DSIExtDataEnginePropertyKey(key), Support::AttributeData::MakeNewWStringAttributeData(Support::orvex_wstring(value)));
    }

    bool m_useEngineExecutor = false;
    std::function<Support::AutoPtr<DSIExtOperationHandlerFactory>()> m_makeHandlerFactory;
    std::function<Support::AutoPtr<DSIExtPassdownInformation>()> m_makePassdownInformation;
    int m_openTableCalls = 0;
    DSIExtTableOpenType m_lastOpenType = DSIEXT_TABLE_OPEN_READ;
    std::vector<Key> m_opened;
    std::vector<Key> m_openedProcedures;
    std::vector<DSIExtTableOpenType> m_openTypes;
    std::vector<std::pair<std::string, std::int16_t>> m_typeInfo;

private:
    std::map<Key, std::vector<FakeColumn>> m_catalog;
    std::map<Key, Support::SharedPtr<DSIExtProcedure>> m_procedures;
};

// Everything a Prepare needs, wired together. Tables are added to `m_engine`; the connection's
// properties are set on `m_connection` before Prepare (the context reads them then).
struct FakeEngineObjects
{
    FakeEngineObjects() { DSI::Test::EnsureCatalogSingletons(); }

    // The executor Prepare returned; its statement is the built tree.
    std::unique_ptr<FakeQueryExecutor> Prepare(const std::string& sql)
    {
        return std::unique_ptr<FakeQueryExecutor>(
            static_cast<FakeQueryExecutor*>(m_engine.Prepare(Support::orvex_wstring(sql))));
    }

    DSI::Test::FakeDriver m_driver;
    DSI::Test::TestEnvironment m_environment{&m_driver};
    FakeEngineConnection m_connection{&m_environment};
    FakeEngineStatement m_statement{&m_connection};
    FakeDataEngine m_engine{&m_statement};
};

// The relational nodes of a tree in pre-order, one line each, indented two blanks per level of
// the walk: the shape of FROM lists, joins and set operations without the value nodes.
inline std::string RelationalShape(AENode* root)
{
    std::string shape;
    AETreeWalker walker(root);
    while (walker.HasMore())
    {
        const unsigned level = walker.GetNextLevel();
        AENode* node = walker.GetNext();
        if (node->IsRelationalExpr())
        {
            shape += std::string(2 * level, ' ') + node->GetLogString().GetAsUTF8() + "\n";
        }
    }
    return shape;
}

// Every node of one kind, in pre-order.
inline std::vector<AENode*> NodesOfType(AENode* root, AENodeType type)
{
    std::vector<AENode*> found;
    AETreeWalker walker(root);
    while (walker.HasMore())
    {
        AENode* node = walker.GetNext();
        if (type == node->GetNodeType())
        {
            found.push_back(node);
        }
    }
    return found;
}

// What a call raised: a user error as its key and its parameters joined by "|", an internal
// error as its key alone (its parameters are source positions); "nothing thrown" otherwise.
template <typename Call>
std::string EngineError(Call call)
{
    try
    {
        call();
    }
    catch (const SESqlErrorException& e)
    {
        std::string text = e.GetMessageKeyOrText().GetAsUTF8();
        for (const Support::orvex_wstring& param : e.GetMessageParams())
        {
            text += "|" + param.GetAsUTF8();
        }
        return text;
    }
    catch (const Support::ErrorException& e)
    {
        return e.GetMessageKeyOrText().GetAsUTF8();
    }
    return "nothing thrown";
}

} // namespace Orvex::SQLEngine::Test
