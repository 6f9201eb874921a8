#pragma once

#include "DSI/DSIEnvPropertyKey.h"

#include <map>

namespace Orvex::DSI {

// Which ODBC environment attributes and SQLGetInfo types are environment properties.
class DSIEnvProperties
{
public:
    static DSIEnvProperties& GetInstance();

    bool MapEnvAttrKeyToDSIEnvPropKey(long attribute, DSIEnvPropertyKey& out) const;

    bool MapEnvInfoKeyToDSIEnvPropKey(long infoType, DSIEnvPropertyKey& out) const;

private:
    DSIEnvProperties();

    std::map<long, DSIEnvPropertyKey> m_attributeMap;
    std::map<long, DSIEnvPropertyKey> m_infoMap;
};

} // namespace Orvex::DSI
