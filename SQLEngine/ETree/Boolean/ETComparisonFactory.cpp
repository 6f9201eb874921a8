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

// The typed comparison of the operator over T. The operator is checked before anything is taken.
template <typename T>
ETBooleanExpr* CreateComparison(SEComparisonType op, Support::SqlTypeMetadata* type,
    Support::SharedPtr<ETValueExpr> left, Support::SharedPtr<ETValueExpr> right)
{
    std::unique_ptr<ETBooleanExpr> node;
    const bool known = ETComparisonDispatch::WithFunctor<T>(op, [&](auto functor) {
        using Functor = typename decltype(functor)::Type;
        node.reset(new ETComparisonT<Functor>(Functor::COMPARISON, type, std::move(left), std::move(right)));
    });
    if (!known)
    {
        SE_THROW_INVALID_ARG(SOURCE_PATH);
    }
    return node.release();
}

// The character comparison of the operator in the empty-string mode.
template <bool EmptyIsNull>
ETBooleanExpr* CreateCharComparison(SEComparisonType op, Support::SqlTypeMetadata* type,
    Support::SharedPtr<ETValueExpr> left, Support::SharedPtr<ETValueExpr> right, Support::SharedPtr<ICollator> collator)
{
    std::unique_ptr<ETBooleanExpr> node;
    const bool known = ETComparisonDispatch::WithCharFunctor<EmptyIsNull>(op, [&](auto functor) {
        using Functor = typename decltype(functor)::Type;
        node.reset(new ETCharComparisonT<Functor>(
            Functor::COMPARISON, type, std::move(left), std::move(right), std::move(collator)));
    });
    if (!known)
    {
        SE_THROW_INVALID_ARG(SOURCE_PATH);
    }
    return node.release();
}

[[noreturn]] void ThrowNotComparable(short sqlType, int line)
{
    std::vector<Support::orvex_wstring> params = SEErrorPlace(SOURCE_PATH, line);
    params.insert(params.begin(),
        Support::SingletonWrapperT<Support::SqlDataTypeUtilities>::s_instance->GetStringForSqlType(sqlType));
    throw SESqlErrorException(SESqlError(InvalidSqlDataType), params);
}
} // namespace

ETBooleanExpr* ETComparisonFactory::MakeNewComparison(SEComparisonType op, Support::SqlTypeMetadata* type,
    const DSI::DSIColumnMetadata& column, Support::SharedPtr<ETValueExpr> left, Support::SharedPtr<ETValueExpr> right,
    IFunctorFactory* functorFactory, ICollatorFactory* collatorFactory, bool emptyStringIsNull)
{
    if (left.IsNull() || right.IsNull() || (nullptr == type) || (nullptr == collatorFactory) ||
        (nullptr == functorFactory))
    {
        SE_THROW_INVALID_ARG(SOURCE_PATH);
    }
    ETBooleanExpr* custom =
        MakeNewCustomComparison(op, type, column, left, right, functorFactory, collatorFactory, emptyStringIsNull);
    if (nullptr != custom)
    {
        return custom;
    }
    const ETComparisonDispatchRow* row = ETComparisonDispatch::FindRow(type->GetSqlType());
    if (nullptr == row)
    {
        ThrowNotComparable(type->GetSqlType(), __LINE__);
    }
    const ETComparisonValueType valueType = ETComparisonDispatch::ValueTypeOf(*row, *type);
    if (ETComparisonValueType::BINARY == valueType)
    {
        SE_THROW_INVALID_OPR(MAKE_NEW_COMPARISON, SOURCE_PATH);
    }
    if (ETComparisonValueType::CHARACTER == valueType)
    {
        Support::SharedPtr<ICollator> collator =
            collatorFactory->CreateCollator(column.m_collatingSequence, type->GetEncoding());
        return emptyStringIsNull
            ? CreateCharComparison<true>(op, type, std::move(left), std::move(right), std::move(collator))
            : CreateCharComparison<false>(op, type, std::move(left), std::move(right), std::move(collator));
    }
    return ETComparisonDispatch::WithValueType(valueType, [&](auto value) {
        return CreateComparison<typename decltype(value)::Type>(op, type, std::move(left), std::move(right));
    });
}

ETComparison* ETComparisonFactory::MakeNewCustomComparison(SEComparisonType op, Support::SqlTypeMetadata* type,
    const DSI::DSIColumnMetadata& column, Support::SharedPtr<ETValueExpr> left, Support::SharedPtr<ETValueExpr> right,
    IFunctorFactory* functorFactory, ICollatorFactory* collatorFactory, bool)
{
    if ((nullptr == collatorFactory) || (nullptr == functorFactory))
    {
        SE_THROW_INVALID_ARG(SOURCE_PATH);
    }
    Support::AutoPtr<DSIExtBinaryBooleanFunctor> functor =
        functorFactory->CreateComparisonFunctor(op, type, column, collatorFactory);
    if (functor.IsNull())
    {
        return nullptr;
    }
    return new ETComparison(op, type, std::move(left), std::move(right), std::move(functor));
}

} // namespace SQLEngine
} // namespace Orvex
