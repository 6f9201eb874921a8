#pragma once

#include "SQLEngine/ETree/Value/ScalarFunctions/ETWholePartFnT.h"

namespace Orvex {
namespace SQLEngine {

// FLOOR(x) in the argument's own type T.
template <typename T>
class ETFloorFn : public ETWholePartFnT<T, false>
{
public:
    using ETWholePartFnT<T, false>::ETWholePartFnT;

    Support::orvex_wstring GetLogString() const override { return Support::orvex_wstring("ETFloorFn"); }
};

} // namespace SQLEngine
} // namespace Orvex
