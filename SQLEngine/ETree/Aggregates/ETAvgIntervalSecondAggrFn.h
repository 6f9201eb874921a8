#pragma once

#include "SQLEngine/ETree/Aggregates/ETAvgAggrFn.h"

#include <type_traits>

namespace Orvex {
namespace SQLEngine {

// AVG over the interval classes with seconds. The sum adds the fractions at the argument's
// fractional-seconds precision and the division carries the whole seconds' remainder into the
// truncated fraction, both of which the shared sum does once it is given that precision; only the
// log name differs.
template <typename R, typename T>
class ETAvgIntervalSecondAggrFn : public ETAvgAggrFn<R, T>
{
    static_assert(std::is_same<R, T>::value && Support::TDWIntervalOps<T>::HAS_FRACTION,
        "an interval class with seconds, as argument and result");

public:
    ETAvgIntervalSecondAggrFn(Support::SharedPtr<ETValueExpr> operand, Support::SqlTypeMetadata* argumentMetadata)
        : ETAvgAggrFn<R, T>(std::move(operand), argumentMetadata)
    {
    }

    Support::orvex_wstring GetLogString() const override
    {
        return Support::orvex_wstring("ETAvgIntervalSecondAggrFn");
    }
};

} // namespace SQLEngine
} // namespace Orvex
