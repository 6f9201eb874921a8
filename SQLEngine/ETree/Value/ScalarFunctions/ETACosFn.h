/*
 * Computes an arc cosine for the ETRealFnT base, checking the argument first.
 */
#pragma once

#include "SQLEngine/AEBuilder/AEScalarFnMetadataFactory.h"
#include "SQLEngine/ETree/Value/ScalarFunctions/ETRealFnT.h"

#include <cmath>

namespace Orvex {
namespace SQLEngine {

// ACOS(x), in radians.
class ETACosFn : public ETRealFnT<ETACosFn, double>
{
public:
    using ETRealFnT<ETACosFn, double>::ETRealFnT;

    Support::orvex_wstring GetLogString() const override { return Support::orvex_wstring("ETACosFn"); }

    static double Compute(double x)
    {
        // Has to come first: std::acos throws nothing and yields NaN for an argument such as 2.
        AEScalarFnMetadataFactory::ValidateACosArgs(x);
        return std::acos(x);
    }
};

} // namespace SQLEngine
} // namespace Orvex
