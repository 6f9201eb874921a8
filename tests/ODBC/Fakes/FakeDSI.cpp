/*
 * Plays a data source whose behaviour comes from public fields and one process-wide script. A
 * start-up enters through the factory, which prepares the settings reader, runs the script's hooks
 * and returns a driver; environments, connections and statements are then created from one
 * another. A connection first negotiates its settings through UpdateConnectionSettings and then
 * keeps the accepted request in Connect. Hooks signal failure by throwing, and the counters beside
 * them let a test see which calls arrived.
 */
#include "ODBC/Fakes/FakeDSI.h"

#include "ODBC/Fakes/FakeDSIStatement.h"
#include "Support/AttributeData.h"
#include "Support/AutoPtr.h"
#include "Support/OrvexSettingReader.h"
#include "Support/UtilityFactory.h"

#include <sqlext.h>

using namespace Orvex::ODBC::Test;
using Orvex::Support::AttributeData;
using Orvex::Support::ConnectionSetting;
using Orvex::Support::orvex_wstring;
using Orvex::Support::Variant;

FakeDSIConnection::FakeDSIConnection(DSI::IEnvironment* parent) : DSI::DSIConnection(parent, true)
{
}

// The hook runs before anything is stored, so when it throws, both maps keep their earlier
// contents.
void FakeDSIConnection::Connect(const DSI::DSIConnSettingRequestMap& request)
{
    if (onConnect)
    {
        onConnect();
    }
    connected = request;
    m_connectionSettings = request;
}

void FakeDSIConnection::UpdateConnectionSettings(
    const DSI::DSIConnSettingRequestMap& request,
    DSI::DSIConnSettingResponseMap& response)
{
    for (const std::string& key : required)
    {
        DSI::DSIConnSettingRequestMap::const_iterator found = request.find(orvex_wstring(key));
        // A key is asked for when it is absent or when its value is in the rejected set. With HOST
        // and PORT required and only HOST given, the response names PORT alone; if HOST's value is
        // also rejected, it names both.
        if ((request.end() == found) || (0 != rejected.count(found->second.GetWStringValue().GetAsUTF8())))
        {
            ConnectionSetting* setting = new ConnectionSetting(Support::SETTING_REQUIRED);
            setting->InsertValue(Variant(orvex_wstring("?")));
            response[orvex_wstring(key)] = setting;
        }
    }
    for (const std::string& key : optional)
    {
        VerifyOptionalSetting(orvex_wstring(key), request, response);
    }
    // Runs last, so a key that is also required or optional ends up answered as processed.
    for (const auto& entry : processed)
    {
        ConnectionSetting* setting = new ConnectionSetting(Support::SETTING_PROCESSED);
        setting->InsertValue(Variant(orvex_wstring(entry.second)));
        response[orvex_wstring(entry.first)] = setting;
    }
}

Orvex::Support::AttributeType FakeDSIConnection::GetCustomPropertyType(int key)
{
    return IsCustomProperty(key) ? Support::ATTR_UINT32 : DSI::DSIConnection::GetCustomPropertyType(key);
}

// Until a value has been set, even the custom key is answered by the base class.
AttributeData* FakeDSIConnection::GetCustomProperty(int key)
{
    return (IsCustomProperty(key) && m_custom) ? m_custom.get() : DSI::DSIConnection::GetCustomProperty(key);
}

void FakeDSIConnection::SetCustomProperty(int key, AttributeData* value)
{
    if (!IsCustomProperty(key))
    {
        DSI::DSIConnection::SetCustomProperty(key, value);
        return;
    }
    // Takes ownership of the value and deletes the one held before.
    m_custom.reset(value);
}

void FakeDSIConnection::BeginTransaction()
{
    // Counted before the hook, so an attempt that throws still shows in the count; Commit does the
    // same.
    ++m_begins;
    if (onBegin)
    {
        onBegin();
    }
}

void FakeDSIConnection::Commit()
{
    ++m_commits;
    if (onCommit)
    {
        onCommit();
    }
}

void FakeDSIConnection::Rollback()
{
    ++m_rollbacks;
}

void FakeDSIConnection::SetTransactionsSupported(bool supported)
{
    SetPropertyValue(136, AttributeData::MakeNewUInt16AttributeData(supported ? SQL_TC_ALL : SQL_TC_NONE));
}

void FakeDSIConnection::SetPropertyValue(int key, AttributeData* value)
{
    SetProperty(static_cast<DSI::DSIConnPropertyKey>(key), value);
}

Orvex::Support::AutoPtr<Orvex::Support::UtilityFactory> FakeDSIDriver::CreateUtilityFactory()
{
    // Reached only once a driver exists, which makes a failure here different from one thrown by
    // the factory itself.
    if (GetFactoryScript().failLate)
    {
        GetFactoryScript().failLate();
    }
    return DSI::DSIDriver::CreateUtilityFactory();
}

FakeFactoryScript& Orvex::ODBC::Test::GetFactoryScript()
{
    // Lives for the whole process, so hooks and the call count carry over from one test to the
    // next unless a test resets them.
    static FakeFactoryScript s_script;
    return s_script;
}

Orvex::DSI::IDriver* Orvex::ODBC::Test::FakeDriverFactory(unsigned int& instanceId)
{
    FakeFactoryScript& script = GetFactoryScript();
    ++script.calls;
    // As the data source's factory does: the reader learns where the texts are.
    Support::OrvexSettingReader::SetErrorMessagesPath(std::string(ORVEX_MESSAGES_DIR) + "/");
    Support::OrvexSettingReader::SetSetting("DRIVERMANAGERENCODING", "UTF-16");
    // Runs after the defaults above, so it can override them, and before the failure hook, so its
    // settings stay in place even when that hook throws.
    if (script.configure)
    {
        script.configure();
    }
    if (script.fail)
    {
        script.fail();
    }
    instanceId = 7;
    FakeDSIDriver* driver = new FakeDSIDriver();
    driver->m_log.SetLogLevel(script.logLevel);
    // The log level is already set here, so the hook may still change it. The hook sees the
    // finished driver before the caller does.
    if (script.prepare)
    {
        script.prepare(*driver);
    }
    return driver;
}

namespace Orvex::DSI
{
IDriver* DSIDriverFactory(unsigned int& instanceId);

// The process driver of the test program starts the fake data source.
IDriver* DSIDriverFactory(unsigned int& instanceId)
{
    return Orvex::ODBC::Test::FakeDriverFactory(instanceId);
}
}

Orvex::DSI::IStatement* FakeDSIConnection::CreateStatement()
{
    return new FakeDSIStatement(this);
}
