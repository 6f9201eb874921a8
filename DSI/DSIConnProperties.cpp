/*
 * Turns the default table into two lookup maps and a property list, once, and serves read-only
 * lookups from them afterwards.
 */
#include "DSI/DSIConnProperties.h"

#include "DSI/DSIConnPropertyDefaults.h"
#include "DSI/DSIMapLookup.h"

namespace Orvex::DSI {

DSIConnProperties::DSIConnProperties()
{
    for (const DSIConnPropertyDefault& row : DSI_CONN_PROPERTY_DEFAULTS)
    {
        if (-1 != row.attribute)
        {
            // emplace keeps the first entry for a number, so a later row that repeats it would be
            // ignored.
            m_attributeMap.emplace(row.attribute, DSIConnPropertyKey(row.key));
        }
        if (-1 != row.infoType)
        {
            m_infoMap.emplace(row.infoType, DSIConnPropertyKey(row.key));
        }
        // The connection-dead and connection-timeout attributes and key 165 are not listed.
        if ((20 != row.key) && (21 != row.key) && (165 != row.key))
        {
            // Of the 165 rows, 162 reach the list, in table order.
            m_propertyList.push_back(DSIConnPropertyKey(row.key));
        }
    }
}

DSIConnProperties& DSIConnProperties::GetInstance()
{
    // Built on the first call; C++ makes this initialization run once even when threads race.
    static DSIConnProperties s_instance;
    return s_instance;
}

bool DSIConnProperties::MapConnAttrKeyToDSIConnPropKey(long attribute, DSIConnPropertyKey& out) const
{
    return DSIMapLookup(m_attributeMap, attribute, out);
}

bool DSIConnProperties::MapConnInfoKeyToDSIConnPropKey(long infoType, DSIConnPropertyKey& out) const
{
    return DSIMapLookup(m_infoMap, infoType, out);
}

const std::vector<DSIConnPropertyKey>& DSIConnProperties::GetPropertyList() const
{
    return m_propertyList;
}

} // namespace Orvex::DSI
