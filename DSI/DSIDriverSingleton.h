#pragma once

namespace Orvex::DSI {

class IDriver;

// Holds the process's driver and the data-chunk limits read from it once.
class DSIDriverSingleton
{
public:
    // Stores the driver (also when null); for a driver, hands it the instance
    // id and reads driver properties 9, 8 and 7 into the chunk limits.
    static void SetInstance(IDriver* driver, unsigned int instanceId);

    // Null before SetInstance. The driver is not owned.
    static IDriver* GetDSIDriver();

    static int m_maxRetrieveDataChunkSize;
    static int m_maxPushParamDataChunkSize;
    static int m_maxExtraRetrieveDataChunkSize;

private:
    static IDriver* s_dsiDriver;
};

} // namespace Orvex::DSI
