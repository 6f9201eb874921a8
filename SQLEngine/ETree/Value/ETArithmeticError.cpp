/*
 * Turns arithmetic failures into exceptions; neither function returns, so a functor stops at the
 * call.
 */
#include "SQLEngine/ETree/Value/ETArithmeticError.h"

#include "SQLEngine/SEFunctionNames.h"
#include "SQLEngine/SESqlEngineException.h"
#include "SQLEngine/SESqlError.h"
#include "SQLEngine/SESqlErrorException.h"

#include <vector>

namespace Orvex {
namespace SQLEngine {

namespace {
constexpr const char* ARITHMETIC_OVERFLOW_KEY = "ArithmeticOverflow";
}

void ETArithmeticError::RaiseDivisionByZero()
{
    throw SESqlErrorException(SESqlError(DivisionByZero));
}

void ETArithmeticError::RaiseOverflow(SEArithmeticExprType op)
{
    // The lookup runs before the throw, so an operator it has no word for raises the lookup's own
    // error instead of the overflow.
    const std::vector<Support::orvex_wstring> params{SEGetStringForArithmeticFn(op)};
    throw SESqlEngineException(Support::DIAG_22003, Support::orvex_wstring(ARITHMETIC_OVERFLOW_KEY), params);
}

} // namespace SQLEngine
} // namespace Orvex
