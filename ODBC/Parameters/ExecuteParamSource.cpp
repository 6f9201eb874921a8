/*
 * Guards the value of one parameter direction so that output is written and input is read on the
 * proper side only. A source starts null; ResetForSet then prepares it before each parameter set,
 * and SetPushed marks a value as pushed.
 */
#include "ODBC/Parameters/ExecuteParamSource.h"

#include "DSI/CallbackException.h"
#include "ODBC/Descriptor/ImplParamDescriptorRecord.h"
#include "Support/TypedDataWrapper/SqlData.h"

#include <sqlext.h>

using namespace Orvex::ODBC;
using Orvex::DSI::NoDataInputParamException;
using Orvex::DSI::ReadFromOutputParamException;
using Orvex::Support::ODBC_COMPONENT_ID;
using Orvex::Support::orvex_wstring;

ExecuteParamSource::ExecuteParamSource(ImplParamDescriptorRecord* record, bool isInput) :
    DataParamSource(record),
    m_isInput(isInput)
{
    // The base class took its copy of the flag first, so clearing it here does not change this
    // source's own HasBindingChanged.
    if (!isInput || (SQL_PARAM_INPUT_OUTPUT != record->GetParameterType()))
    {
        record->SetBindingChanged(false);
    }
    GetSqlData().SetNull(true);
}

Orvex::Support::SqlData* ExecuteParamSource::GetSqlDataForOutput()
{
    if (!m_isInput)
    {
        return &GetSqlData();
    }
    // Both cases are refused; the flag just selects the more exact exception.
    if (IsInputDefaultValue())
    {
        throw DSI::WriteToDefaultParamException(ODBC_COMPONENT_ID, orvex_wstring(L"WriteToDefaultParam"));
    }
    throw DSI::WriteToInputParamException(ODBC_COMPONENT_ID, orvex_wstring(L"WriteToInputParam"));
}

bool ExecuteParamSource::IsPushedValue()
{
    return m_isPushed;
}

const void* ExecuteParamSource::GetInputData(std::uint32_t& length)
{
    // Called for its checks alone: it throws for an output or pushed parameter before any bytes
    // are handed out.
    GetInputSqlData();
    return GetValueBytes(length);
}

Orvex::Support::SqlData* ExecuteParamSource::GetInputSqlData()
{
    if (!m_isInput)
    {
        throw ReadFromOutputParamException(ODBC_COMPONENT_ID, orvex_wstring(L"CannotReadFromOutputParam"));
    }
    if (m_isPushed)
    {
        throw NoDataInputParamException(ODBC_COMPONENT_ID, orvex_wstring(L"CannotReadFromPushedParam"));
    }
    return &GetSqlData();
}

void ExecuteParamSource::ResetForSet()
{
    GetSqlData().SetNull(false);
    SetInputDefaultValue(false);
    m_isPushed = false;
}
