#pragma once

#include "SQLEngine/ETree/Value/ETArgumentFnT.h"
#include "Support/TypedDataWrapper/TDWExactNumericType.h"

namespace Orvex {
namespace SQLEngine {

// SIGN(x) in the argument's own type T: 1, 0 or -1 (an unsigned value is 0 or 1, an exact one is a
// whole number whatever the scale). A floating NaN is neither above nor equal to zero, so it gives
// -1; -0.0 counts as zero.
template <typename T>
class ETSignFn : public ETUnaryFnT<T>
{
public:
    using ETUnaryFnT<T>::ETUnaryFnT;

    Support::orvex_wstring GetLogString() const override { return Support::orvex_wstring("ETSignFn"); }

    bool RetrieveData(ETDataRequest& request) override
    {
        if (!this->RetrieveArgumentsOrNull(request))
        {
            T& result = *static_cast<T*>(request.GetSqlData()->GetBuffer());
            const T& x = *this->template GetArgBuffer<0>();
            result = static_cast<T>(Sign(x));
        }
        return false;
    }

private:
    static int Sign(const T& x)
    {
        if (x > 0)
        {
            return 1;
        }
        return (x == 0) ? 0 : -1;
    }
};

} // namespace SQLEngine
} // namespace Orvex
