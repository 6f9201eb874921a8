/*
 * Leaves aggregations, filters and joins to the engine by default: the methods ignore their
 * arguments and return an empty pointer. The class header only forward-declares the handler types,
 * so their full definitions are included here for the AutoPtr results.
 */
#include "SQLEngine/DSIExt/DSIExtOperationHandlerFactory.h"

#include "SQLEngine/DSIExt/IAggregationHandler.h"
#include "SQLEngine/DSIExt/IBooleanExprHandler.h"

namespace Orvex {
namespace SQLEngine {

Support::AutoPtr<IAggregationHandler> DSIExtOperationHandlerFactory::CreateAggregationHandler(
    Support::SharedPtr<DSIExtResultSet>)
{
    return Support::AutoPtr<IAggregationHandler>();
}

Support::AutoPtr<IBooleanExprHandler> DSIExtOperationHandlerFactory::CreateFilterHandler(
    Support::SharedPtr<DSIExtResultSet>)
{
    return Support::AutoPtr<IBooleanExprHandler>();
}

Support::AutoPtr<IBooleanExprHandler> DSIExtOperationHandlerFactory::CreateJoinHandler(
    Support::SharedPtr<DSIExtResultSet>, Support::SharedPtr<DSIExtResultSet>, AEJoinType)
{
    return Support::AutoPtr<IBooleanExprHandler>();
}

} // namespace SQLEngine
} // namespace Orvex
