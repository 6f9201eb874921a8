/*
 * Issues handle values under a lock, taking returned values from a queue before it advances the
 * counter.
 */
#include "ODBC/Handles/HandleGenerator.h"

#include "Support/CriticalSectionLock.h"
#include "Support/ErrorException.h"

using namespace Orvex::ODBC;
using namespace Orvex::Support;

HandleGenerator::HandleGenerator(std::uintptr_t firstValue) : m_nextHandle(firstValue)
{
}

void* HandleGenerator::GenerateHandle()
{
    CriticalSectionLock lock(m_lock);
    if (!m_freedHandles.empty())
    {
        void* handle = m_freedHandles.front();
        m_freedHandles.pop_front();
        return handle;
    }
    // Unsigned wrap makes 0 the end mark: starting at UINTPTR_MAX, the first call returns that
    // value and the next throws unless a handle was freed.
    if (0 == m_nextHandle)
    {
        throw ErrorException(DIAG_HY014, ODBC_COMPONENT_ID, "TooManyHandles", -1, -1);
    }
    return reinterpret_cast<void*>(m_nextHandle++);
}

void HandleGenerator::RemoveHandle(void* handle)
{
    CriticalSectionLock lock(m_lock);
    m_freedHandles.push_back(handle);
}
