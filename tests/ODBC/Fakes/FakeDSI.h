#pragma once

#include "DSI/DSIConnection.h"
#include "DSI/DSIDriver.h"
#include "DSI/DSIEnvironment.h"
#include "ODBC/Fakes/FakeLogger.h"
#include "Support/ErrorException.h"

#include <atomic>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>

namespace Orvex::ODBC::Test
{
// A data-source connection whose settings, connect and transactions the test
// scripts. It wants the keys in `required` and `optional`; a request value in
// `rejected` is answered as required again.
class FakeDSIConnection : public DSI::DSIConnection
{
public:
    explicit FakeDSIConnection(DSI::IEnvironment* parent);

    void Connect(const DSI::DSIConnSettingRequestMap& request) override;
    DSI::IStatement* CreateStatement() override;
    void Disconnect() override { ++m_disconnects; }
    bool PromptDialog(DSI::DSIConnSettingResponseMap&, DSI::DSIConnSettingRequestMap&, void*, DSI::PromptType) override
    {
        ++m_prompts;
        return false;
    }
    void UpdateConnectionSettings(
        const DSI::DSIConnSettingRequestMap& request,
        DSI::DSIConnSettingResponseMap& response) override;

    // One custom property, 5000, of unsigned 32-bit kind.
    bool IsCustomProperty(int key) override { return 5000 == key; }
    Support::AttributeType GetCustomPropertyType(int key) override;
    Support::AttributeData* GetCustomProperty(int key) override;
    void SetCustomProperty(int key, Support::AttributeData* value) override;

    void BeginTransaction() override;
    void Commit() override;
    void Rollback() override;
    Support::ILogger* GetLog() override { return &m_log; }

    // Reports SQL_TXN_CAPABLE as SQL_TC_ALL (or SQL_TC_NONE).
    void SetTransactionsSupported(bool supported);
    // Sets a connection property answer by SQLGetInfo type's property key.
    void SetPropertyValue(int key, Support::AttributeData* value);

    std::set<std::string> required = {"HOST", "PORT"};
    std::set<std::string> optional;
    std::set<std::string> rejected;
    // Settled by the data source: answered as processed with this value.
    std::map<std::string, std::string> processed;
    // Thrown by Connect / Commit / BeginTransaction when set.
    std::function<void()> onConnect;
    std::function<void()> onCommit;
    std::function<void()> onBegin;

    DSI::DSIConnSettingRequestMap connected;
    int m_disconnects = 0;
    int m_prompts = 0;
    int m_commits = 0;
    int m_rollbacks = 0;
    int m_begins = 0;

private:
    FakeLogger m_log;
    std::unique_ptr<Support::AttributeData> m_custom;
};

class FakeDSIEnvironment : public DSI::DSIEnvironment
{
public:
    explicit FakeDSIEnvironment(DSI::IDriver* parent) : DSI::DSIEnvironment(parent) {}
    DSI::IConnection* CreateConnection() override { return new FakeDSIConnection(this); }
    Support::ILogger* GetLog() override { return &m_log; }

private:
    FakeLogger m_log;
};

class FakeDSIDriver : public DSI::DSIDriver
{
public:
    FakeDSIDriver() { SetDefaultDriverVersion(1, 2, 0, 3); }
    DSI::IEnvironment* CreateEnvironment() override { return new FakeDSIEnvironment(this); }
    Support::AutoPtr<Support::UtilityFactory> CreateUtilityFactory() override;
    Support::ILogger* GetDriverLog() override { return &m_log; }
    void SetPropertyValue(int key, Support::AttributeData* value)
    {
        SetProperty(static_cast<DSI::DSIDriverPropertyKey>(key), value);
    }

    FakeLogger m_log;
};

// How the next start-ups through the fake factory behave.
struct FakeFactoryScript
{
    // Thrown instead of making a driver, when set.
    std::function<void()> fail;
    // Applied to the settings after the driver points the reader at its file.
    std::function<void()> configure;
    Support::LogLevel logLevel = Support::LOG_OFF;
    // Changes the new driver's properties before the start-up reads them.
    std::function<void(FakeDSIDriver&)> prepare;
    // Thrown by the driver when asked for its utility factory, late in the start-up.
    std::function<void()> failLate;
    std::atomic<int> calls{0};
};

FakeFactoryScript& GetFactoryScript();

// The data source's factory as a test Driver object calls it.
DSI::IDriver* FakeDriverFactory(unsigned int& instanceId);
}
