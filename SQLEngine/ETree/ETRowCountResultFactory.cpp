#include "SQLEngine/ETree/ETRowCountResultFactory.h"

#include "DSI/DSIResults.h"
#include "DSI/DSISimpleRowCountResult.h"
#include "DSI/IParameterSource.h"
#include "SQLEngine/ETree/Value/ETParameter.h"
#include "SQLEngine/SEErrorPlace.h"
#include "SQLEngine/SESqlErrorException.h"

#include <string>

namespace Orvex {
namespace SQLEngine {

namespace {

constexpr const char* SOURCE_PATH = "ETree/ETRowCountResultFactory";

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

void ETRowCountResultFactory::Reset(std::size_t parameterSetCount, bool bindingsChanged)
{
    ETResultFactory::Reset(parameterSetCount, bindingsChanged);
    m_result.Attach(new ETRowCountResult(parameterSetCount, IsRowCountSummed()));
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
            const auto found = (nullptr == pushed) ? PushedParameters::const_iterator() : pushed->find(number);
            if ((nullptr == pushed) || (pushed->end() == found) || found->second.empty())
            {
                SE_THROW_INVALID_ARG(SOURCE_PATH);
            }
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
