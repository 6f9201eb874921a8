#pragma once

#include "SQLEngine/DSIExt/IFunctorFactory.h"

namespace Orvex {
namespace SQLEngine {

// The engine's own functors serve: every request is answered with an empty pointer.
class DSIExtFunctorFactory : public IFunctorFactory
{
public:
    DSIExtFunctorFactory() = default;
    ~DSIExtFunctorFactory() override = default;

    Support::AutoPtr<DSIExtBinaryValueFunctor> CreateBinaryArithmeticFunctor(
        SEArithmeticExprType operation, Support::SqlTypeMetadata* resultType) override;

    Support::AutoPtr<DSIExtBinaryBooleanFunctor> CreateComparisonFunctor(SEComparisonType comparison,
        Support::SqlTypeMetadata* operandType, const DSI::DSIColumnMetadata& columnMetadata,
        ICollatorFactory* collatorFactory) override;

    Support::AutoPtr<DSIExtUnaryValueFunctor> CreateNegationFunctor(Support::SqlTypeMetadata* resultType) override;
};

} // namespace SQLEngine
} // namespace Orvex
