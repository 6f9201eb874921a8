/*
 * Computes the variance of a group's distinct exact numerics by draining the base class's distinct
 * values into an accumulator that lives for one calculation.
 */
#include "SQLEngine/ETree/Aggregates/ETVarDistinctExactNumAggrFn.h"

#include "SQLEngine/ETree/Aggregates/ETExactVarianceAccumulator.h"

#include <utility>

namespace Orvex {
namespace SQLEngine {

ETVarDistinctExactNumAggrFn::ETVarDistinctExactNumAggrFn(Support::SharedPtr<ETValueExpr> operand,
    Support::SqlTypeMetadata* argumentMetadata, unsigned int columnSize, short resultScale,
    std::atomic<bool>& cancelFlag, DSIExtDataEngineContext* context, bool isPopulation)
    : ETDistinctAggregateFn<Support::TDWExactNumericType, Support::TDWExactNumericType>(std::move(operand),
          argumentMetadata, columnSize, isPopulation ? SE_FUNCT_VAR_POP : SE_FUNCT_VAR, cancelFlag, context),
      m_resultScale(resultScale),
      m_isPopulation(isPopulation)
{
}

Support::orvex_wstring ETVarDistinctExactNumAggrFn::GetLogString() const
{
    return Support::orvex_wstring(
        m_isPopulation ? "ETVarDistinctExactNumAggrFn - Population" : "ETVarDistinctExactNumAggrFn - Sample");
}

bool ETVarDistinctExactNumAggrFn::CalculateValue(Support::TDWExactNumericType& result)
{
    // Being local, it starts empty on each call, so nothing carries over from an earlier
    // calculation.
    ETExactVarianceAccumulator variance;
    Support::TDWExactNumericType value;
    // For 2, 2 and 4 only 2 and 4 are added: mean 3, squared deviations 2, so VAR_POP gives 1 and
    // VAR gives 2.
    while (MoveToNextDistinctValue())
    {
        GetDistinctValue(value);
        variance.Add(value);
    }
    return variance.Variance(m_isPopulation, m_resultScale, result);
}

} // namespace SQLEngine
} // namespace Orvex
