/*
 * Stands in for the driver in tests: it serves properties from a map and an instance ID, while the
 * log, environment and message source getters return null. A test has to call Set for a key before
 * code under test asks for it.
 */
#pragma once

#include "DSI/IDriver.h"
#include "Support/AttributeData.h"
#include "Support/AutoPtr.h"

#include <map>
#include <memory>
#include <stdexcept>

namespace Orvex::DSI::Test {

// A driver that holds only the properties a test gives it.
class FakeDriver : public IDriver
{
public:
    IEnvironment* CreateEnvironment() override { return nullptr; }
    Support::ILogger* GetDriverLog() override { return nullptr; }
    DSIEventHandler GetEventHandler() override { return nullptr; }
    unsigned int GetInstanceID() override { return m_instanceId; }
    IMessageSource* GetMessageSource() override { return nullptr; }
    // A key that was not set makes at() throw std::out_of_range. The map keeps ownership of the
    // returned pointer.
    Support::AttributeData* GetProperty(DSIDriverPropertyKey key) override { return m_properties.at(key).get(); }
    bool IsDriverUnloading() override { return false; }
    void SetDriverUnloadingFlag() override {}
    void SetInstanceID(unsigned int id) override { m_instanceId = id; }
    Support::AutoPtr<Support::UtilityFactory> CreateUtilityFactory() override
    {
        throw std::logic_error("not used by the tests");
    }
    Support::AutoPtr<Support::ICredentialFactory> CreateCredentialFactory() override
    {
        throw std::logic_error("not used by the tests");
    }

    // Takes ownership of value and deletes an earlier value of the same key, so pointers obtained
    // for that key before become invalid.
    void Set(int key, Support::AttributeData* value) { m_properties[DSIDriverPropertyKey(key)].reset(value); }

    unsigned int m_instanceId = 0;

private:
    std::map<DSIDriverPropertyKey, std::unique_ptr<Support::AttributeData>> m_properties;
};

} // namespace Orvex::DSI::Test
