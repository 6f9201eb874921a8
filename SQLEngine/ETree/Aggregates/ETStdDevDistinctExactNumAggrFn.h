#pragma once

#include "SQLEngine/ETree/Aggregates/ETVarDistinctExactNumAggrFn.h"

namespace Orvex {
namespace SQLEngine {

// STDDEV and STDDEV_POP over the distinct NUMERIC or DECIMAL values of the group: the square root
// of their variance rounded to the result scale.
class ETStdDevDistinctExactNumAggrFn : public ETVarDistinctExactNumAggrFn
{
public:
    ETStdDevDistinctExactNumAggrFn(Support::SharedPtr<ETValueExpr> operand,
        Support::SqlTypeMetadata* argumentMetadata, unsigned int columnSize, short resultScale,
        std::atomic<bool>& cancelFlag, DSIExtDataEngineContext* context, bool isPopulation);

    Support::orvex_wstring GetLogString() const override;

protected:
    bool CalculateValue(Support::TDWExactNumericType& result) override;
};

} // namespace SQLEngine
} // namespace Orvex
