/*
 * Writes a parameter's description into its IPD record while a statement is being prepared.
 * Setters reach the record either through descriptor fields, with WriteField, or through its
 * metadata, and WriteRecord turns record errors into callback exceptions. The getters inherited
 * from ImplParamSource read the same record, so a written attribute can be read back at once.
 * Requests for a value throw BadStateException, because none exists at this stage.
 */
#include "ODBC/Parameters/AutoPopulateParamSource.h"

#include "DSI/CallbackException.h"
#include "ODBC/Descriptor/ImplParamDescriptorRecord.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

#include <sqlext.h>

using namespace Orvex::ODBC;
using Orvex::DSI::BadStateException;
using Orvex::DSI::CallbackException;
using Orvex::Support::ErrorException;
using Orvex::Support::orvex_wstring;

namespace
{
[[noreturn]] void ThrowNoValue()
{
    throw BadStateException(Orvex::Support::ODBC_COMPONENT_ID, orvex_wstring(L"CannotQueryParmSrcDuringPopulate"));
}

// Runs one write to the record, turning its errors into callback exceptions.
template <typename Write>
void WriteRecord(Write write)
{
    try
    {
        write();
    }
    catch (CallbackException&)
    {
        // Caught ahead of ErrorException so that a callback exception leaves with its own type and
        // is not rebuilt by ThrowAsCallback.
        throw;
    }
    catch (ErrorException& error)
    {
        ImplParamSource::ThrowAsCallback(error);
    }
}

// SetField receives an untyped pointer and a length of 0, so T must have exactly the width ODBC
// defines for the field.
template <typename T>
void WriteField(ImplParamDescriptorRecord& record, SQLSMALLINT fieldId, T value)
{
    WriteRecord([&] { record.SetField(nullptr, fieldId, &value, 0); });
}
}

AutoPopulateParamSource::AutoPopulateParamSource(ImplParamDescriptorRecord* record) : ImplParamSource(record)
{
    // The base constructor has already copied the flag, so HasBindingChanged on this source still
    // reports the old value while the record starts afresh.
    record->SetBindingChanged(false);
}

void AutoPopulateParamSource::SetCaseSensitive(bool isCaseSensitive)
{
    // SQL_DESC_CASE_SENSITIVE is an SQLINTEGER field, unlike the SQLSMALLINT flags written below.
    WriteField<SQLINTEGER>(GetRecord(), SQL_DESC_CASE_SENSITIVE, isCaseSensitive ? SQL_TRUE : SQL_FALSE);
}

void AutoPopulateParamSource::SetIntervalPrecision(std::int32_t precision)
{
    WriteRecord([&] { GetRecord().GetMetadata().SetLengthOrIntervalPrecision(static_cast<SQLULEN>(precision)); });
}

void AutoPopulateParamSource::SetLength(std::uint32_t length)
{
    // Length and interval precision share one slot in the metadata, so the later of SetLength and
    // SetIntervalPrecision wins.
    WriteRecord([&] { GetRecord().GetMetadata().SetLengthOrIntervalPrecision(length); });
}

void AutoPopulateParamSource::SetName(const orvex_wstring& name)
{
    GetRecord().SetName(name);
}

void AutoPopulateParamSource::SetParameterType(DSI::DSIParameterType type)
{
    SQLSMALLINT value = 0;
    switch (type)
    {
        case DSI::DSI_PARAM_INPUT:
            value = SQL_PARAM_INPUT;
            break;
        case DSI::DSI_PARAM_INPUT_OUTPUT:
            value = SQL_PARAM_INPUT_OUTPUT;
            break;
        // The record keeps no difference between these two kinds; both are stored as
        // SQL_PARAM_OUTPUT.
        case DSI::DSI_PARAM_OUTPUT:
        case DSI::DSI_PARAM_RETURN_VALUE:
            // The application binds a return value as an output parameter.
            value = SQL_PARAM_OUTPUT;
            break;
        // Rejected before the write, so the record keeps its previous parameter type.
        default:
            throw CallbackException(Support::ODBC_COMPONENT_ID, orvex_wstring(L"InvalidParameterType"));
    }
    WriteField(GetRecord(), SQL_DESC_PARAMETER_TYPE, value);
}

void AutoPopulateParamSource::SetPrecision(std::int16_t precision)
{
    WriteRecord([&] { GetRecord().GetMetadata().SetPrecision(precision); });
}

void AutoPopulateParamSource::SetScale(std::int16_t scale)
{
    WriteRecord([&] { GetRecord().GetMetadata().SetScale(scale); });
}

void AutoPopulateParamSource::SetEncoding(Support::EncodingType encoding)
{
    GetRecord().GetMetadata().SetEncoding(encoding);
}

void AutoPopulateParamSource::SetNullable(DSI::DSINullable nullable)
{
    // Any value other than the two tested below is stored as unknown.
    SQLSMALLINT value = SQL_NULLABLE_UNKNOWN;
    if (DSI::DSI_NO_NULLS == nullable)
    {
        value = SQL_NO_NULLS;
    }
    else if (DSI::DSI_NULLABLE == nullable)
    {
        value = SQL_NULLABLE;
    }
    WriteField(GetRecord(), SQL_DESC_NULLABLE, value);
}

void AutoPopulateParamSource::SetSQLType(std::int16_t sqlType)
{
    // The concise field takes a date or interval type as a single code, where SQL_DESC_TYPE would
    // also need the interval subcode.
    WriteField<SQLSMALLINT>(GetRecord(), SQL_DESC_CONCISE_TYPE, sqlType);
}

void AutoPopulateParamSource::SetUnnamed(bool isUnnamed)
{
    // SQL_UNNAMED is 1 and SQL_NAMED is 0, the two values that IsUnnamed accepts when it reads the
    // field back.
    WriteField<SQLSMALLINT>(GetRecord(), SQL_DESC_UNNAMED, isUnnamed ? SQL_UNNAMED : SQL_NAMED);
}

void AutoPopulateParamSource::SetUnsigned(bool isUnsigned)
{
    WriteField<SQLSMALLINT>(GetRecord(), SQL_DESC_UNSIGNED, isUnsigned ? SQL_TRUE : SQL_FALSE);
}

Orvex::Support::SqlData* AutoPopulateParamSource::GetSqlDataForOutput()
{
    ThrowNoValue();
}

bool AutoPopulateParamSource::IsPushedValue()
{
    // Has its own message key, since the question is about how the value will arrive and not about
    // the value itself.
    throw BadStateException(Support::ODBC_COMPONENT_ID, orvex_wstring(L"PushValueStatusUnknown"));
}

bool AutoPopulateParamSource::IsNull()
{
    ThrowNoValue();
}

bool AutoPopulateParamSource::IsInputDefaultValue()
{
    ThrowNoValue();
}

const void* AutoPopulateParamSource::GetInputData(std::uint32_t&)
{
    ThrowNoValue();
}

Orvex::Support::SqlData* AutoPopulateParamSource::GetInputSqlData()
{
    ThrowNoValue();
}
