#pragma once

#include "SQLEngine/AEBuilder/AEScalarFnMetadataFactory.h"
#include "SQLEngine/ETree/Value/ScalarFunctions/ETRealFnT.h"

#include <cmath>

namespace Orvex {
namespace SQLEngine {

// ATAN2(y, x): the angle of the point (x, y) in -pi..pi; the origin (zeros of either sign) has none.
class ETATan2Fn : public ETRealFnT<ETATan2Fn, double, double>
{
public:
    using ETRealFnT<ETATan2Fn, double, double>::ETRealFnT;

    Support::orvex_wstring GetLogString() const override { return Support::orvex_wstring("ETATan2Fn"); }

    static double Compute(double y, double x)
    {
        AEScalarFnMetadataFactory::ValidateATan2Args(y, x);
        return std::atan2(y, x);
    }
};

} // namespace SQLEngine
} // namespace Orvex
