#pragma once

#include "SQLEngine/ETree/ETDataRequest.h"
#include "SQLEngine/ETree/Value/ETArithmeticError.h"
#include "Support/TypedDataWrapper/SqlData.h"

#include <limits>
#include <type_traits>

namespace Orvex {
namespace SQLEngine {

// Minus the operand. The most negative integer has no opposite in its type: "ArithmeticOverflow".
// Floating point flips the sign (0 gives -0); a date or timestamp flips the sign of its year, which
// its own operator refuses beyond the valid years.
template <typename T>
class ETNegateFunctorT
{
public:
    explicit ETNegateFunctorT(ETDataRequest& operand)
        : m_request(&operand), m_value(static_cast<T*>(operand.GetSqlData()->GetBuffer()))
    {
    }

    bool operator()(ETDataRequest& result)
    {
        T& out = *static_cast<T*>(result.GetSqlData()->GetBuffer());
        if constexpr (std::is_integral_v<T>)
        {
            static_assert(std::is_signed_v<T>, "unsigned values have no negation");
            if (std::numeric_limits<T>::min() == *m_value)
            {
                ETArithmeticError::RaiseOverflow(SE_ARITH_NEGATE);
            }
            out = static_cast<T>(-*m_value);
        }
        else if constexpr (std::is_floating_point_v<T>)
        {
            out = -*m_value;
        }
        else
        {
            T negated(*m_value);
            -negated;
            out = negated;
        }
        return false;
    }

private:
    ETDataRequest* m_request;
    T* m_value;
};

} // namespace SQLEngine
} // namespace Orvex
