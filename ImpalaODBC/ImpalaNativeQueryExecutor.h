#pragma once

#include "DSI/DSIResults.h"
#include "DSI/IQueryExecutor.h"
#include "ImpalaODBC/ImpalaExecutionContext.h"

#include <list>
#include <string>

namespace Orvex {
namespace Support {
class ILogger;
}

namespace ImpalaODBC {

class ImpalaClient;

// Sends one statement text to the server as it stands. The keyword at the start of
// the text decides whether it runs at prepare time (result-set statements) or once
// per parameter set at execution; the server decides whether rows come back.
class ImpalaNativeQueryExecutor : public DSI::IQueryExecutor
{
public:
    // Without a text: every execution names its own through ExecuteQuery.
    ImpalaNativeQueryExecutor(Support::ILogger* in_log, ImpalaClient& in_client);

    // A result-set text runs here, so its columns are known when this returns.
    ImpalaNativeQueryExecutor(Support::ILogger* in_log, ImpalaClient& in_client, const std::string& in_statement);

    ~ImpalaNativeQueryExecutor() override;

    ImpalaNativeQueryExecutor(const ImpalaNativeQueryExecutor&) = delete;
    ImpalaNativeQueryExecutor& operator=(const ImpalaNativeQueryExecutor&) = delete;

    // Only flags the running execution: the client's polling loop sees it.
    void CancelExecute() override;

    // The client also clears the flag at the start of every execution.
    void ClearCancel() override;

    // Parameter markers reach the server unchanged.
    void PopulateParameters(DSI::IParameterManager* in_manager) override;
    void PushParamData(unsigned int in_parameterSet, DSI::IParameterSource* in_source) override;
    void FinalizePushedParamData() override;
    std::uint16_t GetNumParams() override;

    void Execute(
        Support::IWarningListener* in_warningListener,
        DSI::IParameterSetIter* in_inputs,
        DSI::IParameterSetIter* in_outputs,
        DSI::IParameterSetStatusSet* in_statuses) override;

    DSI::IResults* GetResults() override;

    void ExecuteQuery(const std::string& in_statement);

    void ResetResults();

private:
    // The running execution, which CancelExecute flags.
    ImpalaExecutionContext m_context;

    // The operations of the result sets, one each: the next parameter set's execution
    // replaces the operation held in m_context. Outlive the results that close them.
    std::list<ImpalaExecutionContext> m_resultContexts;

    DSI::DSIResults m_results;
    ImpalaClient& m_client;
    Support::ILogger* m_log;
    std::string m_statement;
    bool m_isKindDecided;
    bool m_isRowCountStatement;
};

} // namespace ImpalaODBC
} // namespace Orvex
