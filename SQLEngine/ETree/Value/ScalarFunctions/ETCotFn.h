#pragma once

#include "SQLEngine/AEBuilder/AEScalarFnMetadataFactory.h"
#include "SQLEngine/ETree/Value/ScalarFunctions/ETRealFnT.h"

#include <cmath>

namespace Orvex {
namespace SQLEngine {

// COT(x), the reciprocal of the tangent; zero (of either sign) is outside its domain.
class ETCotFn : public ETRealFnT<ETCotFn, double>
{
public:
    using ETRealFnT<ETCotFn, double>::ETRealFnT;

    Support::orvex_wstring GetLogString() const override { return Support::orvex_wstring("ETCotFn"); }

    static double Compute(double x)
    {
        AEScalarFnMetadataFactory::ValidateCotArgs(x);
        return 1.0 / std::tan(x);
    }
};

} // namespace SQLEngine
} // namespace Orvex
