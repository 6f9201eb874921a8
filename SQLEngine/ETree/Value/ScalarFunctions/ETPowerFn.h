#pragma once

#include "SQLEngine/ETree/Value/ScalarFunctions/ETRealFnT.h"

namespace Orvex {
namespace SQLEngine {

// POWER(base, exponent) with an int32 exponent. Zero to a negative power is outside the domain; an
// infinite power is "ScalarFnRangeError" (of either sign from a finite base, so that an overflow to
// -infinity does not pass as a result). A NaN base gives NaN.
class ETPowerFn : public ETRealFnT<ETPowerFn, double, int>
{
public:
    using ETRealFnT<ETPowerFn, double, int>::ETRealFnT;

    Support::orvex_wstring GetLogString() const override { return Support::orvex_wstring("ETPowerFn"); }

    static double Compute(double base, int exponent);
};

} // namespace SQLEngine
} // namespace Orvex
