#pragma once

// The builders of interval arithmetic nodes, for the arithmetic factory: every type decision is
// taken once here, so that each node evaluates its rows with fixed types.

#include "SQLEngine/ETree/Boolean/ETComparisonDispatch.h"
#include "SQLEngine/ETree/Value/Arithmetic/ETIntervalFunctors.h"
#include "SQLEngine/ETree/Value/Arithmetic/ETIntervalNumberRows.h"
#include "SQLEngine/ETree/Value/ETBinaryArithmeticExprT.h"
#include "SQLEngine/ETree/Value/ETUnaryArithmeticExprT.h"
#include "SQLEngine/SEArithmeticExprType.h"
#include "SQLEngine/SEFunctionNames.h"
#include "SQLEngine/SESqlError.h"
#include "SQLEngine/SESqlErrorException.h"
#include "Support/SharedPtr.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

#include <type_traits>
#include <utility>
#include <vector>

namespace Orvex {
namespace SQLEngine {

namespace ETIntervalExpressionBuilding {

constexpr const char* SOURCE_PATH = "ETree/Value/Arithmetic/ETIntervalExpressionBuilders";

// Error 53 with the two type names in the order given, then the operator's word (whose lookup
// refuses an operator that is not one of the five).
[[noreturn]] inline void Refuse(
    SEArithmeticExprType op, const Support::SqlTypeMetadata* first, const Support::SqlTypeMetadata* second)
{
    // The word first: an unknown operator may come without a right type (as for a negation).
    Support::orvex_wstring word = SEGetStringForArithmeticFn(op);
    const std::vector<Support::orvex_wstring> params{first->GetTypeName(), second->GetTypeName(), std::move(word)};
    throw SESqlErrorException(SESqlError(InvalidBinaryArithmeticOperandType), params);
}

inline const ETIntervalNumberRow* FindNumber(const Support::SqlTypeMetadata* type)
{
    for (const ETIntervalNumberRow& row : ETIntervalNumberData::ET_INTERVAL_NUMBER_ROWS)
    {
        if (row.m_tdwType == type->GetTDWType())
        {
            return &row;
        }
    }
    return nullptr;
}

// The node of functor family F over interval class T and the number's value type, the interval
// operand first; error 53 (interval name first) when the number has no value type.
template <typename T, template <typename, typename, typename> class F>
ETValueExpr* MakeByNumber(SEArithmeticExprType op, Support::SqlTypeMetadata* intervalType,
    Support::SharedPtr<ETValueExpr> interval, Support::SqlTypeMetadata* numberType, Support::SharedPtr<ETValueExpr> number)
{
    const ETIntervalNumberRow* row = FindNumber(numberType);
    if (nullptr == row)
    {
        Refuse(op, intervalType, numberType);
    }
    return ETComparisonDispatch::WithValueType(row->m_valueType, [&](auto tag) -> ETValueExpr* {
        using N = typename decltype(tag)::Type;
        if constexpr (std::is_arithmetic<N>::value || std::is_same<N, Support::TDWExactNumericType>::value)
        {
            return new ETBinaryArithmeticExprT<F<T, T, N>>(
                op, intervalType, std::move(interval), numberType, std::move(number));
        }
        else
        {
            // The number rows name numeric value types only.
            SE_THROW_LOGIC_ERROR(SOURCE_PATH);
        }
    });
}

template <typename R, typename L, typename N>
using Add = ETIntervalSumFunctorT<L, false>;
template <typename R, typename L, typename N>
using Subtract = ETIntervalSumFunctorT<L, true>;
template <typename R, typename L, typename N>
using Multiply = ETIntervalMultiplyFunctorT<L, N>;
template <typename R, typename L, typename N>
using Divide = ETIntervalDivideFunctorT<L, N>;

// One frame for both builders: the functors themselves tell the classes with seconds, which
// compute at the fractional-seconds precision of their left (interval) operand.
template <typename T>
ETValueExpr* Make(SEArithmeticExprType op, Support::SqlTypeMetadata* leftType, Support::SharedPtr<ETValueExpr> left,
    Support::SqlTypeMetadata* rightType, Support::SharedPtr<ETValueExpr> right)
{
    switch (op)
    {
        case SE_ARITH_ADD:
            return new ETBinaryArithmeticExprT<Add<T, T, T>>(op, leftType, std::move(left), rightType, std::move(right));
        case SE_ARITH_SUBTRACT:
            return new ETBinaryArithmeticExprT<Subtract<T, T, T>>(
                op, leftType, std::move(left), rightType, std::move(right));
        case SE_ARITH_MULTIPLY:
            if (leftType->IsIntervalType())
            {
                return MakeByNumber<T, Multiply>(op, leftType, std::move(left), rightType, std::move(right));
            }
            // A number times an interval: the interval becomes the node's first operand.
            return MakeByNumber<T, Multiply>(op, rightType, std::move(right), leftType, std::move(left));
        case SE_ARITH_DIVIDE:
            if (!leftType->IsIntervalType())
            {
                Refuse(op, leftType, rightType);
            }
            return MakeByNumber<T, Divide>(op, leftType, std::move(left), rightType, std::move(right));
        case SE_ARITH_NEGATE:
            return new ETUnaryArithmeticExprT<ETIntervalNegateFunctorT<T>>(leftType, std::move(left));
        default:
            // The operator's word is looked up for the message; an unknown operator is refused there.
            Refuse(op, leftType, rightType);
    }
}

} // namespace ETIntervalExpressionBuilding

// An interval operation on a class without seconds.
template <typename T>
ETValueExpr* MakeNewIntervalExpression(SEArithmeticExprType op, Support::SqlTypeMetadata* leftType,
    Support::SharedPtr<ETValueExpr> left, Support::SqlTypeMetadata* rightType, Support::SharedPtr<ETValueExpr> right)
{
    static_assert(!Support::TDWIntervalOps<T>::HAS_FRACTION, "a class without seconds");
    return ETIntervalExpressionBuilding::Make<T>(op, leftType, std::move(left), rightType, std::move(right));
}

// An interval operation on a class with seconds.
template <typename T>
ETValueExpr* MakeNewIntervalSecondsExpression(SEArithmeticExprType op, Support::SqlTypeMetadata* leftType,
    Support::SharedPtr<ETValueExpr> left, Support::SqlTypeMetadata* rightType, Support::SharedPtr<ETValueExpr> right)
{
    static_assert(Support::TDWIntervalOps<T>::HAS_FRACTION, "a class with seconds");
    return ETIntervalExpressionBuilding::Make<T>(op, leftType, std::move(left), rightType, std::move(right));
}

// The builder instance for the interval SQL type that decides the operation (the left operand's,
// or the result's for a product with an interval result); null for a type that is no interval.
inline ETValueExpr* MakeNewIntervalExprForType(short dispatchSqlType, SEArithmeticExprType op,
    Support::SqlTypeMetadata* leftType, Support::SharedPtr<ETValueExpr> left, Support::SqlTypeMetadata* rightType,
    Support::SharedPtr<ETValueExpr> right)
{
    const ETComparisonDispatchRow* row = ETComparisonDispatch::FindRow(dispatchSqlType);
    if ((nullptr == row) || (static_cast<int>(row->m_signedType) < static_cast<int>(ETComparisonValueType::SINGLE_FIELD_INTERVAL)) ||
        (static_cast<int>(row->m_signedType) > static_cast<int>(ETComparisonValueType::MINUTE_SECOND_INTERVAL)))
    {
        return nullptr;
    }
    return ETComparisonDispatch::WithValueType(row->m_signedType, [&](auto tag) -> ETValueExpr* {
        using T = typename decltype(tag)::Type;
        if constexpr (std::is_same<T, Support::TDWSingleFieldInterval>::value ||
                      std::is_same<T, Support::TDWYearMonthInterval>::value ||
                      std::is_same<T, Support::TDWDayHourInterval>::value ||
                      std::is_same<T, Support::TDWDayMinuteInterval>::value ||
                      std::is_same<T, Support::TDWHourMinuteInterval>::value)
        {
            return MakeNewIntervalExpression<T>(op, leftType, std::move(left), rightType, std::move(right));
        }
        else if constexpr (std::is_same<T, Support::TDWSecondInterval>::value ||
                           std::is_same<T, Support::TDWDaySecondInterval>::value ||
                           std::is_same<T, Support::TDWHourSecondInterval>::value ||
                           std::is_same<T, Support::TDWMinuteSecondInterval>::value)
        {
            return MakeNewIntervalSecondsExpression<T>(op, leftType, std::move(left), rightType, std::move(right));
        }
        else
        {
            return nullptr;
        }
    });
}

} // namespace SQLEngine
} // namespace Orvex
