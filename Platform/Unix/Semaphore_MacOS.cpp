/*
 * On Apple platforms, forwards each wait and post to a SimulatedSemaphore allocated by the
 * constructor, starting at zero.
 */
#ifdef __APPLE__

#include "Support/Semaphore.h"

namespace Orvex {
namespace Support {

Semaphore::Semaphore() : m_semaphore(new SimulatedSemaphore())
{
}

Semaphore::~Semaphore() = default;

bool Semaphore::Down() const
{
    return m_semaphore->Down();
}

void Semaphore::Up() const
{
    m_semaphore->Up();
}

} // namespace Support
} // namespace Orvex

#endif
