#pragma once

#include "SQLEngine/DSIExt/DSIExtDataEngineContext.h"
#include "Support/AutoPtr.h"
#include "Support/SharedPtr.h"

#include <atomic>

namespace Orvex {
namespace Support {
class IWarningListener;
}
namespace SQLEngine {

class AEStatement;
class DSIExtOperationHandlerFactory;
class DSIExtPassdownInformation;
class DSIExtQueryExecutor;
class ETMaterializer;

// What one query executor gives the layers that optimize, materialize and run its statements:
// the data-engine context, the pass-down hooks, the current warning listener, the cancel flag
// and the statement being materialized.
class DSIExtExecutorContext
{
public:
    // The executor owns this context.
    DSIExtExecutorContext(Support::SharedPtr<DSIExtDataEngineContext> context, DSIExtQueryExecutor* executor);

    virtual ~DSIExtExecutorContext() = default;

    DSIExtExecutorContext(const DSIExtExecutorContext&) = delete;
    DSIExtExecutorContext& operator=(const DSIExtExecutorContext&) = delete;

    const Support::SharedPtr<DSIExtDataEngineContext>& GetDataEngineContext() const { return m_dataEngineContext; }
    DSIExtQueryExecutor* GetExecutor() const { return m_executor; }

    // Null when the data engine passes no operations down. Owned by the executor.
    DSIExtOperationHandlerFactory* GetOperationHandlerFactory() const { return m_operationHandlerFactory; }
    void SetOperationHandlerFactory(DSIExtOperationHandlerFactory* factory) { m_operationHandlerFactory = factory; }

    // Owned by the executor.
    DSIExtPassdownInformation* GetPassdownInformation() const { return m_passdownInformation; }
    void SetPassdownInformation(DSIExtPassdownInformation* information) { m_passdownInformation = information; }

    // The listener of the current execution; null before the first.
    Support::IWarningListener* GetWarningListener() const { return m_warningListener; }
    void SetWarningListener(Support::IWarningListener* listener) { m_warningListener = listener; }

    // Another thread sets the flag while long loops poll it, so they may keep the reference.
    std::atomic<bool>& IsCanceled() { return m_isCanceled; }
    void SetIsCanceled(bool isCanceled) { m_isCanceled.store(isCanceled); }

    AEStatement* GetCurrentlyMaterializingStatement() const { return m_currentStatement; }

    // A new materializer for the executor's statements, owned by the caller. Only contexts
    // that execute statements locally have one; this one raises "InvalidOperation".
    virtual Support::AutoPtr<ETMaterializer> CreateMaterializer();

    // Null always succeeds; a statement while another is set is an internal error and keeps
    // the first.
    void SetCurrentlyMaterializingStatement(AEStatement* statement);

private:
    Support::SharedPtr<DSIExtDataEngineContext> m_dataEngineContext;
    DSIExtQueryExecutor* m_executor;
    DSIExtOperationHandlerFactory* m_operationHandlerFactory = nullptr;
    DSIExtPassdownInformation* m_passdownInformation = nullptr;
    Support::IWarningListener* m_warningListener = nullptr;
    std::atomic<bool> m_isCanceled{false};
    AEStatement* m_currentStatement = nullptr;
};

} // namespace SQLEngine
} // namespace Orvex
