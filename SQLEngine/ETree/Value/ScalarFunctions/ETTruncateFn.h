#pragma once

#include "SQLEngine/ETree/Value/ScalarFunctions/ETDecimalPlacesFnT.h"

namespace Orvex {
namespace SQLEngine {

// TRUNCATE(x, n) in x's own type T.
template <typename T>
class ETTruncateFn : public ETDecimalPlacesFnT<T, false>
{
public:
    using ETDecimalPlacesFnT<T, false>::ETDecimalPlacesFnT;

    Support::orvex_wstring GetLogString() const override { return Support::orvex_wstring("ETTruncateFn"); }
};

} // namespace SQLEngine
} // namespace Orvex
