/*
 * Stores one parameter's description and translates between ODBC descriptor fields and the SQL
 * type metadata that holds most of them. The type itself lives in two places, the base record's
 * type and interval code and the metadata's SQL type, and SetConciseType updates both. SetField
 * and GetField mirror each other: for each type family they agree on which metadata slot carries
 * length, precision or scale, so a change to one usually needs the matching change in the other.
 * Direction, nullability, case sensitivity and name are plain members outside the metadata.
 */
#include "ODBC/Descriptor/ImplParamDescriptorRecord.h"

#include "ODBC/Descriptor/DescriptorHelper.h"
#include "ODBC/Exceptions/InvalidSQLTypeException.h"
#include "Support/IODBCStringConverter.h"
#include "Support/Platform.h"
#include "Support/TypedDataWrapper/SingletonWrapperT.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/SqlTypeMetadataFactory.h"

#include <sqlext.h>

using namespace Orvex::ODBC;
using Orvex::Support::SingletonWrapperT;
using Orvex::Support::SqlTypeMetadata;
using Orvex::Support::SqlTypeMetadataFactory;

namespace
{
// The factory is a shared singleton and is not owned by the records that use it.
SqlTypeMetadataFactory* Factory()
{
    return SingletonWrapperT<SqlTypeMetadataFactory>::s_instance;
}

// Tests the general type, as GetType gives it, and not a concise type: SQL_TYPE_TIMESTAMP is not
// matched, but the SQL_DATETIME it maps to is.
bool IsDatetimeOrInterval(SQLSMALLINT type)
{
    return (SQL_DATETIME == type) || (SQL_INTERVAL == type);
}
}

// A new record starts as SQL_DEFAULT, which IsLegalGeneralType does not accept, so a real type has
// to be set before the description means anything.
ImplParamDescriptorRecord::ImplParamDescriptorRecord(SQLUSMALLINT recordNumber) :
    DescriptorRecord(SQL_DEFAULT, 0),
    m_metadata(Factory()->CreateNewSqlTypeMetadata(0, false, Support::TDW_BUFFER_OWNED)),
    m_recordNumber(recordNumber)
{
}

ImplParamDescriptorRecord::~ImplParamDescriptorRecord() = default;

// Header fields are turned away first because they belong to the descriptor as a whole; what
// remains is looked up in the access table for parameter descriptors.
bool ImplParamDescriptorRecord::IsSupportedField(SQLSMALLINT fieldId)
{
    return !DescriptorHelper::IsHeaderField(fieldId) &&
           (DESC_ABSENT != DescriptorHelper::GetFieldAccess(fieldId, DESC_IMPL_PARAM));
}

// Lists the types that need no interval code. SQL_DATETIME and SQL_INTERVAL give false here.
bool ImplParamDescriptorRecord::IsLegalGeneralType(SQLSMALLINT type) const
{
    switch (type)
    {
        case SQL_CHAR:
        case SQL_NUMERIC:
        case SQL_DECIMAL:
        case SQL_INTEGER:
        case SQL_SMALLINT:
        case SQL_FLOAT:
        case SQL_REAL:
        case SQL_DOUBLE:
        case SQL_VARCHAR:
        case SQL_LONGVARCHAR:
        case SQL_BINARY:
        case SQL_VARBINARY:
        case SQL_LONGVARBINARY:
        case SQL_BIGINT:
        case SQL_TINYINT:
        case SQL_BIT:
        case SQL_WCHAR:
        case SQL_WVARCHAR:
        case SQL_WLONGVARCHAR:
        case SQL_GUID:
            return true;
        default:
            return false;
    }
}

