/*
 * Computes a base-10 logarithm per row; the base class reads the argument and answers NULL itself,
 * so Compute only sees real values.
 */
#pragma once

#include "SQLEngine/AEBuilder/AEScalarFnMetadataFactory.h"
#include "SQLEngine/ETree/Value/ScalarFunctions/ETRealFnT.h"

#include <cmath>

namespace Orvex {
namespace SQLEngine {

// LOG10(x).
class ETLog10Fn : public ETRealFnT<ETLog10Fn, double>
{
public:
    using ETRealFnT<ETLog10Fn, double>::ETRealFnT;

    Support::orvex_wstring GetLogString() const override { return Support::orvex_wstring("ETLog10Fn"); }

    static double Compute(double x)
    {
        // Must come first: std::log10 does not throw on a bad argument but returns NaN or
        // -infinity.
        AEScalarFnMetadataFactory::ValidateLog10Args(x);
        return std::log10(x);
    }
};

} // namespace SQLEngine
} // namespace Orvex
