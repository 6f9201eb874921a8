#pragma once

#include <cstdint>

namespace Orvex {
namespace SQLEngine {

// The running state of VAR, VAR_POP, STDDEV and STDDEV_POP over approximate and integer numbers:
// Welford's running mean and sum of squared deviations, one pass and no large sums subtracted.
class ETVarianceAccumulator
{
public:
    ETVarianceAccumulator() : m_count(0), m_mean(0.0), m_squaredDeviations(0.0) {}

    void Clear() { *this = ETVarianceAccumulator(); }

    void Add(double value)
    {
        ++m_count;
        const double delta = value - m_mean;
        m_mean += delta / static_cast<double>(m_count);
        m_squaredDeviations += delta * (value - m_mean);
    }

    // The population variance (divided by the count) or the sample variance (by the count less
    // one); true, and `out` untouched, when that divisor is 0.
    bool Variance(bool isPopulation, double& out) const
    {
        const std::uint64_t divisor = isPopulation ? m_count : ((0 == m_count) ? 0 : m_count - 1);
        if (0 == divisor)
        {
            return true;
        }
        out = m_squaredDeviations / static_cast<double>(divisor);
        return false;
    }

private:
    // 64 bits in every build: a pointer-wide count would wrap in the 32-bit ones.
    std::uint64_t m_count;
    double m_mean;
    double m_squaredDeviations;
};

} // namespace SQLEngine
} // namespace Orvex
