#pragma once

#include "SQLEngine/ETree/Value/ScalarFunctions/ETRealFnT.h"

#include <cmath>

namespace Orvex {
namespace SQLEngine {

// TAN(x) of an angle in radians; near a pole the value is large and finite.
class ETTanFn : public ETRealFnT<ETTanFn, double>
{
public:
    using ETRealFnT<ETTanFn, double>::ETRealFnT;

    Support::orvex_wstring GetLogString() const override { return Support::orvex_wstring("ETTanFn"); }

    static double Compute(double x)
    {
        return std::tan(x);
    }
};

} // namespace SQLEngine
} // namespace Orvex
