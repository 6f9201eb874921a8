/*
 * Picks the node class for a comparison of two value expressions, once, when the tree is built.
 * The data source's functor factory is asked first; only when it has no functor does the common
 * type's dispatch row decide between a refusal, a character node with a collator and a typed node.
 * The operator then selects the functor class, so a run-time code becomes a template argument. The
 * operands are shared pointers that are copied for the data source's attempt and moved into the
 * engine's own node afterwards.
 */
#include "SQLEngine/ETree/Boolean/ETComparisonFactory.h"

#include "DSI/DSIColumnMetadata.h"
#include "SQLEngine/DSIExt/ICollatorFactory.h"
#include "SQLEngine/DSIExt/IFunctorFactory.h"
#include "SQLEngine/ETree/Boolean/ETCharComparisonT.h"
#include "SQLEngine/ETree/Boolean/ETComparison.h"
#include "SQLEngine/ETree/Boolean/ETComparisonDispatch.h"
#include "SQLEngine/ETree/Boolean/ETComparisonT.h"
#include "SQLEngine/SEErrorPlace.h"
#include "SQLEngine/SESqlErrorException.h"
#include "Support/TypedDataWrapper/SingletonWrapperT.h"
#include "Support/TypedDataWrapper/SqlDataTypeUtilities.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

#include <memory>
#include <utility>

