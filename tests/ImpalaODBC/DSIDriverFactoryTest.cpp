#include "DSI/IMessageSource.h"
#include "DSI/MessageTestEnvironment.h"
#include "ImpalaODBC/DSIDriverFactory.h"
#include "ImpalaODBC/ImpalaDriver.h"
#include "Support/AttributeData.h"

#include <gtest/gtest.h>

#include <memory>
#include <unistd.h>

namespace Orvex::ImpalaODBC::Test {
namespace {

// The factory records the product, returns the Impala driver, and the driver's message
// source serves the texts of the Impala driver (101) and the transports (200) with the
// vendor prefix.
TEST(DSIDriverFactoryTest, MakesTheDriverWithItsMessagesAndNames)
{
    DSI::Test::MessageTestEnvironment messages(ORVEX_MESSAGES_DIR);
    unsigned int instanceId = 0;
    std::unique_ptr<DSI::IDriver> driver(DSI::DSIDriverFactory(instanceId));
    EXPECT_EQ(static_cast<unsigned int>(getpid()), instanceId);
    ASSERT_NE(nullptr, dynamic_cast<ImpalaDriver*>(driver.get()));
    EXPECT_EQ("Orvex Impala ODBC Driver", driver->GetProperty(DSI::DSIDriverPropertyKey(3))->GetWStringValue()->GetAsUTF8());
    EXPECT_EQ("1.0.21.1022", driver->GetProperty(DSI::DSIDriverPropertyKey(5))->GetWStringValue()->GetAsUTF8());

    Support::orvex_wstring text;
    std::int32_t native = 0;
    driver->GetMessageSource()->LoadMessage("en-US", L"OperationCanceled", 101, text, native);
    EXPECT_EQ(101007, native);
    EXPECT_NE(std::string::npos, text.GetAsUTF8().find("Orvex")) << text.GetAsUTF8();
    EXPECT_NE(std::string::npos, text.GetAsUTF8().find("Operation canceled.")) << text.GetAsUTF8();
}

} // namespace
} // namespace Orvex::ImpalaODBC::Test
