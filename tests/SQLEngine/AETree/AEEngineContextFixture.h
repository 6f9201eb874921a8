/*
 * Lets tests build trees against a real data engine context without a data source behind it. The
 * fixture stores the literal limits on a connection and the widening choice on a stub engine, then
 * creates the context over that statement and engine. The properties are in place before the
 * context exists, so it cannot see them unset.
 */
#pragma once

#include "DSI/Metadata/MetadataTestSupport.h"
#include "SQLEngine/DSIExt/DSIExtDataEngineContext.h"
#include "SQLEngine/DSIExt/DSIExtSqlDataEngine.h"
#include "Support/AttributeData.h"

#include <cstdint>
#include <memory>

namespace AETestNodes {

// A data engine that only holds properties: what a context reads while a tree is built.
class PropertyEngine : public Orvex::SQLEngine::DSIExtSqlDataEngine
{
public:
    using DSIExtSqlDataEngine::DSIExtSqlDataEngine;

    // The table, query and metadata hooks return empty results, so a tree that needs a real table
    // has to get it from elsewhere.
    Orvex::DSI::DSIMetadataSource* MakeNewMetadataTable(Orvex::DSI::DSIMetadataTableID,
        const Orvex::DSI::DSIMetadataRestrictionMap&, const Orvex::Support::orvex_wstring&,
        const Orvex::Support::orvex_wstring&, bool) override
    {
        return nullptr;
    }
    Orvex::DSI::IQueryExecutor* Prepare(const Orvex::Support::orvex_wstring&) override { return nullptr; }
    Orvex::Support::SharedPtr<Orvex::SQLEngine::DSIExtResultSet> OpenTable(const Orvex::Support::orvex_wstring&,
        const Orvex::Support::orvex_wstring&, const Orvex::Support::orvex_wstring&,
        Orvex::SQLEngine::DSIExtTableOpenType) override
    {
        return {};
    }
};

// A context over a connection whose literal limits and parameter widening the test chooses.
struct EngineContextFixture
{
    explicit EngineContextFixture(bool widenParameters = true, std::uint32_t maxCharLiteral = 100,
        std::uint32_t maxBinaryLiteral = 50)
    {
        using Orvex::Support::AttributeData;
        m_objects.m_connection.SetProperty(
            Orvex::DSI::DSIConnPropertyKey(65), AttributeData::MakeNewUInt32AttributeData(maxBinaryLiteral));
        m_objects.m_connection.SetProperty(
            Orvex::DSI::DSIConnPropertyKey(67), AttributeData::MakeNewUInt32AttributeData(maxCharLiteral));
        // The flag travels as the wide string "Y" or "N", not as a number like the two limits.
        m_engine.SetProperty(Orvex::SQLEngine::DSIExtDataEnginePropertyKey(11),
            AttributeData::MakeNewWStringAttributeData(Orvex::Support::orvex_wstring(widenParameters ? "Y" : "N")));
        m_context.reset(new Orvex::SQLEngine::DSIExtDataEngineContext(&m_objects.m_statement, &m_engine));
    }

    // Both getters return the same pointer, which the fixture keeps owning; it must not be used
    // after the fixture is gone.
    Orvex::SQLEngine::DSIExtDataEngineContext* Get() const { return m_context.get(); }
    Orvex::SQLEngine::DSIExtDataEngineContext* GetContext() const { return m_context.get(); }

    // The order of these members matters. The engine is initialized from the statement inside
    // m_objects, and the context is given pointers to both, so it is declared last and destroyed
    // first.
    Orvex::DSI::Test::CatalogObjects m_objects;
    PropertyEngine m_engine{&m_objects.m_statement, true};
    std::unique_ptr<Orvex::SQLEngine::DSIExtDataEngineContext> m_context;
};

} // namespace AETestNodes
