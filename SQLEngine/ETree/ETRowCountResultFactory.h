#pragma once

#include "SQLEngine/ETree/ETResultFactory.h"
#include "SQLEngine/ETree/ETRowCountResult.h"
#include "SQLEngine/ETree/Statement/ETRowCountStatement.h"

#include <vector>

namespace Orvex {
namespace SQLEngine {

class AEParameter;
class AERowCountStatement;
class AEStatement;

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

    // Runs the statement for the next set. The execution tree is built once and kept for the
    // later sets and executions, which only rewrite its parameter values. More sets than
    // `Reset` announced, or none announced, are refused ("InvalidOperation").
    void ExecuteCurrentParameterSet(const std::vector<DSI::IParameterSource*>& inputs,
        const std::vector<DSI::IParameterSource*>& outputs, const PushedParameters* pushed) override;

    Support::orvex_wstring GetETreeLog() override;

    // A new row-count result for the sets; the earlier one, if not taken, is deleted. The kept
    // tree is dropped when the set count or a binding changed, or when a statement with
    // parameters ran for one set (its values were optimized in).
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
    // Optimizes, validates and materializes the statement, or its private clone when it has
    // parameters.
    void BuildTree(const std::vector<DSI::IParameterSource*>& inputs,
        const std::vector<DSI::IParameterSource*>& outputs, const PushedParameters* pushed);
    // The clone's markers that stand for the context's non-default parameters, in walk order.
    std::vector<AEParameter*> CollectCloneParameters() const;
    void DiscardTree();

    AERowCountStatement* m_statement;
    Support::AutoPtr<AEStatement> m_clone;
    // Entry i is the tree's parameter numbered i+1; not owned.
    std::vector<ETParameter*> m_parameters;
    Support::AutoPtr<ETRowCountStatement> m_tree;
    Support::AutoPtr<ETRowCountResult> m_result;
};

} // namespace SQLEngine
} // namespace Orvex
