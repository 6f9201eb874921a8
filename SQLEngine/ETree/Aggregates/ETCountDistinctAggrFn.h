#pragma once

#include "SQLEngine/ETree/Aggregates/ETDistinctAggregateFn.h"

#include <cstdint>

namespace Orvex {
namespace SQLEngine {

// COUNT(DISTINCT x): the distinct non-NULL argument values of the group, as the store's sorted
// table tells them apart. Never NULL.
class ETCountDistinctAggrFn : public ETDistinctAggregateFn<unsigned long long, unsigned long long>
{
public:
    ETCountDistinctAggrFn(Support::SharedPtr<ETValueExpr> argument, Support::SqlTypeMetadata* argumentMetadata,
        unsigned int argumentColumnSize, std::atomic<bool>& isCanceled, DSIExtDataEngineContext* context);

    Support::orvex_wstring GetLogString() const override { return Support::orvex_wstring("ETCountDistinctAggrFn"); }

protected:
    bool CalculateValue(unsigned long long& result) override;
};

} // namespace SQLEngine
} // namespace Orvex
