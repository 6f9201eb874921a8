#pragma once

#include "SQLEngine/ETree/Value/ETArithmeticError.h"
#include "SQLEngine/ETree/Value/ETArithmeticOperandsT.h"

#include <limits>
#include <type_traits>

namespace Orvex {
namespace SQLEngine {

// Integer quotient, truncated toward zero. A zero divisor raises "DivisionByZero"; the most negative
// value divided by -1 does not fit (and would trap the process for 32 and 64 bits): "ArithmeticOverflow".
template <typename ResultT, typename LeftT, typename RightT>
class ETDivideFunctorT : public ETArithmeticOperandsT<LeftT, RightT>
{
    static_assert(std::is_integral_v<ResultT> && std::is_same_v<ResultT, LeftT> && std::is_same_v<LeftT, RightT>,
        "integer division over one type");
    using Base = ETArithmeticOperandsT<LeftT, RightT>;

public:
    using Base::Base;

    bool operator()(ETDataRequest& result)
    {
        const RightT divisor = *this->m_right;
        if (0 == divisor)
        {
            ETArithmeticError::RaiseDivisionByZero();
        }
        if constexpr (std::is_signed_v<LeftT>)
        {
            if ((-1 == divisor) && (std::numeric_limits<LeftT>::min() == *this->m_left))
            {
                ETArithmeticError::RaiseOverflow(SE_ARITH_DIVIDE);
            }
        }
        Base::template Out<ResultT>(result) = static_cast<ResultT>(*this->m_left / divisor);
        return false;
    }
};

} // namespace SQLEngine
} // namespace Orvex
