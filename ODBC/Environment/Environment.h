#pragma once

#include "ODBC/Diagnostics/DiagManager.h"
#include "Support/CriticalSection.h"

#include <sql.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

namespace Orvex
{
namespace DSI
{
class IEnvironment;
class IMessageSource;
}
namespace Support
{
class ILogger;
}
namespace ODBC
{
class Connection;
class EnvironmentAttributes;
class EnvironmentState;

// The object behind an environment handle: it owns its DSI environment, its
// diagnostics, its attributes and its connections, and counts the
// transactions its connections have begun.
class Environment
{
public:
    // Takes ownership of the DSI environment.
    explicit Environment(DSI::IEnvironment* dsiEnvironment);

    // Each connection leaves the driver's handle map before it is deleted, so
    // no handle reaches a freed object.
    ~Environment();

    Environment(const Environment&) = delete;
    Environment& operator=(const Environment&) = delete;

    SQLRETURN SQLAllocHandle(SQLSMALLINT handleType, void* inputHandle, void** outputHandle);
    SQLRETURN SQLEndTran(SQLSMALLINT handleType, void* handle, SQLSMALLINT completionType);
    SQLRETURN SQLFreeHandle(SQLSMALLINT handleType, void* handle);
    SQLRETURN SQLSetEnvAttr(SQLINTEGER attribute, void* value, SQLINTEGER stringLength);
    SQLRETURN SQLGetEnvAttr(SQLINTEGER attribute, void* value, SQLINTEGER bufferLength, SQLINTEGER* stringLength);

    // A connection's transaction began: refused when another is active and
    // the connection has no multiple active transactions, or without
    // transaction support.
    void BeginTransaction(Connection* connection);

    void FinishTransaction();

    std::int32_t GetTransactionCount() const { return m_transactionCount.load(); }

    // Ends the transaction of every connection that has one. A connection
    // that answers with a warning does not stop the walk; an error does. The
    // worst code is returned.
    SQLRETURN CommitAllTransactions(void* handle);
    SQLRETURN RollbackAllTransactions(void* handle);

    void AddConnection(Connection* connection);

    // Deletes the connection when it is listed.
    void DeleteConnection(Connection* connection);

    std::size_t NumAssociatedConnections() const { return m_connections.size(); }

    const std::vector<Connection*>& GetConnections() const { return m_connections; }

    EnvironmentAttributes* GetAttributes() { return m_attributes.get(); }

    Support::CriticalSection& GetCriticalSection() { return m_criticalSection; }

    DSI::IMessageSource* GetMessageSource();

    DSI::IEnvironment* GetDSIEnvironment() { return m_dsiEnvironment.get(); }

    DiagManager& GetDiagManager() { return m_diagManager; }

    Support::ILogger* GetLog() { return m_log; }

private:
    // The frame of the five calls: clear, lock, call the state, install the
    // next state, and turn failures into diagnostics.
    template <typename Call>
    SQLRETURN Run(const char* functionName, bool useStateCode, Call call);

    SQLRETURN EndAllTransactions(void* handle, SQLSMALLINT completionType);

    std::unique_ptr<DSI::IEnvironment> m_dsiEnvironment;

    std::atomic<std::int32_t> m_transactionCount;

    std::unique_ptr<EnvironmentState> m_state;

    Support::ILogger* m_log;

    DiagManager m_diagManager;

    std::unique_ptr<EnvironmentAttributes> m_attributes;

    Support::CriticalSection m_criticalSection;

    std::vector<Connection*> m_connections;
};
}
}
