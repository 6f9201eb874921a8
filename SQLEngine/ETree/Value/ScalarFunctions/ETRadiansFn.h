#pragma once

#include "SQLEngine/ETree/Value/ScalarFunctions/ETRealFnT.h"

namespace Orvex {
namespace SQLEngine {

// RADIANS(x) of an angle in degrees: one multiplication by the double nearest to pi/180 (bits 0x3F91DF46A2529D39), so that
// RADIANS(180) is the double nearest to pi.
class ETRadiansFn : public ETRealFnT<ETRadiansFn, double>
{
public:
    using ETRealFnT<ETRadiansFn, double>::ETRealFnT;

    static constexpr double FACTOR = 0.017453292519943295;

    Support::orvex_wstring GetLogString() const override { return Support::orvex_wstring("ETRadiansFn"); }

    static double Compute(double x) { return x * FACTOR; }
};

} // namespace SQLEngine
} // namespace Orvex
