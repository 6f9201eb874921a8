#pragma once

#include "SQLEngine/AEOptimizer/AEOptimizer.h"

#include <cstdint>

namespace Orvex {
namespace SQLEngine {

class DSIExtDataEngineContext;
class DSIExtExecutorContext;
class DSIExtOperationHandlerFactory;
class DSIExtPassdownInformation;

// Runs the optimizer phases over a statement the engine executes itself: join reordering and
// filter optimization for queries, then the pass-down to the data engine's handlers when it has
// any; the tree is dumped after each phase the tree-log mask asks for.
class AEOrvexOptimizer : public AEOptimizer
{
public:
    // Everything is borrowed from the executor context.
    AEOrvexOptimizer(DSIExtExecutorContext* context, unsigned int parameterSetCount);

    void Optimize(AEStatement* statement) override;

private:
    // Null when the data engine offers no handlers.
    DSIExtOperationHandlerFactory* m_handlerFactory;
    DSIExtPassdownInformation* m_passdownInfo;
    DSIExtDataEngineContext* m_dataEngineContext;
    std::uint32_t m_parameterSetCount;
};

} // namespace SQLEngine
} // namespace Orvex
