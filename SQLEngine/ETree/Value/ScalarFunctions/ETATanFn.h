/*
 * Computes an arc tangent for the ETRealFnT base.
 */
#pragma once

#include "SQLEngine/ETree/Value/ScalarFunctions/ETRealFnT.h"

#include <cmath>

namespace Orvex {
namespace SQLEngine {

// ATAN(x), in radians.
class ETATanFn : public ETRealFnT<ETATanFn, double>
{
public:
    using ETRealFnT<ETATanFn, double>::ETRealFnT;

    Support::orvex_wstring GetLogString() const override { return Support::orvex_wstring("ETATanFn"); }

    static double Compute(double x)
    {
        // Needs no range check: every real number has an arc tangent, between -pi/2 and pi/2.
        return std::atan(x);
    }
};

} // namespace SQLEngine
} // namespace Orvex
