#pragma once

#include "SQLEngine/ETree/Aggregates/ETAvgDistinctAggrFn.h"

#include <type_traits>

namespace Orvex {
namespace SQLEngine {

// AVG(DISTINCT x) over the interval classes with seconds: the distinct average at the argument's
// fractional-seconds precision, which the distinct average keeps; no result scale applies, and
// only the log name differs.
template <typename R, typename T>
class ETAvgDistinctIntervalSecondAggrFn : public ETAvgDistinctAggrFn<R, T>
{
    static_assert(std::is_same<R, T>::value && Support::TDWIntervalOps<T>::HAS_FRACTION,
        "an interval class with seconds, as argument and result");

public:
    ETAvgDistinctIntervalSecondAggrFn(Support::SharedPtr<ETValueExpr> operand,
        Support::SqlTypeMetadata* argumentMetadata, unsigned int columnSize, std::atomic<bool>& cancelFlag,
        DSIExtDataEngineContext* context)
        : ETAvgDistinctAggrFn<R, T>(std::move(operand), argumentMetadata, columnSize, 0, cancelFlag, context)
    {
    }

    Support::orvex_wstring GetLogString() const override
    {
        return Support::orvex_wstring("ETAvgDistinctIntervalSecondAggrFn");
    }
};

} // namespace SQLEngine
} // namespace Orvex
