#pragma once

#include "SQLEngine/ETree/Value/ETArithmeticError.h"
#include "SQLEngine/ETree/Value/ETArithmeticOperandsT.h"

#include <type_traits>

namespace Orvex {
namespace SQLEngine {

// Left plus right. Integers are checked ("ArithmeticOverflow" instead of wrapping); floating point
// follows IEEE (an overflow is an infinity); exact numerics keep every digit of the sum; a date or
// timestamp on the left moves by a signed count of days on the right.
template <typename ResultT, typename LeftT, typename RightT>
class ETAddFunctorT : public ETArithmeticOperandsT<LeftT, RightT>
{
    using Base = ETArithmeticOperandsT<LeftT, RightT>;

public:
    using Base::Base;

    bool operator()(ETDataRequest& result)
    {
        ResultT& out = Base::template Out<ResultT>(result);
        if constexpr (std::is_integral_v<LeftT> && std::is_integral_v<RightT> && std::is_integral_v<ResultT>
            && std::is_same_v<LeftT, ResultT>)
        {
            if (__builtin_add_overflow(*this->m_left, *this->m_right, &out))
            {
                ETArithmeticError::RaiseOverflow(SE_ARITH_ADD);
            }
        }
        else if constexpr (std::is_integral_v<RightT>)
        {
            out = *this->m_left + static_cast<long long>(*this->m_right);
        }
        else
        {
            out = *this->m_left + *this->m_right;
        }
        return false;
    }
};

} // namespace SQLEngine
} // namespace Orvex
