#pragma once

#include "SQLEngine/ETree/ETResultFactory.h"

namespace Orvex {
namespace SQLEngine {

class AERowCountStatement;

// The results of a data-modification or data-definition statement: its row counts.
class ETRowCountResultFactory : public ETResultFactory
{
public:
    // The statement stays the executor's.
    ETRowCountResultFactory(
        AERowCountStatement* statement, DSIExtExecutorContext* context, bool summedRowCounts, bool batchedSelects);

    // A row count of 0.
    Support::AutoPtr<DSI::IResults> CreateResultsForMetadata() override;

    AERowCountStatement* GetStatement() const { return m_statement; }

private:
    AERowCountStatement* m_statement;
};

} // namespace SQLEngine
} // namespace Orvex
