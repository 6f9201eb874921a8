/*
 * Sends a fixed statement text to the server and gathers what comes back as a list of results. A
 * text that announces rows is executed by the constructor, and Execute then reuses that result set
 * while its cursor is open; any other text runs in Execute, once per parameter set. ExecuteQuery
 * starts the operation in m_context and, when rows follow, hands it to an entry of
 * m_resultContexts that the new result set refers to from then on. Because of those references,
 * results have to be dropped before the contexts.
 */
#include "ImpalaODBC/ImpalaNativeQueryExecutor.h"

#include "DSI/DSISimpleRowCountResult.h"
#include "DSI/IParameterSetIter.h"
#include "DSI/IParameterSetStatusSet.h"
#include "ImpalaODBC/ImpalaClient.h"
#include "ImpalaODBC/ImpalaResultSet.h"
#include "Support/ILogger.h"

#include <cstring>

namespace Orvex {
namespace ImpalaODBC {

namespace {

constexpr const char* LOG_NAMESPACE = "Orvex::ImpalaODBC";
constexpr const char* LOG_CLASS = "ImpalaNativeQueryExecutor";

// Upper- and lower-case forms of the keywords that begin a result-set statement.
const char* const RESULT_KEYWORDS_UPPER[] = { "DESCRIBE", "EXPLAIN", "SELECT", "SHOW", "VALUES" };
const char* const RESULT_KEYWORDS_LOWER[] = { "describe", "explain", "select", "show", "values" };

bool StartsWithKeyword(const std::string& in_text, std::size_t in_start, const char* in_upper, const char* in_lower)
{
    const std::size_t length = std::strlen(in_upper);
    // The caller stops at the end of the text, so in_start is below the size and the subtraction
    // cannot wrap. A rest that is too short fails here: "SHO" has 3 characters where SHOW needs 4.
    if (in_text.size() - in_start < length)
    {
        return false;
    }
    for (std::size_t i = 0; i < length; ++i)
    {
        const char c = in_text[in_start + i];
        // Each position may match either case, so "SeLeCt" is recognised without a folded copy of
        // the text.
        if (c != in_upper[i] && c != in_lower[i])
        {
            return false;
        }
    }
    return true;
}

// Whether the statement gives only a row count, judged from its first word.
bool IsRowCountResult(const std::string& in_text)
{
    std::size_t start = 0;
    while (start < in_text.size() &&
        ('\t' == in_text[start] || '\n' == in_text[start] || '\r' == in_text[start] || ' ' == in_text[start]))
    {
        ++start;
    }
    if (start == in_text.size())
    {
        // An empty or blank text counts as a row-count statement, which keeps the constructor from
        // sending it.
        return true;
    }
    for (std::size_t k = 0; k < std::size(RESULT_KEYWORDS_UPPER); ++k)
    {
        if (StartsWithKeyword(in_text, start, RESULT_KEYWORDS_UPPER[k], RESULT_KEYWORDS_LOWER[k]))
        {
            return false;
        }
    }
    return true;
}

} // namespace

ImpalaNativeQueryExecutor::ImpalaNativeQueryExecutor(Support::ILogger* in_log, ImpalaClient& in_client) :
    m_client(in_client),
    m_log(in_log),
    m_isKindDecided(false),
    m_isRowCountStatement(false)
{
}

ImpalaNativeQueryExecutor::ImpalaNativeQueryExecutor(
    Support::ILogger* in_log,
    ImpalaClient& in_client,
    const std::string& in_statement) :
    m_client(in_client),
    m_log(in_log),
    m_statement(in_statement),
    m_isKindDecided(true),
    m_isRowCountStatement(IsRowCountResult(in_statement))
{
    // A row-count statement must wait for Execute: an INSERT run here as well would write its rows
    // at prepare time and again for each parameter set.
    if (!m_isRowCountStatement)
    {
        ResetResults();
        ExecuteQuery(m_statement);
    }
}

ImpalaNativeQueryExecutor::~ImpalaNativeQueryExecutor() = default;

void ImpalaNativeQueryExecutor::CancelExecute()
{
    m_context.m_isCanceled = true;
}

void ImpalaNativeQueryExecutor::ClearCancel()
{
    m_context.m_isCanceled = false;
}

void ImpalaNativeQueryExecutor::PopulateParameters(DSI::IParameterManager*)
{
}

void ImpalaNativeQueryExecutor::PushParamData(unsigned int, DSI::IParameterSource*)
{
}

void ImpalaNativeQueryExecutor::FinalizePushedParamData()
{
}

std::uint16_t ImpalaNativeQueryExecutor::GetNumParams()
{
    return 0;
}

void ImpalaNativeQueryExecutor::Execute(
    Support::IWarningListener*,
    DSI::IParameterSetIter* in_inputs,
    DSI::IParameterSetIter*,
    DSI::IParameterSetStatusSet* in_statuses)
{
    m_log->LogFunctionEntrance(LOG_NAMESPACE, LOG_CLASS, "Execute");
    if (m_isRowCountStatement)
    {
        // Cleared once, before the loop, so that every set's result stays in the list.
        ResetResults();
        // The iterator skips ignored sets, so each status goes to the number
        // of the set that ran, not to a count of the runs.
        while (in_inputs->Next())
        {
            ExecuteQuery(m_statement);
            in_statuses->SetStatus(in_inputs->GetParameterSetIndex(), DSI::DSI_PARAM_SUCCESS);
        }
        return;
    }
    // The cast gives null for a plain row count as well as for no result. Right after the
    // constructor the cursor is open and nothing is sent; once it was closed, the statement runs
    // afresh.
    ImpalaResultSet* current = dynamic_cast<ImpalaResultSet*>(m_results.GetCurrentResult());
    if (nullptr == current || !current->HasOpenCursor())
    {
        ResetResults();
        ExecuteQuery(m_statement);
    }
}

DSI::IResults* ImpalaNativeQueryExecutor::GetResults()
{
    m_log->LogFunctionEntrance(LOG_NAMESPACE, LOG_CLASS, "GetResults");
    return &m_results;
}

void ImpalaNativeQueryExecutor::ExecuteQuery(const std::string& in_statement)
{
    // The text can carry personal data: not at INFO.
    if (m_log->GetLogLevel() >= Support::LOG_DEBUG)
    {
        m_log->LogDebug(LOG_NAMESPACE, LOG_CLASS, "ExecuteQuery", "%s", in_statement.c_str());
    }
    m_client.ExecuteStatement(in_statement, m_context);
    // The kind is settled by the first text only; later texts leave it as it is.
    if (!m_isKindDecided)
    {
        m_isRowCountStatement = IsRowCountResult(in_statement);
        m_isKindDecided = true;
    }
    // The first word only guesses: WITH, a comment or a parenthesis also give rows.
    if (!m_context.m_executeResp.operationHandle.hasResultSet)
    {
        m_results.AddResult(new DSI::DSISimpleRowCountResult(DSI::DSISimpleRowCountResult::UNKNOWN_ROW_COUNT));
        // No result set will own this operation, so it is closed at once.
        m_client.CloseOperation(m_context);
        return;
    }
    // A list never moves its entries, so the reference held by an earlier result set survives this
    // addition.
    ImpalaExecutionContext& operation = m_resultContexts.emplace_back();
    operation.m_fetchReq = m_context.m_fetchReq;
    operation.m_executeResp = m_context.m_executeResp;
    operation.m_hasOpenOperation = m_context.m_hasOpenOperation;
    // The entry now owns the open operation; two contexts must not both claim it.
    m_context.m_hasOpenOperation = false;
    ImpalaResultSet* resultSet = new ImpalaResultSet(operation, m_client, m_log, false);
    resultSet->OpenCursor();
    m_results.AddResult(resultSet);
}

void ImpalaNativeQueryExecutor::ResetResults()
{
    // Destroying a result set closes its operation through its context, so the contexts must still
    // exist here.
    m_results.Clear();
    m_resultContexts.clear();
}

} // namespace ImpalaODBC
} // namespace Orvex
