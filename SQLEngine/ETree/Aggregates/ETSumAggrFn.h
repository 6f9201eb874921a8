#pragma once

#include "SQLEngine/ETree/Aggregates/ETAggregateFn.h"
#include "SQLEngine/ETree/Aggregates/ETSumAccumulatorT.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/orvex_wstring.h"

#include <utility>

namespace Orvex {
namespace SQLEngine {

// SUM over values of type T, summed and delivered as R (double for the native numbers, the
// argument's own type otherwise). An interval sum is checked against the result's leading
// precision at every read.
template <typename R, typename T>
class ETSumAggrFn : public ETAggregateFn
{
public:
    ETSumAggrFn(Support::SharedPtr<ETValueExpr> operand, Support::SqlTypeMetadata* argumentMetadata)
        : ETAggregateFn(std::move(operand), argumentMetadata, SE_FUNCT_SUM, SE_SET_QUANTIFIER_ALL),
          m_sum(argumentMetadata->GetPrecision()),
          m_valueBuffer(static_cast<const T*>(GetArgumentRequest().GetSqlData()->GetBuffer())),
          m_hasValue(false)
    {
    }

    Support::orvex_wstring GetLogString() const override { return Support::orvex_wstring("ETSumAggrFn"); }

    void Reset() override
    {
        m_sum.Clear();
        m_hasValue = false;
    }

    void Update() override
    {
        if (FetchArgument())
        {
            return;
        }
        m_sum.Add(*m_valueBuffer);
        m_hasValue = true;
    }

    // Always false: the sum comes whole. Changes nothing, so a repeated read repeats the answer or
    // the error.
    bool RetrieveData(ETDataRequest& request) override
    {
        Support::SqlData* holder = request.GetSqlData();
        if (!m_hasValue)
        {
            holder->SetNull(true);
            return false;
        }
        R& out = *static_cast<R*>(holder->GetBuffer());
        m_sum.WriteSum(out);
        if constexpr (Accumulator::IS_INTERVAL)
        {
            Accumulator::CheckLeadingPrecision(out, *holder->GetMetadata());
        }
        return false;
    }

private:
    using Accumulator = ETSumAccumulatorT<R, T>;

    Accumulator m_sum;
    // The argument holder is fixed-size, so its buffer stays put for the node's life.
    const T* m_valueBuffer;
    bool m_hasValue;
};

} // namespace SQLEngine
} // namespace Orvex
