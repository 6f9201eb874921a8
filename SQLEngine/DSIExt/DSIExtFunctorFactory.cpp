/*
 * Turns down arithmetic, comparison and negation requests alike: the methods ignore their
 * arguments, keep no state and return an empty pointer, so a caller has to test the result before
 * using it.
 */
#include "SQLEngine/DSIExt/DSIExtFunctorFactory.h"

namespace Orvex {
namespace SQLEngine {

Support::AutoPtr<DSIExtBinaryValueFunctor> DSIExtFunctorFactory::CreateBinaryArithmeticFunctor(
    SEArithmeticExprType, Support::SqlTypeMetadata*)
{
    return Support::AutoPtr<DSIExtBinaryValueFunctor>();
}

Support::AutoPtr<DSIExtBinaryBooleanFunctor> DSIExtFunctorFactory::CreateComparisonFunctor(
    SEComparisonType, Support::SqlTypeMetadata*, const DSI::DSIColumnMetadata&, ICollatorFactory*)
{
    return Support::AutoPtr<DSIExtBinaryBooleanFunctor>();
}

Support::AutoPtr<DSIExtUnaryValueFunctor> DSIExtFunctorFactory::CreateNegationFunctor(Support::SqlTypeMetadata*)
{
    return Support::AutoPtr<DSIExtUnaryValueFunctor>();
}

} // namespace SQLEngine
} // namespace Orvex
