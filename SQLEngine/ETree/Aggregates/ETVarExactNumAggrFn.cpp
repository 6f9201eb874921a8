/*
 * Computes a running variance over exact numerics: Update feeds the accumulator row by row,
 * RetrieveData derives the result from it, and Reset empties it.
 */
#include "SQLEngine/ETree/Aggregates/ETVarExactNumAggrFn.h"

#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

#include <utility>

namespace Orvex {
namespace SQLEngine {

ETVarExactNumAggrFn::ETVarExactNumAggrFn(
    Support::SharedPtr<ETValueExpr> operand, Support::SqlTypeMetadata* argumentMetadata, bool isPopulation)
    : ETAggregateFn(std::move(operand), argumentMetadata, isPopulation ? SE_FUNCT_VAR_POP : SE_FUNCT_VAR,
          SE_SET_QUANTIFIER_ALL),
      m_variance(),
      m_valueBuffer(static_cast<const Support::TDWExactNumericType*>(GetArgumentRequest().GetSqlData()->GetBuffer())),
      m_isPopulation(isPopulation)
{
}

Support::orvex_wstring ETVarExactNumAggrFn::GetLogString() const
{
    return Support::orvex_wstring(
        m_isPopulation ? "ETVarExactNumAggrFn - Population" : "ETVarExactNumAggrFn - Sample");
}

void ETVarExactNumAggrFn::Reset()
{
    m_variance.Clear();
}

void ETVarExactNumAggrFn::Update()
{
    // A row for which this returns true never reaches the accumulator, so it affects neither the
    // mean nor the divisor.
    if (!FetchArgument())
    {
        m_variance.Add(*m_valueBuffer);
    }
}

bool ETVarExactNumAggrFn::RetrieveData(ETDataRequest& request)
{
    Support::SqlData* holder = request.GetSqlData();
    // The scale comes from the result holder on each call, whereas the distinct variant gets it at
    // construction. The value is written straight into the holder's buffer; true means no
    // variance, so the holder becomes NULL.
    if (m_variance.Variance(m_isPopulation, holder->GetMetadata()->GetScale(),
            *static_cast<Support::TDWExactNumericType*>(holder->GetBuffer())))
    {
        holder->SetNull(true);
    }
    return false;
}

} // namespace SQLEngine
} // namespace Orvex
