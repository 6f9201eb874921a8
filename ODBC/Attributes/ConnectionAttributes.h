#pragma once

#include "ODBC/Attributes/Attributes.h"

namespace Orvex
{
namespace ODBC
{
class Connection;
class EnvironmentAttributes;

// The attributes of one connection handle. The ODBC layer keeps
// SQL_ATTR_ASYNC_ENABLE, SQL_ATTR_METADATA_ID and the statement attributes
// set at connection level, which reach every statement of the connection
// through the listeners; the DSI connection holds the rest as standard or
// custom properties.
class ConnectionAttributes : public Attributes
{
public:
    ConnectionAttributes(Connection* connection, EnvironmentAttributes* environmentAttributes);

    ~ConnectionAttributes() override;

    bool IsCustomAttribute(long attribute);

    // HY092 "InvalidAttrIdent" for an id that is no custom property.
    Support::AttributeType GetCustomAttributeType(long attribute);

    bool IsConnectionAttributeSet(long attribute);

    // Owned by this object or by the DSI connection.
    Support::AttributeData* GetAttribute(long attribute);

    void GetAttribute(long attribute, void* value, long bufferLength, long* stringLength) override;

    // Only values kept by the ODBC layer; null otherwise.
    Support::AttributeData* GetODBCAttribute(long attribute);

    // The value SQLSetConnectAttr stored for a statement attribute, or null.
    Support::AttributeData* GetStatementAttributeValue(long attribute);

    void SetAttribute(long attribute, void* value, long stringLength) override;

    void AttributeChanged(long attribute, void* value, long length) override;

private:
    void SetDefaults();

    // The caller holds the lock.
    Support::AttributeData* GetAttributeData(long attribute);

    Connection* m_connection;

    EnvironmentAttributes* m_environmentAttributes;
};
}
}
