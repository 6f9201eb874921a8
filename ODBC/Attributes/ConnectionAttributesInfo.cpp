/*
 * Turns the rows of CONNECTION_ATTRIBUTES into a type map and two id sets when the single instance
 * is constructed, and answers every later question by lookup.
 */
#include "ODBC/Attributes/ConnectionAttributesInfo.h"

#include "ODBC/Attributes/ConnectionAttributesInfoTable.h"
#include "ODBC/Exceptions/ODBCInternalException.h"

using namespace Orvex::ODBC;

const ConnectionAttributesInfo ConnectionAttributesInfo::s_instance;

ConnectionAttributesInfo::ConnectionAttributesInfo()
{
    for (const ConnectionAttributeRow& row : CONNECTION_ATTRIBUTES)
    {
        // For example, id 4 gets a type and joins the non-DSI set, 1209 joins the read-only set,
        // and 101 gets only a type. Ids must be unique: a repeated row would replace the type but
        // add to the flags.
        m_attributeTypes[row.id] = row.type;
        if (row.isNonDSI)
        {
            m_nonDSIAttributes.insert(row.id);
        }
        if (row.isReadOnly)
        {
            m_readOnlyAttributes.insert(row.id);
        }
    }
}

bool ConnectionAttributesInfo::IsConnectionAttribute(long attribute) const
{
    return 0 != m_attributeTypes.count(attribute);
}

bool ConnectionAttributesInfo::IsReadOnlyAttribute(long attribute) const
{
    return 0 != m_readOnlyAttributes.count(attribute);
}

bool ConnectionAttributesInfo::IsNonDSIAttribute(long attribute) const
{
    return 0 != m_nonDSIAttributes.count(attribute);
}

Orvex::Support::AttributeType ConnectionAttributesInfo::GetAttributeType(long attribute) const
{
    std::map<long, Support::AttributeType>::const_iterator found = m_attributeTypes.find(attribute);
    if (m_attributeTypes.end() == found)
    {
        // Callers test IsConnectionAttribute first, so that an unknown id does not end here.
        throw ODBCInternalException(Support::orvex_wstring(L"UnknownAttribute"));
    }
    return found->second;
}
