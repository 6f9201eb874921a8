/*
 * Computes a variance, and the square root of one, from a running count, sum and sum of squares,
 * so no single value has to be kept. Add feeds all three; Variance works on copies and leaves them
 * unchanged.
 */
#include "SQLEngine/ETree/Aggregates/ETExactVarianceAccumulator.h"

#include "SQLEngine/ETree/Aggregates/ETSumAccumulatorT.h"

#include <cmath>

namespace Orvex {
namespace SQLEngine {

namespace {
using Exact = Support::TDWExactNumericType;
using ExactRounding = ETSumAccumulatorT<Exact, Exact>;
} // namespace

ETExactVarianceAccumulator::ETExactVarianceAccumulator() : m_sum(), m_sumOfSquares(), m_count(0)
{
}

void ETExactVarianceAccumulator::Clear()
{
    *this = ETExactVarianceAccumulator();
}

void ETExactVarianceAccumulator::Add(const Exact& value)
{
    ++m_count;
    m_sum += value;
    Exact square(value);
    m_sumOfSquares += square.MultiplyExact(value);
}

bool ETExactVarianceAccumulator::Variance(bool isPopulation, short scale, Exact& out) const
{
    // The test for 0 keeps the unsigned count from wrapping; a single value gives the sample form
    // a divisor of 0 and so NULL.
    const std::uint64_t divisor = isPopulation ? m_count : ((0 == m_count) ? 0 : m_count - 1);
    if (0 == divisor)
    {
        return true;
    }
    Exact squaredSum(m_sum);
    squaredSum.MultiplyExact(m_sum);
    // For 2, 4 and 6 this is 144 / 3 = 48; 56 - 48 leaves 8, giving 8 / 2 = 4 for the sample.
    const Exact meanPart = squaredSum / static_cast<unsigned long long>(m_count);
    const Exact deviations = m_sumOfSquares - meanPart;
    out = deviations / static_cast<unsigned long long>(divisor);
    ExactRounding::RoundToScale(out, scale);
    return false;
}

void ETExactVarianceAccumulator::TakeSquareRoot(Exact& io_value, short scale)
{
    io_value = std::sqrt(io_value.GetDouble());
    ExactRounding::RoundToScale(io_value, scale);
}

} // namespace SQLEngine
} // namespace Orvex
