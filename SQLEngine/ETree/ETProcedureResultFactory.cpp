/*
 * Runs a procedure call once per parameter set and gathers the answers in one collection, either
 * row counts or procedure results. The first set after a reset fixes the kind of collection, and
 * later sets add to it until GetResults hands it to the caller. Each set works on its own clone of
 * the call, which is optimized, validated, materialized and opened in that order. The last tree is
 * kept apart from the results, so it can still be logged after they are taken or reset.
 */
#include "SQLEngine/ETree/ETProcedureResultFactory.h"

#include "DSI/DSIResultSetColumns.h"
#include "DSI/DSIResults.h"
#include "DSI/DSISimpleRowCountResult.h"
#include "DSI/IResult.h"
#include "SQLEngine/AETree/Relational/AEProcedure.h"
#include "SQLEngine/AETree/Statement/AEProcedureCall.h"
#include "SQLEngine/AEOptimizer/AEOrvexOptimizer.h"
#include "SQLEngine/DSIExt/DSIExtExecutorContext.h"
#include "SQLEngine/ETree/ETProcedureResult.h"
#include "SQLEngine/ETree/ETTreeLog.h"
#include "SQLEngine/ETree/Relational/ETProcedure.h"
#include "SQLEngine/Materializer/ETMaterializer.h"
#include "SQLEngine/SEErrorPlace.h"

namespace Orvex {
namespace SQLEngine {

namespace {

constexpr const char* SOURCE_PATH = "ETree/ETProcedureResultFactory";

} // namespace

ETProcedureResultFactory::ETProcedureResultFactory(
    AEProcedureCall* call, DSIExtExecutorContext* context, bool summedRowCounts, bool batchedSelects)
    : ETResultFactory(context, summedRowCounts, batchedSelects), m_call(CheckStatement(call))
{
}

Support::AutoPtr<DSI::IResults> ETProcedureResultFactory::CreateResultsForMetadata()
{
    AEProcedure* procedure = m_call->GetOperand();
    DSI::IResult* current = procedure->GetCurrentResult();
    Support::AutoPtr<DSI::DSIResults> results(new DSI::DSIResults(1));
    if (nullptr == current)
    {
        return Support::AutoPtr<DSI::IResults>(results.Detach());
    }
    if (DSI::RESULT_ROW_COUNT == current->GetResultType())
    {
        results->AddResult(new DSI::DSISimpleRowCountResult(0));
    }
    else
    {
        Support::AutoPtr<DSI::IColumns> columns(procedure->CreateResultSetColumns());
        results->AddResult(CreateMetadataOnlyResultSet(columns).Detach());
    }
    return Support::AutoPtr<DSI::IResults>(results.Detach());
}

void ETProcedureResultFactory::ExecuteCurrentParameterSet(const std::vector<DSI::IParameterSource*>& inputs,
    const std::vector<DSI::IParameterSource*>& outputs, const PushedParameters* pushed)
{
    // The last argument is true only while no collection exists, so this must come before the
    // collection is made below.
    UpdateParameters(inputs, outputs, pushed, m_results.IsNull());
    DSI::IResult* answer = m_call->GetOperand()->GetCurrentResult();
    const bool isRowCount = (nullptr != answer) && (DSI::RESULT_ROW_COUNT == answer->GetResultType());
    if (m_results.IsNull())
    {
        // A procedure with no current result falls to the list branch. The choice is made once:
        // with three sets, the second and third add to what the first created.
        if (isRowCount)
        {
            m_rowCounts = new ETRowCountResult(GetParameterSetCount(), IsRowCountSummed());
            m_resultList = nullptr;
            // m_results owns the collection; the typed pointer beside it stays for adding, and the
            // other one is null.
            m_results.Attach(m_rowCounts);
        }
        else
        {
            m_resultList = new DSI::DSIResults(GetParameterSetCount());
            m_rowCounts = nullptr;
            m_results.Attach(m_resultList);
        }
    }

    // A call's copy is a call.
    Support::AutoPtr<AEProcedureCall> clone(static_cast<AEProcedureCall*>(m_call->Clone()));
    {
        // Optimizing the clone leaves m_call as it was for the next parameter set.
        AEOrvexOptimizer optimizer(GetContext(), 1);
        optimizer.Optimize(clone.Get());
    }
    clone->Validate();
    SetDataNeededAll(clone.Get());

    Support::SharedPtr<ETStatement> root(GetContext()->CreateMaterializer()->Materialize(clone.Get()));
    m_lastTree = Support::SharedPtr<ETProcedureCall>(root->GetAsProcedureCall());
    // The call statement admits nothing but a procedure node.
    ETProcedure* procedure = static_cast<ETProcedure*>(m_lastTree->GetProcedure());
    // Opening comes before the answer is collected, because ETProcedureResult fetches the
    // procedure's current result in its constructor. The tree is already in m_lastTree, so it can
    // be logged even if opening fails.
    procedure->Open(DSI::CURSOR_FORWARD_ONLY);
    LogETree(m_lastTree.Get());

    if (nullptr != m_rowCounts)
    {
        // Only the number is kept here; the clone is not handed on and goes when the method
        // returns.
        m_rowCounts->AddRowCount(procedure->GetRowCount());
    }
    else
    {
        m_resultList->AddResult(new ETProcedureResult(std::move(clone), m_lastTree));
    }
}

Support::orvex_wstring ETProcedureResultFactory::GetETreeLog()
{
    if (m_lastTree.IsNull())
    {
        SE_THROW_INVALID_OPR("GetETreeLog", SOURCE_PATH);
    }
    return ETTreeLog::DumpToString(m_lastTree.Get());
}

Support::AutoPtr<DSI::IResults> ETProcedureResultFactory::GetResults()
{
    if (m_results.IsNull())
    {
        SE_THROW_INVALID_OPR("GetResults", SOURCE_PATH);
    }
    // The views are cleared because the collection now belongs to the caller; a second call
    // without a new set in between fails above.
    m_rowCounts = nullptr;
    m_resultList = nullptr;
    return Support::AutoPtr<DSI::IResults>(m_results.Detach());
}

void ETProcedureResultFactory::Reset(std::size_t parameterSetCount, bool bindingsChanged)
{
    ETResultFactory::Reset(parameterSetCount, bindingsChanged);
    // The views go before the collection they point into is released.
    m_rowCounts = nullptr;
    m_resultList = nullptr;
    m_results.Reset();
}

} // namespace SQLEngine
} // namespace Orvex
