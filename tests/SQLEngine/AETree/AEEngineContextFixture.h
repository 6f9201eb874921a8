#pragma once

#include "DSI/Metadata/MetadataTestSupport.h"
#include "SQLEngine/DSIExt/DSIExtDataEngineContext.h"
#include "SQLEngine/DSIExt/DSIExtSqlDataEngine.h"
#include "Support/SharedPtr.h"

namespace AETestNodes {

// A data-engine context over test catalog objects and an engine with the default properties, for
// nodes that read engine properties (dynamic parameters).
class EngineContextFixture
{
public:
    EngineContextFixture()
        : m_engine(&m_objects.m_statement),
          m_context(new Orvex::SQLEngine::DSIExtDataEngineContext(&m_objects.m_statement, &m_engine))
    {
    }

    Orvex::SQLEngine::DSIExtDataEngineContext* GetContext() const { return m_context.Get(); }

private:
    class Engine : public Orvex::SQLEngine::DSIExtSqlDataEngine
    {
    public:
        explicit Engine(Orvex::DSI::IStatement* statement) : DSIExtSqlDataEngine(statement, true) {}
        Orvex::DSI::DSIMetadataSource* MakeNewMetadataTable(Orvex::DSI::DSIMetadataTableID,
            const Orvex::DSI::DSIMetadataRestrictionMap&, const Orvex::Support::orvex_wstring&,
            const Orvex::Support::orvex_wstring&, bool) override
        {
            return nullptr;
        }
        Orvex::DSI::IQueryExecutor* Prepare(const Orvex::Support::orvex_wstring&) override { return nullptr; }
    };

    Orvex::DSI::Test::CatalogObjects m_objects;
    Engine m_engine;
    Orvex::Support::SharedPtr<Orvex::SQLEngine::DSIExtDataEngineContext> m_context;
};

} // namespace AETestNodes
