#include "SQLEngine/ETree/ETProcedureResultFactory.h"

#include "DSI/DSIResultSetColumns.h"
#include "DSI/DSIResults.h"
#include "DSI/DSISimpleRowCountResult.h"
#include "DSI/IResult.h"
#include "SQLEngine/AETree/Relational/AEProcedure.h"
#include "SQLEngine/AETree/Statement/AEProcedureCall.h"

namespace Orvex {
namespace SQLEngine {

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

} // namespace SQLEngine
} // namespace Orvex
