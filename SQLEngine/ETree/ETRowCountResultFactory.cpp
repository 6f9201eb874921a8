/*
 * Runs a row-count statement once per parameter set on a single execution tree and gathers the
 * counts in one result. Reset announces the sets and decides whether a kept tree still fits. The
 * first ExecuteCurrentParameterSet without a tree builds it, and later ones write their values
 * straight into the tree's parameters. GetResults gives the counts away but leaves the tree, so
 * the next Reset can reuse it.
 */
#include "SQLEngine/ETree/ETRowCountResultFactory.h"

#include "DSI/DSIResults.h"
#include "DSI/DSISimpleRowCountResult.h"
#include "DSI/IParameterSource.h"
#include "SQLEngine/AEOptimizer/AEOrvexOptimizer.h"
#include "SQLEngine/AETree/AENodeType.h"
#include "SQLEngine/AETree/AETreeWalker.h"
#include "SQLEngine/AETree/Statement/AERowCountStatement.h"
#include "SQLEngine/AETree/Value/AEParameter.h"
#include "SQLEngine/DSIExt/DSIExtDataEngineContext.h"
#include "SQLEngine/DSIExt/DSIExtExecutorContext.h"
#include "SQLEngine/ETree/ETTreeLog.h"
#include "SQLEngine/Materializer/ETMaterializer.h"
#include "SQLEngine/ETree/Value/ETParameter.h"
#include "SQLEngine/SEErrorPlace.h"
#include "SQLEngine/SESqlErrorException.h"

#include <algorithm>
#include <string>

