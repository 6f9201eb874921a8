/*
 * Finds the driver property that answers a SQLGetInfo type, using a map built once from the
 * driver's default table and not changed afterwards.
 */
#include "DSI/DSIDriverProperties.h"

#include "DSI/DSIDriverPropertyDefaults.h"
#include "DSI/DSIMapLookup.h"

namespace Orvex::DSI {

DSIDriverProperties::DSIDriverProperties()
{
    for (const DSIDriverPropertyDefault& row : DSI_DRIVER_PROPERTY_DEFAULTS)
    {
        if (-1 != row.infoType)
        {
            // If two rows shared an info type, emplace would keep the first.
            m_infoMap.emplace(row.infoType, DSIDriverPropertyKey(row.key));
        }
    }
}

DSIDriverProperties& DSIDriverProperties::GetInstance()
{
    // Built on first use; C++ makes that thread-safe.
    static DSIDriverProperties s_instance;
    return s_instance;
}

bool DSIDriverProperties::MapDriverInfoKeyToDSIDriverPropKey(long infoType, DSIDriverPropertyKey& out) const
{
    return DSIMapLookup(m_infoMap, infoType, out);
}

} // namespace Orvex::DSI
