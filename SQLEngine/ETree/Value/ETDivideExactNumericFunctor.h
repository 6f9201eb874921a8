#pragma once

#include "SQLEngine/ETree/Value/ETArithmeticOperandsT.h"
#include "Support/TypedDataWrapper/TDWExactNumericType.h"

namespace Orvex {
namespace SQLEngine {

// Exact quotient cut (not rounded) to the scale of the caller's result type; a zero divisor, at any
// scale, raises "DivisionByZero".
class ETDivideExactNumericFunctor
    : public ETArithmeticOperandsT<Support::TDWExactNumericType, Support::TDWExactNumericType>
{
public:
    using ETArithmeticOperandsT::ETArithmeticOperandsT;

    bool operator()(ETDataRequest& result);
};

} // namespace SQLEngine
} // namespace Orvex
