#pragma once

#include "SQLEngine/ETree/Aggregates/ETDistinctAggregateFn.h"
#include "SQLEngine/ETree/Aggregates/ETSumAccumulatorT.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/orvex_wstring.h"

#include <utility>

namespace Orvex {
namespace SQLEngine {

// SUM(DISTINCT x): the group's distinct values, in ascending order, added as SUM adds them. An
// interval result gets the leading-precision check of SUM at every read: a sum that SUM refuses
// is not returned as a success only because its duplicates were removed first.
template <typename R, typename T>
class ETSumDistinctAggrFn : public ETDistinctAggregateFn<R, T>
{
    using Base = ETDistinctAggregateFn<R, T>;
    using Accumulator = ETSumAccumulatorT<R, T>;

public:
    ETSumDistinctAggrFn(Support::SharedPtr<ETValueExpr> operand, Support::SqlTypeMetadata* argumentMetadata,
        unsigned int columnSize, std::atomic<bool>& cancelFlag, DSIExtDataEngineContext* context)
        : Base(std::move(operand), argumentMetadata, columnSize, SE_FUNCT_SUM, cancelFlag, context),
          m_fractionPrecision(argumentMetadata->GetPrecision())
    {
    }

    Support::orvex_wstring GetLogString() const override { return Support::orvex_wstring("ETSumDistinctAggrFn"); }

    bool RetrieveData(ETDataRequest& request) override
    {
        Base::RetrieveData(request);
        if constexpr (Accumulator::IS_INTERVAL)
        {
            Support::SqlData* holder = request.GetSqlData();
            if (!holder->IsNull())
            {
                Accumulator::CheckLeadingPrecision(*static_cast<const R*>(holder->GetBuffer()), *holder->GetMetadata());
            }
        }
        return false;
    }

protected:
    bool CalculateValue(R& result) override
    {
        Accumulator sum(m_fractionPrecision);
        bool hasValue = false;
        T value;
        while (this->MoveToNextDistinctValue())
        {
            this->GetDistinctValue(value);
            sum.Add(value);
            hasValue = true;
        }
        if (!hasValue)
        {
            return true;
        }
        sum.WriteSum(result);
        return false;
    }

private:
    // Only the interval classes with seconds use it.
    short m_fractionPrecision;
};

} // namespace SQLEngine
} // namespace Orvex
