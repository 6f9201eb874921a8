#pragma once

#include "DSI/IEnvironment.h"
#include "Support/CriticalSection.h"

#include <map>
#include <memory>

namespace Orvex::DSI {

// The base of a data source's environment: a locked property table with defaults.
class DSIEnvironment : public IEnvironment
{
public:
    explicit DSIEnvironment(IDriver* parent);

    virtual ~DSIEnvironment();

    virtual IConnection* CreateConnection() override = 0;

    // Throws "FuncNotSupported"; a data source that asks for credentials overrides it.
    virtual IConnection* CreateConnection(Support::ICredentials* credentials) override;

    virtual Support::ILogger* GetLog() override;

    virtual IMessageSource* GetMessageSource() override;

    virtual IDriver* GetParentDriver() override;

    // An absent key throws "DSIEnvPropNotFound".
    virtual Support::AttributeData* GetProperty(DSIEnvPropertyKey key) override;

    virtual void RegisterWarningListener(Support::IWarningListener* listener) override;

    // Output strings cannot be switched off: key 1 set to 0 throws and keeps 1.
    virtual void SetProperty(DSIEnvPropertyKey key, Support::AttributeData* value) override;

    Support::IWarningListener* GetWarningListener();

private:
    void SetDefaultPropertyValues();

    Support::CriticalSection m_lock;
    std::map<DSIEnvPropertyKey, std::unique_ptr<Support::AttributeData>> m_properties;
    Support::IWarningListener* m_warningListener;
    IDriver* m_parentDriver;
};

} // namespace Orvex::DSI
