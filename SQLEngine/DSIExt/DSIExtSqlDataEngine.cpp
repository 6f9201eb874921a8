#include "SQLEngine/DSIExt/DSIExtSqlDataEngine.h"

#include "SQLEngine/DSIExt/DSIExtCustomBehaviorProvider.h"
#include "SQLEngine/DSIExt/DSIExtDataEnginePropertyDefaultRows.h"
#include "SQLEngine/DSIExt/DSIExtOperationHandlerFactory.h"
#include "SQLEngine/DSIExt/DSIExtPassdownInformation.h"
#include "SQLEngine/SEErrorPlace.h"

namespace Orvex {
namespace SQLEngine {

namespace {

const char* const SOURCE_PATH = "DSIExt/DSIExtSqlDataEngine.cpp";

DSI::IStatement* RequireStatement(DSI::IStatement* statement)
{
    if (nullptr == statement)
    {
        SE_THROW_INVALID_ARG(SOURCE_PATH);
    }
    return statement;
}

} // namespace

DSIExtSqlDataEngine::DSIExtSqlDataEngine(DSI::IStatement* statement, bool useDefaultProperties)
    : DSIDataEngine(RequireStatement(statement))
{
    if (useDefaultProperties)
    {
        SetDefaultPropertyValues();
    }
}

DSIExtSqlDataEngine::~DSIExtSqlDataEngine() = default;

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
        SetProperty(DSIExtDataEnginePropertyKey(row.m_key),
            (nullptr != row.m_text) ? Support::AttributeData::MakeNewWStringAttributeData(Support::orvex_wstring(row.m_text))
                                    : Support::AttributeData::MakeNewUInt32AttributeData(row.m_number));
    }
}

void DSIExtSqlDataEngine::InstallNewContext()
{
    m_context.Reset(new DSIExtDataEngineContext(m_statement, this));
}

} // namespace SQLEngine
} // namespace Orvex
