#pragma once

#include "SQLEngine/ETree/Aggregates/ETSumDistinctAggrFn.h"

#include <type_traits>

namespace Orvex {
namespace SQLEngine {

// SUM(DISTINCT x) over the interval classes with seconds: the fractions are added at the
// argument's fractional-seconds precision, which the distinct sum keeps; only the log name differs.
template <typename R, typename T>
class ETSumDistinctIntervalSecondAggrFn : public ETSumDistinctAggrFn<R, T>
{
    static_assert(std::is_same<R, T>::value && Support::TDWIntervalOps<T>::HAS_FRACTION,
        "an interval class with seconds, as argument and result");

public:
    ETSumDistinctIntervalSecondAggrFn(Support::SharedPtr<ETValueExpr> operand,
        Support::SqlTypeMetadata* argumentMetadata, unsigned int columnSize, std::atomic<bool>& cancelFlag,
        DSIExtDataEngineContext* context)
        : ETSumDistinctAggrFn<R, T>(std::move(operand), argumentMetadata, columnSize, cancelFlag, context)
    {
    }

    Support::orvex_wstring GetLogString() const override
    {
        return Support::orvex_wstring("ETSumDistinctIntervalSecondAggrFn");
    }
};

} // namespace SQLEngine
} // namespace Orvex
