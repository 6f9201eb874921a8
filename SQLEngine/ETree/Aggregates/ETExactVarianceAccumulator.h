#pragma once

#include "Support/TypedDataWrapper/TDWExactNumericType.h"

#include <cstdint>

namespace Orvex {
namespace SQLEngine {

// The running state of the dispersion aggregates over NUMERIC and DECIMAL: the exact sum and sum
// of squares and the count, so the result does not depend on the order of the rows.
class ETExactVarianceAccumulator
{
public:
    ETExactVarianceAccumulator();

    void Clear();

    // "TDWNumericArithmeticError" ("+" or "*") when a sum or the square does not fit the register.
    void Add(const Support::TDWExactNumericType& value);

    // (S2 - S1 * S1 / n) / d rounded to `scale`, d being n for the population and n - 1 for the
    // sample form; true, and `out` untouched, when n or d is 0.
    bool Variance(bool isPopulation, short scale, Support::TDWExactNumericType& out) const;

    // Replaces a rounded variance by its square root, taken in double and brought back to at most
    // `scale` fraction digits (fewer are left as they are).
    static void TakeSquareRoot(Support::TDWExactNumericType& io_value, short scale);

private:
    Support::TDWExactNumericType m_sum;
    Support::TDWExactNumericType m_sumOfSquares;
    // 64 bits in every build: a pointer-wide count would wrap in the 32-bit ones.
    std::uint64_t m_count;
};

} // namespace SQLEngine
} // namespace Orvex
