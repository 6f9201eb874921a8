#pragma once

#include "SQLEngine/ETree/Aggregates/ETAggregateFn.h"
#include "SQLEngine/ETree/Aggregates/ETDistinctValueStore.h"
#include "Support/AutoPtr.h"

#include <atomic>

namespace Orvex {
namespace SQLEngine {

class DSIExtDataEngineContext;

// The base of the DISTINCT aggregates. Update only collects the group's non-NULL argument values;
// the first RetrieveData of the group sorts them once and the concrete class's CalculateValue
// folds each distinct value, in ascending order, into a result of type R, reading values as A.
// The result stays until the next Reset.
template <typename R, typename A>
class ETDistinctAggregateFn : public ETAggregateFn
{
public:
    ~ETDistinctAggregateFn() override;

    ETNodeType GetNodeType() const override { return ET_NT_DISTINCT_AGGREGATE_FN; }

    // Closes the argument and empties the store; the last result stays readable until Reset.
    void Close() override;
    void Reset() override;
    // "DistinctValueTooLong" when the argument's value does not fit the store whole: values kept
    // only in part would be compared on their prefix.
    void Update() override;
    bool RetrieveData(ETDataRequest& request) override;

protected:
    ETDistinctAggregateFn(Support::SharedPtr<ETValueExpr> argument, Support::SqlTypeMetadata* argumentMetadata,
        unsigned int argumentColumnSize, SEAggrFunctionID aggregationType, std::atomic<bool>& isCanceled,
        DSIExtDataEngineContext* context);

    // Folds the group's distinct values into `result`; true when the result is NULL.
    virtual bool CalculateValue(R& result) = 0;

    // The next distinct value of the group, in ascending order; false past the last.
    bool MoveToNextDistinctValue();
    // The value MoveToNextDistinctValue found; "InvalidOperation" when it found none.
    void GetDistinctValue(A& value);

private:
    Support::AutoPtr<ETDistinctValueStore> m_distinctValues;
    R m_resultValue;
    bool m_isCalculated;
    bool m_isResultNull;
    bool m_hasCurrentValue;
};

} // namespace SQLEngine
} // namespace Orvex
