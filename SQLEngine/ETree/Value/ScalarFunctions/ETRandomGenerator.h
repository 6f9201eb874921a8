#pragma once

#include "SQLEngine/ETree/Value/ScalarFunctions/ETRandomSource.h"
#include "Support/CriticalSection.h"

#include <cstdint>
#include <cstdlib>

namespace Orvex {
namespace SQLEngine {

// The driver's own pseudo-random generator: the sequence the C library's srand and rand give for a
// seed, drawn from a private state under one lock, so that no other code can reseed it between a
// seed and its draw and the application's own sequence is left alone. Seeded from the clock when
// first built, as the process generator is when the driver loads.
class ETRandomGenerator : public ETRandomSource
{
public:
    ETRandomGenerator();

    ETRandomGenerator(const ETRandomGenerator&) = delete;
    ETRandomGenerator& operator=(const ETRandomGenerator&) = delete;

    double Draw() override;
    double SeedAndDraw(std::uint32_t seed) override;

private:
    // The C library's default state size, which selects the generator rand uses.
    static constexpr std::size_t STATE_SIZE = 128;

    // Under m_lock.
    double DrawLocked();

    Support::CriticalSection m_lock;
    random_data m_data{};
    // The library reads the state as 32-bit words.
    alignas(std::int32_t) char m_state[STATE_SIZE]{};
};

} // namespace SQLEngine
} // namespace Orvex
