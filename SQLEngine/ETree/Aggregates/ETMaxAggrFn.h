#pragma once

#include "SQLEngine/ETree/Aggregates/ETExtremeAggrFnT.h"

#include <utility>

namespace Orvex {
namespace SQLEngine {

// MAX(x) and MAX(DISTINCT x) over numbers, exact numerics, datetimes and intervals, of value type T.
template <typename T>
class ETMaxAggrFn : public ETExtremeAggrFnT<T, true>
{
public:
    ETMaxAggrFn(Support::SharedPtr<ETValueExpr> operand, Support::SqlTypeMetadata* metadata)
        : ETExtremeAggrFnT<T, true>(std::move(operand), metadata)
    {
    }

    Support::orvex_wstring GetLogString() const override { return Support::orvex_wstring("ETMaxAggrFn"); }
};

} // namespace SQLEngine
} // namespace Orvex