void ImplParamDescriptorRecord::SetConciseType(SQLSMALLINT conciseType)
{
    if (!IsLegalConciseType(conciseType))
    {
        throw InvalidSQLTypeException(Support::orvex_wstring(L"IllegalDescConciseType"));
    }
    // Setting the same type again must not wipe the length, precision or scale set since. For a
    // record at SQL_DATETIME with the timestamp code, SQL_TYPE_TIMESTAMP returns here, while
    // SQL_TYPE_DATE has another code and goes on to reset the description.
    if ((GetType() == DescriptorHelper::GetDescTypeFromConciseType(conciseType)) &&
        (GetCode() == DescriptorHelper::GetIntervalCodeFromConciseType(conciseType)))
    {
        return;
    }
    // Loads the defaults of the new type into the existing metadata object, so references obtained
    // from GetMetadata stay valid. Values set for the old type are replaced, which is why callers
    // set the type before the sizes.
    Factory()->SetTypeDefaults(conciseType, *m_metadata);
    SetTypeAndIntervalCode(conciseType);
}

void ImplParamDescriptorRecord::SetName(const Support::orvex_wstring& name)
{
    // A renamed parameter counts as a changed binding, just as it does when the name is set
    // through SetField.
    m_bindingChanged = true;
    m_name = name;
}

// Writes one field and keeps related metadata slots in step with it. Numeric values arrive as
// pointer-sized arguments and are read in the width of the field; the length argument matters for
// the name alone.
void ImplParamDescriptorRecord::SetField(Support::IWarningListener*, SQLSMALLINT fieldId, SQLPOINTER value, SQLINTEGER length)
{
    // Set before the value is looked at, so a call that is ignored or throws also marks the
    // binding as changed.
    m_bindingChanged = true;
    SqlTypeMetadata& metadata = *m_metadata;
    // Precision follows the length only where the type has no precision of its own.
    const bool precisionFollows = !IsDatetimeOrInterval(GetType()) && !metadata.IsApproximateNumericType();
    switch (fieldId)
    {
        case SQL_DESC_CONCISE_TYPE:
            return SetConciseType(DescriptorHelper::ReadValue<SQLSMALLINT>(value));
        case SQL_DESC_TYPE:
            return SetType(DescriptorHelper::ReadValue<SQLSMALLINT>(value));
        case SQL_DESC_DATETIME_INTERVAL_CODE:
            return SetCode(DescriptorHelper::ReadValue<SQLSMALLINT>(value));
        case SQL_DESC_DATETIME_INTERVAL_PRECISION:
        {
            const SQLINTEGER precision = DescriptorHelper::ReadValue<SQLINTEGER>(value);
            // One metadata slot serves as the length of ordinary types and the leading precision
            // of intervals. For SQL_DECIMAL a value of 10 goes into this slot and into the
            // precision; for SQL_INTERVAL the seconds precision is left alone.
            metadata.SetLengthOrIntervalPrecision(static_cast<SQLULEN>(precision));
            if (precisionFollows)
            {
                metadata.SetPrecision(static_cast<short>(precision));
            }
            return;
        }
        case SQL_DESC_LENGTH:
        {
            const SQLULEN length = DescriptorHelper::ReadValue<SQLULEN>(value);
            // An interval already uses the shared slot for its leading precision, so its length
            // goes to the column size instead. Writing it to the shared slot would overwrite that
            // precision.
            if (SQL_INTERVAL == GetType())
            {
                metadata.SetColumnSize(static_cast<unsigned int>(length));
            }
            else
            {
                metadata.SetLengthOrIntervalPrecision(length);
            }
            if (precisionFollows)
            {
                metadata.SetPrecision(static_cast<short>(length));
            }
            return;
        }
        case SQL_DESC_PRECISION:
        {
            // The precision of approximate numeric types comes from the type, so the value is
            // dropped without an error.
            if (metadata.IsApproximateNumericType())
            {
                return;
            }
            const SQLSMALLINT precision = DescriptorHelper::ReadValue<SQLSMALLINT>(value);
            metadata.SetPrecision(precision);
            // For datetime and interval types precision and scale both mean the fractional seconds
            // digits, so they are kept equal: a precision of 3 on a timestamp also sets the scale
            // to 3. For other types the precision doubles as the length.
            if (IsDatetimeOrInterval(GetType()))
            {
                metadata.SetScale(precision);
            }
            else
            {
                metadata.SetLengthOrIntervalPrecision(static_cast<SQLULEN>(precision));
            }
            return;
        }
        case SQL_DESC_SCALE:
        {
            const SQLSMALLINT scale = DescriptorHelper::ReadValue<SQLSMALLINT>(value);
            metadata.SetScale(scale);
            // GetField answers the scale of these types from the precision, so without this copy a
            // scale that was just set would not be read back.
            if (IsDatetimeOrInterval(GetType()))
            {
                metadata.SetPrecision(scale);
            }
            return;
        }
        case SQL_DESC_OCTET_LENGTH:
            return metadata.SetOctetLength(static_cast<SQLULEN>(DescriptorHelper::ReadValue<SQLLEN>(value)));
        case SQL_DESC_UNSIGNED:
            // Exactly 1 means unsigned; any other value, nonzero ones included, means signed.
            return metadata.SetIsUnsigned(1 == DescriptorHelper::ReadValue<SQLSMALLINT>(value));
        case SQL_DESC_CASE_SENSITIVE:
            // This and the next three fields are stored as given, with no range check.
            m_caseSensitive = DescriptorHelper::ReadValue<SQLINTEGER>(value);
            return;
        case SQL_DESC_PARAMETER_TYPE:
            m_parameterType = DescriptorHelper::ReadValue<SQLSMALLINT>(value);
            return;
        case SQL_DESC_NULLABLE:
            m_nullable = DescriptorHelper::ReadValue<SQLSMALLINT>(value);
            return;
        case SQL_DESC_UNNAMED:
            m_unnamed = DescriptorHelper::ReadValue<SQLSMALLINT>(value);
            return;
        case SQL_DESC_NAME:
        {
            Support::orvex_wstring name;
            // A null pointer clears the name, since the local string is still empty when it is
            // assigned.
            if (nullptr != value)
            {
                Support::Platform::s_platform->GetODBCStringConverter()->ConvertSQLWCHARCharsToWString(
                    static_cast<const unsigned char*>(value), length, true, name);
            }
            m_name = name;
            return;
        }
        case SQL_DESC_DATA_PTR:
            // The pointer is not kept, as this record has no place for application data. Setting
            // it just makes the record verify its description, and an inconsistent one raises the
            // error here.
            return CheckConsistency(metadata.GetSqlType(), &metadata);
        default:
            // Fields derived from the type, such as the type names, the radix and the fixed
            // precision flag, can be read through GetField but end up here when set.
            throw ODBCInternalException(Support::orvex_wstring(L"InvalidDescFieldIdent"));
    }
}

