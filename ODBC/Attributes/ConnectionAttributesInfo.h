#pragma once

#include "Support/AttributeData.h"

#include <map>
#include <set>

namespace Orvex
{
namespace ODBC
{
// The fixed table of the ODBC connection attributes: the kind of each value,
// which the ODBC layer keeps itself and which may not be set. Read-only after
// construction, so it needs no lock.
class ConnectionAttributesInfo
{
public:
    static const ConnectionAttributesInfo s_instance;

    bool IsConnectionAttribute(long attribute) const;

    bool IsReadOnlyAttribute(long attribute) const;

    bool IsNonDSIAttribute(long attribute) const;

    // Throws "UnknownAttribute" for an id outside the table.
    Support::AttributeType GetAttributeType(long attribute) const;

private:
    ConnectionAttributesInfo();

    std::map<long, Support::AttributeType> m_attributeTypes;

    std::set<long> m_nonDSIAttributes;

    std::set<long> m_readOnlyAttributes;
};
}
}