namespace Orvex {
namespace SQLEngine {

namespace {
constexpr const char* SOURCE_PATH = "ETree/Boolean/ETComparisonFactory";
constexpr const char* MAKE_NEW_COMPARISON = "MakeNewComparison";

// The places these errors report are fixed, so that diagnostics stay the same across builds.
constexpr int TYPED_OPERATOR_LINE = 115;
constexpr int CHAR_OPERATOR_LINE_EMPTY_IS_NULL = 70;
constexpr int CHAR_OPERATOR_LINE = 89;
constexpr int ARGUMENT_LINE = 228;
constexpr int BINARY_LINE = 419;
constexpr int NOT_COMPARABLE_LINE = 518;
constexpr int CUSTOM_ARGUMENT_LINE = 1317;

[[noreturn]] void ThrowInvalidArgument(int line)
{
    throw SEInvalidArgumentException(SE_EK_INVALID_ARG, SEErrorPlace(SOURCE_PATH, line));
}

// The typed comparison of the operator over T. The operator is checked before anything is taken.
template <typename T>
ETBooleanExpr* CreateComparison(SEComparisonType op, Support::SqlTypeMetadata* type,
    Support::SharedPtr<ETValueExpr> left, Support::SharedPtr<ETValueExpr> right)
{
    // Owns the node until release, so that only a finished node leaves as a raw pointer.
    std::unique_ptr<ETBooleanExpr> node;
    // The callable runs at most once, and not at all for an unknown operator, so the operands are
    // still held by the parameters when the error is thrown.
    const bool known = ETComparisonDispatch::WithFunctor<T>(op, [&](auto functor) {
        using Functor = typename decltype(functor)::Type;
        // The functor's constant equals op here: SE_COMP_LESS_THAN selects ETLTFunctorT over T,
        // whose COMPARISON is SE_COMP_LESS_THAN again.
        node.reset(new ETComparisonT<Functor>(Functor::COMPARISON, type, std::move(left), std::move(right)));
    });
    if (!known)
    {
        ThrowInvalidArgument(TYPED_OPERATOR_LINE);
    }
    return node.release();
}

// The character comparison of the operator in the empty-string mode.
template <bool EmptyIsNull>
ETBooleanExpr* CreateCharComparison(SEComparisonType op, Support::SqlTypeMetadata* type,
    Support::SharedPtr<ETValueExpr> left, Support::SharedPtr<ETValueExpr> right, Support::SharedPtr<ICollator> collator)
{
    std::unique_ptr<ETBooleanExpr> node;
    // The empty-string mode is part of the functor class, so the node carries it in its type and
    // needs no flag for it.
    const bool known = ETComparisonDispatch::WithCharFunctor<EmptyIsNull>(op, [&](auto functor) {
        using Functor = typename decltype(functor)::Type;
        node.reset(new ETCharComparisonT<Functor>(
            Functor::COMPARISON, type, std::move(left), std::move(right), std::move(collator)));
    });
    if (!known)
    {
        // The two modes report different places for the same bad operator: 70 when empty strings
        // are NULL, 89 otherwise.
        ThrowInvalidArgument(EmptyIsNull ? CHAR_OPERATOR_LINE_EMPTY_IS_NULL : CHAR_OPERATOR_LINE);
    }
    return node.release();
}

// Puts the type's name in front of the entries that describe the place, so the name is the first
// message parameter.
[[noreturn]] void ThrowNotComparable(short sqlType)
{
    std::vector<Support::orvex_wstring> params = SEErrorPlace(SOURCE_PATH, NOT_COMPARABLE_LINE);
    params.insert(params.begin(),
        Support::SingletonWrapperT<Support::SqlDataTypeUtilities>::s_instance->GetStringForSqlType(sqlType));
    throw SESqlErrorException(SESqlError(InvalidSqlDataType), params);
}
} // namespace

ETBooleanExpr* ETComparisonFactory::MakeNewComparison(SEComparisonType op, Support::SqlTypeMetadata* type,
    const DSI::DSIColumnMetadata& column, Support::SharedPtr<ETValueExpr> left, Support::SharedPtr<ETValueExpr> right,
    IFunctorFactory* functorFactory, ICollatorFactory* collatorFactory, bool emptyStringIsNull)
{
    // The operator is not checked here but when the functor class is chosen. A bad operator on a
    // binary type is therefore reported as the binary type's "InvalidOperation", not as
    // "InvalidArgument".
    if (left.IsNull() || right.IsNull() || (nullptr == type) || (nullptr == collatorFactory) ||
        (nullptr == functorFactory))
    {
        ThrowInvalidArgument(ARGUMENT_LINE);
    }
    // The operands are copied, not moved, because they are still needed below when the result is
    // null. Asking before the row lookup lets the data source compare types that have no row, and
    // binary ones.
    ETBooleanExpr* custom =
        MakeNewCustomComparison(op, type, column, left, right, functorFactory, collatorFactory, emptyStringIsNull);
    if (nullptr != custom)
    {
        return custom;
    }
    const ETComparisonDispatchRow* row = ETComparisonDispatch::FindRow(type->GetSqlType());
    if (nullptr == row)
    {
        ThrowNotComparable(type->GetSqlType());
    }
    const ETComparisonValueType valueType = ETComparisonDispatch::ValueTypeOf(*row, *type);
    // Has to come before WithValueType, which has no C++ type for this kind and would answer with
    // "LogicError".
    if (ETComparisonValueType::BINARY == valueType)
    {
        throw SEInvalidOperationException(
            SE_EK_INVALID_OPR, SEErrorPlace(MAKE_NEW_COMPARISON, SOURCE_PATH, BINARY_LINE));
    }
    if (ETComparisonValueType::CHARACTER == valueType)
    {
        // Only character comparisons need a collator, so the factory is not asked to create one
        // for the other types.
        Support::SharedPtr<ICollator> collator =
            collatorFactory->CreateCollator(column.m_collatingSequence, type->GetEncoding());
        return emptyStringIsNull
            ? CreateCharComparison<true>(op, type, std::move(left), std::move(right), std::move(collator))
            : CreateCharComparison<false>(op, type, std::move(left), std::move(right), std::move(collator));
    }
    // The lambda is compiled for every type in the list but called for one, so the moves happen
    // once. The number of the value type is the position in that list: 2 passes over signed char
    // and unsigned char and builds over short.
    return ETComparisonDispatch::WithValueType(valueType, [&](auto value) {
        return CreateComparison<typename decltype(value)::Type>(op, type, std::move(left), std::move(right));
    });
}

ETComparison* ETComparisonFactory::MakeNewCustomComparison(SEComparisonType op, Support::SqlTypeMetadata* type,
    const DSI::DSIColumnMetadata& column, Support::SharedPtr<ETValueExpr> left, Support::SharedPtr<ETValueExpr> right,
    IFunctorFactory* functorFactory, ICollatorFactory* collatorFactory, bool)
{
    // Repeated from MakeNewComparison because this builder is public and can be called on its own.
    if ((nullptr == collatorFactory) || (nullptr == functorFactory))
    {
        ThrowInvalidArgument(CUSTOM_ARGUMENT_LINE);
    }
    Support::AutoPtr<DSIExtBinaryBooleanFunctor> functor =
        functorFactory->CreateComparisonFunctor(op, type, column, collatorFactory);
    // No functor is an ordinary answer, not an error. The caller's own operand pointers are
    // untouched, as this method received copies or took them over by value.
    if (functor.IsNull())
    {
        return nullptr;
    }
    // The functor alone decides the result; op is kept in the node for its log text and for
    // GetComparisonType.
    return new ETComparison(op, type, std::move(left), std::move(right), std::move(functor));
}

} // namespace SQLEngine
} // namespace Orvex
