#pragma once

#include "SQLEngine/ETree/Aggregates/ETDistinctAggregateFn.h"
#include "SQLEngine/ETree/Aggregates/ETVarianceAccumulator.h"
#include "Support/orvex_wstring.h"

#include <type_traits>
#include <utility>

namespace Orvex {
namespace SQLEngine {

// VAR and VAR_POP over the group's distinct values, taken in ascending order.
template <typename R, typename T>
class ETVarDistinctAggrFn : public ETDistinctAggregateFn<R, T>
{
    static_assert(std::is_same<R, double>::value && std::is_arithmetic<T>::value,
        "a double variance over native numbers");

public:
    // The factory passes every DISTINCT dispersion node a result scale; a double result has none
    // to round to, so it is not kept.
    ETVarDistinctAggrFn(Support::SharedPtr<ETValueExpr> operand, Support::SqlTypeMetadata* argumentMetadata,
        unsigned int columnSize, short /* resultScale */, std::atomic<bool>& cancelFlag, DSIExtDataEngineContext* context,
        bool isPopulation)
        : ETDistinctAggregateFn<R, T>(std::move(operand), argumentMetadata, columnSize,
              isPopulation ? SE_FUNCT_VAR_POP : SE_FUNCT_VAR, cancelFlag, context),
          m_isPopulation(isPopulation)
    {
    }

    Support::orvex_wstring GetLogString() const override
    {
        return Support::orvex_wstring(
            m_isPopulation ? "ETVarDistinctAggrFn - Population" : "ETVarDistinctAggrFn - Sample");
    }

protected:
    bool CalculateValue(R& result) override
    {
        ETVarianceAccumulator variance;
        T value;
        while (this->MoveToNextDistinctValue())
        {
            this->GetDistinctValue(value);
            variance.Add(static_cast<double>(value));
        }
        return variance.Variance(m_isPopulation, result);
    }

    bool IsPopulation() const { return m_isPopulation; }

private:
    bool m_isPopulation;
};

} // namespace SQLEngine
} // namespace Orvex
