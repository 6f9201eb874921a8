#pragma once

#include "SQLEngine/DSIExt/DSIExtBinaryBooleanFunctor.h"
#include "SQLEngine/DSIExt/DSIExtBinaryValueFunctor.h"
#include "SQLEngine/DSIExt/DSIExtUnaryValueFunctor.h"
#include "SQLEngine/SEArithmeticExprType.h"
#include "SQLEngine/SEComparisonType.h"
#include "Support/AutoPtr.h"

namespace Orvex {
namespace Support {
class SqlTypeMetadata;
}
namespace DSI {
struct DSIColumnMetadata;
}
namespace SQLEngine {

class ICollatorFactory;

// Lets a data engine supply the comparison, arithmetic and negation the execution engine
// would otherwise build itself. An empty pointer has the engine use its own; the execution
// node given a functor owns it.
class IFunctorFactory
{
public:
    virtual ~IFunctorFactory() = default;

    virtual Support::AutoPtr<DSIExtBinaryValueFunctor> CreateBinaryArithmeticFunctor(
        SEArithmeticExprType operation, Support::SqlTypeMetadata* resultType) = 0;

    virtual Support::AutoPtr<DSIExtBinaryBooleanFunctor> CreateComparisonFunctor(SEComparisonType comparison,
        Support::SqlTypeMetadata* operandType, const DSI::DSIColumnMetadata& columnMetadata,
        ICollatorFactory* collatorFactory) = 0;

    virtual Support::AutoPtr<DSIExtUnaryValueFunctor> CreateNegationFunctor(Support::SqlTypeMetadata* resultType) = 0;
};

} // namespace SQLEngine
} // namespace Orvex
