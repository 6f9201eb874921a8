#include "ImpalaODBC/ImpalaDSIExtQueryExecutor.h"

#include "DSI/IParameterSetIter.h"
#include "DSI/IParameterSetStatusSet.h"
#include "ImpalaODBC/ImpalaSQLGenerator.h"
#include "SQLEngine/AETree/Statement/AEStatements.h"
#include "Support/ILogger.h"

#include <vector>

namespace Orvex {
namespace ImpalaODBC {

namespace {

constexpr const char* LOG_NAMESPACE = "Orvex::ImpalaODBC";
constexpr const char* LOG_CLASS = "ImpalaDSIExtQueryExecutor";

// Passes the sets through and notes the number of each one it moved to, so the statuses go
// to exactly the sets that a text took in: one for most statements, all that remain for an
// INSERT ... VALUES, none of the sets the application ignored.
class ConsumedSetRecorder : public DSI::IParameterSetIter
{
public:
    explicit ConsumedSetRecorder(DSI::IParameterSetIter* in_inner) : m_inner(in_inner) {}

    bool Next() override
    {
        if (!m_inner->Next())
        {
            return false;
        }
        m_consumed.push_back(m_inner->GetParameterSetIndex());
        return true;
    }

    DSI::IParameterSet* GetParameterSet() override { return m_inner->GetParameterSet(); }
    std::uint32_t GetParameterSetIndex() override { return m_inner->GetParameterSetIndex(); }
    std::uint32_t GetParameterSetCount() override { return m_inner->GetParameterSetCount(); }
    bool IsEmpty() override { return m_inner->IsEmpty(); }

    // The sets moved to since the last call, then forgotten.
    std::vector<std::uint32_t> TakeConsumed()
    {
        std::vector<std::uint32_t> consumed;
        consumed.swap(m_consumed);
        return consumed;
    }

private:
    DSI::IParameterSetIter* m_inner;
    std::vector<std::uint32_t> m_consumed;
};

} // namespace

ImpalaDSIExtQueryExecutor::ImpalaDSIExtQueryExecutor(Support::AutoPtr<SQLEngine::AEStatements> in_statements,
    Support::SharedPtr<SQLEngine::DSIExtDataEngineContext> in_context, Support::ILogger* in_log,
    ImpalaClient& in_client) :
    SQLEngine::DSIExtQueryExecutor(std::move(in_statements), in_context, in_log),
    m_nativeExecutor(in_log, in_client),
    m_log(in_log),
    m_isExecuted(false)
{
    PrepareResults();
}

ImpalaDSIExtQueryExecutor::~ImpalaDSIExtQueryExecutor() = default;

void ImpalaDSIExtQueryExecutor::CancelExecute()
{
    SQLEngine::DSIExtQueryExecutor::CancelExecute();
    m_nativeExecutor.CancelExecute();
}

void ImpalaDSIExtQueryExecutor::ClearCancel()
{
    SQLEngine::DSIExtQueryExecutor::ClearCancel();
    m_nativeExecutor.ClearCancel();
}

void ImpalaDSIExtQueryExecutor::Execute(Support::IWarningListener*, DSI::IParameterSetIter* in_inputs,
    DSI::IParameterSetIter*, DSI::IParameterSetStatusSet* in_statuses)
{
    m_log->LogFunctionEntrance(LOG_NAMESPACE, LOG_CLASS, "Execute");
    m_nativeExecutor.ResetResults();
    ConsumedSetRecorder inputs(in_inputs);
    // Held for the whole run: the clear asked for here happens when it goes, so the next
    // execution starts from what the application pushes for it.
    const SQLEngine::DSIExtParameterCacheManager::ParameterCacheReference pushed = GetParameterCacheReference();
    ClearParameterCache();
    std::string text;
    for (;;)
    {
        // Taken per set, so a cancel between two sets stops the run before the next text.
        const SQLEngine::DSIExtParameterCacheManager::ParameterCacheReference reference = GetParameterCacheReference();
        ImpalaSQLGenerator::Generate(GetStatements(), &inputs, text, &reference.GetParameterCache());
        const std::vector<std::uint32_t> consumed = inputs.TakeConsumed();
        if (consumed.empty())
        {
            return;
        }
        m_nativeExecutor.ExecuteQuery(text);
        m_isExecuted = true;
        for (const std::uint32_t set : consumed)
        {
            in_statuses->SetStatus(set, DSI::DSI_PARAM_SUCCESS);
        }
    }
}

DSI::IResults* ImpalaDSIExtQueryExecutor::GetResults()
{
    m_log->LogFunctionEntrance(LOG_NAMESPACE, LOG_CLASS, "GetResults");
    return m_isExecuted ? m_nativeExecutor.GetResults() : SQLEngine::DSIExtQueryExecutor::GetResults();
}

} // namespace ImpalaODBC
} // namespace Orvex
