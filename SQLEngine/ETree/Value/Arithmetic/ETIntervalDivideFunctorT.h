#pragma once

#include "SQLEngine/ETree/Value/Arithmetic/ETIntervalFunctorBaseT.h"

namespace Orvex {
namespace SQLEngine {

// An interval of class T divided by a number of type N, truncated to the smallest unit (for the
// classes with seconds, to the left operand's fractional-seconds precision, the fraction carried
// into the seconds). Only an exact zero is a zero divisor (-0.0 and 0.00 included); a NaN or an
// infinite divisor has no meaningful quotient and is refused, and a quotient whose leading field
// outgrows the result's leading precision is refused rather than stored.
template <typename T, typename N>
class ETIntervalDivideFunctorT : public ETIntervalFunctorBaseT<T, N>
{
    using Base = ETIntervalFunctorBaseT<T, N>;

public:
    ETIntervalDivideFunctorT(ETDataRequest& left, ETDataRequest& right) : Base(left, right) {}

    // Always false: an interval comes whole.
    bool operator()(ETDataRequest& result)
    {
        const N& divisor = *this->m_right;
        if (divisor == 0)
        {
            throw SESqlErrorException(SESqlError(DivisionByZero));
        }
        if constexpr (std::is_floating_point<N>::value)
        {
            if (!std::isfinite(divisor))
            {
                Support::TDWErrors::Throw(Support::SI_ERR_INTERVAL_ARITH_OVERFLOW, std::string("/"));
            }
        }
        T value = Compute(divisor);
        Base::NormalizeZero(value);
        Base::CheckLeadingPrecision(result, value);
        Base::Write(result, value);
        return false;
    }

private:
    T Compute(const N& divisor) const
    {
        if constexpr (Base::Ops::HAS_FRACTION)
        {
            return this->m_left->Divide(divisor, this->LeftFractionPrecision());
        }
        else
        {
            return *this->m_left / divisor;
        }
    }
};

} // namespace SQLEngine
} // namespace Orvex
