/*
 * Answers questions about one parameter by reading its IPD record at the time of the call. Numeric
 * attributes such as precision and scale come from the record's metadata. Parameter type,
 * nullability and the two ReadFlag attributes are read as descriptor fields, with record errors
 * turned into callback exceptions and the values checked before conversion. The binding-changed
 * flag is instead a copy taken at construction.
 */
#include "ODBC/Parameters/ImplParamSource.h"

#include "DSI/CallbackException.h"
#include "ODBC/Descriptor/ImplParamDescriptorRecord.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

#include <sqlext.h>

using namespace Orvex::ODBC;
using Orvex::DSI::CallbackException;
using Orvex::Support::ErrorException;
using Orvex::Support::orvex_wstring;

namespace
{
// GetField writes through an untyped pointer, so T must match the field's ODBC width; too narrow a
// type would let it write past value.
template <typename T>
T ReadRecordField(const ImplParamDescriptorRecord& record, SQLSMALLINT fieldId)
{
    T value = 0;
    try
    {
        record.GetField(nullptr, fieldId, &value, 0, nullptr, false);
    }
    catch (ErrorException& error)
    {
        ImplParamSource::ThrowAsCallback(error);
    }
    return value;
}

[[noreturn]] void ThrowUnrecognisedField()
{
    throw CallbackException(Orvex::Support::ODBC_COMPONENT_ID, orvex_wstring(L"DescFieldNotRecg"));
}

// isWide selects an SQLINTEGER read in place of an SQLSMALLINT one, as the descriptor fields
// differ in size.
bool ReadFlag(const ImplParamDescriptorRecord& record, SQLSMALLINT fieldId, bool isWide)
{
    const SQLINTEGER value = isWide ? ReadRecordField<SQLINTEGER>(record, fieldId)
                                    : ReadRecordField<SQLSMALLINT>(record, fieldId);
    // A flag must be exactly 0 or 1: a stored 2 throws instead of counting as true.
    if ((0 != value) && (1 != value))
    {
        ThrowUnrecognisedField();
    }
    return 1 == value;
}
}

// The flag is copied here because derived constructors clear it on the record right afterwards.
// The record is not owned and must outlive the source.
ImplParamSource::ImplParamSource(ImplParamDescriptorRecord* record) :
    m_record(record),
    m_bindingChanged(record->HasBindingChanged())
{
}

std::int32_t ImplParamSource::GetIntervalPrecision()
{
    // Reads the same slot as GetLength, so the SQL type decides which of the two answers has a
    // meaning.
    return static_cast<std::int32_t>(m_record->GetMetadata().GetLengthOrIntervalPrecision());
}

std::uint32_t ImplParamSource::GetLength()
{
    return static_cast<std::uint32_t>(m_record->GetMetadata().GetLengthOrIntervalPrecision());
}

orvex_wstring ImplParamSource::GetName()
{
    return m_record->GetName();
}

std::int16_t ImplParamSource::GetNumPrecRadix()
{
    return static_cast<std::int16_t>(m_record->GetMetadata().GetNumPrecRadix());
}

Orvex::DSI::DSIParameterType ImplParamSource::GetParameterType()
{
    const SQLSMALLINT type = ReadRecordField<SQLSMALLINT>(*m_record, SQL_DESC_PARAMETER_TYPE);
    switch (type)
    {
        case SQL_PARAM_INPUT:
        case SQL_PARAM_INPUT_OUTPUT:
        case SQL_PARAM_OUTPUT:
            // The cast relies on the DSI enumerators having the same numbers as the SQL_PARAM
            // constants; the case labels keep other values out.
            return static_cast<DSI::DSIParameterType>(type);
        default:
            throw CallbackException(Support::ODBC_COMPONENT_ID, orvex_wstring(L"InvalidParameterType"));
    }
}

std::int16_t ImplParamSource::GetPrecision()
{
    return m_record->GetMetadata().GetPrecision();
}

std::int16_t ImplParamSource::GetScale()
{
    return m_record->GetMetadata().GetScale();
}

Orvex::Support::EncodingType ImplParamSource::GetEncoding()
{
    return m_record->GetMetadata().GetEncoding();
}

std::int16_t ImplParamSource::GetSqlType()
{
    return m_record->GetMetadata().GetSqlType();
}

Orvex::DSI::DSINullable ImplParamSource::IsNullable()
{
    const SQLSMALLINT nullable = ReadRecordField<SQLSMALLINT>(*m_record, SQL_DESC_NULLABLE);
    // The ODBC constants run from 0 to 2, so -1 or 3 throws, and the cast below relies on
    // DSINullable using the same numbers.
    if ((nullable < SQL_NO_NULLS) || (nullable > SQL_NULLABLE_UNKNOWN))
    {
        ThrowUnrecognisedField();
    }
    return static_cast<DSI::DSINullable>(nullable);
}

bool ImplParamSource::IsUnsigned()
{
    return m_record->GetMetadata().IsUnsigned();
}

std::uint16_t ImplParamSource::GetParameterNumber()
{
    return m_record->GetRecordNumber();
}

bool ImplParamSource::IsCaseSensitive()
{
    // Passes true because this field is an SQLINTEGER; IsUnnamed passes false for its SQLSMALLINT
    // field.
    return ReadFlag(*m_record, SQL_DESC_CASE_SENSITIVE, true);
}

bool ImplParamSource::IsUnnamed()
{
    return ReadFlag(*m_record, SQL_DESC_UNNAMED, false);
}

std::uint32_t ImplParamSource::GetOctetLength()
{
    const Support::SqlTypeMetadata& metadata = m_record->GetMetadata();
    const std::uint32_t length = static_cast<std::uint32_t>(metadata.GetLengthOrIntervalPrecision());
    // Character lengths become bytes at two per wide character: length 10 gives 20 here, but 10
    // for a narrow character or binary type. Other types take the size from the metadata.
    if (metadata.IsWideCharacterType())
    {
        return length * 2;
    }
    if (metadata.IsCharacterType() || metadata.IsBinaryType())
    {
        return length;
    }
    return static_cast<std::uint32_t>(metadata.GetOctetLength());
}

// Carries over the component, message, parameters, row and column; the error's diagnostic state is
// not among the arguments. It always throws, so code after a call in a catch block is not reached.
void ImplParamSource::ThrowAsCallback(const ErrorException& error)
{
    throw CallbackException(
        error.GetComponentId(),
        error.GetMessageKeyOrText(),
        error.GetMessageParams(),
        error.GetRowNumber(),
        error.GetColumnNumber());
}

bool ImplParamSource::HasBindingChanged()
{
    // Later changes to the record's flag do not show here; a new source has to be made to see
    // them.
    return m_bindingChanged;
}
