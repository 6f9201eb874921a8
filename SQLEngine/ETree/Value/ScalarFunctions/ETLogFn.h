/*
 * Computes a natural logarithm per row, with NULL handling and the write of the result left to the
 * base class, which calls Compute statically.
 */
#pragma once

#include "SQLEngine/AEBuilder/AEScalarFnMetadataFactory.h"
#include "SQLEngine/ETree/Value/ScalarFunctions/ETRealFnT.h"

#include <cmath>

namespace Orvex {
namespace SQLEngine {

// LOG(x), the natural logarithm.
class ETLogFn : public ETRealFnT<ETLogFn, double>
{
public:
    using ETRealFnT<ETLogFn, double>::ETRealFnT;

    Support::orvex_wstring GetLogString() const override { return Support::orvex_wstring("ETLogFn"); }

    static double Compute(double x)
    {
        // Checked before the call because std::log gives -infinity for 0 and NaN for negatives
        // instead of throwing.
        AEScalarFnMetadataFactory::ValidateLogArgs(x);
        return std::log(x);
    }
};

} // namespace SQLEngine
} // namespace Orvex
