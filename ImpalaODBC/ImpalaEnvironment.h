#pragma once

#include "DSI/DSIEnvironment.h"

namespace Orvex {
namespace ImpalaODBC {

// One per ODBC environment handle; makes the Impala connections.
class ImpalaEnvironment : public DSI::DSIEnvironment
{
public:
    explicit ImpalaEnvironment(DSI::IDriver* in_driver);

    ~ImpalaEnvironment() override = default;

    DSI::IConnection* CreateConnection() override;

    using DSI::DSIEnvironment::CreateConnection;
};

} // namespace ImpalaODBC
} // namespace Orvex
