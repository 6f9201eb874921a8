/*
 * Describes the columns of a statement's result, answering each field on demand from the column
 * objects instead of keeping records. PopulateRecords must run first: it stores the column
 * collection and the count, and before that record fields and SQL_DESC_COUNT raise HY007. GetField
 * and GetRecord then find the column and pass it to GetRecordField, which picks the value by field
 * and type. Apart from two header pointers the descriptor is read-only. Methods lock the critical
 * section and call each other while holding it, so it must be re-entrant.
 */
#include "ODBC/Descriptor/ImplRowDescriptor.h"

#include "DSI/IColumn.h"
#include "DSI/IColumns.h"
#include "ODBC/Descriptor/DescriptorHelper.h"
#include "ODBC/Exceptions/NoDataException.h"
#include "ODBC/Statement/Statement.h"
#include "ODBC/Utilities/OrvexWStringHelper.h"
#include "Support/CriticalSectionLock.h"
#include "Support/EncodingInfo.h"
#include "Support/ErrorException.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

#include <sqlext.h>

#include <string>

using namespace Orvex::ODBC;
using Orvex::Support::CriticalSectionLock;
using Orvex::Support::ErrorException;
using Orvex::Support::orvex_wstring;

namespace
{
[[noreturn]] void ThrowCannotModify()
{
    throw ErrorException(Orvex::Support::DIAG_HY016, Orvex::Support::ODBC_COMPONENT_ID, "CannotModImpRowDesc");
}

// A column answer outside the range ODBC defines for the field.
SQLSMALLINT CheckRange(const wchar_t* fieldName, std::int32_t value, std::int32_t highest)
{
    // With a highest value of 2, the answers 0 to 2 pass, while -1 or 3 raises an error naming the
    // field and the value. The limits are small, so the cast that follows loses nothing.
    if ((value < 0) || (value > highest))
    {
        throw ODBCInternalException(
            orvex_wstring(L"DescFieldValueNotSupported"),
            {orvex_wstring(fieldName), ErrorException::AsciiKey(std::to_string(value).c_str())});
    }
    return static_cast<SQLSMALLINT>(value);
}

// Picks the types whose precision is the number of fractional seconds digits and is therefore
// reported as the scale too. Both the older and the newer time and timestamp codes are covered;
// dates have no fraction and are left out.
bool HasPrecisionAsScale(SQLSMALLINT sqlType, const Orvex::Support::SqlTypeMetadata& metadata)
{
    return (SQL_TIME == sqlType) || (SQL_TIMESTAMP == sqlType) || (SQL_TYPE_TIME == sqlType) ||
           (SQL_TYPE_TIMESTAMP == sqlType) || metadata.IsIntervalType();
}
}

// The connection is taken from the statement, so the statement must not be null.
ImplRowDescriptor::ImplRowDescriptor(
    void* handle,
    DSI::IMessageSource* messageSource,
    Support::ILogger* log,
    Statement* statement) :
    Descriptor(handle, SQL_DESC_ALLOC_AUTO, messageSource, log, statement->GetParentConnection()),
    m_statement(statement)
{
}

// Separates a statement that is not prepared, which is an error, from a prepared one without
// columns, which leads to a no-data answer.
void ImplRowDescriptor::CheckPopulated() const
{
    if (!m_isPopulated)
    {
        throw ErrorException(Support::DIAG_HY007, Support::ODBC_COMPONENT_ID, "StmtNotPrep");
    }
}

