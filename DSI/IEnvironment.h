#pragma once

#include "DSI/DSIEnvPropertyKey.h"

namespace Orvex::Support {
class AttributeData;
class ICredentials;
class ILogger;
class IWarningListener;
} // namespace Orvex::Support

namespace Orvex::DSI {

class IConnection;
class IDriver;
class IMessageSource;

// The data source's side of an ODBC environment handle.
class IEnvironment
{
public:
    virtual ~IEnvironment() {}

    // A new connection, owned by the caller.
    virtual IConnection* CreateConnection() = 0;

    // A new connection using the given local credentials, owned by the caller.
    virtual IConnection* CreateConnection(Support::ICredentials* credentials) = 0;

    virtual Support::ILogger* GetLog() = 0;

    virtual IMessageSource* GetMessageSource() = 0;

    virtual IDriver* GetParentDriver() = 0;

    // Owned by the environment.
    virtual Support::AttributeData* GetProperty(DSIEnvPropertyKey key) = 0;

    virtual void RegisterWarningListener(Support::IWarningListener* listener) = 0;

    // Takes ownership of value.
    virtual void SetProperty(DSIEnvPropertyKey key, Support::AttributeData* value) = 0;
};

} // namespace Orvex::DSI
