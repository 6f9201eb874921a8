#pragma once

#include "Support/CriticalSection.h"

#include <cstdint>
#include <deque>

namespace Orvex
{
namespace ODBC
{
// Hands out the integer values that the driver gives to the driver manager as
// ODBC handles, so that a handle is never an object address that a stale or
// forged value could dereference. Freed values are reused first, oldest first.
class HandleGenerator
{
public:
    // The first fresh value; tests start near the top to reach the wrap.
    explicit HandleGenerator(std::uintptr_t firstValue = 1);

    HandleGenerator(const HandleGenerator&) = delete;
    HandleGenerator& operator=(const HandleGenerator&) = delete;

    // Throws ErrorException (HY014, "TooManyHandles") once the fresh values
    // have wrapped and no freed handle is waiting.
    void* GenerateHandle();

    void RemoveHandle(void* handle);

private:
    Support::CriticalSection m_lock;

    std::deque<void*> m_freedHandles;

    // 0 once the counter has wrapped past its largest value.
    std::uintptr_t m_nextHandle;
};
}
}
