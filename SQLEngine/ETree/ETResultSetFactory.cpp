/*
 * Turns a query into result sets, building one execution tree per parameter set and collecting the
 * result sets in a list for the caller. Reset must come first, since it creates the list and fixes
 * how many sets may follow. Each ExecuteCurrentParameterSet then optimizes, validates and
 * materializes a query tree and appends a result set over it. GetResults gives the list away, so
 * executing again needs another Reset. The last execution tree is kept apart from the list, so its
 * log can still be written after the results were taken.
 */
#include "SQLEngine/ETree/ETResultSetFactory.h"

#include "DSI/DSIResultSetColumns.h"
#include "DSI/DSIResults.h"
#include "DSI/IResult.h"
#include "SQLEngine/AEOptimizer/AEOrvexOptimizer.h"
#include "SQLEngine/AETree/Statement/AEQuery.h"
#include "SQLEngine/DSIExt/DSIExtExecutorContext.h"
#include "SQLEngine/ETree/ETResultSet.h"
#include "SQLEngine/ETree/ETTreeLog.h"
#include "SQLEngine/Materializer/ETMaterializer.h"
#include "SQLEngine/SEErrorPlace.h"

namespace Orvex {
namespace SQLEngine {

namespace {

constexpr const char* SOURCE_PATH = "ETree/ETResultSetFactory";

} // namespace

ETResultSetFactory::ETResultSetFactory(
    AEQuery* query, DSIExtExecutorContext* context, bool summedRowCounts, bool batchedSelects)
    : ETResultFactory(context, summedRowCounts, batchedSelects), m_query(CheckStatement(query))
{
}

Support::AutoPtr<DSI::IResults> ETResultSetFactory::CreateResultsForMetadata()
{
    // This path leaves m_results alone, so it works before Reset and does not use up a parameter
    // set.
    Support::AutoPtr<DSI::DSIResults> results(new DSI::DSIResults(1));
    Support::AutoPtr<DSI::IColumns> columns(m_query->CreateResultSetColumns());
    results->AddResult(CreateMetadataOnlyResultSet(columns).Detach());
    return Support::AutoPtr<DSI::IResults>(results.Detach());
}

void ETResultSetFactory::ExecuteCurrentParameterSet(const std::vector<DSI::IParameterSource*>& inputs,
    const std::vector<DSI::IParameterSource*>& outputs, const PushedParameters* pushed)
{
    if (m_results.IsNull() || (m_results->GetResultsCount() >= GetParameterSetCount()))
    {
        SE_THROW_INVALID_OPR("ExecuteCurrentParameterSet", SOURCE_PATH);
    }
    // The last argument is true while the list is empty, that is for the first set after Reset.
    UpdateParameters(inputs, outputs, pushed, 0 == m_results->GetResultsCount());

    // Each set's result set keeps reading its own tree, so only a lone set without parameters
    // may run the prepared query itself.
    Support::AutoPtr<AEQuery> clone;
    AEQuery* tree = m_query;
    if (HasParameters() || (GetParameterSetCount() >= 2))
    {
        clone.Attach(m_query->Clone()->GetAsStatement()->GetAsQuery());
        tree = clone.Get();
    }
    else
    {
        // The prepared query may have served an earlier execution, so it is reset before it is
        // optimized in place.
        m_query->Reset();
    }
    {
        // The block ends the optimizer's life before the rewritten tree is validated.
        AEOrvexOptimizer optimizer(GetContext(), 1);
        optimizer.Optimize(tree);
    }
    tree->Validate();
    SetDataNeededAll(tree);

    Support::SharedPtr<ETStatement> root(GetContext()->CreateMaterializer()->Materialize(tree));
    m_lastTree = Support::SharedPtr<ETQuery>(root->GetAsQuery());
    LogETree(m_lastTree.Get());

    // The result set deletes a clone it was given, also when it cannot be made.
    const bool ownsTree = !clone.IsNull();
    clone.Detach();
    m_results->AddResult(new ETResultSet(tree, ownsTree, m_lastTree));
}

Support::orvex_wstring ETResultSetFactory::GetETreeLog()
{
    if (m_lastTree.IsNull())
    {
        SE_THROW_INVALID_OPR("GetETreeLog", SOURCE_PATH);
    }
    return ETTreeLog::DumpToString(m_lastTree.Get());
}

Support::AutoPtr<DSI::IResults> ETResultSetFactory::GetResults()
{
    if (m_results.IsNull())
    {
        SE_THROW_INVALID_OPR("GetResults", SOURCE_PATH);
    }
    return Support::AutoPtr<DSI::IResults>(m_results.Detach());
}

void ETResultSetFactory::Reset(std::size_t parameterSetCount, bool bindingsChanged)
{
    ETResultFactory::Reset(parameterSetCount, bindingsChanged);
    m_results.Attach(new DSI::DSIResults(parameterSetCount));
}

} // namespace SQLEngine
} // namespace Orvex
