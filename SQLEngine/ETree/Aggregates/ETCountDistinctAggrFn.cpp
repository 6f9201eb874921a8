#include "SQLEngine/ETree/Aggregates/ETCountDistinctAggrFn.h"

#include <utility>

namespace Orvex {
namespace SQLEngine {

ETCountDistinctAggrFn::ETCountDistinctAggrFn(Support::SharedPtr<ETValueExpr> argument,
    Support::SqlTypeMetadata* argumentMetadata, unsigned int argumentColumnSize, std::atomic<bool>& isCanceled,
    DSIExtDataEngineContext* context)
    : ETDistinctAggregateFn<unsigned long long, unsigned long long>(
          std::move(argument), argumentMetadata, argumentColumnSize, SE_FUNCT_COUNT, isCanceled, context)
{
}

bool ETCountDistinctAggrFn::CalculateValue(unsigned long long& result)
{
    // The values themselves are never read: each move lands on the next different one.
    result = 0;
    while (MoveToNextDistinctValue())
    {
        ++result;
    }
    return false;
}

} // namespace SQLEngine
} // namespace Orvex