// Header fields are answered from the header, all others from the column with the given number.
// The field is validated before the state, so an unknown field raises HY091 even on a statement
// that is not prepared.
void ImplRowDescriptor::GetField(
    Support::IWarningListener* listener,
    SQLUSMALLINT recNo,
    SQLSMALLINT fieldId,
    SQLPOINTER out,
    SQLINTEGER bufferLength,
    SQLINTEGER* outLength,
    bool lengthsInCharacters) const
{
    CriticalSectionLock lock(GetCriticalSection());
    if (IsSupportedHeaderField(fieldId))
    {
        // Among the header fields only the count depends on the columns; the others can be read
        // before the descriptor is populated. A count of 0 is reported as no data and not as a
        // value.
        if (SQL_DESC_COUNT == fieldId)
        {
            CheckPopulated();
            if (0 == m_header.GetCount())
            {
                throw NoDataException(orvex_wstring(L"InvalidDescCount"));
            }
        }
        return m_header.GetField(fieldId, out, outLength);
    }
    if (DescriptorHelper::IsHeaderField(fieldId) || (DESC_ABSENT == DescriptorHelper::GetFieldAccess(fieldId, DESC_IMPL_ROW)))
    {
        throw ErrorException(Support::DIAG_HY091, Support::ODBC_COMPONENT_ID, "InvalidDescFieldIdent");
    }
    CheckPopulated();
    // Bookmarks cannot be turned on (SQL_ATTR_USE_BOOKMARKS accepts only
    // SQL_UB_OFF), so record 0 never exists.
    if (0 == recNo)
    {
        throw ErrorException(Support::DIAG_07009, Support::ODBC_COMPONENT_ID, "BookmarkColumnNotSupported");
    }
    GetRecordField(listener, GetColumn(recNo), fieldId, out, bufferLength, outLength, lengthsInCharacters);
}

// Stores the two header pointers an application may set; the record number is ignored. Any other
// field reaching this point is an internal error, as RejectReadOnlyField gives the application's
// version of the refusal.
void ImplRowDescriptor::SetField(SQLUSMALLINT, SQLSMALLINT fieldId, SQLPOINTER value, SQLINTEGER)
{
    CriticalSectionLock lock(GetCriticalSection());
    if ((SQL_DESC_ARRAY_STATUS_PTR != fieldId) && (SQL_DESC_ROWS_PROCESSED_PTR != fieldId))
    {
        throw ODBCInternalException(orvex_wstring(L"DescFieldNotSupported"));
    }
    m_header.SetField(fieldId, value);
}

bool ImplRowDescriptor::DynamicHasRecord(SQLUSMALLINT recNo) const
{
    return HasRecord(recNo);
}

// Refuses whatever the source is, because the contents come from the result columns.
void ImplRowDescriptor::CopyDesc(const Descriptor*)
{
    ThrowCannotModify();
}

void ImplRowDescriptor::GetRecord(
    Support::IWarningListener* listener,
    SQLUSMALLINT recNo,
    SQLWCHAR* name,
    SQLSMALLINT nameBufferLength,
    SQLSMALLINT* nameLength,
    SQLSMALLINT* type,
    SQLSMALLINT* subType,
    SQLLEN* length,
    SQLSMALLINT* precision,
    SQLSMALLINT* scale,
    SQLSMALLINT* nullable) const
{
    CriticalSectionLock lock(GetCriticalSection());
    // Tested before the populated state, so record 0 gives 07009 even on a statement that is not
    // prepared. GetField tests the two in the other order and gives HY007 there.
    if (0 == recNo)
    {
        throw ErrorException(Support::DIAG_07009, Support::ODBC_COMPONENT_ID, "BookmarkColumnNotSupported");
    }
    CheckPopulated();
    DSI::IColumn* column = GetColumn(recNo);
    SQLINTEGER fullLength = 0;
    // The name is fetched even when its buffer is null, so the caller can still learn its length,
    // counted in characters.
    GetRecordField(listener, column, SQL_DESC_NAME, name, nameBufferLength, &fullLength, true);
    if (nullptr != nameLength)
    {
        *nameLength = static_cast<SQLSMALLINT>(fullLength);
    }
    // Pairs each output with the field that fills it. GetRecordField writes in the width of the
    // field, so each pointer must have the matching type: an SQLLEN for the octet length and an
    // SQLSMALLINT for the others.
    const struct
    {
        SQLSMALLINT fieldId;
        SQLPOINTER out;
    } outputs[] = {
        {SQL_DESC_TYPE, type},
        {SQL_DESC_DATETIME_INTERVAL_CODE, subType},
        {SQL_DESC_OCTET_LENGTH, length},
        {SQL_DESC_PRECISION, precision},
        {SQL_DESC_SCALE, scale},
        {SQL_DESC_NULLABLE, nullable}};
    for (const auto& output : outputs)
    {
        // Outputs the caller did not ask for are skipped, and so is the work of computing them.
        if (nullptr != output.out)
        {
            GetRecordField(listener, column, output.fieldId, output.out, 0, nullptr, true);
        }
    }
}

