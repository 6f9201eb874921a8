/*
 * Runs the optimizer phases over one statement in a fixed order. Reordering and filter
 * optimization are for queries and depend on a switch property; the pass-down depends only on
 * there being a handler factory. The phases rewrite the same tree, so a later one works on what
 * the earlier ones left.
 */
#include "SQLEngine/AEOptimizer/AEOrvexOptimizer.h"

#include "SQLEngine/AEOptimizer/AEFilterOptimizer.h"
#include "SQLEngine/AEOptimizer/AEPassdownOpOptimizer.h"
#include "SQLEngine/AEOptimizer/AEReorderer.h"
#include "SQLEngine/AETree/AENodeType.h"
#include "SQLEngine/AETree/AETreeDumpPoint.h"
#include "SQLEngine/AETree/AETreeLog.h"
#include "SQLEngine/AETree/Statement/AEStatement.h"
#include "SQLEngine/DSIExt/DSIExtDataEngineContext.h"
#include "SQLEngine/DSIExt/DSIExtDataEnginePropertyKey.h"
#include "SQLEngine/DSIExt/DSIExtExecutorContext.h"
#include "SQLEngine/DSIExt/DSIExtOperationHandlerFactory.h"
#include "Support/AttributeData.h"

namespace Orvex {
namespace SQLEngine {

namespace {
constexpr const char* CLASS_NAME = "AEOrvexOptimizer";
const DSIExtDataEnginePropertyKey OPTIMIZER_SWITCH = DSIExtDataEnginePropertyKey(3);
const DSIExtDataEnginePropertyKey TREE_LOG_MASK = DSIExtDataEnginePropertyKey(4);

// Each phase lives only while it runs.
template <typename Phase, typename... Args>
void RunPhase(AEStatement* statement, Args... args)
{
    Phase phase(args...);
    phase.Optimize(statement);
}
} // namespace

// Only raw pointers are kept, so the context and the objects it hands out must outlive the
// optimizer.
AEOrvexOptimizer::AEOrvexOptimizer(DSIExtExecutorContext* context, unsigned int parameterSetCount)
    : m_handlerFactory(context->GetOperationHandlerFactory()),
      m_passdownInfo(context->GetPassdownInformation()),
      m_dataEngineContext(context->GetDataEngineContext().Get()),
      m_parameterSetCount(parameterSetCount)
{
}

void AEOrvexOptimizer::Optimize(AEStatement* statement)
{
    // The string may be null, which leaves the query phases off just as "y" or "Yes" does.
    const Support::orvex_wstring* optimizerSwitch = m_dataEngineContext->GetProperty(OPTIMIZER_SWITCH)->GetWStringValue();
    // Read outside the query branch because the dump after the pass-down uses the mask for other
    // statements too.
    const std::uint32_t mask = m_dataEngineContext->GetProperty(TREE_LOG_MASK)->GetUInt32Value();
    // Only an exact "Y" switches the query phases on.
    if (AE_NT_QUERY == statement->GetNodeType() && optimizerSwitch &&
        *optimizerSwitch == Support::orvex_wstring(L"Y"))
    {
        RunPhase<AEReorderer>(statement, m_dataEngineContext);
        AETreeLog::DumpAtPoint(statement, mask, AE_TREE_DUMP_POST_REORDER, CLASS_NAME, "Optimize");
        RunPhase<AEFilterOptimizer>(statement, m_dataEngineContext, m_passdownInfo);
        AETreeLog::DumpAtPoint(statement, mask, AE_TREE_DUMP_POST_OPTIMIZE, CLASS_NAME, "Optimize");
    }
    // The pass-down phase's constructor throws on a null factory, so this test has to stay in
    // front of it.
    if (m_handlerFactory)
    {
        // The count is set before the phase runs because the phase asks this same factory for its
        // handlers; set later, it would come after their creation.
        m_handlerFactory->SetParameterSetCount(m_parameterSetCount);
        RunPhase<AEPassdownOpOptimizer>(statement, m_handlerFactory);
        AETreeLog::DumpAtPoint(statement, mask, AE_TREE_DUMP_POST_PASSDOWN, CLASS_NAME, "Optimize");
    }
}

} // namespace SQLEngine
} // namespace Orvex
