#include "SQLEngine/ETree/ETRowCountResultFactory.h"

#include "DSI/DSIResults.h"
#include "DSI/DSISimpleRowCountResult.h"

namespace Orvex {
namespace SQLEngine {

ETRowCountResultFactory::ETRowCountResultFactory(
    AERowCountStatement* statement, DSIExtExecutorContext* context, bool summedRowCounts, bool batchedSelects)
    : ETResultFactory(context, summedRowCounts, batchedSelects), m_statement(CheckStatement(statement))
{
}

Support::AutoPtr<DSI::IResults> ETRowCountResultFactory::CreateResultsForMetadata()
{
    Support::AutoPtr<DSI::DSIResults> results(new DSI::DSIResults(1));
    results->AddResult(new DSI::DSISimpleRowCountResult(0));
    return Support::AutoPtr<DSI::IResults>(results.Detach());
}

} // namespace SQLEngine
} // namespace Orvex
