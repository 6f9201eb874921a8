#pragma once

#include "ODBC/Connection/Connection.h"
#include "ODBC/Descriptor/Descriptor.h"
#include "ODBC/Driver/Driver.h"
#include "ODBC/Environment/Environment.h"
#include "ODBC/Statement/Statement.h"

namespace Orvex
{
namespace ODBC
{
// What the export frame needs to know of one handle kind: how to find its
// object, the event raised before the call with the DSI object passed, and
// the text logged for a handle of that kind that is not known.
template <typename Object>
struct HandleTraits;

template <>
struct HandleTraits<Environment>
{
    static Environment* Find(Driver& driver, void* handle) { return driver.GetEnvironment(handle); }
    static constexpr int EVENT = 2;
    static const void* Counterpart(Environment& environment) { return environment.GetDSIEnvironment(); }
    static constexpr const char* INVALID_TEXT = "Invalid environment handle.";
};

template <>
struct HandleTraits<Connection>
{
    static Connection* Find(Driver& driver, void* handle) { return driver.GetConnection(handle); }
    static constexpr int EVENT = 3;
    static const void* Counterpart(Connection& connection) { return connection.GetDSIConnection(); }
    static constexpr const char* INVALID_TEXT = "Invalid connection handle.";
};

template <>
struct HandleTraits<Statement>
{
    static Statement* Find(Driver& driver, void* handle) { return driver.GetStatement(handle); }
    static constexpr int EVENT = 4;
    static const void* Counterpart(Statement& statement) { return statement.GetDSIStatement(); }
    static constexpr const char* INVALID_TEXT = "Invalid statement handle.";
};

template <>
struct HandleTraits<Descriptor>
{
    static Descriptor* Find(Driver& driver, void* handle) { return driver.GetDescriptor(handle); }
    static constexpr int EVENT = 3;
    static const void* Counterpart(Descriptor& descriptor)
    {
        return descriptor.GetParentConnection()->GetDSIConnection();
    }
    static constexpr const char* INVALID_TEXT = "Invalid descriptor handle.";
};
}
}
