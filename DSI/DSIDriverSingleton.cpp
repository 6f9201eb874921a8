/*
 * Keeps one process-wide driver pointer and copies three of the driver's integer properties into
 * static limits when it is set, so later readers need no property lookup.
 */
#include "DSI/DSIDriverSingleton.h"

#include "DSI/IDriver.h"
#include "Support/AttributeData.h"

namespace Orvex::DSI {

IDriver* DSIDriverSingleton::s_dsiDriver = nullptr;
int DSIDriverSingleton::m_maxRetrieveDataChunkSize = 0;
int DSIDriverSingleton::m_maxPushParamDataChunkSize = 0;
int DSIDriverSingleton::m_maxExtraRetrieveDataChunkSize = 0;

void DSIDriverSingleton::SetInstance(IDriver* driver, unsigned int instanceId)
{
    s_dsiDriver = driver;
    // The pointer is already stored at this point, so passing null clears the driver while the
    // three limits keep their previous values.
    if (nullptr == driver)
    {
        return;
    }
    driver->SetInstanceID(instanceId);
    m_maxRetrieveDataChunkSize = driver->GetProperty(DSIDriverPropertyKey(9))->GetInt32Value();
    m_maxPushParamDataChunkSize = driver->GetProperty(DSIDriverPropertyKey(8))->GetInt32Value();
    m_maxExtraRetrieveDataChunkSize = driver->GetProperty(DSIDriverPropertyKey(7))->GetInt32Value();
}

IDriver* DSIDriverSingleton::GetDSIDriver()
{
    return s_dsiDriver;
}

} // namespace Orvex::DSI
