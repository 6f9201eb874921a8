#pragma once

namespace Orvex
{
namespace ODBC
{
class DiagManager;

// The object behind a descriptor handle, as the connection and the driver use
// it. Only this interface exists so far.
class Descriptor
{
public:
    virtual ~Descriptor() = default;

    // The handle the descriptor was made with.
    virtual void* GetHandle() = 0;

    virtual DiagManager& GetDiagManager() = 0;
};
}
}
