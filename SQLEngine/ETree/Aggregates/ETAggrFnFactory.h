#pragma once

#include "SQLEngine/ETree/ETValueExpr.h"
#include "Support/SharedPtr.h"

#include <atomic>

namespace Orvex {
namespace SQLEngine {

class AEAggrFunction;
class DSIExtDataEngineContext;

// Turns an algebraic aggregate function into the execution node that computes it, choosing the
// class by function, quantifier and the argument's type (ETAggrFnChoiceTable.h).
class ETAggrFnFactory
{
public:
    // `argument` is the materialized operand, the new node's child. The cancel flag and the context
    // serve the DISTINCT forms' value stores. A combination the table refuses raises the internal
    // "InvalidArgument" naming its line, before anything is made.
    static Support::SharedPtr<ETValueExpr> MakeNewAggrFn(AEAggrFunction* aggrFn,
        Support::SharedPtr<ETValueExpr> argument, std::atomic<bool>& isCanceled, DSIExtDataEngineContext* context);

    ETAggrFnFactory() = delete;
};

} // namespace SQLEngine
} // namespace Orvex
