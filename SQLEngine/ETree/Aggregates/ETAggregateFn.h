#pragma once

#include "SQLEngine/ETree/ETDataRequest.h"
#include "SQLEngine/ETree/Value/ETUnaryValueExpr.h"
#include "SQLEngine/SEAggrFunctionID.h"
#include "SQLEngine/SESetQuantifier.h"

namespace Orvex {
namespace SQLEngine {

// The base of every aggregate node. The aggregation operator drives it per group: Reset at the
// start, Update once per input row, RetrieveData for the group's result. The base owns the request
// into which Update fetches the argument's value; the running state belongs to the concrete class.
class ETAggregateFn : public ETUnaryValueExpr
{
public:
    void AcceptVisitor(ETNodeVisitor* visitor) override;
    ETNodeType GetNodeType() const override { return ET_NT_AGGREGATE_FN; }

    // Closes the argument and leaves the node as an empty group.
    void Close() override;
    void Open() override;
    bool IsOpen() override;

    // Unlike a plain unary node, these work on the aggregate's own state, never on the argument.
    void Reset() override = 0;
    void Update() override = 0;
    bool RetrieveData(ETDataRequest& request) override = 0;

    SESetQuantifier GetQuantifierType() const { return m_quantifier; }
    SEAggrFunctionID GetAggregationType() const { return m_aggregationType; }

protected:
    // The argument metadata is borrowed; the request keeps its own copy. Long character and binary
    // arguments are fetched up to the temporary tables' cached long-data size, other character and
    // binary arguments whole.
    ETAggregateFn(Support::SharedPtr<ETValueExpr> argument, Support::SqlTypeMetadata* argumentMetadata,
        SEAggrFunctionID aggregationType, SESetQuantifier quantifier);

    Support::SqlTypeMetadata* GetArgumentMetadata() const { return m_argumentMetadata; }
    ETDataRequest& GetArgumentRequest() { return m_argumentRequest; }

    // Clears the holder's null flag and fetches the argument's current value; true when it is NULL.
    bool FetchArgument();

private:
    Support::SqlTypeMetadata* m_argumentMetadata;
    ETDataRequest m_argumentRequest;
    SEAggrFunctionID m_aggregationType;
    SESetQuantifier m_quantifier;
};

} // namespace SQLEngine
} // namespace Orvex
