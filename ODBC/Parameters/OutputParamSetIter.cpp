#include "ODBC/Parameters/OutputParamSetIter.h"

#include "DSI/IParameterSetStatusSet.h"
#include "ODBC/Descriptor/AppDescriptor.h"
#include "ODBC/Descriptor/ImplParamDescriptor.h"
#include "ODBC/Parameters/ExecuteParamSource.h"
#include "Support/ErrorException.h"

using namespace Orvex::ODBC;

OutputParamSetIter::OutputParamSetIter(
    DiagManager* diag,
    Support::ILogger* log,
    AppDescriptor* apd,
    ImplParamDescriptor* ipd,
    DSI::IParameterSetStatusSet* statusSet,
    std::uint16_t numParams) :
    m_apd(apd),
    m_parameterSet(ipd, numParams),
    m_diagManager(diag),
    m_logger(log),
    m_arraySize(static_cast<std::uint32_t>(apd->GetHeader().GetArraySize())),
    m_setCount(ParameterSet::CountProcessedSets(*apd)),
    m_statusSet(statusSet)
{
}

OutputParamSetIter::~OutputParamSetIter() = default;

bool OutputParamSetIter::Next()
{
    const std::uint32_t set = m_parameterSet.GetParameterSetIndex();
    if ((1 <= set) && (set <= m_arraySize))
    {
        SetOffsetOnAPD(set);
        try
        {
            PushOutput(set);
        }
        catch (Support::ErrorException&)
        {
            m_statusSet->SetStatus(set, DSI::DSI_PARAM_ERROR);
            throw;
        }
    }
    return m_parameterSet.MoveToNextProcessedSet(*m_apd);
}

void OutputParamSetIter::SetOffsetOnAPD(std::uint32_t set)
{
    for (const std::unique_ptr<ExecuteParamSource>& source : m_parameterSet.GetSources())
    {
        AppDescriptorRecord* record = m_apd->FindRecord(source->GetParameterNumber());
        if (nullptr != record)
        {
            m_apd->PositionRecord(*record, set);
        }
    }
}

void OutputParamSetIter::PushOutput(std::uint32_t)
{
}
