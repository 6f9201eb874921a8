/*
 * Supplies a statement's data engines and logs each entry through the log inherited from the base
 * class.
 */
#include "ImpalaODBC/ImpalaStatement.h"

#include "ImpalaODBC/ImpalaDataEngine.h"
#include "Support/ILogger.h"

namespace Orvex {
namespace ImpalaODBC {

namespace {

constexpr const char* LOG_NAMESPACE = "Orvex::ImpalaODBC";
constexpr const char* LOG_CLASS = "ImpalaStatement";

} // namespace

ImpalaStatement::ImpalaStatement(DSI::IConnection* in_connection) : DSI::DSIStatement(in_connection, true)
{
    GetLog()->LogFunctionEntrance(LOG_NAMESPACE, LOG_CLASS, "ImpalaStatement");
}

ImpalaStatement::~ImpalaStatement()
{
    GetLog()->LogFunctionEntrance(LOG_NAMESPACE, LOG_CLASS, "~ImpalaStatement");
}

DSI::IDataEngine* ImpalaStatement::CreateDataEngine()
{
    GetLog()->LogFunctionEntrance(LOG_NAMESPACE, LOG_CLASS, "CreateDataEngine");
    // Nothing here keeps or deletes the engine, and each call allocates another one, built with a
    // pointer to this statement.
    return new ImpalaDataEngine(this);
}

} // namespace ImpalaODBC
} // namespace Orvex
