#pragma once

// The interval functors by the names the arithmetic builders use. The first parameter is the
// result class, the second the left operand's (always the same interval class), the third the
// right operand's; the work is done by the shared implementations.

#include "SQLEngine/ETree/Value/Arithmetic/ETIntervalDivideFunctorT.h"
#include "SQLEngine/ETree/Value/Arithmetic/ETIntervalMultiplyFunctorT.h"
#include "SQLEngine/ETree/Value/Arithmetic/ETIntervalNegateFunctorT.h"
#include "SQLEngine/ETree/Value/Arithmetic/ETIntervalSumFunctorT.h"

namespace Orvex {
namespace SQLEngine {

template <typename R, typename L, typename N>
using ETAddIntervalSecondFunctorT = ETIntervalSumFunctorT<L, false>;

template <typename R, typename L, typename N>
using ETSubtractIntervalSecondFunctorT = ETIntervalSumFunctorT<L, true>;

template <typename R, typename L, typename N>
using ETDivideIntervalSecondFunctorT = ETIntervalDivideFunctorT<L, N>;

template <typename R, typename L, typename N>
using ETMultiplyIntervalFunctorT = ETIntervalMultiplyFunctorT<L, N>;

template <typename R, typename L, typename N>
using ETMultiplyIntervalSecondFunctorT = ETIntervalMultiplyFunctorT<L, N>;

} // namespace SQLEngine
} // namespace Orvex
