#pragma once

#include "SQLEngine/ETree/Value/ScalarFunctions/ETDecimalPlacesFnT.h"

namespace Orvex {
namespace SQLEngine {

// ROUND(x, n) in x's own type T.
template <typename T>
class ETRoundFn : public ETDecimalPlacesFnT<T, true>
{
public:
    using ETDecimalPlacesFnT<T, true>::ETDecimalPlacesFnT;

    Support::orvex_wstring GetLogString() const override { return Support::orvex_wstring("ETRoundFn"); }
};

} // namespace SQLEngine
} // namespace Orvex