void ImplRowDescriptor::SetRecord(
    SQLUSMALLINT, SQLSMALLINT, SQLSMALLINT, SQLLEN, SQLSMALLINT, SQLSMALLINT, SQLPOINTER, SQLLEN*, SQLLEN*)
{
    ThrowCannotModify();
}

// Lets through the same two fields that SetField stores and raises HY016 for the rest. The two
// lists have to stay in step.
void ImplRowDescriptor::RejectReadOnlyField(SQLSMALLINT fieldId) const
{
    if ((SQL_DESC_ARRAY_STATUS_PTR != fieldId) && (SQL_DESC_ROWS_PROCESSED_PTR != fieldId))
    {
        ThrowCannotModify();
    }
}

bool ImplRowDescriptor::IsSupportedHeaderField(SQLSMALLINT fieldId) const
{
    return DescriptorHelper::IsHeaderField(fieldId) &&
           (DESC_ABSENT != DescriptorHelper::GetFieldAccess(fieldId, DESC_IMPL_ROW));
}

// Takes the columns of a newly prepared or executed statement. The pointer is kept without a copy
// and read on each later request, so the collection must stay alive as long as this descriptor may
// be asked about it.
void ImplRowDescriptor::PopulateRecords(DSI::IColumns* columns)
{
    CriticalSectionLock lock(GetCriticalSection());
    m_columns = columns;
    // No column collection means no result set: the count becomes 0 and the descriptor still
    // counts as populated.
    m_header.SetCount((nullptr == columns) ? 0 : static_cast<SQLSMALLINT>(columns->GetColumnCount()));
    m_isPopulated = true;
}

// Records count from 1, so 0 is refused. With a count of 0 nothing matches, which keeps GetColumn
// from touching a null m_columns.
bool ImplRowDescriptor::HasRecord(SQLUSMALLINT recNo) const
{
    CriticalSectionLock lock(GetCriticalSection());
    return (1 <= recNo) && (static_cast<SQLSMALLINT>(recNo) <= m_header.GetCount());
}

Orvex::DSI::IColumn* ImplRowDescriptor::GetColumn(SQLUSMALLINT recNo) const
{
    CriticalSectionLock lock(GetCriticalSection());
    if (!HasRecord(recNo))
    {
        throw NoDataException(orvex_wstring(L"DescRecNotFound"));
    }
    // Records count from 1 and the collection from 0, so record 3 is column 2.
    return m_columns->GetColumn(static_cast<std::uint16_t>(recNo - 1));
}

