/*
 * Supplies the connection a parser test needs without a server: its properties can be set, while
 * connecting, disconnecting and prompting do nothing. The constructor stores 16384 under key 82
 * and 128 under five other keys, and a test overrides a value by calling the matching setter
 * before it parses.
 */
#pragma once

#include "DSI/DSIConnection.h"
#include "DSI/FakeDriver.h"
#include "DSI/TestEnvironment.h"
#include "Support/AttributeData.h"

#include <cstdint>

namespace Orvex::SQLEngine::Test {

// A DSI connection with the driver's defaults and the limits the Impala
// connection reports, which tests change through SetUInt16/SetUInt32.
class ParserTestConnection : public DSI::DSIConnection
{
public:
    explicit ParserTestConnection(DSI::IEnvironment* parent) : DSIConnection(parent, true)
    {
        SetUInt32(82, 16384);
        for (int key : {66, 68, 78, 81, 83})
        {
            SetUInt16(key, 128);
        }
    }

    void SetUInt16(int key, std::uint16_t value)
    {
        SetProperty(DSI::DSIConnPropertyKey(key), Support::AttributeData::MakeNewUInt16AttributeData(value));
    }
    void SetUInt32(int key, std::uint32_t value)
    {
        SetProperty(DSI::DSIConnPropertyKey(key), Support::AttributeData::MakeNewUInt32AttributeData(value));
    }
    void SetKeywords(const char* list)
    {
        SetProperty(DSI::DSIConnPropertyKey(62), Support::AttributeData::MakeNewWStringAttributeData(Support::orvex_wstring(list)));
    }

    void Connect(const DSI::DSIConnSettingRequestMap&) override {}
    // No statement is available, so this connection serves parsing and not execution.
    DSI::IStatement* CreateStatement() override { return nullptr; }
    void Disconnect() override {}
    bool PromptDialog(DSI::DSIConnSettingResponseMap&, DSI::DSIConnSettingRequestMap&, void*, DSI::PromptType) override
    {
        return false;
    }
    void UpdateConnectionSettings(const DSI::DSIConnSettingRequestMap&, DSI::DSIConnSettingResponseMap&) override {}
};

// The driver, environment and connection a parse needs.
struct ParserTestContext
{
    // Declaration order matters: the environment takes the driver's address and the connection
    // takes the environment's. Members are built in this order and destroyed in reverse, so
    // neither pointer outlives its target.
    DSI::Test::FakeDriver m_driver;
    DSI::Test::TestEnvironment m_environment{&m_driver};
    ParserTestConnection m_connection{&m_environment};
};

} // namespace Orvex::SQLEngine::Test
