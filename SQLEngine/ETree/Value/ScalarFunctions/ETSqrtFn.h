/*
 * Computes a square root in double precision, with an argument check ahead of it.
 */
#pragma once

#include "SQLEngine/AEBuilder/AEScalarFnMetadataFactory.h"
#include "SQLEngine/ETree/Value/ScalarFunctions/ETRealFnT.h"

#include <cmath>

namespace Orvex {
namespace SQLEngine {

// SQRT(x); -0.0 is not below zero and gives -0.0.
class ETSqrtFn : public ETRealFnT<ETSqrtFn, double>
{
public:
    using ETRealFnT<ETSqrtFn, double>::ETRealFnT;

    Support::orvex_wstring GetLogString() const override { return Support::orvex_wstring("ETSqrtFn"); }

    static double Compute(double x)
    {
        // Must precede the root, since std::sqrt gives NaN for a negative number instead of
        // throwing.
        AEScalarFnMetadataFactory::ValidateSqrtArgs(x);
        return std::sqrt(x);
    }
};

} // namespace SQLEngine
} // namespace Orvex
