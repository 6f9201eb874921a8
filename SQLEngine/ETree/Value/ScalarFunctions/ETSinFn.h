#pragma once

#include "SQLEngine/ETree/Value/ScalarFunctions/ETRealFnT.h"

#include <cmath>

namespace Orvex {
namespace SQLEngine {

// SIN(x) of an angle in radians.
class ETSinFn : public ETRealFnT<ETSinFn, double>
{
public:
    using ETRealFnT<ETSinFn, double>::ETRealFnT;

    Support::orvex_wstring GetLogString() const override { return Support::orvex_wstring("ETSinFn"); }

    static double Compute(double x)
    {
        return std::sin(x);
    }
};

} // namespace SQLEngine
} // namespace Orvex
