#pragma once

#include "SQLEngine/ETree/Aggregates/ETDistinctAggregateFn.h"
#include "Support/TypedDataWrapper/TDWExactNumericType.h"
#include "Support/orvex_wstring.h"

namespace Orvex {
namespace SQLEngine {

// VAR and VAR_POP over the distinct NUMERIC or DECIMAL values of the group, exact and rounded to
// the result scale the factory gives.
class ETVarDistinctExactNumAggrFn
    : public ETDistinctAggregateFn<Support::TDWExactNumericType, Support::TDWExactNumericType>
{
public:
    ETVarDistinctExactNumAggrFn(Support::SharedPtr<ETValueExpr> operand, Support::SqlTypeMetadata* argumentMetadata,
        unsigned int columnSize, short resultScale, std::atomic<bool>& cancelFlag, DSIExtDataEngineContext* context,
        bool isPopulation);

    Support::orvex_wstring GetLogString() const override;

protected:
    bool CalculateValue(Support::TDWExactNumericType& result) override;

    short GetResultScale() const { return m_resultScale; }
    bool IsPopulation() const { return m_isPopulation; }

private:
    short m_resultScale;
    bool m_isPopulation;
};

} // namespace SQLEngine
} // namespace Orvex
