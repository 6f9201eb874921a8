#pragma once

#include "SQLEngine/ETree/Value/ScalarFunctions/ETRealFnT.h"

namespace Orvex {
namespace SQLEngine {

// DEGREES(x) of an angle in radians: one multiplication by the double nearest to 180/pi (bits 0x404CA5DC1A63C1F8), so that
// DEGREES(pi) is 180 exactly as the product gives it.
class ETDegreesFn : public ETRealFnT<ETDegreesFn, double>
{
public:
    using ETRealFnT<ETDegreesFn, double>::ETRealFnT;

    static constexpr double FACTOR = 57.29577951308232;

    Support::orvex_wstring GetLogString() const override { return Support::orvex_wstring("ETDegreesFn"); }

    static double Compute(double x) { return x * FACTOR; }
};

} // namespace SQLEngine
} // namespace Orvex