// Reads one field without changing the record. Fixed-size values are written in the width of their
// field and ignore bufferLength; the strings use it together with lengthsInCharacters, which
// selects characters or bytes for the lengths.
void ImplParamDescriptorRecord::GetField(
    Support::IWarningListener* listener,
    SQLSMALLINT fieldId,
    SQLPOINTER out,
    SQLINTEGER bufferLength,
    SQLINTEGER* outLength,
    bool lengthsInCharacters) const
{
    const SqlTypeMetadata& metadata = *m_metadata;
    const bool isDatetimeOrInterval = IsDatetimeOrInterval(GetType());
    switch (fieldId)
    {
        case SQL_DESC_CONCISE_TYPE:
            return DescriptorHelper::WriteValue<SQLSMALLINT>(metadata.GetSqlType(), out, outLength);
        case SQL_DESC_TYPE:
            return DescriptorHelper::WriteValue<SQLSMALLINT>(GetType(), out, outLength);
        case SQL_DESC_DATETIME_INTERVAL_CODE:
            return DescriptorHelper::WriteValue<SQLSMALLINT>(GetCode(), out, outLength);
        case SQL_DESC_DATETIME_INTERVAL_PRECISION:
            // Exact numerics answer with their precision, the others from the slot that SetField
            // fills for this field.
            return DescriptorHelper::WriteValue<SQLINTEGER>(
                metadata.IsExactNumericType() ? metadata.GetPrecision()
                                              : static_cast<SQLINTEGER>(metadata.GetLengthOrIntervalPrecision()),
                out,
                outLength);
        case SQL_DESC_LENGTH:
            // The metadata works out the column size for its type from the stored length, so the
            // answer need not be the raw slot.
            return DescriptorHelper::WriteValue<SQLULEN>(
                metadata.GetColumnSize(static_cast<unsigned int>(metadata.GetLengthOrIntervalPrecision())), out, outLength);
        case SQL_DESC_PRECISION:
            // Numeric, datetime and interval types have a precision of their own. The rest report
            // their length, so a SQL_VARCHAR of length 50 answers 50.
            return DescriptorHelper::WriteValue<SQLSMALLINT>(
                (metadata.IsApproximateNumericType() || metadata.IsExactNumericType() || isDatetimeOrInterval)
                    ? metadata.GetPrecision()
                    : static_cast<SQLSMALLINT>(metadata.GetLengthOrIntervalPrecision()),
                out,
                outLength);
        case SQL_DESC_SCALE:
            // Reads the precision because fractional seconds are kept there for datetime and
            // interval types. A SQL_DECIMAL with precision 10 and scale 2 answers 2.
            return DescriptorHelper::WriteValue<SQLSMALLINT>(
                isDatetimeOrInterval ? metadata.GetPrecision() : metadata.GetScale(), out, outLength);
        case SQL_DESC_OCTET_LENGTH:
            return DescriptorHelper::WriteValue<SQLLEN>(static_cast<SQLLEN>(metadata.GetOctetLength()), out, outLength);
        case SQL_DESC_UNSIGNED:
            return DescriptorHelper::WriteValue<SQLSMALLINT>(metadata.IsUnsigned() ? 1 : 0, out, outLength);
        case SQL_DESC_FIXED_PREC_SCALE:
            return DescriptorHelper::WriteValue<SQLSMALLINT>(metadata.IsFixedPrecScale() ? 1 : 0, out, outLength);
        case SQL_DESC_CASE_SENSITIVE:
            return DescriptorHelper::WriteValue(m_caseSensitive, out, outLength);
        case SQL_DESC_TYPE_NAME:
            return DescriptorHelper::ExtractStringData(
                listener, metadata.GetTypeName(), bufferLength, out, outLength, lengthsInCharacters);
        case SQL_DESC_LOCAL_TYPE_NAME:
            return DescriptorHelper::ExtractStringData(
                listener, metadata.GetLocalTypeName(), bufferLength, out, outLength, lengthsInCharacters);
        case SQL_DESC_NUM_PREC_RADIX:
            return DescriptorHelper::WriteValue<SQLINTEGER>(static_cast<SQLINTEGER>(metadata.GetNumPrecRadix()), out, outLength);
        case SQL_DESC_PARAMETER_TYPE:
            return DescriptorHelper::WriteValue(m_parameterType, out, outLength);
        case SQL_DESC_NULLABLE:
            return DescriptorHelper::WriteValue(m_nullable, out, outLength);
        case SQL_DESC_NAME:
            return DescriptorHelper::ExtractStringData(listener, m_name, bufferLength, out, outLength, lengthsInCharacters);
        case SQL_DESC_UNNAMED:
            return DescriptorHelper::WriteValue(m_unnamed, out, outLength);
        default:
            // Raised as HY091, an error the application can see, whereas SetField treats an
            // unknown field as an internal error.
            throw Support::ErrorException(Support::DIAG_HY091, Support::ODBC_COMPONENT_ID, "InvalidDescFieldIdent");
    }
}
