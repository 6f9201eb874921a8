#include "ScriptedDriverFactory.h"

#include "DSI/IDriver.h"
#include "ImpalaODBC/ImpalaDriver.h"
#include "Support/orvex_wstring.h"

namespace Orvex::StartupTest {

FactoryScript& Script()
{
    static FactoryScript script;
    return script;
}

} // namespace Orvex::StartupTest

namespace Orvex::DSI {

// Linked ahead of the layers, so the driver's start-up calls this one.
IDriver* DSIDriverFactory(unsigned int& instanceId)
{
    StartupTest::FactoryScript& script = StartupTest::Script();
    ++script.calls;
    if (script.before)
    {
        script.before();
    }
    instanceId = 1;
    return new ImpalaODBC::ImpalaDriver(Support::orvex_wstring(L"Orvex"), Support::orvex_wstring(L"Orvex Impala ODBC Driver"));
}

} // namespace Orvex::DSI
