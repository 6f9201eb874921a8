#pragma once

#include "DSI/IConnection.h"

#include <memory>

namespace Orvex::DSI {

// The base of a data source's connection: the connection properties with
// their defaults, the stored connection settings and the setting helpers.
class DSIConnection : public IConnection
{
public:
    // With setDefaults, the property table starts with the standard answers.
    DSIConnection(IEnvironment* parent, bool setDefaults);

    virtual ~DSIConnection();

    // Transactions are refused with "FuncNotSupported" until a data source has them.
    virtual void BeginTransaction() override;

    virtual void ClonePropertyMap(DSIConnPropertyMap& out) override;

    virtual void Commit() override;

    virtual void Connect(const DSIConnSettingRequestMap& request) override = 0;

    virtual IStatement* CreateStatement() override = 0;

    virtual void Disconnect() override = 0;

    // The base has no custom properties: "CustomPropNotFound".
    virtual Support::AttributeData* GetCustomProperty(int key) override;

    virtual Support::AttributeType GetCustomPropertyType(int key) override;

    // "DSN" of the stored settings, fixed by the first call.
    virtual Support::orvex_wstring& GetDataSourceName() override;

    // "LOCALE" of the stored settings, else the DriverLocale setting; fixed by the first call.
    virtual std::string& GetLocale() override;

    virtual Support::ILogger* GetLog() override;

    virtual IMessageSource* GetMessageSource() override;

    virtual IEnvironment* GetParentEnvironment() override;

    // An absent key throws "DSIConnPropNotFound".
    virtual Support::AttributeData* GetProperty(DSIConnPropertyKey key) override;

    virtual bool IsCustomProperty(int key) override;

    virtual bool PromptDialog(
        DSIConnSettingResponseMap& response,
        DSIConnSettingRequestMap& request,
        void* parentWindow,
        PromptType type) override = 0;

    virtual void RegisterTransactionStateListner(ITransactionStateListener* listener) override;

    virtual void RegisterWarningListener(Support::IWarningListener* listener) override;

    virtual void Rollback() override;

    // Deletes value and throws "CustomPropNotFound".
    virtual void SetCustomProperty(int key, Support::AttributeData* value) override;

    // A current catalog (key 22) that IsValidCatalog rejects throws
    // "InvalidCurrentCatalog" and keeps the previous one.
    virtual void SetProperty(DSIConnPropertyKey key, Support::AttributeData* value) override;

    virtual void ToNativeSQL(const Support::orvex_wstring& in, Support::orvex_wstring& out) override;

    virtual void UpdateConnectionSettings(
        const DSIConnSettingRequestMap& request,
        DSIConnSettingResponseMap& response) override = 0;

    virtual bool IsValidCatalog(const Support::orvex_wstring& catalog);

    Support::IWarningListener* GetWarningListener();

protected:
    // The Variant stored under key; an absent key throws "DSIReqSettingNotFound".
    const Support::Variant& GetRequiredSetting(
        const Support::orvex_wstring& key,
        const DSIConnSettingRequestMap& request);

    // True and *out set when key is present; *out untouched otherwise.
    bool GetOptionalSetting(
        const Support::orvex_wstring& key,
        const DSIConnSettingRequestMap& request,
        const Support::Variant** out);

    // Adds a required setting "?" to response when request lacks key.
    void VerifyRequiredSetting(
        const Support::orvex_wstring& key,
        const DSIConnSettingRequestMap& request,
        DSIConnSettingResponseMap& response);

    // Adds an optional setting "?" to response when request lacks key.
    void VerifyOptionalSetting(
        const Support::orvex_wstring& key,
        const DSIConnSettingRequestMap& request,
        DSIConnSettingResponseMap& response);

    void ClearPropertyValues();

    // Filled by the data source when it connects.
    DSIConnSettingRequestMap m_connectionSettings;

private:
    void SetDefaultPropertyValues();

    void VerifySetting(
        const Support::orvex_wstring& key,
        const DSIConnSettingRequestMap& request,
        DSIConnSettingResponseMap& response,
        Support::ConnectionSettingStatus status);

    std::map<DSIConnPropertyKey, std::unique_ptr<Support::AttributeData>> m_properties;
    IEnvironment* m_parentEnvironment;
    ITransactionStateListener* m_transactionListener;
    std::string m_locale;
    bool m_isLocaleResolved;
    Support::IWarningListener* m_warningListener;
    Support::orvex_wstring m_dataSourceName;
    bool m_isDataSourceNameResolved;
};

} // namespace Orvex::DSI
