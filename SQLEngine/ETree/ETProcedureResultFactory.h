#pragma once

#include "SQLEngine/ETree/ETResultFactory.h"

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

private:
    AEProcedureCall* m_call;
};

} // namespace SQLEngine
} // namespace Orvex
