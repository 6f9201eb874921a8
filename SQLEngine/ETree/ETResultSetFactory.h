#pragma once

#include "DSI/DSIResults.h"
#include "SQLEngine/ETree/ETResultFactory.h"
#include "SQLEngine/ETree/Statement/ETQuery.h"
#include "Support/SharedPtr.h"

namespace Orvex {
namespace SQLEngine {

class AEQuery;
class ETQuery;

// The results of a query: one result set per parameter set.
class ETResultSetFactory : public ETResultFactory
{
public:
    // The query stays the executor's.
    ETResultSetFactory(AEQuery* query, DSIExtExecutorContext* context, bool summedRowCounts, bool batchedSelects);

    // The query's columns and no rows.
    Support::AutoPtr<DSI::IResults> CreateResultsForMetadata() override;

    // Builds the query's tree for the set and adds a closed result set over it. With
    // parameters, or several sets, each set runs its own clone of the query. More sets than
    // `Reset` announced, or none announced, are refused ("InvalidOperation").
    void ExecuteCurrentParameterSet(const std::vector<DSI::IParameterSource*>& inputs,
        const std::vector<DSI::IParameterSource*>& outputs, const PushedParameters* pushed) override;

    Support::orvex_wstring GetETreeLog() override;

    // "InvalidOperation" when there are none (never reset, or already taken).
    Support::AutoPtr<DSI::IResults> GetResults() override;

    // Replaces the collected results with an empty list for the sets.
    void Reset(std::size_t parameterSetCount, bool bindingsChanged) override;

private:
    AEQuery* m_query;
    Support::AutoPtr<DSI::DSIResults> m_results;
    Support::SharedPtr<ETQuery> m_lastTree;
};

} // namespace SQLEngine
} // namespace Orvex
