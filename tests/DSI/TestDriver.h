/*
 * Lets code that finds its log and its messages through the driver singleton run in a test. A
 * TestDriver installs itself on construction and puts the previous driver and chunk limits back on
 * destruction, so nested instances have to be destroyed in reverse order. What is logged through
 * it collects as text in the RecordingLogger, where a test can read it.
 */
#pragma once

#include "DSI/DSIDriverSingleton.h"
#include "DSI/DSILogger.h"
#include "DSI/DSIMessageSource.h"
#include "DSI/IDriver.h"
#include "Support/AttributeData.h"
#include "Support/AutoPtr.h"

#include <cstdio>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace Orvex::DSI::Test {

// Keeps every line that passes its filters, formatted with the caller's arguments.
class RecordingLogger : public DSILogger
{
public:
    explicit RecordingLogger(Support::LogLevel in_level) : DSILogger(in_level, "", "en-US") {}

    void LogLine(
        Support::LogLevel in_level,
        const char* /* in_namespace */,
        const char* in_className,
        const char* in_functionName,
        const char* in_format,
        va_list& in_args) override
    {
        // A message longer than 1023 characters is cut by vsnprintf, not written past the buffer.
        char buffer[1024];
        vsnprintf(buffer, sizeof(buffer), in_format, in_args);
        m_lines.push_back(std::string(ConvertLogLevelToCString(in_level)) + " " + in_className + "::" +
            in_functionName + ": " + buffer);
    }

    std::vector<std::string> m_lines;
};

// The data-source driver as the loggers and the message source reach it: its log and
// its message source. Installed into the driver singleton for the test's scope; the
// singleton's chunk limits are restored afterwards.
class TestDriver : public IDriver
{
public:
    explicit TestDriver(Support::LogLevel in_level) :
        m_log(in_level),
        m_messageSource(true),
        m_previousDriver(DSIDriverSingleton::GetDSIDriver()),
        m_previousLimits{ DSIDriverSingleton::m_maxRetrieveDataChunkSize,
            DSIDriverSingleton::m_maxPushParamDataChunkSize, DSIDriverSingleton::m_maxExtraRetrieveDataChunkSize }
    {
        // The chunk-size properties the singleton reads when a driver is installed.
        for (const int key : { 7, 8, 9 })
        {
            m_properties[key].reset(Support::AttributeData::MakeNewInt32AttributeData(0));
        }
        // Has to come last: the previous driver and limits are saved by then, and the properties
        // that the singleton asks for exist.
        DSIDriverSingleton::SetInstance(this, 1);
    }

    ~TestDriver() override
    {
        // The driver goes back before the limits, because installing one reads chunk sizes again
        // and would overwrite limits restored earlier. Without a previous driver the ID is 0.
        DSIDriverSingleton::SetInstance(m_previousDriver, m_previousDriver ? m_previousDriver->GetInstanceID() : 0);
        DSIDriverSingleton::m_maxRetrieveDataChunkSize = m_previousLimits[0];
        DSIDriverSingleton::m_maxPushParamDataChunkSize = m_previousLimits[1];
        DSIDriverSingleton::m_maxExtraRetrieveDataChunkSize = m_previousLimits[2];
    }

    // The creation calls throw, so a test that reaches one by accident fails visibly.
    IEnvironment* CreateEnvironment() override { throw std::logic_error("not used"); }
    Support::ILogger* GetDriverLog() override { return &m_log; }
    DSIEventHandler GetEventHandler() override { return nullptr; }
    unsigned int GetInstanceID() override { return m_instanceId; }
    IMessageSource* GetMessageSource() override { return &m_messageSource; }
    Support::AttributeData* GetProperty(DSIDriverPropertyKey in_key) override
    {
        // Only keys 7, 8 and 9 are filled; at() throws std::out_of_range for another key.
        return m_properties.at(static_cast<int>(in_key)).get();
    }
    bool IsDriverUnloading() override { return false; }
    void SetDriverUnloadingFlag() override {}
    void SetInstanceID(unsigned int in_id) override { m_instanceId = in_id; }
    Support::AutoPtr<Support::UtilityFactory> CreateUtilityFactory() override { throw std::logic_error("not used"); }
    Support::AutoPtr<Support::ICredentialFactory> CreateCredentialFactory() override
    {
        throw std::logic_error("not used");
    }

    RecordingLogger m_log;
    DSIMessageSource m_messageSource;
    unsigned int m_instanceId = 0;

private:
    IDriver* m_previousDriver;
    int m_previousLimits[3];
    std::map<int, std::unique_ptr<Support::AttributeData>> m_properties;
};

} // namespace Orvex::DSI::Test
