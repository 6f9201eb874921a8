#pragma once

#include "DSI/DSIDriverPropertyKey.h"

#include <map>

namespace Orvex::DSI {

// Which SQLGetInfo info types the driver's properties answer.
class DSIDriverProperties
{
public:
    static DSIDriverProperties& GetInstance();

    // True and out set when the info type is a driver property; else out untouched.
    bool MapDriverInfoKeyToDSIDriverPropKey(long infoType, DSIDriverPropertyKey& out) const;

private:
    DSIDriverProperties();

    std::map<long, DSIDriverPropertyKey> m_infoMap;
};

} // namespace Orvex::DSI
