#pragma once

#include "Support/CriticalSection.h"

namespace Orvex {
namespace Support {

// Holds a critical section for the rest of a scope, exceptions included.
class CriticalSectionLock
{
public:
    explicit CriticalSectionLock(CriticalSection& section) : m_section(section) { m_section.Enter(); }
    ~CriticalSectionLock() { m_section.Leave(); }

    CriticalSectionLock(const CriticalSectionLock&) = delete;
    CriticalSectionLock& operator=(const CriticalSectionLock&) = delete;

private:
    CriticalSection& m_section;
};

} // namespace Support
} // namespace Orvex
