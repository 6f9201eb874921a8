#pragma once

#include "SQLEngine/ETree/Value/ETArgumentFnT.h"
#include "SQLEngine/SESqlError.h"
#include "SQLEngine/SESqlErrorException.h"
#include "Support/TypedDataWrapper/TDWExactNumericType.h"

#include <limits>
#include <type_traits>

namespace Orvex {
namespace SQLEngine {

// ABS(x) in the argument's own type T. The most negative value of a signed integer type has no
// magnitude in T: "ScalarFnRangeError" rather than the value itself. Floating values change only
// when below zero, so that -0.0 and NaN come back as they are; an exact value keeps its scale.
template <typename T>
class ETAbsFn : public ETUnaryFnT<T>
{
public:
    using ETUnaryFnT<T>::ETUnaryFnT;

    Support::orvex_wstring GetLogString() const override { return Support::orvex_wstring("ETAbsFn"); }

    bool RetrieveData(ETDataRequest& request) override
    {
        if (!this->RetrieveArgumentsOrNull(request))
        {
            *static_cast<T*>(request.GetSqlData()->GetBuffer()) = Abs(*this->template GetArgBuffer<0>());
        }
        return false;
    }

private:
    static T Abs(const T& x)
    {
        if constexpr (std::is_same<T, Support::TDWExactNumericType>::value)
        {
            return (x < 0) ? x * -1 : x;
        }
        else if constexpr (std::is_integral<T>::value && std::is_unsigned<T>::value)
        {
            return x;
        }
        else
        {
            if constexpr (std::is_integral<T>::value)
            {
                if (std::numeric_limits<T>::min() == x)
                {
                    throw SESqlErrorException(SESqlError(ScalarFnRangeError));
                }
            }
            return (x < 0) ? static_cast<T>(-x) : x;
        }
    }
};

} // namespace SQLEngine
} // namespace Orvex
