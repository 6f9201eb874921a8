#pragma once

#include "SQLEngine/ETree/Value/ETArgumentFnT.h"

#include <cstddef>
#include <utility>

namespace Orvex {
namespace SQLEngine {

// The base of the functions that compute a double from their arguments read as T...: FN supplies
// a static Compute(const T&...) that runs the domain check first and returns the value. A NULL
// argument gives NULL without computing; the result is written whole, in place.
template <typename FN, typename... T>
class ETRealFnT : public ETArgumentFnT<T...>
{
public:
    using ETArgumentFnT<T...>::ETArgumentFnT;

    bool RetrieveData(ETDataRequest& request) override
    {
        if (!this->RetrieveArgumentsOrNull(request))
        {
            *static_cast<double*>(request.GetSqlData()->GetBuffer()) = Compute(std::index_sequence_for<T...>());
        }
        return false;
    }

private:
    template <std::size_t... K>
    double Compute(std::index_sequence<K...>) const
    {
        return FN::Compute(*this->template GetArgBuffer<K>()...);
    }
};

} // namespace SQLEngine
} // namespace Orvex
