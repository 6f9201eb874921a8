#pragma once

#include "SQLEngine/ETree/Value/ETArgumentFnT.h"
#include "Support/TypedDataWrapper/TDWExactNumericType.h"

#include <cmath>
#include <type_traits>

namespace Orvex {
namespace SQLEngine {

// CEILING (IS_CEILING) or FLOOR of x in the argument's own type T. Integers are already whole;
// floating values use the C functions of their own width; an exact value with a fraction first
// steps one unit up (CEILING of a non-negative value) or down (FLOOR of a negative one) and is
// then cut to scale 0, so that it never has fraction digits.
template <typename T, bool IS_CEILING>
class ETWholePartFnT : public ETUnaryFnT<T>
{
public:
    using ETUnaryFnT<T>::ETUnaryFnT;

    bool RetrieveData(ETDataRequest& request) override
    {
        if (!this->RetrieveArgumentsOrNull(request))
        {
            *static_cast<T*>(request.GetSqlData()->GetBuffer()) = WholePart(*this->template GetArgBuffer<0>());
        }
        return false;
    }

private:
    static T WholePart(const T& x)
    {
        if constexpr (std::is_integral<T>::value)
        {
            return x;
        }
        else if constexpr (std::is_floating_point<T>::value)
        {
            return IS_CEILING ? std::ceil(x) : std::floor(x);
        }
        else
        {
            T result(x);
            if (x.HasFraction())
            {
                if (IS_CEILING && !(x < 0))
                {
                    result = x + 1;
                }
                else if (!IS_CEILING && (x < 0))
                {
                    result = x - T(1);
                }
            }
            result.Truncate(0);
            return result;
        }
    }
};

} // namespace SQLEngine
} // namespace Orvex
