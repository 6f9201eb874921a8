#pragma once

#include "SQLEngine/ETree/Value/ETArithmeticError.h"
#include "SQLEngine/ETree/Value/ETArithmeticOperandsT.h"

namespace Orvex {
namespace SQLEngine {

// Floating quotient in the operands' type. Only a zero divisor (+0 or -0) is a division by zero:
// however small, any other divisor is divided by, and an overflow is an infinity.
template <typename T>
class ETDivideFloatFunctorT : public ETArithmeticOperandsT<T, T>
{
    using Base = ETArithmeticOperandsT<T, T>;

public:
    using Base::Base;

    bool operator()(ETDataRequest& result)
    {
        const T divisor = *this->m_right;
        if (T(0) == divisor)
        {
            ETArithmeticError::RaiseDivisionByZero();
        }
        Base::template Out<T>(result) = *this->m_left / divisor;
        return false;
    }
};

} // namespace SQLEngine
} // namespace Orvex
