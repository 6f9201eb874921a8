#pragma once

#include "SQLEngine/ETree/Aggregates/ETVarAggrFn.h"

#include <cmath>

namespace Orvex {
namespace SQLEngine {

// STDDEV and STDDEV_POP: the square root of the variance. The node keeps the variance's function
// id (8 or 9), as the variance it is built on reports it.
template <typename R, typename T>
class ETStdDevAggrFn : public ETVarAggrFn<R, T>
{
public:
    ETStdDevAggrFn(Support::SharedPtr<ETValueExpr> operand, Support::SqlTypeMetadata* argumentMetadata,
        bool isPopulation)
        : ETVarAggrFn<R, T>(std::move(operand), argumentMetadata, isPopulation)
    {
    }

    // The sample label keeps the spelling the execution-tree log has always shown.
    Support::orvex_wstring GetLogString() const override
    {
        return Support::orvex_wstring(this->IsPopulation() ? "ETStdDevAggrFn - Population" : "ETStdDevtAggrFn - Sample");
    }

    bool RetrieveData(ETDataRequest& request) override
    {
        ETVarAggrFn<R, T>::RetrieveData(request);
        Support::SqlData* holder = request.GetSqlData();
        if (!holder->IsNull())
        {
            double& value = *static_cast<double*>(holder->GetBuffer());
            value = std::sqrt(value);
        }
        return false;
    }
};

} // namespace SQLEngine
} // namespace Orvex
