#pragma once

#include "SQLEngine/ETree/Aggregates/ETAggregateFn.h"
#include "SQLEngine/ETree/Aggregates/ETSumAccumulatorT.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/orvex_wstring.h"

#include <cstdint>
#include <utility>

namespace Orvex {
namespace SQLEngine {

// AVG over values of type T: a running sum in R and a count, divided at every read. The exact
// average is rounded to the result column's scale; an interval average truncates toward zero.
template <typename R, typename T>
class ETAvgAggrFn : public ETAggregateFn
{
public:
    ETAvgAggrFn(Support::SharedPtr<ETValueExpr> operand, Support::SqlTypeMetadata* argumentMetadata)
        : ETAggregateFn(std::move(operand), argumentMetadata, SE_FUNCT_AVG, SE_SET_QUANTIFIER_ALL),
          m_count(0),
          m_sum(argumentMetadata->GetPrecision()),
          m_valueBuffer(static_cast<const T*>(GetArgumentRequest().GetSqlData()->GetBuffer()))
    {
    }

    Support::orvex_wstring GetLogString() const override { return Support::orvex_wstring("ETAvgAggrFn"); }

    void Reset() override
    {
        m_count = 0;
        m_sum.Clear();
    }

    void Update() override
    {
        if (FetchArgument())
        {
            return;
        }
        m_sum.Add(*m_valueBuffer);
        ++m_count;
    }

    // Always false: the average comes whole. Changes nothing, so a repeated read repeats it.
    bool RetrieveData(ETDataRequest& request) override
    {
        Support::SqlData* holder = request.GetSqlData();
        if (0 == m_count)
        {
            holder->SetNull(true);
            return false;
        }
        R& out = *static_cast<R*>(holder->GetBuffer());
        m_sum.WriteAverage(out, m_count);
        if constexpr (Accumulator::IS_EXACT)
        {
            Accumulator::RoundToScale(out, holder->GetMetadata()->GetScale());
        }
        return false;
    }

private:
    using Accumulator = ETSumAccumulatorT<R, T>;

    // 64 bits in every build: a pointer-wide count would wrap in the 32-bit ones.
    std::uint64_t m_count;
    Accumulator m_sum;
    // The argument holder is fixed-size, so its buffer stays put for the node's life.
    const T* m_valueBuffer;
};

} // namespace SQLEngine
} // namespace Orvex
