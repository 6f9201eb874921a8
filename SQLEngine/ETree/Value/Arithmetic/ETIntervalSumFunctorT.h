#pragma once

#include "SQLEngine/ETree/Value/Arithmetic/ETIntervalFunctorBaseT.h"

namespace Orvex {
namespace SQLEngine {

// The sum or the difference of two intervals of class T. The classes with seconds add their
// fractions at the left operand's fractional-seconds precision (both operands arrive in the result
// type); a sum whose leading field outgrows the result's leading precision is refused rather than
// stored, and a zero result is positive.
template <typename T, bool IS_SUBTRACT>
class ETIntervalSumFunctorT : public ETIntervalFunctorBaseT<T, T>
{
    using Base = ETIntervalFunctorBaseT<T, T>;

public:
    ETIntervalSumFunctorT(ETDataRequest& left, ETDataRequest& right) : Base(left, right) {}

    // Always false: an interval comes whole.
    bool operator()(ETDataRequest& result)
    {
        T value = Compute();
        Base::NormalizeZero(value);
        Base::CheckLeadingPrecision(result, value);
        Base::Write(result, value);
        return false;
    }

private:
    T Compute() const
    {
        const T& left = *this->m_left;
        const T& right = *this->m_right;
        if constexpr (Base::Ops::HAS_FRACTION)
        {
            const short precision = this->LeftFractionPrecision();
            return IS_SUBTRACT ? left.Subtract(right, precision) : left.Add(right, precision);
        }
        else
        {
            return IS_SUBTRACT ? left - right : left + right;
        }
    }
};

} // namespace SQLEngine
} // namespace Orvex
