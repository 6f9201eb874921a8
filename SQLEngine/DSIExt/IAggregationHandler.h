#pragma once

#include "SQLEngine/DSIExt/DSIExtResultSet.h"
#include "Support/SharedPtr.h"

namespace Orvex {
namespace SQLEngine {

class AEAggregate;

// Takes one aggregation over a table. A result means the whole aggregation was taken: one column
// per aggregation-list entry, in list order, as the table put in the aggregation's place reads them.
class IAggregationHandler
{
public:
    virtual ~IAggregationHandler() = default;

    // Null when the aggregation stays with the engine.
    virtual Support::SharedPtr<DSIExtResultSet> Passdown(AEAggregate* aggregate) = 0;
};

} // namespace SQLEngine
} // namespace Orvex
