#pragma once

#include "SQLEngine/ETree/Aggregates/ETAggregateFn.h"
#include "SQLEngine/ETree/Aggregates/ETExactVarianceAccumulator.h"
#include "Support/orvex_wstring.h"

namespace Orvex {
namespace SQLEngine {

// VAR (sample) and VAR_POP (population) over NUMERIC and DECIMAL, exact and rounded to the result
// column's scale at every read.
class ETVarExactNumAggrFn : public ETAggregateFn
{
public:
    ETVarExactNumAggrFn(
        Support::SharedPtr<ETValueExpr> operand, Support::SqlTypeMetadata* argumentMetadata, bool isPopulation);

    Support::orvex_wstring GetLogString() const override;
    void Reset() override;
    void Update() override;
    // Always false: the value comes whole. Changes nothing, so a repeated read repeats it.
    bool RetrieveData(ETDataRequest& request) override;

protected:
    bool IsPopulation() const { return m_isPopulation; }

private:
    ETExactVarianceAccumulator m_variance;
    // The argument holder is fixed-size, so its buffer stays put for the node's life.
    const Support::TDWExactNumericType* m_valueBuffer;
    bool m_isPopulation;
};

} // namespace SQLEngine
} // namespace Orvex
