#pragma once

#include "DSI/DSIConnection.h"
#include "ImpalaODBC/ImpalaSettings.h"
#include "Support/AutoPtr.h"

namespace Orvex {
namespace ImpalaODBC {

class ImpalaClient;

// The Impala driver's connection: its connection keys and authentication modes, its
// information answers, and the HiveServer2 client while connected.
class ImpalaConnection : public DSI::DSIConnection
{
public:
    explicit ImpalaConnection(DSI::IEnvironment* in_environment);

    ~ImpalaConnection() override;

    // Transactions are simulated: nothing reaches the server.
    void BeginTransaction() override;
    void Commit() override;
    void Rollback() override;

    void Connect(const DSI::DSIConnSettingRequestMap& in_settings) override;

    DSI::IStatement* CreateStatement() override;

    void Disconnect() override;

    // No dialog on this platform: the prompt counts as cancelled.
    bool PromptDialog(
        DSI::DSIConnSettingResponseMap& io_response,
        DSI::DSIConnSettingRequestMap& io_request,
        void* in_parentWindow,
        DSI::PromptType in_type) override;

    void UpdateConnectionSettings(
        const DSI::DSIConnSettingRequestMap& in_request,
        DSI::DSIConnSettingResponseMap& out_response) override;

    void SetConnectionPropertyValues();

    // Applies AuthMech and the keys of its mode to the settings.
    void SetAuthenticationSettings(const DSI::DSIConnSettingRequestMap& in_settings);

    // Steps of Connect before the client exists: the settings from the keys, checked.
    void ApplyConnectionSettings(const DSI::DSIConnSettingRequestMap& in_settings);

    const ImpalaSettings& GetSettings() const { return m_settings; }

    // Null while not connected.
    ImpalaClient* GetClient() { return m_client.Get(); }

    bool IsConnected() const { return m_isConnected; }

private:
    void ApplySslSettings(const DSI::DSIConnSettingRequestMap& in_settings);

    ImpalaSettings m_settings;
    Support::AutoPtr<ImpalaClient> m_client;
    bool m_isConnected;
    Support::orvex_wstring m_databaseName;
};

} // namespace ImpalaODBC
} // namespace Orvex
