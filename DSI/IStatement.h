#pragma once

#include "DSI/DSIStmtPropertyKey.h"
#include "Support/AttributeData.h"

#include <map>

namespace Orvex::Support {
class AttributeData;
class ILogger;
class IWarningListener;
class orvex_wstring;
} // namespace Orvex::Support

namespace Orvex::DSI {

class IConnection;
class IDataEngine;
class IMessageSource;

typedef std::map<DSIStmtPropertyKey, Support::AttributeData*> DSIStmtPropertyMap;

// The data source's side of an ODBC statement handle.
class IStatement
{
public:
    virtual ~IStatement() {}

    // Replaces the contents of out with copies the caller owns.
    virtual void ClonePropertyMap(DSIStmtPropertyMap& out) = 0;

    // A new engine for one prepare, execution or catalog call, owned by the caller.
    virtual IDataEngine* CreateDataEngine() = 0;

    virtual Support::AttributeData* GetCustomProperty(int key) = 0;

    virtual Support::AttributeType GetCustomPropertyType(int key) = 0;

    virtual Support::ILogger* GetLog() = 0;

    virtual IMessageSource* GetMessageSource() = 0;

    // A supported value to use instead, owned by the caller, or null when there is none.
    virtual Support::AttributeData* GetNewSimilarValue(DSIStmtPropertyKey key, Support::AttributeData* value) = 0;

    virtual IConnection* GetParentConnection() = 0;

    // Owned by the statement.
    virtual Support::AttributeData* GetProperty(DSIStmtPropertyKey key) = 0;

    virtual Support::IWarningListener* GetWarningListener() = 0;

    virtual bool IsCustomProperty(int key) = 0;

    virtual bool IsValueSupported(DSIStmtPropertyKey key, Support::AttributeData* value) = 0;

    virtual void RegisterWarningListener(Support::IWarningListener* listener) = 0;

    virtual void NotifyCursorNameChange(const Support::orvex_wstring& name) = 0;

    // Takes ownership of value.
    virtual void SetCustomProperty(int key, Support::AttributeData* value) = 0;

    // Takes ownership of value.
    virtual void SetProperty(DSIStmtPropertyKey key, Support::AttributeData* value) = 0;
};

} // namespace Orvex::DSI
