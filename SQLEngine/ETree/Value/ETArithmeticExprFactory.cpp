/*
 * Turns an arithmetic operator and its types into a newly allocated expression node. The public
 * entry points reject empty operands and offer the operation to the functor factory first; only
 * when that yields nothing does MakeNewExpr pick a typed node. It looks up table rows by SQL type
 * and hands over to a numeric, datetime, concatenation or interval branch, each of which fixes the
 * C++ types of a functor template. Type decisions are thus made once, when the node is built, and
 * not per row. A combination that a branch does not accept ends in an exception, not in a null
 * result.
 */
#include "SQLEngine/ETree/Value/ETArithmeticExprFactory.h"

#include "SQLEngine/DSIExt/IFunctorFactory.h"
#include "SQLEngine/ETree/Boolean/ETComparisonDispatch.h"
#include "SQLEngine/ETree/Value/Arithmetic/ETIntervalExpressionBuilders.h"
#include "SQLEngine/ETree/Value/ETAddFunctorT.h"
#include "SQLEngine/ETree/Value/ETArithmeticDispatchRows.h"
#include "SQLEngine/ETree/Value/ETBinaryArithmeticExprT.h"
#include "SQLEngine/ETree/Value/ETDivideExactNumericFunctor.h"
#include "SQLEngine/ETree/Value/ETDivideFloatFunctorT.h"
#include "SQLEngine/ETree/Value/ETDivideFunctorT.h"
#include "SQLEngine/ETree/Value/ETMultiplyFunctorT.h"
#include "SQLEngine/ETree/Value/ETNegateFunctorT.h"
#include "SQLEngine/ETree/Value/ETSubtractFunctorT.h"
#include "SQLEngine/ETree/Value/ETUnaryArithmeticExprT.h"
#include "SQLEngine/ETree/Value/ScalarFunctions/ETAddCharFunctor.h"
#include "SQLEngine/ETree/Value/ScalarFunctions/ETAddWCharFunctor.h"
#include "SQLEngine/SEErrorPlace.h"
#include "SQLEngine/SEFunctionNames.h"
#include "SQLEngine/SESqlError.h"
#include "SQLEngine/SESqlErrorException.h"
#include "Support/TypedDataWrapper/SingletonWrapperT.h"
#include "Support/TypedDataWrapper/SqlDataTypeUtilities.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

#include <type_traits>
#include <utility>
#include <vector>

