/*
 * Turns the variance of a group's distinct values into a standard deviation by overriding only the
 * calculation and the log label; the variance class does the rest.
 */
#pragma once

#include "SQLEngine/ETree/Aggregates/ETVarDistinctAggrFn.h"

#include <cmath>

namespace Orvex {
namespace SQLEngine {

// STDDEV and STDDEV_POP over the group's distinct values: the square root of their variance.
template <typename R, typename T>
class ETStdDevDistinctAggrFn : public ETVarDistinctAggrFn<R, T>
{
public:
    ETStdDevDistinctAggrFn(Support::SharedPtr<ETValueExpr> operand, Support::SqlTypeMetadata* argumentMetadata,
        unsigned int columnSize, short resultScale, std::atomic<bool>& cancelFlag, DSIExtDataEngineContext* context,
        bool isPopulation)
        : ETVarDistinctAggrFn<R, T>(
              std::move(operand), argumentMetadata, columnSize, resultScale, cancelFlag, context, isPopulation)
    {
    }

    Support::orvex_wstring GetLogString() const override
    {
        return Support::orvex_wstring(
            this->IsPopulation() ? "ETStdDevDistinctAggrFn - Population" : "ETStdDevDistinctAggrFn - Sample");
    }

protected:
    bool CalculateValue(R& result) override
    {
        // True means a NULL variance, which is passed on before the root is taken, so no number is
        // read from a result that has none.
        if (ETVarDistinctAggrFn<R, T>::CalculateValue(result))
        {
            return true;
        }
        // Replaces the variance in place, 4 becoming 2, so the caller sees only the root.
        result = std::sqrt(result);
        return false;
    }
};

} // namespace SQLEngine
} // namespace Orvex
