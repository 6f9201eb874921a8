#pragma once

#include "SQLEngine/ETree/Value/ScalarFunctions/ETWholePartFnT.h"

namespace Orvex {
namespace SQLEngine {

// CEILING(x) in the argument's own type T.
template <typename T>
class ETCeilingFn : public ETWholePartFnT<T, true>
{
public:
    using ETWholePartFnT<T, true>::ETWholePartFnT;

    Support::orvex_wstring GetLogString() const override { return Support::orvex_wstring("ETCeilingFn"); }
};

} // namespace SQLEngine
} // namespace Orvex
