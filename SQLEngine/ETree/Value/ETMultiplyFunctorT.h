#pragma once

#include "SQLEngine/ETree/Value/ETArithmeticError.h"
#include "SQLEngine/ETree/Value/ETArithmeticOperandsT.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/TDWExactNumericType.h"

#include <type_traits>

namespace Orvex {
namespace SQLEngine {

// Left times right. Integers are checked ("ArithmeticOverflow"); floating point follows IEEE; an
// exact product is rounded half away from zero to the scale of the caller's result type.
template <typename ResultT, typename LeftT, typename RightT>
class ETMultiplyFunctorT : public ETArithmeticOperandsT<LeftT, RightT>
{
    using Base = ETArithmeticOperandsT<LeftT, RightT>;

public:
    using Base::Base;

    bool operator()(ETDataRequest& result)
    {
        ResultT& out = Base::template Out<ResultT>(result);
        if constexpr (std::is_integral_v<ResultT>)
        {
            if (__builtin_mul_overflow(*this->m_left, *this->m_right, &out))
            {
                ETArithmeticError::RaiseOverflow(SE_ARITH_MULTIPLY);
            }
        }
        else if constexpr (std::is_same_v<ResultT, Support::TDWExactNumericType>)
        {
            out = *this->m_left * *this->m_right;
            out.Round(result.GetSqlData()->GetMetadata()->GetScale());
        }
        else
        {
            out = *this->m_left * *this->m_right;
        }
        return false;
    }
};

} // namespace SQLEngine
} // namespace Orvex
