#pragma once

#include "ImpalaODBC/ImpalaNativeQueryExecutor.h"
#include "SQLEngine/DSIExt/DSIExtQueryExecutor.h"

namespace Orvex {
namespace ImpalaODBC {

class ImpalaClient;

// Runs a statement the SQL engine prepared: for every parameter set the statement is written
// again as Impala SQL with that set's values inlined, and the text goes to the server. The
// engine's own execution is never entered: its prepared results only describe the columns
// until the first execution.
class ImpalaDSIExtQueryExecutor : public SQLEngine::DSIExtQueryExecutor
{
public:
    // Takes the statements over and prepares the results that describe them.
    ImpalaDSIExtQueryExecutor(Support::AutoPtr<SQLEngine::AEStatements> in_statements,
        Support::SharedPtr<SQLEngine::DSIExtDataEngineContext> in_context, Support::ILogger* in_log,
        ImpalaClient& in_client);

    ~ImpalaDSIExtQueryExecutor() override;

    // The engine's flag (and its cache of pushed values), then the running execution's.
    void CancelExecute() override;

    // Both flags, so the statement can run again after a cancel.
    void ClearCancel() override;

    // One text per parameter set (one for all the sets of an INSERT ... VALUES), each sent
    // when written; a set's status is set once its text ran. A refused statement sends
    // nothing; an error ends the run with the sets already run marked.
    void Execute(Support::IWarningListener* in_warningListener, DSI::IParameterSetIter* in_inputs,
        DSI::IParameterSetIter* in_outputs, DSI::IParameterSetStatusSet* in_statuses) override;

    // The prepared results until a text ran, the server's from then on.
    DSI::IResults* GetResults() override;

private:
    ImpalaNativeQueryExecutor m_nativeExecutor;
    Support::ILogger* m_log;
    bool m_isExecuted;
};

} // namespace ImpalaODBC
} // namespace Orvex
