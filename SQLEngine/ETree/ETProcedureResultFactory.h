#pragma once

#include "DSI/DSIResults.h"
#include "SQLEngine/ETree/ETResultFactory.h"
#include "SQLEngine/ETree/ETRowCountResult.h"
#include "SQLEngine/ETree/Statement/ETProcedureCall.h"
#include "Support/SharedPtr.h"

namespace Orvex {
namespace SQLEngine {

class AEProcedureCall;

// The results of a procedure call: what the procedure answers.
class ETProcedureResultFactory : public ETResultFactory
{
public:
    // The call stays the executor's.
    ETProcedureResultFactory(
        AEProcedureCall* call, DSIExtExecutorContext* context, bool summedRowCounts, bool batchedSelects);

    // By the procedure's current result: none gives no results, a row count a count of 0,
    // anything else the procedure's columns and no rows.
    Support::AutoPtr<DSI::IResults> CreateResultsForMetadata() override;

    // Runs a clone of the call for the set: a procedure answering a row count adds its count,
    // any other adds a procedure result over the clone.
    void ExecuteCurrentParameterSet(const std::vector<DSI::IParameterSource*>& inputs,
        const std::vector<DSI::IParameterSource*>& outputs, const PushedParameters* pushed) override;

    Support::orvex_wstring GetETreeLog() override;

    // "InvalidOperation" when there are none (never reset, or already taken).
    Support::AutoPtr<DSI::IResults> GetResults() override;

    // Drops the collected results; the next set makes new ones.
    void Reset(std::size_t parameterSetCount, bool bindingsChanged) override;

private:
    AEProcedureCall* m_call;
    Support::AutoPtr<DSI::IResults> m_results;
    // Views of m_results by its kind; not owned.
    ETRowCountResult* m_rowCounts = nullptr;
    DSI::DSIResults* m_resultList = nullptr;
    Support::SharedPtr<ETProcedureCall> m_lastTree;
};

} // namespace SQLEngine
} // namespace Orvex
