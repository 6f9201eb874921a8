#pragma once

#include "DSI/DSIConnPropertyKey.h"
#include "DSI/DSIConnSettingMaps.h"
#include "DSI/PromptType.h"
#include "Support/AttributeData.h"

#include <map>
#include <string>

namespace Orvex::Support {
class AttributeData;
class ILogger;
class IWarningListener;
} // namespace Orvex::Support

namespace Orvex::DSI {

class IEnvironment;
class IMessageSource;
class IStatement;
class ITransactionStateListener;

typedef std::map<DSIConnPropertyKey, Support::AttributeData*> DSIConnPropertyMap;

// The data source's side of an ODBC connection handle.
class IConnection
{
public:
    virtual ~IConnection() {}

    virtual void BeginTransaction() = 0;

    // Replaces the contents of out with copies the caller owns.
    virtual void ClonePropertyMap(DSIConnPropertyMap& out) = 0;

    virtual void Commit() = 0;

    virtual void Connect(const DSIConnSettingRequestMap& request) = 0;

    // A new statement, owned by the caller.
    virtual IStatement* CreateStatement() = 0;

    virtual void Disconnect() = 0;

    virtual Support::AttributeData* GetCustomProperty(int key) = 0;

    virtual Support::AttributeType GetCustomPropertyType(int key) = 0;

    virtual Support::orvex_wstring& GetDataSourceName() = 0;

    virtual std::string& GetLocale() = 0;

    virtual Support::ILogger* GetLog() = 0;

    virtual IMessageSource* GetMessageSource() = 0;

    virtual IEnvironment* GetParentEnvironment() = 0;

    // Owned by the connection.
    virtual Support::AttributeData* GetProperty(DSIConnPropertyKey key) = 0;

    virtual bool IsCustomProperty(int key) = 0;

    // False when the user cancelled.
    virtual bool PromptDialog(
        DSIConnSettingResponseMap& response,
        DSIConnSettingRequestMap& request,
        void* parentWindow,
        PromptType type) = 0;

    virtual void RegisterTransactionStateListner(ITransactionStateListener* listener) = 0;

    virtual void RegisterWarningListener(Support::IWarningListener* listener) = 0;

    virtual void Rollback() = 0;

    // Takes ownership of value.
    virtual void SetCustomProperty(int key, Support::AttributeData* value) = 0;

    // Takes ownership of value.
    virtual void SetProperty(DSIConnPropertyKey key, Support::AttributeData* value) = 0;

    virtual void ToNativeSQL(const Support::orvex_wstring& in, Support::orvex_wstring& out) = 0;

    // Lists in response the settings the request still lacks.
    virtual void UpdateConnectionSettings(
        const DSIConnSettingRequestMap& request,
        DSIConnSettingResponseMap& response) = 0;
};

} // namespace Orvex::DSI
