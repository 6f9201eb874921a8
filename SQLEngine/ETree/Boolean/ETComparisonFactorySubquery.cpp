// The builders of ETComparisonFactory that compare a value with the rows of a subquery.

#include "DSI/DSIColumnMetadata.h"
#include "SQLEngine/DSIExt/ICollatorFactory.h"
#include "SQLEngine/DSIExt/IFunctorFactory.h"
#include "SQLEngine/ETree/Boolean/ETCharQuantifiedComparisonT.h"
#include "SQLEngine/ETree/Boolean/ETComparisonDispatch.h"
#include "SQLEngine/ETree/Boolean/ETComparisonFactory.h"
#include "SQLEngine/ETree/Boolean/ETInSQPredicateT.h"
#include "SQLEngine/ETree/Boolean/ETQuantifiedComparisonT.h"
#include "SQLEngine/ETree/ETRelationalExpr.h"
#include "SQLEngine/SEErrorPlace.h"
#include "SQLEngine/SESqlErrorException.h"
#include "Support/TypedDataWrapper/SingletonWrapperT.h"
#include "Support/TypedDataWrapper/SqlDataTypeUtilities.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

#include <memory>
#include <utility>
#include <vector>

namespace Orvex {
namespace SQLEngine {

namespace {
// The same path as in ETComparisonFactory.cpp, since both files implement one class and their
// errors name one source.
constexpr const char* SOURCE_PATH = "ETree/Boolean/ETComparisonFactory";
constexpr const char* MAKE_NEW_QUANTIFIED_COMPARISON = "MakeNewQuantifiedComparison";
constexpr const char* MAKE_NEW_IN_PREDICATE = "MakeNewInPredicate";

// The places these errors report are fixed, so that diagnostics stay the same across builds.
constexpr int TYPED_OPERATOR_LINE = 190;
constexpr int CHAR_OPERATOR_LINE_EMPTY_IS_NULL = 145;
constexpr int CHAR_OPERATOR_LINE = 164;
constexpr int QUANTIFIED_ARGUMENT_LINE = 537;
constexpr int ANY_BINARY_LINE = 715;
constexpr int ANY_NOT_COMPARABLE_LINE = 814;
constexpr int ALL_BINARY_LINE = 995;
constexpr int ALL_NOT_COMPARABLE_LINE = 1094;
constexpr int IN_ARGUMENT_LINE = 1115;
constexpr int IN_BINARY_LINE = 1295;
constexpr int IN_NOT_COMPARABLE_LINE = 1300;

[[noreturn]] void ThrowInvalidArgument(int line)
{
    throw SEInvalidArgumentException(SE_EK_INVALID_ARG, SEErrorPlace(SOURCE_PATH, line));
}

// The value type of the common type; "InvalidOperation" for the binary types, "InvalidSqlDataType"
// with the type's name for a type without a row.
ETComparisonValueType ComparedAs(Support::SqlTypeMetadata* type, const char* function, int binaryLine, int unknownLine)
{
    // The lookup goes by SQL type code alone; the unsigned flag is applied afterwards, when the
    // row's signed or unsigned value type is picked.
    const ETComparisonDispatchRow* row = ETComparisonDispatch::FindRow(type->GetSqlType());
    if (nullptr == row)
    {
        std::vector<Support::orvex_wstring> params = SEErrorPlace(SOURCE_PATH, unknownLine);
        // The name goes in front of the place's entries, so that it is the first message
        // parameter.
        params.insert(params.begin(),
            Support::SingletonWrapperT<Support::SqlDataTypeUtilities>::s_instance->GetStringForSqlType(
                type->GetSqlType()));
        throw SESqlErrorException(SESqlError(InvalidSqlDataType), params);
    }
    const ETComparisonValueType valueType = ETComparisonDispatch::ValueTypeOf(*row, *type);
    if (ETComparisonValueType::BINARY == valueType)
    {
        throw SEInvalidOperationException(SE_EK_INVALID_OPR, SEErrorPlace(function, SOURCE_PATH, binaryLine));
    }
    // The result can still be CHARACTER. Callers must branch on that before they use
    // WithValueType, which accepts only kinds with a C++ value type.
    return valueType;
}

// The quantified node Q over the typed functor of the operator and T. A bad operator is refused
// before anything is made; the subquery goes with the argument.
template <typename T, template <typename> class Q>
ETBooleanExpr* CreateQuantifiedComparison(SEComparisonType op, Support::SqlTypeMetadata* type,
    Support::SharedPtr<ETValueExpr> left, Support::AutoPtr<ETRelationalExpr> subquery)
{
    // Holds the node until it is complete; release then hands it to the caller.
    std::unique_ptr<ETBooleanExpr> node;
    const bool known = ETComparisonDispatch::WithFunctor<T>(op, [&](auto functor) {
        // Unlike the plain comparison node, Q is not given the operator as an argument and knows
        // it only through its functor class. The subquery changes owner here; if the operator is
        // unknown this line does not run, and the parameter deletes the subquery as the error
        // leaves.
        node.reset(new Q<typename decltype(functor)::Type>(type, std::move(left), std::move(subquery)));
    });
    if (!known)
    {
        ThrowInvalidArgument(TYPED_OPERATOR_LINE);
    }
    return node.release();
}

// The character quantified node Q over the character functor of the operator in the empty-string
// mode; the node always lets a NULL value take part in the rows.
template <template <typename> class Q>
ETBooleanExpr* CreateCharQuantifiedComparison(SEComparisonType op, Support::SqlTypeMetadata* type,
    Support::SharedPtr<ETValueExpr> left, Support::AutoPtr<ETRelationalExpr> subquery,
    Support::SharedPtr<ICollator> collator, bool emptyStringIsNull)
{
    std::unique_ptr<ETBooleanExpr> node;
    // One generic callable serves both empty-string modes, as it takes the functor class from the
    // tag. SE_COMP_GREATER_THAN with the setting off, for example, arrives as
    // ETGTCharFunctorT<false>.
    const auto make = [&](auto functor) {
        node.reset(new Q<typename decltype(functor)::Type>(
            type, std::move(left), std::move(subquery), std::move(collator), true));
    };
    // Turns the run-time setting into a template argument. Just one of the two branches runs, so
    // the operand, subquery and collator are moved at most once.
    const bool known = emptyStringIsNull ? ETComparisonDispatch::WithCharFunctor<true>(op, make)
                                         : ETComparisonDispatch::WithCharFunctor<false>(op, make);
    if (!known)
    {
        // The reported place tells the modes apart: 145 when empty strings are NULL, 164
        // otherwise.
        ThrowInvalidArgument(emptyStringIsNull ? CHAR_OPERATOR_LINE_EMPTY_IS_NULL : CHAR_OPERATOR_LINE);
    }
    return node.release();
}

// The quantifier's family: the ANY or the ALL node templates.
template <template <typename> class Typed, template <typename> class Character>
ETBooleanExpr* MakeQuantified(ETComparisonValueType valueType, SEComparisonType op, Support::SqlTypeMetadata* type,
    const DSI::DSIColumnMetadata& column, Support::SharedPtr<ETValueExpr> left,
    Support::AutoPtr<ETRelationalExpr> subquery, ICollatorFactory* collatorFactory, bool emptyStringIsNull)
{
    // Character types leave here because WithValueType would refuse them with "LogicError".
    if (ETComparisonValueType::CHARACTER == valueType)
    {
        // The order in which these arguments are evaluated is not fixed. If CreateCollator throws,
        // the subquery belongs either to this function's parameter or to the callee's, and is
        // deleted in both cases.
        return CreateCharQuantifiedComparison<Character>(op, type, std::move(left), std::move(subquery),
            collatorFactory->CreateCollator(column.m_collatingSequence, type->GetEncoding()), emptyStringIsNull);
    }
    // Two choices meet here: the value type gives T and the quantifier has already fixed Typed. An
    // int comparison with SE_COMP_EQUAL under ANY becomes
    // ETAnyQuantifiedComparisonT<ETEQFunctorT<int>>.
    return ETComparisonDispatch::WithValueType(valueType, [&](auto value) {
        return CreateQuantifiedComparison<typename decltype(value)::Type, Typed>(
            op, type, std::move(left), std::move(subquery));
    });
}
} // namespace

// Takes no functor factory, so the data source is not asked for a functor here. A type without a
// dispatch row is refused, even where MakeNewComparison or MakeNewInPredicate could have used the
// data source's functor.
ETBooleanExpr* ETComparisonFactory::MakeNewQuantifiedComparison(SEQuantifierType quantifier, SEComparisonType op,
    Support::SqlTypeMetadata* type, const DSI::DSIColumnMetadata& column, Support::SharedPtr<ETValueExpr> left,
    Support::AutoPtr<ETRelationalExpr> subquery, ICollatorFactory* collatorFactory, bool emptyStringIsNull)
{
    // The collator factory is required for every type, although only character types go on to use
    // it.
    if (left.IsNull() || subquery.IsNull() || (nullptr == type) || (nullptr == collatorFactory))
    {
        ThrowInvalidArgument(QUANTIFIED_ARGUMENT_LINE);
    }
    // The branches differ in the node templates and in the places they report: a binary type gives
    // 715 under ANY and 995 under ALL. The type is checked before the operator, so a type error
    // wins when both are bad.
    if (SE_QUANT_ANY == quantifier)
    {
        const ETComparisonValueType valueType =
            ComparedAs(type, MAKE_NEW_QUANTIFIED_COMPARISON, ANY_BINARY_LINE, ANY_NOT_COMPARABLE_LINE);
        return MakeQuantified<ETAnyQuantifiedComparisonT, ETAnyCharQuantifiedComparisonT>(valueType, op, type, column,
            std::move(left), std::move(subquery), collatorFactory, emptyStringIsNull);
    }
    const ETComparisonValueType valueType =
        ComparedAs(type, MAKE_NEW_QUANTIFIED_COMPARISON, ALL_BINARY_LINE, ALL_NOT_COMPARABLE_LINE);
    return MakeQuantified<ETAllQuantifiedComparisonT, ETAllCharQuantifiedComparisonT>(valueType, op, type, column,
        std::move(left), std::move(subquery), collatorFactory, emptyStringIsNull);
}

ETBooleanExpr* ETComparisonFactory::MakeNewInPredicate(Support::SqlTypeMetadata* type,
    const DSI::DSIColumnMetadata& column, Support::SharedPtr<ETValueExpr> left,
    Support::AutoPtr<ETRelationalExpr> subquery, ICollatorFactory* collatorFactory, IFunctorFactory* functorFactory,
    bool emptyStringIsNull)
{
    if (left.IsNull() || subquery.IsNull() || (nullptr == type) || (nullptr == collatorFactory) ||
        (nullptr == functorFactory))
    {
        ThrowInvalidArgument(IN_ARGUMENT_LINE);
    }
    // The data source may take over any type, even one the engine cannot compare.
    Support::AutoPtr<DSIExtBinaryBooleanFunctor> functor =
        functorFactory->CreateComparisonFunctor(SE_COMP_EQUAL, type, column, collatorFactory);
    // With a functor from the data source, the type needs no dispatch row, no collator is created
    // here and the empty-string setting is not passed on. The functor, the operand and the
    // subquery all move into the node.
    if (!functor.IsNull())
    {
        return new ETInSQPredicate(type, std::move(left), std::move(subquery), std::move(functor));
    }
    // From here on the engine compares the values itself, so the type must have a row and must not
    // be binary. The subquery is still owned by the parameter, which deletes it if this throws.
    const ETComparisonValueType valueType =
        ComparedAs(type, MAKE_NEW_IN_PREDICATE, IN_BINARY_LINE, IN_NOT_COMPARABLE_LINE);
    if (ETComparisonValueType::CHARACTER == valueType)
    {
        Support::SharedPtr<ICollator> collator =
            collatorFactory->CreateCollator(column.m_collatingSequence, type->GetEncoding());
        // The setting is passed twice, as the functor's template argument and as the constructor's
        // last argument, and the two must agree. The quantified character nodes differ: they
        // receive true in both modes.
        if (emptyStringIsNull)
        {
            return new ETCharInSQPredicateT<ETEQCharFunctorT<true>>(
                type, std::move(left), std::move(subquery), std::move(collator), true);
        }
        return new ETCharInSQPredicateT<ETEQCharFunctorT<false>>(
            type, std::move(left), std::move(subquery), std::move(collator), false);
    }
    // The return type must be spelled out. Each value type yields a different node class, and
    // WithTypeAt deduces one return type from several calls, which would not compile with
    // differing pointer types. IN always means equality, so there is no operator to choose or
    // refuse, and the new node is returned directly.
    return ETComparisonDispatch::WithValueType(valueType, [&](auto value) -> ETBooleanExpr* {
        return new ETInSQPredicateT<ETEQFunctorT<typename decltype(value)::Type>>(
            type, std::move(left), std::move(subquery));
    });
}

} // namespace SQLEngine
} // namespace Orvex
