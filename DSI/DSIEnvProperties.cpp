/*
 * Translates ODBC environment attributes and info types into environment property keys through two
 * separate maps held by one shared object.
 */
#include "DSI/DSIEnvProperties.h"

#include "DSI/DSIMapLookup.h"

namespace Orvex::DSI {

DSIEnvProperties::DSIEnvProperties() :
    m_attributeMap{ { 10001, DSIEnvPropertyKey(1) }, { 200, DSIEnvPropertyKey(3) } },  // SQL_ATTR_OUTPUT_NTS, SQL_ATTR_ODBC_VERSION
    m_infoMap{ { 0, DSIEnvPropertyKey(2) } }  // SQL_MAX_DRIVER_CONNECTIONS
{
}

DSIEnvProperties& DSIEnvProperties::GetInstance()
{
    // C++ runs this initialisation once even when threads race here, and the maps never change
    // afterwards, so lookups take no lock.
    static DSIEnvProperties s_instance;
    return s_instance;
}

bool DSIEnvProperties::MapEnvAttrKeyToDSIEnvPropKey(long attribute, DSIEnvPropertyKey& out) const
{
    return DSIMapLookup(m_attributeMap, attribute, out);
}

bool DSIEnvProperties::MapEnvInfoKeyToDSIEnvPropKey(long infoType, DSIEnvPropertyKey& out) const
{
    return DSIMapLookup(m_infoMap, infoType, out);
}

} // namespace Orvex::DSI
