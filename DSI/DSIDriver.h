#pragma once

#include "DSI/DSIMessageSource.h"
#include "DSI/IDriver.h"
#include "Support/CriticalSection.h"

#include <map>
#include <memory>

namespace Orvex::DSI {

class DSILog;

// The base of a data source's driver: the driver properties with their
// defaults, the message source and a default log created on demand.
class DSIDriver : public IDriver
{
public:
    DSIDriver();

    virtual ~DSIDriver();

    virtual IEnvironment* CreateEnvironment() override = 0;

    // "driver.log", created at the first call.
    virtual Support::ILogger* GetDriverLog() override;

    virtual DSIEventHandler GetEventHandler() override;

    virtual unsigned int GetInstanceID() override;

    virtual IMessageSource* GetMessageSource() override;

    // An absent key throws "DSIDriverPropNotFound".
    virtual Support::AttributeData* GetProperty(DSIDriverPropertyKey key) override;

    virtual bool IsDriverUnloading() override;

    virtual void SetDriverUnloadingFlag() override;

    virtual void SetInstanceID(unsigned int id) override;

    virtual Support::AutoPtr<Support::UtilityFactory> CreateUtilityFactory() override;

    virtual Support::AutoPtr<Support::ICredentialFactory> CreateCredentialFactory() override;

protected:
    // Takes ownership of value, also when it throws; replaces and deletes an older value.
    void SetProperty(DSIDriverPropertyKey key, Support::AttributeData* value);

    void ClearPropertyValues();

    // Key 5 as "MM.mm.BBBB" from the first, second and fourth argument; the third is unused.
    void SetDefaultDriverVersion(int major, int minor, int unused, int build);

    // Keys 18, 19 and 23 from the driver configuration.
    void SetMemoryManagerPropertyValues();

private:
    void SetDefaultPropertyValues();

    DSIMessageSource m_messageSource;
    unsigned int m_instanceId;
    std::map<DSIDriverPropertyKey, std::unique_ptr<Support::AttributeData>> m_properties;
    Support::CriticalSection m_logLock;
    std::unique_ptr<DSILog> m_defaultLog;
    bool m_isUnloading;
};

} // namespace Orvex::DSI
