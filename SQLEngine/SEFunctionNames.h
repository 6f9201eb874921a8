#pragma once

#include "SQLEngine/SEAggrFunctionID.h"
#include "SQLEngine/SEArithmeticExprType.h"
#include "SQLEngine/SEScalarFnID.h"
#include "Support/orvex_wstring.h"

namespace Orvex {
namespace SQLEngine {

// Names of the engine's function identifiers; an identifier without a name
// throws SEInvalidArgumentException.
Support::orvex_wstring SEGetStringForAggrFn(SEAggrFunctionID id);
Support::orvex_wstring SEGetStringForArithmeticFn(SEArithmeticExprType type);
Support::orvex_wstring SEGetStringForScalarFn(SEScalarFnID id);

} // namespace SQLEngine
} // namespace Orvex
