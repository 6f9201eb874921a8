/*
 * Gives the standard deviation of a group's distinct exact numerics by letting the base class
 * calculate the variance and then replacing it with its root.
 */
#include "SQLEngine/ETree/Aggregates/ETStdDevDistinctExactNumAggrFn.h"

#include "SQLEngine/ETree/Aggregates/ETExactVarianceAccumulator.h"

#include <utility>

namespace Orvex {
namespace SQLEngine {

ETStdDevDistinctExactNumAggrFn::ETStdDevDistinctExactNumAggrFn(Support::SharedPtr<ETValueExpr> operand,
    Support::SqlTypeMetadata* argumentMetadata, unsigned int columnSize, short resultScale,
    std::atomic<bool>& cancelFlag, DSIExtDataEngineContext* context, bool isPopulation)
    : ETVarDistinctExactNumAggrFn(
          std::move(operand), argumentMetadata, columnSize, resultScale, cancelFlag, context, isPopulation)
{
}

Support::orvex_wstring ETStdDevDistinctExactNumAggrFn::GetLogString() const
{
    return Support::orvex_wstring(
        IsPopulation() ? "ETStdDevDistinctExactNumAggrFn - Population" : "ETStdDevDistinctExactNumAggrFn - Sample");
}

bool ETStdDevDistinctExactNumAggrFn::CalculateValue(Support::TDWExactNumericType& result)
{
    if (ETVarDistinctExactNumAggrFn::CalculateValue(result))
    {
        return true;
    }
    // The root is taken of the variance as already rounded, then rounded again to the same scale:
    // at scale 2, 2.00 gives 1.41. A NULL variance has returned above.
    ETExactVarianceAccumulator::TakeSquareRoot(result, GetResultScale());
    return false;
}

} // namespace SQLEngine
} // namespace Orvex
