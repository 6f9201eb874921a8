/*
 * Stands between driver and connection: it is built on the driver and passes itself as the parent
 * of each connection it makes, so it must outlive them.
 */
#include "ImpalaODBC/ImpalaEnvironment.h"

#include "ImpalaODBC/ImpalaConnection.h"
#include "Support/ILogger.h"

namespace Orvex {
namespace ImpalaODBC {

ImpalaEnvironment::ImpalaEnvironment(DSI::IDriver* in_driver) : DSI::DSIEnvironment(in_driver)
{
    GetLog()->LogFunctionEntrance("Orvex::ImpalaODBC", "ImpalaEnvironment", "ImpalaEnvironment");
}

DSI::IConnection* ImpalaEnvironment::CreateConnection()
{
    GetLog()->LogFunctionEntrance("Orvex::ImpalaODBC", "ImpalaEnvironment", "CreateConnection");
    return new ImpalaConnection(this);
}

} // namespace ImpalaODBC
} // namespace Orvex
