#pragma once

#include "ODBC/Environment/EnvironmentState.h"

namespace Orvex
{
namespace ODBC
{
// E2: the environment has at least one connection.
class EnvironmentState2Connection : public EnvironmentState
{
public:
    // Appends the connection whose allocation moved the environment here.
    EnvironmentState2Connection(Environment* environment, Connection* firstConnection);

    EnvironmentStateResult SQLAllocHandle(SQLSMALLINT handleType, void* inputHandle, void** outputHandle) override;

    EnvironmentStateResult SQLEndTran(SQLSMALLINT handleType, void* handle, SQLSMALLINT completionType) override;

    std::unique_ptr<EnvironmentState> SQLFreeHandle(SQLSMALLINT handleType, void* handle) override;

    void SQLSetEnvAttr(SQLINTEGER attribute, void* value, SQLINTEGER stringLength) override;
};
}
}
