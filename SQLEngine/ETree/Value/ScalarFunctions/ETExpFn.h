#pragma once

#include "SQLEngine/ETree/Value/ScalarFunctions/ETRealFnT.h"

#include <cmath>

namespace Orvex {
namespace SQLEngine {

// EXP(x); an overflow gives +infinity and an underflow 0, without an error.
class ETExpFn : public ETRealFnT<ETExpFn, double>
{
public:
    using ETRealFnT<ETExpFn, double>::ETRealFnT;

    Support::orvex_wstring GetLogString() const override { return Support::orvex_wstring("ETExpFn"); }

    static double Compute(double x)
    {
        return std::exp(x);
    }
};

} // namespace SQLEngine
} // namespace Orvex