namespace Orvex {
namespace SQLEngine {

namespace {

constexpr const char* SOURCE_PATH = "ETree/ETRowCountResultFactory";

// Parameter numbers start at 1, so number 3 is entry 2. Number 0 would wrap to a huge position and
// is ruled out by name.
ETParameter* NumberedOrNull(const std::vector<ETParameter*>& parameters, std::uint16_t number)
{
    const std::size_t position = std::size_t(number) - 1;
    return ((0 == number) || (position >= parameters.size())) ? nullptr : parameters[position];
}

} // namespace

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

void ETRowCountResultFactory::ExecuteCurrentParameterSet(const std::vector<DSI::IParameterSource*>& inputs,
    const std::vector<DSI::IParameterSource*>& outputs, const PushedParameters* pushed)
{
    if (m_result.IsNull() || (m_result->GetNumRowCountsAdded() >= GetParameterSetCount()))
    {
        SE_THROW_INVALID_OPR("ExecuteCurrentParameterSet", SOURCE_PATH);
    }
    // Later sets bypass UpdateParameters: their values go to the materialized parameters and not
    // to the statement's tree.
    if (m_tree.IsNull())
    {
        BuildTree(inputs, outputs, pushed);
    }
    else
    {
        UpdateETParameters(m_parameters, inputs, pushed);
    }
    m_tree->Execute();
    // Reached when the execution did not throw, so a failed set adds no count and does not use up
    // one of the announced sets.
    m_result->AddRowCount(m_tree->GetRowCount());
}

void ETRowCountResultFactory::BuildTree(const std::vector<DSI::IParameterSource*>& inputs,
    const std::vector<DSI::IParameterSource*>& outputs, const PushedParameters* pushed)
{
    // The first set's values are bound before optimizing, because with a single set the optimizer
    // may build them into the tree.
    UpdateParameters(inputs, outputs, pushed, true);
    m_statement->Reset();
    AEStatement* tree = m_statement;
    std::vector<AEParameter*> parameters;
    if (HasParameters())
    {
        // Optimizing rewrites the tree, so a statement with parameters works on a clone and the
        // prepared one can be cloned afresh for other values. The clone must live as long as
        // m_tree, which points into it.
        m_clone.Attach(m_statement->Clone()->GetAsStatement());
        tree = m_clone.Get();
        parameters = CollectCloneParameters();
    }
    const std::size_t setCount = GetParameterSetCount();
    if (setCount > 1)
    {
        // With several sets the parameters are marked variable while the optimizer runs, so that
        // the first set's values are not fixed in a tree the later sets reuse. The mark is taken
        // back right after. Without parameters the list is empty and both calls have nothing to
        // mark.
        SetParameterVariabilty(parameters, true);
    }
    {
        AEOrvexOptimizer optimizer(GetContext(), static_cast<unsigned int>(setCount));
        optimizer.Optimize(tree);
    }
    if (setCount > 1)
    {
        SetParameterVariabilty(parameters, false);
    }
    tree->Validate();
    SetDataNeededAll(tree);

    Support::AutoPtr<ETStatement> root(GetContext()->CreateMaterializer()->Materialize(tree));
    // The root keeps ownership until the typed pointer has been obtained and stored, and then lets
    // go so that m_tree is the one owner.
    m_tree.Attach(root->GetAsRowCountStatement());
    root.Detach();
    m_parameters.clear();
    for (const auto& numbered : tree->GetMaterializedParameters())
    {
        // The list grows to the highest number seen and gaps stay null: parameters numbered 1 and
        // 3 give three entries, with entry 1 null. Numbers must start at 1, as entry number - 1 is
        // written.
        m_parameters.resize(std::max<std::size_t>(m_parameters.size(), numbered.first), nullptr);
        m_parameters[numbered.first - 1] = numbered.second;
    }
    LogETree(m_tree.Get());
}

std::vector<AEParameter*> ETRowCountResultFactory::CollectCloneParameters() const
{
    const std::vector<AEParameter*>& nonDefault = GetContext()->GetDataEngineContext()->GetNonDefaultParameters();
    std::vector<AEParameter*> found;
    AETreeWalker walker(m_clone.Get());
    while (walker.HasMore())
    {
        AENode* node = walker.GetNext();
        if (AE_NT_PARAMETER != node->GetNodeType())
        {
            continue;
        }
        AEParameter* parameter = node->GetAsValueExpr()->GetAsParameter();
        // Cloning made new nodes, so markers are matched with the context's parameters by index
        // and not by address.
        const bool isNonDefault = std::any_of(nonDefault.begin(), nonDefault.end(),
            [&](AEParameter* known) { return known->GetIndex() == parameter->GetIndex(); });
        if (isNonDefault)
        {
            found.push_back(parameter);
        }
    }
    return found;
}

Support::orvex_wstring ETRowCountResultFactory::GetETreeLog()
{
    if (m_tree.IsNull())
    {
        SE_THROW_INVALID_OPR("GetETreeLog", SOURCE_PATH);
    }
    return ETTreeLog::DumpToString(m_tree.Get());
}

void ETRowCountResultFactory::Reset(std::size_t parameterSetCount, bool bindingsChanged)
{
    // Read before the base class replaces the count, as the test below needs both the old and the
    // new one.
    const std::size_t earlierCount = GetParameterSetCount();
    ETResultFactory::Reset(parameterSetCount, bindingsChanged);
    // Going from 3 sets to 3 with the same bindings keeps the tree. Going from 1 set to 1 keeps it
    // for a statement without parameters, but drops it for one with parameters.
    if (!m_tree.IsNull()
        && ((parameterSetCount != earlierCount) || bindingsChanged || (HasParameters() && (1 == earlierCount))))
    {
        DiscardTree();
    }
    m_result.Attach(new ETRowCountResult(parameterSetCount, IsRowCountSummed()));
}

// Leaves m_tree null, which makes the next ExecuteCurrentParameterSet build a new tree.
void ETRowCountResultFactory::DiscardTree()
{
    // The tree holds pointers into the clone: it goes first.
    m_parameters.clear();
    m_tree.Reset();
    m_clone.Reset();
}

Support::AutoPtr<DSI::IResults> ETRowCountResultFactory::GetResults()
{
    if (m_result.IsNull())
    {
        SE_THROW_INVALID_OPR("GetResults", SOURCE_PATH);
    }
    return Support::AutoPtr<DSI::IResults>(m_result.Detach());
}

void ETRowCountResultFactory::UpdateETParameters(const std::vector<ETParameter*>& parameters,
    const std::vector<DSI::IParameterSource*>& inputs, const PushedParameters* pushed)
{
    // The order of the tests matters: a default or pushed value is dealt with before the source is
    // asked for NULL or for its own data.
    for (DSI::IParameterSource* source : inputs)
    {
        const std::uint16_t number = source->GetParameterNumber();
        ETParameter* parameter = NumberedOrNull(parameters, number);
        if (nullptr == parameter)
        {
            throw SESqlErrorException(
                SESqlError(InvalidNumberParameters), {Support::orvex_wstring(std::to_string(parameters.size()))});
        }
        // Binding a value clears the parameter's default mark, so a later set may give one again.
        if (source->IsInputDefaultValue())
        {
            parameter->SetIsDefaultValue(true);
        }
        else if (source->IsPushedValue())
        {
            // Without pushed data the iterator is a mere placeholder; the null test comes first in
            // the condition below, so it is not compared or followed.
            const auto found = (nullptr == pushed) ? PushedParameters::const_iterator() : pushed->find(number);
            if ((nullptr == pushed) || (pushed->end() == found) || found->second.empty())
            {
                SE_THROW_INVALID_ARG(SOURCE_PATH);
            }
            // The value is taken from the first piece alone.
            const PushedParamData& piece = found->second.front();
            parameter->SetInputData(piece.m_data.get(), piece.m_length);
        }
        else if (source->IsNull())
        {
            parameter->SetInputData(nullptr, 0);
        }
        else
        {
            std::uint32_t length = 0;
            const void* data = source->GetInputData(length);
            parameter->SetInputData(data, length);
        }
    }
}

ETParameter* ETRowCountResultFactory::FindMaterializedParameter(std::uint16_t number)
{
    return NumberedOrNull(m_parameters, number);
}

} // namespace SQLEngine
} // namespace Orvex
