#pragma once

#include "DSI/IQueryExecutor.h"
#include "SQLEngine/DSIExt/DSIExtDataEngineContext.h"
#include "SQLEngine/DSIExt/DSIExtParameterCacheManager.h"
#include "Support/AutoPtr.h"
#include "Support/AutoVector.h"
#include "Support/CriticalSection.h"
#include "Support/SharedPtr.h"
#include "Support/orvex_wstring.h"

#include <cstdint>

namespace Orvex {
namespace Support {
class ILogger;
}
namespace SQLEngine {

class AEStatements;
class DSIExtExecutorContext;
class DSIExtOperationHandlerFactory;
class DSIExtPassdownInformation;
class ETResultFactory;
class ETResults;

// The engine's executor of one prepared request: it owns the prepared statements with one
// result factory each, describes their parameters and results before execution, keeps the
// data-at-execution values pushed in pieces and runs every statement once per parameter set.
// CancelExecute may come from another thread; everything else is called by the statement's.
class DSIExtQueryExecutor : public DSI::IQueryExecutor
{
public:
    // Takes the statements over. Prepares no results: whoever makes the executor calls
    // PrepareResults next.
    DSIExtQueryExecutor(Support::AutoPtr<AEStatements> statements,
        Support::SharedPtr<DSIExtDataEngineContext> context, Support::ILogger* log);

    ~DSIExtQueryExecutor() override;

    DSIExtQueryExecutor(const DSIExtQueryExecutor&) = delete;
    DSIExtQueryExecutor& operator=(const DSIExtQueryExecutor&) = delete;

    // Sets the cancel flag and empties the cache, at once when nobody reads it, otherwise
    // when the reader lets go.
    void CancelExecute() override;
    void ClearCancel() override;

    // Registers every parameter that does not use its default value, in the order of the
    // statement's markers, and describes it.
    void PopulateParameters(DSI::IParameterManager* manager) override;

    // Keeps a copy of the piece under its set and parameter number.
    void PushParamData(unsigned int parameterSet, DSI::IParameterSource* source) override;

    // Joins the pieces of every parameter into one value.
    void FinalizePushedParamData() override;

    // Runs every statement for each parameter set. An error in the first set is raised and
    // leaves the prepared results; one in a later set ends the run and becomes a warning
    // naming the set.
    void Execute(Support::IWarningListener* listener, DSI::IParameterSetIter* input,
        DSI::IParameterSetIter* output, DSI::IParameterSetStatusSet* statusSet) override;

    // The results of the last execution, or the prepared ones before any. Still owned here.
    DSI::IResults* GetResults() override;

    std::uint16_t GetNumParams() override;

    DSIExtExecutorContext* GetContext() const { return m_context.Get(); }

    // Makes one factory per statement and the results that describe the statements before
    // execution: a query's columns without rows, a row count of 0.
    void PrepareResults();

    // Raises "OperationCanceled" while the cancel flag is set, so no cancel can fall between
    // the check and the reference.
    DSIExtParameterCacheManager::ParameterCacheReference GetParameterCacheReference();

    // The first statement's last execution tree as text; an internal error before an
    // execution succeeded.
    Support::orvex_wstring GetExecutionTreeLog();

protected:
    AEStatements* GetStatements() const { return m_statements.Get(); }

    // Empties the cache of pushed values now, or when the last reference to it goes.
    void ClearParameterCache() { m_cacheManager.ClearCache(); }

private:
    void RunParameterSets(Support::IWarningListener* listener, DSI::IParameterSetIter* input,
        DSI::IParameterSetIter* output, DSI::IParameterSetStatusSet* statusSet,
        DSIExtParameterCacheManager::ParameterCache& cache);
    // Back to the first prepared result, when there are any.
    void ResetPreparedResults();

    // Declared so that destruction goes: pass-down information, handler factory, executor
    // context, executed and prepared results, factories, cache, critical section, statements.
    Support::AutoPtr<AEStatements> m_statements;
    Support::ILogger* m_log;
    Support::CriticalSection m_section;
    DSIExtParameterCacheManager m_cacheManager;
    Support::AutoVector<ETResultFactory> m_factories;
    Support::AutoPtr<ETResults> m_preparedResults;
    Support::AutoPtr<ETResults> m_executedResults;
    Support::AutoPtr<DSIExtExecutorContext> m_context;
    Support::AutoPtr<DSIExtOperationHandlerFactory> m_operationHandlerFactory;
    Support::AutoPtr<DSIExtPassdownInformation> m_passdownInformation;
    std::int32_t m_numParams = -1;
};

} // namespace SQLEngine
} // namespace Orvex
