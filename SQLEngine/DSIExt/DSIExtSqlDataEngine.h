#pragma once

#include "DSI/DSIDataEngine.h"
#include "SQLEngine/DSIExt/DSIExtDataEngineContext.h"
#include "SQLEngine/DSIExt/DSIExtDataEnginePropertyMap.h"
#include "Support/AutoPtr.h"
#include "Support/SharedPtr.h"

namespace Orvex {
namespace SQLEngine {

class DSIExtCustomBehaviorProvider;
class DSIExtOperationHandlerFactory;
class DSIExtPassdownInformation;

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
