#pragma once

#include "SQLEngine/ETree/Aggregates/ETDistinctAggregateFn.h"
#include "SQLEngine/ETree/Aggregates/ETSumAccumulatorT.h"
#include "Support/orvex_wstring.h"

#include <cstdint>
#include <utility>

namespace Orvex {
namespace SQLEngine {

// AVG(DISTINCT x): the group's distinct values, in ascending order, summed and divided as AVG
// does; the exact average is rounded to the result scale the factory gives.
template <typename R, typename T>
class ETAvgDistinctAggrFn : public ETDistinctAggregateFn<R, T>
{
    using Base = ETDistinctAggregateFn<R, T>;
    using Accumulator = ETSumAccumulatorT<R, T>;

public:
    ETAvgDistinctAggrFn(Support::SharedPtr<ETValueExpr> operand, Support::SqlTypeMetadata* argumentMetadata,
        unsigned int columnSize, short resultScale, std::atomic<bool>& cancelFlag, DSIExtDataEngineContext* context)
        : Base(std::move(operand), argumentMetadata, columnSize, SE_FUNCT_AVG, cancelFlag, context),
          m_resultScale(resultScale),
          m_fractionPrecision(argumentMetadata->GetPrecision())
    {
    }

    Support::orvex_wstring GetLogString() const override { return Support::orvex_wstring("ETAvgDistinctAggrFn"); }

protected:
    bool CalculateValue(R& result) override
    {
        Accumulator sum(m_fractionPrecision);
        std::uint64_t count = 0;
        T value;
        while (this->MoveToNextDistinctValue())
        {
            this->GetDistinctValue(value);
            sum.Add(value);
            ++count;
        }
        if (0 == count)
        {
            return true;
        }
        sum.WriteAverage(result, count);
        if constexpr (Accumulator::IS_EXACT)
        {
            Accumulator::RoundToScale(result, m_resultScale);
        }
        return false;
    }

private:
    // Only the exact instance uses it.
    short m_resultScale;
    // Only the interval classes with seconds use it.
    short m_fractionPrecision;
};

} // namespace SQLEngine
} // namespace Orvex
