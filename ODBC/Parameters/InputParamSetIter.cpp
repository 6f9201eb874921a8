#include "ODBC/Parameters/InputParamSetIter.h"

#include "ODBC/Descriptor/AppDescriptor.h"
#include "ODBC/Descriptor/ImplParamDescriptor.h"
#include "ODBC/Parameters/ExecuteParamSource.h"
#include "Support/IWStreamConverter.h"
#include "Support/TypedDataWrapper/ICToSqlConverter.h"

using namespace Orvex::ODBC;

InputParamSetIter::InputParamSetIter(
    DiagManager* diag,
    Support::ILogger* log,
    AppDescriptor* apd,
    ImplParamDescriptor* ipd,
    std::uint16_t numParams,
    const std::set<std::pair<std::uint32_t, std::uint16_t>>* pushed) :
    m_apd(apd),
    m_parameterSet(ipd, numParams),
    m_diagManager(diag),
    m_logger(log),
    m_arraySize(static_cast<std::uint32_t>(apd->GetHeader().GetArraySize())),
    m_numParams(numParams),
    m_setCount(ParameterSet::CountProcessedSets(*apd)),
    m_pushed(static_cast<std::size_t>(m_arraySize) * numParams, false),
    m_cToSqlConverters(numParams),
    m_streamConverters(numParams)
{
    if (nullptr != pushed)
    {
        for (const std::pair<std::uint32_t, std::uint16_t>& entry : *pushed)
        {
            if ((entry.first >= 1) && (entry.first <= m_arraySize) && (entry.second >= 1) && (entry.second <= numParams))
            {
                m_pushed[(entry.first - 1) * static_cast<std::size_t>(numParams) + (entry.second - 1)] = true;
            }
        }
    }
}

InputParamSetIter::~InputParamSetIter() = default;

bool InputParamSetIter::Next()
{
    if (!m_parameterSet.MoveToNextProcessedSet(*m_apd))
    {
        return false;
    }
    PullInput(m_parameterSet.GetParameterSetIndex());
    return true;
}

void InputParamSetIter::PullInput(std::uint32_t)
{
}