// Computes one field from the column and its metadata. Fixed-size values are written and returned
// inside the switch; string fields fill the local text and break, to share the single copy into
// the caller's buffer at the end. The caller holds the lock and has already checked the record
// number.
void ImplRowDescriptor::GetRecordField(
    Support::IWarningListener* listener,
    DSI::IColumn* column,
    SQLSMALLINT fieldId,
    SQLPOINTER out,
    SQLINTEGER bufferLength,
    SQLINTEGER* outLength,
    bool lengthsInCharacters) const
{
    const Support::SqlTypeMetadata& metadata = *column->GetMetadata();
    const SQLSMALLINT sqlType = metadata.GetSqlType();
    // The size declared for the column, from which the length, precision and display size of
    // several types are derived.
    const SQLULEN columnSize = static_cast<SQLULEN>(column->GetColumnSize());
    orvex_wstring text;
    switch (fieldId)
    {
        case SQL_DESC_CONCISE_TYPE:
            return DescriptorHelper::WriteValue<SQLSMALLINT>(sqlType, out, outLength);
        case SQL_DESC_TYPE:
            return DescriptorHelper::WriteValue<SQLSMALLINT>(DescriptorHelper::GetDescTypeFromConciseType(sqlType), out, outLength);
        case SQL_DESC_DATETIME_INTERVAL_CODE:
            return DescriptorHelper::WriteValue<SQLSMALLINT>(
                DescriptorHelper::GetIntervalCodeFromConciseType(sqlType), out, outLength);
        case SQL_COLUMN_LENGTH:
        case SQL_DESC_OCTET_LENGTH:
        {
            SQLLEN octetLength = static_cast<SQLLEN>(metadata.GetOctetLength());
            // The column size of a wide type counts code units, so it is multiplied by their
            // width: 20 units of 2 bytes give 40. Narrow character and binary columns use one byte
            // per unit and give 20. Other types keep the octet length of their metadata.
            if (metadata.IsWideCharacterType())
            {
                octetLength = static_cast<SQLLEN>(columnSize * Support::EncodingInfo::GetNumBytesInCodeUnit(metadata.GetEncoding()));
            }
            else if (metadata.IsCharacterType() || metadata.IsBinaryType())
            {
                octetLength = static_cast<SQLLEN>(columnSize);
            }
            return DescriptorHelper::WriteValue(octetLength, out, outLength);
        }
        case SQL_COLUMN_PRECISION:
        case SQL_DESC_DATETIME_INTERVAL_PRECISION:
        {
            // The column size is the fallback, so a VARCHAR(50) answers 50. A DECIMAL(10,2)
            // answers its precision of 10, and an interval answers its leading precision.
            SQLINTEGER precision = static_cast<SQLINTEGER>(columnSize);
            if (metadata.IsExactNumericType())
            {
                precision = metadata.GetPrecision();
            }
            else if (metadata.IsIntervalType())
            {
                precision = static_cast<SQLINTEGER>(metadata.GetLengthOrIntervalPrecision());
            }
            return DescriptorHelper::WriteValue(precision, out, outLength);
        }
        case SQL_COLUMN_SCALE:
        case SQL_DESC_SCALE:
            // A timestamp with 6 fractional digits answers 6 from its precision, while a
            // DECIMAL(10,2) answers 2 from its scale.
            return DescriptorHelper::WriteValue<SQLSMALLINT>(
                HasPrecisionAsScale(sqlType, metadata) ? metadata.GetPrecision() : metadata.GetScale(), out, outLength);
        case SQL_DESC_LENGTH:
            // For exact numerics the length is the number of digits, so a DECIMAL(10,2) answers 10
            // whatever column size it reports.
            return DescriptorHelper::WriteValue<SQLULEN>(
                metadata.IsExactNumericType() ? static_cast<SQLULEN>(metadata.GetPrecision()) : columnSize, out, outLength);
        case SQL_DESC_PRECISION:
            // Types without a precision of their own, such as character and binary ones, answer
            // with the column size.
            return DescriptorHelper::WriteValue<SQLSMALLINT>(
                (metadata.IsApproximateNumericType() || metadata.IsExactNumericType() || HasPrecisionAsScale(sqlType, metadata))
                    ? metadata.GetPrecision()
                    : static_cast<SQLSMALLINT>(columnSize),
                out,
                outLength);
        case SQL_DESC_DISPLAY_SIZE:
            // The metadata turns the column size into the width needed to show the value as text,
            // which depends on the type.
            return DescriptorHelper::WriteValue<SQLLEN>(
                static_cast<SQLLEN>(metadata.GetDisplaySize(static_cast<unsigned int>(columnSize))), out, outLength);
        case SQL_DESC_UNSIGNED:
            return DescriptorHelper::WriteValue<SQLSMALLINT>(metadata.IsUnsigned() ? 1 : 0, out, outLength);
        case SQL_DESC_FIXED_PREC_SCALE:
            return DescriptorHelper::WriteValue<SQLSMALLINT>(metadata.IsFixedPrecScale() ? 1 : 0, out, outLength);
        case SQL_DESC_UPDATABLE:
            // This field, the searchable one and the nullable one come straight from the column
            // object, so their answers are range-checked before they reach the application.
            return DescriptorHelper::WriteValue(CheckRange(L"SQL_DESC_UPDATABLE", column->GetUpdatable(), 2), out, outLength);
        case SQL_DESC_AUTO_UNIQUE_VALUE:
            return DescriptorHelper::WriteValue<SQLINTEGER>(column->IsAutoUnique() ? 1 : 0, out, outLength);
        case SQL_DESC_CASE_SENSITIVE:
            return DescriptorHelper::WriteValue<SQLINTEGER>(column->IsCaseSensitive() ? 1 : 0, out, outLength);
        case SQL_DESC_SEARCHABLE:
            return DescriptorHelper::WriteValue(CheckRange(L"SQL_DESC_SEARCHABLE", column->GetSearchable(), 3), out, outLength);
        case SQL_DESC_NULLABLE:
            return DescriptorHelper::WriteValue(CheckRange(L"SQL_DESC_NULLABLE", column->IsNullable(), 2), out, outLength);
        case SQL_DESC_UNNAMED:
            return DescriptorHelper::WriteValue<SQLSMALLINT>(column->IsUnnamed() ? 1 : 0, out, outLength);
        case SQL_DESC_NUM_PREC_RADIX:
            return DescriptorHelper::WriteValue<SQLINTEGER>(static_cast<SQLINTEGER>(metadata.GetNumPrecRadix()), out, outLength);
        case 16385:
            return DescriptorHelper::WriteValue<SQLSMALLINT>(metadata.GetDataSourceType(), out, outLength);
        case SQL_DESC_TYPE_NAME:
            text = metadata.GetTypeName();
            break;
        case SQL_DESC_LITERAL_PREFIX:
            text = metadata.GetLiteralPrefix();
            break;
        case SQL_DESC_LITERAL_SUFFIX:
            text = metadata.GetLiteralSuffix();
            break;
        case SQL_DESC_LOCAL_TYPE_NAME:
            text = metadata.GetLocalTypeName();
            break;
        // Both fields get the same answer, so a table alias is not told apart from its base table.
        case SQL_DESC_TABLE_NAME:
        case SQL_DESC_BASE_TABLE_NAME:
            column->GetTableName(text);
            break;
        case SQL_DESC_SCHEMA_NAME:
            column->GetSchemaName(text);
            break;
        case SQL_DESC_CATALOG_NAME:
            column->GetCatalogName(text);
            break;
        case SQL_DESC_LABEL:
            column->GetLabel(text);
            break;
        case SQL_DESC_BASE_COLUMN_NAME:
            column->GetName(text);
            break;
        case SQL_DESC_NAME:
            // An unnamed column leaves the text empty, and the caller gets an empty name of length
            // 0. The label and base column name above ask the column without this test.
            if (!column->IsUnnamed())
            {
                column->GetName(text);
            }
            break;
        default:
            throw ErrorException(Support::DIAG_HY091, Support::ODBC_COMPONENT_ID, "InvalidDescFieldIdent");
    }
    // Reached by the string fields alone. It copies the text into the caller's buffer and reports
    // the length in characters or bytes, as lengthsInCharacters says.
    DescriptorHelper::ExtractStringData(listener, text, bufferLength, out, outLength, lengthsInCharacters);
}
