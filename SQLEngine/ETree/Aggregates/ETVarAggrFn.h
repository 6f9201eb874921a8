#pragma once

#include "SQLEngine/ETree/Aggregates/ETAggregateFn.h"
#include "SQLEngine/ETree/Aggregates/ETVarianceAccumulator.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/orvex_wstring.h"

#include <type_traits>
#include <utility>

namespace Orvex {
namespace SQLEngine {

// VAR (sample) and VAR_POP (population) over approximate and integer numbers of type T, in double.
template <typename R, typename T>
class ETVarAggrFn : public ETAggregateFn
{
    static_assert(std::is_same<R, double>::value && std::is_arithmetic<T>::value,
        "a double variance over native numbers");

public:
    ETVarAggrFn(Support::SharedPtr<ETValueExpr> operand, Support::SqlTypeMetadata* argumentMetadata,
        bool isPopulation)
        : ETAggregateFn(std::move(operand), argumentMetadata, isPopulation ? SE_FUNCT_VAR_POP : SE_FUNCT_VAR,
              SE_SET_QUANTIFIER_ALL),
          m_variance(),
          m_valueBuffer(static_cast<const T*>(GetArgumentRequest().GetSqlData()->GetBuffer())),
          m_isPopulation(isPopulation)
    {
    }

    Support::orvex_wstring GetLogString() const override
    {
        return Support::orvex_wstring(m_isPopulation ? "ETVarAggrFn - Population" : "ETVarAggrFn - Sample");
    }

    void Reset() override { m_variance.Clear(); }

    void Update() override
    {
        if (!FetchArgument())
        {
            m_variance.Add(static_cast<double>(*m_valueBuffer));
        }
    }

    // Always false: the value comes whole. Changes nothing, so a repeated read repeats it.
    bool RetrieveData(ETDataRequest& request) override
    {
        Support::SqlData* holder = request.GetSqlData();
        if (m_variance.Variance(m_isPopulation, *static_cast<double*>(holder->GetBuffer())))
        {
            holder->SetNull(true);
        }
        return false;
    }

protected:
    bool IsPopulation() const { return m_isPopulation; }

private:
    ETVarianceAccumulator m_variance;
    // The argument holder is fixed-size, so its buffer stays put for the node's life.
    const T* m_valueBuffer;
    bool m_isPopulation;
};

} // namespace SQLEngine
} // namespace Orvex
