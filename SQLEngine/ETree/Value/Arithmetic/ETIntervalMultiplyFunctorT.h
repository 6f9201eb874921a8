#pragma once

#include "SQLEngine/ETree/Value/Arithmetic/ETIntervalFunctorBaseT.h"

namespace Orvex {
namespace SQLEngine {

// An interval of class T (always the left operand, the builders see to it) times a number of type
// N. The product is formed in wide arithmetic by the interval class, which refuses a leading field
// beyond 999,999,999 ("IntervalArithOverflow") before anything could wrap in the 32-bit fields;
// the product is then written and its leading field compared with the result's leading precision.
template <typename T, typename N>
class ETIntervalMultiplyFunctorT : public ETIntervalFunctorBaseT<T, N>
{
    using Base = ETIntervalFunctorBaseT<T, N>;

public:
    ETIntervalMultiplyFunctorT(ETDataRequest& left, ETDataRequest& right) : Base(left, right) {}

    // Always false: an interval comes whole.
    bool operator()(ETDataRequest& result)
    {
        T value = Compute();
        Base::NormalizeZero(value);
        Base::Write(result, value);
        Base::CheckLeadingPrecision(result, value);
        return false;
    }

private:
    T Compute() const
    {
        const N& factor = *this->m_right;
        if constexpr (Base::Ops::HAS_FRACTION)
        {
            return this->m_left->Multiply(factor, this->LeftFractionPrecision());
        }
        else
        {
            return *this->m_left * factor;
        }
    }
};

} // namespace SQLEngine
} // namespace Orvex
