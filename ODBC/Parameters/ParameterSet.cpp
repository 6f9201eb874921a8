/*
 * Holds the sources for one direction of parameters and steps through the sets of the parameter
 * array. The constructor picks the sources from the IPD, and the operation array in the APD then
 * decides which sets are visited and counted. The derived classes only choose the direction.
 */
#include "ODBC/Parameters/ParameterSet.h"

#include "ODBC/Descriptor/AppDescriptor.h"
#include "ODBC/Descriptor/ImplParamDescriptor.h"
#include "ODBC/Exceptions/ODBCInternalException.h"
#include "ODBC/Parameters/ExecuteParamSource.h"

#include <sqlext.h>

using namespace Orvex::ODBC;

ParameterSet::ParameterSet(ImplParamDescriptor* ipd, std::uint16_t numParams, SQLSMALLINT firstType) :
    m_ipd(ipd),
    m_totalNumParams(numParams)
{
    const bool isInput = (SQL_PARAM_INPUT == firstType);
    for (SQLUSMALLINT parameter = 1; parameter <= numParams; ++parameter)
    {
        const ImplParamDescriptorRecord* record = ipd->FindRecord(parameter);
        // The record is checked before its direction, so a gap is an error even if this set would
        // not have used the parameter.
        if (nullptr == record)
        {
            throw ODBCInternalException(Support::orvex_wstring(L"DescRecNotFound"));
        }
        const SQLSMALLINT type = record->GetParameterType();
        if ((firstType == type) || (SQL_PARAM_INPUT_OUTPUT == type))
        {
            // Sources are added in ascending parameter order, and iteration keeps that order.
            m_sources.push_back(ipd->MakeNewExecuteParamSource(parameter, isInput));
        }
    }
}

ParameterSet::~ParameterSet() = default;

void ParameterSet::GetParamSources(std::vector<DSI::IParameterSource*>& out)
{
    out.clear();
    for (const std::unique_ptr<ExecuteParamSource>& source : m_sources)
    {
        // The pointers are only lent: this set keeps ownership, so they must not outlive it.
        out.push_back(source.get());
    }
}

std::uint16_t ParameterSet::GetTotalNumParams()
{
    return m_totalNumParams;
}

bool ParameterSet::MoveToNextProcessedSet(const AppDescriptor& apd)
{
    const SQLULEN arraySize = apd.GetHeader().GetArraySize();
    const SQLUSMALLINT* operations = apd.GetHeader().GetArrayStatusPtr();
    while (m_parameterSetIndex < arraySize)
    {
        // The index moves first because it starts at 0 and sets count from 1, hence the -1 below.
        // With 3 sets and the second ignored, calls stop at 1 and 3 and then return false.
        Next();
        if ((nullptr == operations) || (SQL_PARAM_IGNORE != operations[m_parameterSetIndex - 1]))
        {
            return true;
        }
    }
    return false;
}

std::uint32_t ParameterSet::CountProcessedSets(const AppDescriptor& apd)
{
    const SQLULEN arraySize = apd.GetHeader().GetArraySize();
    const SQLUSMALLINT* operations = apd.GetHeader().GetArrayStatusPtr();
    // Starts from the whole array and takes off ignored sets, so 3 sets with one ignored give 2.
    std::uint32_t count = static_cast<std::uint32_t>(arraySize);
    if (nullptr != operations)
    {
        for (SQLULEN index = 0; index < arraySize; ++index)
        {
            if (SQL_PARAM_IGNORE == operations[index])
            {
                --count;
            }
        }
    }
    return count;
}
