#pragma once

#include "SQLEngine/SEArithmeticExprType.h"

namespace Orvex {
namespace SQLEngine {

// The user-level errors the arithmetic functors raise per row.
class ETArithmeticError
{
public:
    ETArithmeticError() = delete;

    // "DivisionByZero" (22012).
    [[noreturn]] static void RaiseDivisionByZero();

    // "ArithmeticOverflow" (22003), naming the operator: a result that does not fit its type is
    // refused rather than wrapped.
    [[noreturn]] static void RaiseOverflow(SEArithmeticExprType op);
};

} // namespace SQLEngine
} // namespace Orvex
