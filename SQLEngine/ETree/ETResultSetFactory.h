#pragma once

#include "SQLEngine/ETree/ETResultFactory.h"

namespace Orvex {
namespace SQLEngine {

class AEQuery;

// The results of a query: one result set per parameter set.
class ETResultSetFactory : public ETResultFactory
{
public:
    // The query stays the executor's.
    ETResultSetFactory(AEQuery* query, DSIExtExecutorContext* context, bool summedRowCounts, bool batchedSelects);

    // The query's columns and no rows.
    Support::AutoPtr<DSI::IResults> CreateResultsForMetadata() override;

private:
    AEQuery* m_query;
};

} // namespace SQLEngine
} // namespace Orvex
