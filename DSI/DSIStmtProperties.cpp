/*
 * Holds lookup tables that lead from an ODBC statement attribute to a property key and from a key
 * to the two keys that bound it. The constructor fills the tables from the defaults and its own
 * lists, and the lookups afterwards only read them.
 */
#include "DSI/DSIStmtProperties.h"

#include "DSI/DSIMapLookup.h"
#include "DSI/DSIStmtPropertyDefaults.h"

namespace Orvex::DSI {

namespace {
DSIStmtPropertyKey Key(int number)
{
    return DSIStmtPropertyKey(number);
}
} // namespace

DSIStmtProperties::DSIStmtProperties() :
    m_limitationMap{
        { Key(1), { Key(100), Key(101) } },
        { Key(2), { Key(102), Key(103) } },
        { Key(3), { Key(104), Key(105) } },
    },
    m_propertyList{ Key(1), Key(5), Key(2), Key(3), Key(4), Key(100), Key(101), Key(102), Key(103), Key(104), Key(105) }
{
    for (const DSIStmtPropertyDefault& row : DSI_STMT_PROPERTY_DEFAULTS)
    {
        // Rows with -1 hold no ODBC attribute and stay out of the map: attribute 3 leads to key 1,
        // but no attribute leads to key 4.
        if (-1 != row.attribute)
        {
            m_attributeMap.emplace(row.attribute, Key(row.key));
        }
    }
}

DSIStmtProperties& DSIStmtProperties::GetInstance()
{
    static DSIStmtProperties s_instance;
    return s_instance;
}

const std::vector<DSIStmtPropertyKey>& DSIStmtProperties::GetPropertyList() const
{
    return m_propertyList;
}

bool DSIStmtProperties::MapStmtAttrKeyToDSIStmtPropKey(long attribute, DSIStmtPropertyKey& out) const
{
    return DSIMapLookup(m_attributeMap, attribute, out);
}

bool DSIStmtProperties::MapDSIStmtPropKeyToDSIStmtPropLimitations(
    DSIStmtPropertyKey key,
    DSIStmtPropertyLimitKeys& out) const
{
    return DSIMapLookup(m_limitationMap, key, out);
}

} // namespace Orvex::DSI
