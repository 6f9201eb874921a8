#pragma once

namespace Orvex::DSI {

class IConnection;

// Sets and tests the groups of connection properties that describe catalog,
// schema, procedure, read-only and transaction support. Works only through
// IConnection's GetProperty and SetProperty, so it serves any connection.
class DSIPropertyUtilities
{
public:
    static void SetCatalogSupport(IConnection* connection, bool supported);

    static void SetSchemaSupport(IConnection* connection, bool supported);

    static void SetStoredProcedureSupport(IConnection* connection, bool supported);

    static void SetReadOnly(IConnection* connection, bool readOnly);

    // Key 136 holds the low 16 bits (an ODBC SQL_TC_* value).
    static void SetTransactionSupport(IConnection* connection, unsigned int value);

    // The tests never throw: a missing key or a value of another type gives false.
    static bool IsReadOnly(IConnection* connection);

    static bool HasTransactionSupport(IConnection* connection);

    static bool HasSchemaSupport(IConnection* connection);

    static bool HasCatalogSupport(IConnection* connection);

    static bool HasStoredProcedureSupport(IConnection* connection);
};

} // namespace Orvex::DSI
