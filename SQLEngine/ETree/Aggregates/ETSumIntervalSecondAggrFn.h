#pragma once

#include "SQLEngine/ETree/Aggregates/ETSumAggrFn.h"

#include <type_traits>

namespace Orvex {
namespace SQLEngine {

// SUM over the interval classes with seconds. The sum adds the fractions at the argument's
// fractional-seconds precision (carrying and borrowing whole seconds), which the shared sum does
// once it is given that precision; only the log name differs.
template <typename R, typename T>
class ETSumIntervalSecondAggrFn : public ETSumAggrFn<R, T>
{
    static_assert(std::is_same<R, T>::value && Support::TDWIntervalOps<T>::HAS_FRACTION,
        "an interval class with seconds, as argument and result");

public:
    ETSumIntervalSecondAggrFn(Support::SharedPtr<ETValueExpr> operand, Support::SqlTypeMetadata* argumentMetadata)
        : ETSumAggrFn<R, T>(std::move(operand), argumentMetadata)
    {
    }

    Support::orvex_wstring GetLogString() const override
    {
        return Support::orvex_wstring("ETSumIntervalSecondAggrFn");
    }
};

} // namespace SQLEngine
} // namespace Orvex
