#pragma once

#include "SQLEngine/ETree/ETResultFactory.h"
#include "SQLEngine/ETree/ETRowCountResult.h"

#include <vector>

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

    // A new row-count result for the sets; the earlier one, if not taken, is deleted.
    void Reset(std::size_t parameterSetCount, bool bindingsChanged) override;

    // The row-count result, which is its own results list; "InvalidOperation" when there is
    // none (never reset, or already taken).
    Support::AutoPtr<DSI::IResults> GetResults() override;

    // Rewrites the values of a kept execution tree for the next set; entry i of `parameters`
    // is the parameter numbered i+1, null where that number has none. A source whose number
    // has no parameter is "InvalidNumberParameters"; one that reports a pushed value without
    // pushed data for it is an internal error. Output parameters keep their holders.
    static void UpdateETParameters(const std::vector<ETParameter*>& parameters,
        const std::vector<DSI::IParameterSource*>& inputs, const PushedParameters* pushed);

protected:
    ETParameter* FindMaterializedParameter(std::uint16_t number) override;

private:
    AERowCountStatement* m_statement;
    Support::AutoPtr<ETRowCountResult> m_result;
    // Filled when a tree is materialized; not owned.
    std::vector<ETParameter*> m_parameters;
};

} // namespace SQLEngine
} // namespace Orvex
