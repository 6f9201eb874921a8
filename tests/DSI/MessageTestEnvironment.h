#pragma once

#include "Support/OrvexSettingReader.h"

#include <string>

namespace Orvex::DSI::Test {

// Points the settings reader's message directory (given without a trailing "/") at a
// test directory for one scope.
// The configuration file it names does not exist, so no other setting is read from disk.
class MessageTestEnvironment
{
public:
    explicit MessageTestEnvironment(const std::string& in_messageDirectory)
    {
        Support::OrvexSettingReader::Finalize();
        Support::OrvexSettingReader::InitializeInstance(
            Support::orvex_wstring("orvex_message_test_no_such_file.ini"),
            Support::orvex_wstring("ORVEX_MESSAGE_TEST_NO_SUCH_VARIABLE"),
            Support::orvex_wstring("Driver"));
        Support::OrvexSettingReader::SetErrorMessagesPath(in_messageDirectory);
    }

    ~MessageTestEnvironment()
    {
        Support::OrvexSettingReader::Finalize();
    }

    MessageTestEnvironment(const MessageTestEnvironment&) = delete;
    MessageTestEnvironment& operator=(const MessageTestEnvironment&) = delete;
};

inline std::string FixtureDirectory()
{
    return std::string(ORVEX_TEST_DATA_DIR) + "/DSI/MessageFixtures";
}

} // namespace Orvex::DSI::Test
