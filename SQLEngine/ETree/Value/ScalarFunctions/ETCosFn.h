#pragma once

#include "SQLEngine/ETree/Value/ScalarFunctions/ETRealFnT.h"

#include <cmath>

namespace Orvex {
namespace SQLEngine {

// COS(x) of an angle in radians.
class ETCosFn : public ETRealFnT<ETCosFn, double>
{
public:
    using ETRealFnT<ETCosFn, double>::ETRealFnT;

    Support::orvex_wstring GetLogString() const override { return Support::orvex_wstring("ETCosFn"); }

    static double Compute(double x)
    {
        return std::cos(x);
    }
};

} // namespace SQLEngine
} // namespace Orvex
