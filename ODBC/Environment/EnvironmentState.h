#pragma once

#include <sql.h>

#include <memory>

namespace Orvex
{
namespace ODBC
{
class Environment;
class EnvironmentState;
class Connection;

// What a state call gives back: the state to install next (none: stay) and
// the call's code.
struct EnvironmentStateResult
{
    std::unique_ptr<EnvironmentState> next;
    SQLRETURN code;
};

// One state of an environment handle: E1 without connections, E2 with.
class EnvironmentState
{
public:
    explicit EnvironmentState(Environment* environment) : m_environment(environment) {}

    virtual ~EnvironmentState() = default;

    EnvironmentState(const EnvironmentState&) = delete;
    EnvironmentState& operator=(const EnvironmentState&) = delete;

    virtual EnvironmentStateResult SQLAllocHandle(SQLSMALLINT handleType, void* inputHandle, void** outputHandle) = 0;

    virtual EnvironmentStateResult SQLEndTran(SQLSMALLINT handleType, void* handle, SQLSMALLINT completionType) = 0;

    virtual std::unique_ptr<EnvironmentState> SQLFreeHandle(SQLSMALLINT handleType, void* handle) = 0;

    virtual void SQLSetEnvAttr(SQLINTEGER attribute, void* value, SQLINTEGER stringLength) = 0;

    void SQLGetEnvAttr(SQLINTEGER attribute, void* value, SQLINTEGER bufferLength, SQLINTEGER* stringLength);

protected:
    // The connection allocation both states share; returns the new connection.
    Connection* AllocateConnection(SQLSMALLINT handleType, void** outputHandle, bool appendToList);

    Environment* m_environment;
};
}
}
