/*
 * Declares the starting state of an environment, which is also the one it returns to when its last
 * connection is freed.
 */
#pragma once

#include "ODBC/Environment/EnvironmentState.h"

namespace Orvex
{
namespace ODBC
{
// E1: the environment has no connection; its attributes may be set.
class EnvironmentState1Allocated : public EnvironmentState
{
public:
    using EnvironmentState::EnvironmentState;

    // On success the result carries the E2 state, which takes over the new connection.
    EnvironmentStateResult SQLAllocHandle(SQLSMALLINT handleType, void* inputHandle, void** outputHandle) override;

    EnvironmentStateResult SQLEndTran(SQLSMALLINT handleType, void* handle, SQLSMALLINT completionType) override;

    std::unique_ptr<EnvironmentState> SQLFreeHandle(SQLSMALLINT handleType, void* handle) override;

    void SQLSetEnvAttr(SQLINTEGER attribute, void* value, SQLINTEGER stringLength) override;
};
}
}
