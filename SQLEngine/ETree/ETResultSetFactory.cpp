#include "SQLEngine/ETree/ETResultSetFactory.h"

#include "DSI/DSIResultSetColumns.h"
#include "DSI/DSIResults.h"
#include "DSI/IResult.h"
#include "SQLEngine/AETree/Statement/AEQuery.h"

namespace Orvex {
namespace SQLEngine {

ETResultSetFactory::ETResultSetFactory(
    AEQuery* query, DSIExtExecutorContext* context, bool summedRowCounts, bool batchedSelects)
    : ETResultFactory(context, summedRowCounts, batchedSelects), m_query(CheckStatement(query))
{
}

Support::AutoPtr<DSI::IResults> ETResultSetFactory::CreateResultsForMetadata()
{
    Support::AutoPtr<DSI::DSIResults> results(new DSI::DSIResults(1));
    Support::AutoPtr<DSI::IColumns> columns(m_query->CreateResultSetColumns());
    results->AddResult(CreateMetadataOnlyResultSet(columns).Detach());
    return Support::AutoPtr<DSI::IResults>(results.Detach());
}

} // namespace SQLEngine
} // namespace Orvex
