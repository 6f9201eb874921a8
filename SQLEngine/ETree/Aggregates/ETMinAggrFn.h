#pragma once

#include "SQLEngine/ETree/Aggregates/ETExtremeAggrFnT.h"

#include <utility>

namespace Orvex {
namespace SQLEngine {

// MIN(x) and MIN(DISTINCT x) over numbers, exact numerics, datetimes and intervals, of value type T.
template <typename T>
class ETMinAggrFn : public ETExtremeAggrFnT<T, false>
{
public:
    ETMinAggrFn(Support::SharedPtr<ETValueExpr> operand, Support::SqlTypeMetadata* metadata)
        : ETExtremeAggrFnT<T, false>(std::move(operand), metadata)
    {
    }

    Support::orvex_wstring GetLogString() const override { return Support::orvex_wstring("ETMinAggrFn"); }
};

} // namespace SQLEngine
} // namespace Orvex
