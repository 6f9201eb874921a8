#pragma once

#include "SQLEngine/AEBuilder/AEScalarFnMetadataFactory.h"
#include "SQLEngine/ETree/Value/ETArgumentFnT.h"
#include "Support/TypedDataWrapper/TDWExactNumericType.h"

#include <type_traits>

namespace Orvex {
namespace SQLEngine {

// MOD(x, y) in the arguments' common type T, with the sign of x. A zero divisor is
// "DivisionByZero" row by row; the most negative value modulo -1 is 0, computed without the
// division that would trap. Floating values take the exact decimal remainder of their exact
// forms, so that the result follows decimal arithmetic.
template <typename T>
class ETModFn : public ETBinaryFnT<T, T>
{
public:
    using ETBinaryFnT<T, T>::ETBinaryFnT;

    Support::orvex_wstring GetLogString() const override { return Support::orvex_wstring("ETModFn"); }

    bool RetrieveData(ETDataRequest& request) override
    {
        if (!this->RetrieveArgumentsOrNull(request))
        {
            const T& x = *this->template GetArgBuffer<0>();
            const T& y = *this->template GetArgBuffer<1>();
            if constexpr (std::is_same<T, Support::TDWExactNumericType>::value)
            {
                AEScalarFnMetadataFactory::ValidateModArgs(y);
            }
            else
            {
                AEScalarFnMetadataFactory::ValidateModArgs(static_cast<double>(y));
            }
            *static_cast<T*>(request.GetSqlData()->GetBuffer()) = Remainder(x, y);
        }
        return false;
    }

private:
    static T Remainder(const T& x, const T& y)
    {
        if constexpr (std::is_same<T, Support::TDWExactNumericType>::value)
        {
            return x % y;
        }
        else if constexpr (std::is_floating_point<T>::value)
        {
            const Support::TDWExactNumericType remainder = Support::TDWExactNumericType(x) % Support::TDWExactNumericType(y);
            if constexpr (std::is_same<T, float>::value)
            {
                return remainder.GetSingle();
            }
            else
            {
                return remainder.GetDouble();
            }
        }
        else if constexpr (std::is_signed<T>::value)
        {
            // Any value modulo -1 is 0; dividing the most negative one by -1 would trap.
            using Wide = typename std::conditional<(sizeof(T) < sizeof(int)), int, T>::type;
            return (static_cast<Wide>(y) == -1) ? T(0) : static_cast<T>(static_cast<Wide>(x) % static_cast<Wide>(y));
        }
        else
        {
            using Wide = typename std::conditional<(sizeof(T) < sizeof(unsigned int)), unsigned int, T>::type;
            return static_cast<T>(static_cast<Wide>(x) % static_cast<Wide>(y));
        }
    }
};

} // namespace SQLEngine
} // namespace Orvex
