#pragma once

#include "SQLEngine/DSIExt/IAggregationHandler.h"
#include "SQLEngine/SEAggrFunctionID.h"

namespace Orvex {
namespace SQLEngine {

class AEValueExpr;

// Splits an offered aggregation into one call per aggregation-list entry, in list order; the
// first refusal ends the offer without a result.
class DSIExtAbstractAggregationHandler : public IAggregationHandler
{
public:
    Support::SharedPtr<DSIExtResultSet> Passdown(AEAggregate* aggregate) override;

    // The aggregated rows; asked for once every entry was taken.
    virtual Support::SharedPtr<DSIExtResultSet> GetResult() = 0;

    virtual bool SetAggregateFn(SEAggrFunctionID id, AEValueExpr* operand, bool isDistinct) = 0;

    virtual bool SetCountStarFn(SEAggrFunctionID id) = 0;

    virtual bool SetGroupingExpr(AEValueExpr* expr) = 0;
};

} // namespace SQLEngine
} // namespace Orvex
