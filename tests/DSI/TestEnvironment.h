#pragma once

#include "DSI/DSIEnvironment.h"

namespace Orvex::DSI::Test {

// An environment that creates no connections, with the protected creation call open to tests.
class TestEnvironment : public DSIEnvironment
{
public:
    using DSIEnvironment::DSIEnvironment;
    IConnection* CreateConnection() override { return nullptr; }
    using DSIEnvironment::CreateConnection;
};

} // namespace Orvex::DSI::Test
