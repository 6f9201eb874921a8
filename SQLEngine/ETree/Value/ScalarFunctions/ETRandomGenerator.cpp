/*
 * Produces doubles with the C library's reentrant generator. Both public draws take the lock
 * before calling DrawLocked, which takes none itself.
 */
#include "SQLEngine/ETree/Value/ScalarFunctions/ETRandomGenerator.h"

#include "Support/CriticalSectionLock.h"

#include <cstdint>
#include <ctime>

namespace Orvex {
namespace SQLEngine {

namespace {

// The largest draw, which divides every draw.
constexpr double LARGEST_DRAW = 2147483647.0;

} // namespace

ETRandomGenerator::ETRandomGenerator()
{
    // initstate_r expects m_data to be zeroed beforehand, which its member initializer does;
    // afterwards m_data points into m_state, so the object must stay in place.
    initstate_r(static_cast<unsigned int>(std::time(nullptr)), m_state, STATE_SIZE, &m_data);
}

double ETRandomGenerator::Draw()
{
    Support::CriticalSectionLock lock(m_lock);
    return DrawLocked();
}

double ETRandomGenerator::SeedAndDraw(std::uint32_t seed)
{
    Support::CriticalSectionLock lock(m_lock);
    srandom_r(seed, &m_data);
    return DrawLocked();
}

double ETRandomGenerator::DrawLocked()
{
    std::int32_t value = 0;
    random_r(&m_data, &value);
    // A draw of 0 gives 0.0 and one of 2147483647 gives exactly 1.0.
    return static_cast<double>(value) / LARGEST_DRAW;
}

} // namespace SQLEngine
} // namespace Orvex
