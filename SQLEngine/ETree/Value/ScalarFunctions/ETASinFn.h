/*
 * Computes an arc sine for the ETRealFnT base, checking the argument first.
 */
#pragma once

#include "SQLEngine/AEBuilder/AEScalarFnMetadataFactory.h"
#include "SQLEngine/ETree/Value/ScalarFunctions/ETRealFnT.h"

#include <cmath>

namespace Orvex {
namespace SQLEngine {

// ASIN(x), in radians.
class ETASinFn : public ETRealFnT<ETASinFn, double>
{
public:
    using ETRealFnT<ETASinFn, double>::ETRealFnT;

    Support::orvex_wstring GetLogString() const override { return Support::orvex_wstring("ETASinFn"); }

    static double Compute(double x)
    {
        // Has to come first: std::asin throws nothing and yields NaN for an argument such as -2.
        AEScalarFnMetadataFactory::ValidateASinArgs(x);
        return std::asin(x);
    }
};

} // namespace SQLEngine
} // namespace Orvex
