#pragma once

#include "SQLEngine/ETree/Aggregates/ETVarExactNumAggrFn.h"

namespace Orvex {
namespace SQLEngine {

// STDDEV and STDDEV_POP over NUMERIC and DECIMAL: the square root of the variance already rounded
// to the result scale. The node keeps the variance's function id (8 or 9).
class ETStdDevExactNumAggrFn : public ETVarExactNumAggrFn
{
public:
    ETStdDevExactNumAggrFn(
        Support::SharedPtr<ETValueExpr> operand, Support::SqlTypeMetadata* argumentMetadata, bool isPopulation);

    Support::orvex_wstring GetLogString() const override;
    bool RetrieveData(ETDataRequest& request) override;
};

} // namespace SQLEngine
} // namespace Orvex
