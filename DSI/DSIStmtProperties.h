#pragma once

#include "DSI/DSIStmtPropertyKey.h"

#include <map>
#include <vector>

namespace Orvex::DSI {

// The properties that bound the value of another: the upper limit first.
struct DSIStmtPropertyLimitKeys
{
    DSIStmtPropertyKey upperLimit;
    DSIStmtPropertyKey lowerLimit;
};

// Which ODBC statement attributes are statement properties, and their limits.
class DSIStmtProperties
{
public:
    static DSIStmtProperties& GetInstance();

    // 1, 5, 2, 3, 4, 100 to 105.
    const std::vector<DSIStmtPropertyKey>& GetPropertyList() const;

    bool MapStmtAttrKeyToDSIStmtPropKey(long attribute, DSIStmtPropertyKey& out) const;

    bool MapDSIStmtPropKeyToDSIStmtPropLimitations(DSIStmtPropertyKey key, DSIStmtPropertyLimitKeys& out) const;

private:
    DSIStmtProperties();

    std::map<long, DSIStmtPropertyKey> m_attributeMap;
    std::map<DSIStmtPropertyKey, DSIStmtPropertyLimitKeys> m_limitationMap;
    std::vector<DSIStmtPropertyKey> m_propertyList;
};

} // namespace Orvex::DSI
