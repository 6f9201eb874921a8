/*
 * Carries one value pushed during data at execution to the data source, as input only: asking for
 * an output buffer or for the pushed state throws. Both input getters refuse a parameter sent as
 * its default.
 */
#include "ODBC/Parameters/PushParamSource.h"

#include "DSI/CallbackException.h"
#include "ODBC/Descriptor/ImplParamDescriptorRecord.h"

using namespace Orvex::ODBC;
using Orvex::DSI::BadStateException;
using Orvex::DSI::NoDataInputParamException;
using Orvex::Support::ODBC_COMPONENT_ID;
using Orvex::Support::orvex_wstring;

PushParamSource::PushParamSource(ImplParamDescriptorRecord* record) : DataParamSource(record)
{
    record->SetBindingChanged(false);
}

Orvex::Support::SqlData* PushParamSource::GetSqlDataForOutput()
{
    throw BadStateException(ODBC_COMPONENT_ID, orvex_wstring(L"CannotSetParmSrcAttrDuringPushData"));
}

bool PushParamSource::IsPushedValue()
{
    throw BadStateException(ODBC_COMPONENT_ID, orvex_wstring(L"PushValueStatusUnknown"));
}

const void* PushParamSource::GetInputData(std::uint32_t& length)
{
    // Called only for its check: a default value has to throw before any bytes are read.
    GetInputSqlData();
    return GetValueBytes(length);
}

Orvex::Support::SqlData* PushParamSource::GetInputSqlData()
{
    if (IsInputDefaultValue())
    {
        throw NoDataInputParamException(ODBC_COMPONENT_ID, orvex_wstring(L"CannotReadFromDefaultParam"));
    }
    return &GetSqlData();
}
