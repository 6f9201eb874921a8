#pragma once

#include "DSI/DSIConnPropertyKey.h"

#include <map>
#include <vector>

namespace Orvex::DSI {

// Which ODBC connection attributes and SQLGetInfo types are connection properties.
class DSIConnProperties
{
public:
    static DSIConnProperties& GetInstance();

    bool MapConnAttrKeyToDSIConnPropKey(long attribute, DSIConnPropertyKey& out) const;

    bool MapConnInfoKeyToDSIConnPropKey(long infoType, DSIConnPropertyKey& out) const;

    // Keys 1 to 164 without 20 and 21.
    const std::vector<DSIConnPropertyKey>& GetPropertyList() const;

private:
    DSIConnProperties();

    std::map<long, DSIConnPropertyKey> m_attributeMap;
    std::map<long, DSIConnPropertyKey> m_infoMap;
    std::vector<DSIConnPropertyKey> m_propertyList;
};

} // namespace Orvex::DSI
