/*
 * Delivers the standard deviation of exact numerics by having the base class write the variance
 * into the caller's holder and then overwriting it there with its root.
 */
#include "SQLEngine/ETree/Aggregates/ETStdDevExactNumAggrFn.h"

#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

#include <utility>

namespace Orvex {
namespace SQLEngine {

ETStdDevExactNumAggrFn::ETStdDevExactNumAggrFn(
    Support::SharedPtr<ETValueExpr> operand, Support::SqlTypeMetadata* argumentMetadata, bool isPopulation)
    : ETVarExactNumAggrFn(std::move(operand), argumentMetadata, isPopulation)
{
}

Support::orvex_wstring ETStdDevExactNumAggrFn::GetLogString() const
{
    return Support::orvex_wstring(
        IsPopulation() ? "ETStdDevExactNumAggrFn - Population" : "ETStdDevExactNumAggrFn - Sample");
}

bool ETStdDevExactNumAggrFn::RetrieveData(ETDataRequest& request)
{
    // The returned bool is not used; the holder's null flag tells whether there is a variance to
    // work on.
    ETVarExactNumAggrFn::RetrieveData(request);
    Support::SqlData* holder = request.GetSqlData();
    if (!holder->IsNull())
    {
        // The scale is the holder's own: at scale 2, a variance of 8.00 becomes 2.83.
        ETExactVarianceAccumulator::TakeSquareRoot(
            *static_cast<Support::TDWExactNumericType*>(holder->GetBuffer()), holder->GetMetadata()->GetScale());
    }
    return false;
}

} // namespace SQLEngine
} // namespace Orvex
