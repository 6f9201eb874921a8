#pragma once

#include "DSI/DSIDriverPropertyKey.h"
#include "DSI/DSIEventHandler.h"

namespace Orvex::Support {
class AttributeData;
class ICredentialFactory;
class ILogger;
class UtilityFactory;
template <typename T> class AutoPtr;
} // namespace Orvex::Support

namespace Orvex::DSI {

class IEnvironment;
class IMessageSource;

// The data source's driver as the ODBC layer sees it: one per process.
class IDriver
{
public:
    virtual ~IDriver() {}

    // A new environment, owned by the caller.
    virtual IEnvironment* CreateEnvironment() = 0;

    // Owned by the driver.
    virtual Support::ILogger* GetDriverLog() = 0;

    // Null when the data source wants no call events.
    virtual DSIEventHandler GetEventHandler() = 0;

    virtual unsigned int GetInstanceID() = 0;

    // Owned by the driver; never null.
    virtual IMessageSource* GetMessageSource() = 0;

    // Owned by the driver; valid until the key is set again or the driver dies.
    virtual Support::AttributeData* GetProperty(DSIDriverPropertyKey key) = 0;

    virtual bool IsDriverUnloading() = 0;

    virtual void SetDriverUnloadingFlag() = 0;

    virtual void SetInstanceID(unsigned int id) = 0;

    virtual Support::AutoPtr<Support::UtilityFactory> CreateUtilityFactory() = 0;

    virtual Support::AutoPtr<Support::ICredentialFactory> CreateCredentialFactory() = 0;
};

} // namespace Orvex::DSI