namespace Orvex {
namespace SQLEngine {

namespace {
constexpr const char* SOURCE_PATH = "ETree/Value/ETArithmeticExprFactory";

using Operand = Support::SharedPtr<ETValueExpr>;
using Type = Support::SqlTypeMetadata;

// Scans the table in order, so the first row for a type wins. Null means that the type has no row:
// HandlingOf treats that as REFUSED, while MakeNewExpr reports an unknown type.
const ETArithmeticDispatchRow* FindRow(short sqlType)
{
    for (const ETArithmeticDispatchRow& row : ETArithmeticDispatchData::ET_ARITHMETIC_DISPATCH_ROWS)
    {
        if (row.m_sqlType == sqlType)
        {
            return &row;
        }
    }
    return nullptr;
}

// Null is an ordinary answer here, meaning that the type cannot serve as a number of days.
// Subtraction relies on it to tell datetime minus days from datetime minus datetime.
const ETDayCountRow* FindDayCount(short sqlType)
{
    for (const ETDayCountRow& row : ETArithmeticDispatchData::ET_DAY_COUNT_ROWS)
    {
        if (row.m_sqlType == sqlType)
        {
            return &row;
        }
    }
    return nullptr;
}

// Folds a type without a row into REFUSED, which is enough for callers that only compare with a
// wanted handling. The type is dereferenced, so the null right type of a negation must not be
// passed in.
ETArithmeticHandling HandlingOf(const Type* type)
{
    const ETArithmeticDispatchRow* row = FindRow(type->GetSqlType());
    return (nullptr == row) ? ETArithmeticHandling::REFUSED : row->m_handling;
}

Support::orvex_wstring SqlTypeName(short sqlType)
{
    return Support::SingletonWrapperT<Support::SqlDataTypeUtilities>::s_instance->GetStringForSqlType(sqlType);
}

// Error 53: the left type's name first, also where the node would exchange the operands.
[[noreturn]] void RefuseBinary(SEArithmeticExprType op, const Type* leftType, const Type* rightType)
{
    const std::vector<Support::orvex_wstring> params{
        leftType->GetTypeName(), rightType->GetTypeName(), SEGetStringForArithmeticFn(op)};
    throw SESqlErrorException(SESqlError(InvalidBinaryArithmeticOperandType), params);
}

// Error 52, naming the dispatch type.
[[noreturn]] void RefuseNegation(short dispatchType)
{
    const std::vector<Support::orvex_wstring> params{SqlTypeName(dispatchType), SEGetStringForArithmeticFn(SE_ARITH_NEGATE)};
    throw SESqlErrorException(SESqlError(InvalidArithmeticOperandType), params);
}

// The error parameters are the type's name followed by the strings of the error place. The line is
// the caller's, so that the place points at the decision and not at this helper.
[[noreturn]] void RefuseUnknownType(short sqlType, int line)
{
    std::vector<Support::orvex_wstring> params{SqlTypeName(sqlType)};
    for (Support::orvex_wstring& text : SEErrorPlace(SOURCE_PATH, line))
    {
        params.push_back(std::move(text));
    }
    throw SESqlErrorException(SESqlError(InvalidSqlDataType), params);
}

[[noreturn]] void RefuseOperator(SEArithmeticExprType op, const Type* leftType, const Type* rightType)
{
    // Negation comes with a null right type, which RefuseBinary would dereference, so it has to be
    // split off first.
    if (SE_ARITH_NEGATE == op)
    {
        RefuseNegation(leftType->GetSqlType());
    }
    RefuseBinary(op, leftType, rightType);
}

template <typename F>
ETValueExpr* Binary(SEArithmeticExprType op, Type* leftType, Operand left, Type* rightType, Operand right)
{
    return new ETBinaryArithmeticExprT<F>(op, leftType, std::move(left), rightType, std::move(right));
}

// Character types and bool count as arithmetic for the standard trait; the exact numeric class
// does not and is therefore added by name.
template <typename T>
constexpr bool IS_NUMBER = std::is_arithmetic_v<T> || std::is_same_v<T, Support::TDWExactNumericType>;

// The numeric family over the value type T.
template <typename T>
ETValueExpr* MakeNumeric(SEArithmeticExprType op, Type* leftType, Operand left, Type* rightType, Operand right)
{
    // The dispatch in MakeNewExpr compiles this template for value types that are no numbers as
    // well. The constexpr test keeps the arithmetic functors from being instantiated for those;
    // getting here at run time means that a NUMERIC row names a value type that is not a number.
    if constexpr (!IS_NUMBER<T>)
    {
        SE_THROW_LOGIC_ERROR(SOURCE_PATH);
    }
    else
    {
        switch (op)
        {
            case SE_ARITH_ADD:
                return Binary<ETAddFunctorT<T, T, T>>(op, leftType, std::move(left), rightType, std::move(right));
            case SE_ARITH_SUBTRACT:
                return Binary<ETSubtractFunctorT<T, T, T>>(op, leftType, std::move(left), rightType, std::move(right));
            case SE_ARITH_MULTIPLY:
                return Binary<ETMultiplyFunctorT<T, T, T>>(op, leftType, std::move(left), rightType, std::move(right));
            case SE_ARITH_DIVIDE:
                // Division has one functor template per kind of number. After the floating-point
                // and integral tests only the exact numeric type is left, because IS_NUMBER
                // admitted nothing else, so the last branch needs no type argument.
                if constexpr (std::is_floating_point_v<T>)
                {
                    return Binary<ETDivideFloatFunctorT<T>>(op, leftType, std::move(left), rightType, std::move(right));
                }
                else if constexpr (std::is_integral_v<T>)
                {
                    return Binary<ETDivideFunctorT<T, T, T>>(op, leftType, std::move(left), rightType, std::move(right));
                }
                else
                {
                    return Binary<ETDivideExactNumericFunctor>(op, leftType, std::move(left), rightType, std::move(right));
                }
            case SE_ARITH_NEGATE:
                // Unsigned types are turned away at run time, but the test must be constexpr so
                // that the negation functor is not instantiated for them. On the unary route the
                // result's unsigned flag that selected T is also the operand's.
                if constexpr (std::is_unsigned_v<T>)
                {
                    SE_THROW_INVALID_ARG(SOURCE_PATH);
                }
                else
                {
                    return new ETUnaryArithmeticExprT<ETNegateFunctorT<T>>(leftType, std::move(left));
                }
            default:
                SE_THROW_INVALID_ARG(SOURCE_PATH);
        }
    }
}

// Turns the row's value type into a C++ type N and calls make with a tag for it. Only signed
// integers reach make, so its functor templates are not instantiated for other types; a row naming
// such a type raises a logic error when used.
template <typename Make>
ETValueExpr* WithDayCount(const ETDayCountRow& row, Make&& make)
{
    return ETComparisonDispatch::WithValueType(row.m_valueType, [&](auto tag) -> ETValueExpr* {
        using N = typename decltype(tag)::Type;
        if constexpr (std::is_integral_v<N> && std::is_signed_v<N>)
        {
            return make(ETTypeTag<N>());
        }
        else
        {
            SE_THROW_LOGIC_ERROR(SOURCE_PATH);
        }
    });
}

// The date (D = TDWDate, handling DATE) or timestamp (D = TDWTimestamp) branch. A datetime operand
// that is not of the branch's own kind is refused, as its holder is not a D. The difference of two
// datetimes is a `double`, which a date or timestamp result's holder cannot take: refused there.
template <typename D, ETArithmeticHandling Own>
ETValueExpr* MakeDatetime(
    SEArithmeticExprType op, Type* leftType, Operand left, Type* rightType, Operand right, bool datetimeResult)
{
    switch (op)
    {
        case SE_ARITH_ADD:
        {
            // Addition accepts the datetime on either side, and the other side must be the day
            // count. For n + date with D = TDWDate, datetimeLeft is false, so the left type is
            // looked up as the day count and the right type must have handling DATE.
            const bool datetimeLeft = (Own == HandlingOf(leftType));
            const ETDayCountRow* days = FindDayCount((datetimeLeft ? rightType : leftType)->GetSqlType());
            // The second half matters when the branch was chosen by the result type: two day
            // counts with a date result would pass the lookup although neither operand is a date.
            if ((nullptr == days) || (!datetimeLeft && (Own != HandlingOf(rightType))))
            {
                RefuseBinary(op, leftType, rightType);
            }
            // The lambda moves out of the captured operands, so it may run only once. When the
            // operands are exchanged, the node also evaluates them in that order, the original
            // right one first.
            return WithDayCount(*days, [&](auto tag) {
                using N = typename decltype(tag)::Type;
                // The datetime becomes the node's left child.
                return datetimeLeft
                    ? Binary<ETAddFunctorT<D, D, N>>(op, leftType, std::move(left), rightType, std::move(right))
                    : Binary<ETAddFunctorT<D, D, N>>(op, rightType, std::move(right), leftType, std::move(left));
            });
        }
        // Subtraction does not commute, so the datetime has to be on the left; n - date is refused
        // where n + date is accepted.
        case SE_ARITH_SUBTRACT:
        {
            if (Own != HandlingOf(leftType))
            {
                RefuseBinary(op, leftType, rightType);
            }
            // The day count is tried first because it keeps the result a D. Only a right type that
            // is no day count goes on to the difference of two datetimes.
            if (const ETDayCountRow* days = FindDayCount(rightType->GetSqlType()))
            {
                return WithDayCount(*days, [&](auto tag) {
                    using N = typename decltype(tag)::Type;
                    return Binary<ETSubtractFunctorT<D, D, N>>(op, leftType, std::move(left), rightType, std::move(right));
                });
            }
            // A date minus a date with a date result stops here. With a numeric result,
            // MakeNewExpr arrives through the left type and passes false, and the same operands
            // yield a double.
            if (datetimeResult)
            {
                RefuseBinary(op, leftType, rightType);
            }
            // D settles the left side, but the right side may be of the other kind: a timestamp
            // minus a date uses the functor over double, TDWTimestamp and TDWDate.
            switch (HandlingOf(rightType))
            {
                case ETArithmeticHandling::DATE:
                    return Binary<ETSubtractFunctorT<double, D, Support::TDWDate>>(
                        op, leftType, std::move(left), rightType, std::move(right));
                case ETArithmeticHandling::TIMESTAMP:
                    return Binary<ETSubtractFunctorT<double, D, Support::TDWTimestamp>>(
                        op, leftType, std::move(left), rightType, std::move(right));
                default:
                    RefuseBinary(op, leftType, rightType);
            }
        }
        case SE_ARITH_MULTIPLY:
        case SE_ARITH_DIVIDE:
            // RefuseBinary does not return, so control cannot fall through into the negation case.
            RefuseBinary(op, leftType, rightType);
        case SE_ARITH_NEGATE:
            return new ETUnaryArithmeticExprT<ETNegateFunctorT<D>>(leftType, std::move(left));
        default:
            SE_THROW_INVALID_ARG(SOURCE_PATH);
    }
}

// Character operands support addition only, which F carries out as concatenation. Other operators
// go through RefuseOperator and not RefuseBinary, since negation can arrive here too.
template <typename F>
ETValueExpr* MakeConcatenation(SEArithmeticExprType op, Type* leftType, Operand left, Type* rightType, Operand right)
{
    if (SE_ARITH_ADD != op)
    {
        RefuseOperator(op, leftType, rightType);
    }
    return Binary<F>(op, leftType, std::move(left), rightType, std::move(right));
}

void RequireOperand(const Operand& operand)
{
    if (operand.IsNull())
    {
        SE_THROW_INVALID_ARG(SOURCE_PATH);
    }
}
} // namespace

ETValueExpr* ETArithmeticExprFactory::MakeNewUnaryExpr(
    Support::SqlTypeMetadata* type, Support::SharedPtr<ETValueExpr> operand, IFunctorFactory* functorFactory)
{
    RequireOperand(operand);
    // The operand is copied into this call, not moved: when no custom functor is offered, the
    // typed route below still needs it.
    if (ETValueExpr* custom = MakeNewCustomUnaryExpr(functorFactory, type, operand))
    {
        return custom;
    }
    return MakeNewExpr(SE_ARITH_NEGATE, type, type, std::move(operand), nullptr, Operand());
}

ETValueExpr* ETArithmeticExprFactory::MakeNewBinaryExpr(SEArithmeticExprType op, Support::SqlTypeMetadata* resultType,
    Support::SqlTypeMetadata* leftType, Support::SharedPtr<ETValueExpr> left, Support::SqlTypeMetadata* rightType,
    Support::SharedPtr<ETValueExpr> right, IFunctorFactory* functorFactory)
{
    RequireOperand(left);
    RequireOperand(right);
    // Both operands are passed as copies for the same reason as in MakeNewUnaryExpr; only the last
    // use may move them.
    if (ETValueExpr* custom = MakeNewCustomBinaryExpr(functorFactory, op, resultType, leftType, left, rightType, right))
    {
        return custom;
    }
    return MakeNewExpr(op, resultType, leftType, std::move(left), rightType, std::move(right));
}

ETValueExpr* ETArithmeticExprFactory::MakeNewBinaryExpr(SEArithmeticExprType op, Support::SqlTypeMetadata* type,
    Support::SharedPtr<ETValueExpr> left, Support::SharedPtr<ETValueExpr> right, IFunctorFactory* functorFactory)
{
    // One type stands for the result and both operands; the null checks and the custom functor
    // attempt happen in the overload called here.
    return MakeNewBinaryExpr(op, type, type, std::move(left), type, std::move(right), functorFactory);
}

ETValueExpr* ETArithmeticExprFactory::MakeNewCustomUnaryExpr(
    IFunctorFactory* functorFactory, Support::SqlTypeMetadata* type, Support::SharedPtr<ETValueExpr> operand)
{
    if (nullptr == functorFactory)
    {
        return nullptr;
    }
    Support::AutoPtr<DSIExtUnaryValueFunctor> functor = functorFactory->CreateNegationFunctor(type);
    if (functor.IsNull())
    {
        return nullptr;
    }
    return new ETUnaryArithmeticExpr(type, std::move(operand), functor.Detach());
}

ETValueExpr* ETArithmeticExprFactory::MakeNewCustomBinaryExpr(IFunctorFactory* functorFactory,
    SEArithmeticExprType op, Support::SqlTypeMetadata* resultType, Support::SqlTypeMetadata* leftType,
    Support::SharedPtr<ETValueExpr> left, Support::SqlTypeMetadata* rightType, Support::SharedPtr<ETValueExpr> right)
{
    if (nullptr == functorFactory)
    {
        return nullptr;
    }
    // The factory sees the operator and the result type but not the operand types. Those go only
    // to the node, which sets up its operand requests from them.
    Support::AutoPtr<DSIExtBinaryValueFunctor> functor = functorFactory->CreateBinaryArithmeticFunctor(op, resultType);
    if (functor.IsNull())
    {
        return nullptr;
    }
    // Detach ends the local ownership, and the node's constructor takes the functor over.
    return new ETBinaryArithmeticExpr(op, leftType, std::move(left), rightType, std::move(right), functor.Detach());
}

// The order of the decisions matters: datetime result, interval product, then the left type. For n
// + date with a date result, the left type alone would lead to the numeric branch. The right type
// is null for negation, so nothing at this level may dereference it.
ETValueExpr* ETArithmeticExprFactory::MakeNewExpr(SEArithmeticExprType op, Support::SqlTypeMetadata* resultType,
    Support::SqlTypeMetadata* leftType, Support::SharedPtr<ETValueExpr> left, Support::SqlTypeMetadata* rightType,
    Support::SharedPtr<ETValueExpr> right)
{
    // A datetime result decides before the operands do.
    const ETArithmeticHandling resultHandling = HandlingOf(resultType);
    if (ETArithmeticHandling::TIMESTAMP == resultHandling)
    {
        return MakeDatetime<Support::TDWTimestamp, ETArithmeticHandling::TIMESTAMP>(
            op, leftType, std::move(left), rightType, std::move(right), true);
    }
    if (ETArithmeticHandling::DATE == resultHandling)
    {
        return MakeDatetime<Support::TDWDate, ETArithmeticHandling::DATE>(
            op, leftType, std::move(left), rightType, std::move(right), true);
    }
    // In 3 * interval the left type is a number, and its row would select the numeric branch. An
    // interval result of a multiplication therefore dispatches on the result type, whichever side
    // holds the interval.
    const bool intervalProduct = (SE_ARITH_MULTIPLY == op)
        && ((ETArithmeticHandling::INTERVAL == resultHandling) || (ETArithmeticHandling::INTERVAL_SECONDS == resultHandling));
    const short dispatchType = intervalProduct ? resultType->GetSqlType() : leftType->GetSqlType();
    const ETArithmeticDispatchRow* row = FindRow(dispatchType);
    if (nullptr == row)
    {
        // Naming the left type is accurate even though the lookup used dispatchType: an interval
        // product has already found its result row through HandlingOf, so a missing row can only
        // be the left type's. The reported line follows this call when code above it changes.
        RefuseUnknownType(leftType->GetSqlType(), __LINE__);
    }
    switch (row->m_handling)
    {
        case ETArithmeticHandling::CHARACTER:
            return MakeConcatenation<ETAddCharFunctor>(op, leftType, std::move(left), rightType, std::move(right));
        case ETArithmeticHandling::WIDE_CHARACTER:
            return MakeConcatenation<ETAddWCharFunctor>(op, leftType, std::move(left), rightType, std::move(right));
        // The left type's row supplies the two candidate value types, and the result only picks
        // between them.
        case ETArithmeticHandling::NUMERIC:
            // The result's unsigned flag chooses; both operands carry the result's value type.
            return ETComparisonDispatch::WithValueType(
                resultType->IsUnsigned() ? row->m_unsignedType : row->m_signedType, [&](auto tag) {
                    using T = typename decltype(tag)::Type;
                    return MakeNumeric<T>(op, leftType, std::move(left), rightType, std::move(right));
                });
        // Date and timestamp results have returned above, so false is right here and lets a
        // difference of two datetimes become a double.
        case ETArithmeticHandling::DATE:
            return MakeDatetime<Support::TDWDate, ETArithmeticHandling::DATE>(
                op, leftType, std::move(left), rightType, std::move(right), false);
        case ETArithmeticHandling::TIMESTAMP:
            return MakeDatetime<Support::TDWTimestamp, ETArithmeticHandling::TIMESTAMP>(
                op, leftType, std::move(left), rightType, std::move(right), false);
        case ETArithmeticHandling::INTERVAL:
        case ETArithmeticHandling::INTERVAL_SECONDS:
            // The builder of the dispatch type's class finds which side is the interval.
            return MakeNewIntervalExprForType(dispatchType, op, leftType, std::move(left), rightType, std::move(right));
        // These types have a row but no arithmetic, unlike the unknown types above. RefuseOperator
        // is needed because a negation can end here with a null right type.
        case ETArithmeticHandling::REFUSED:
        default:
            RefuseOperator(op, leftType, rightType);
    }
}

} // namespace SQLEngine
} // namespace Orvex
