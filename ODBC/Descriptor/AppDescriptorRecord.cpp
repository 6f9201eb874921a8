/*
 * Keeps one binding's C type, sizes and buffer in a pooled SqlCData, and its length and indicator
 * pointers in the record itself. SetField and GetField translate between ODBC field identifiers
 * and that storage, where several identifiers share one stored value and the sharing depends on
 * the type. Position turns a row number into byte offsets, which the three address getters add to
 * the bound pointers. The type should therefore be set before the sizes, and Position called
 * before an address is used.
 */
#include "ODBC/Descriptor/AppDescriptorRecord.h"

#include "ODBC/Descriptor/DescriptorHelper.h"
#include "ODBC/Exceptions/InvalidCTypeException.h"
#include "Support/TypedDataWrapper/SingletonWrapperT.h"
#include "Support/TypedDataWrapper/SqlCDataPool.h"
#include "Support/TypedDataWrapper/SqlCDataTypeUtilities.h"

#include <sqlext.h>

using namespace Orvex::ODBC;
using Orvex::Support::SqlCTypeMetadata;

AppDescriptorRecord::AppDescriptorRecord() :
    DescriptorRecord(SQL_C_DEFAULT, 0), m_data(DescriptorHelper::GetCDataPool()->Get(SQL_C_DEFAULT))
{
}

// The C data goes back to the pool it came from, so the record must not use m_data after this.
AppDescriptorRecord::~AppDescriptorRecord()
{
    DescriptorHelper::GetCDataPool()->Release(std::move(m_data));
}

bool AppDescriptorRecord::IsSupportedField(SQLSMALLINT fieldId)
{
    switch (fieldId)
    {
        case SQL_DESC_CONCISE_TYPE:
        case SQL_DESC_DATETIME_INTERVAL_PRECISION:
        case SQL_DESC_NUM_PREC_RADIX:
        case SQL_DESC_TYPE:
        case SQL_DESC_LENGTH:
        case SQL_DESC_OCTET_LENGTH_PTR:
        case SQL_DESC_PRECISION:
        case SQL_DESC_SCALE:
        case SQL_DESC_DATETIME_INTERVAL_CODE:
        case SQL_DESC_INDICATOR_PTR:
        case SQL_DESC_DATA_PTR:
        case SQL_DESC_OCTET_LENGTH:
            return true;
        default:
            return false;
    }
}

// Integer types are left to the type utilities; the switch adds the other non-datetime,
// non-interval types, and SQL_C_DEFAULT.
bool AppDescriptorRecord::IsLegalGeneralType(SQLSMALLINT type) const
{
    if (Support::SingletonWrapperT<Support::SqlCDataTypeUtilities>::s_instance->IsIntegerType(type))
    {
        return true;
    }
    switch (type)
    {
        case SQL_C_CHAR:
        case SQL_C_WCHAR:
        case SQL_C_NUMERIC:
        case SQL_C_FLOAT:
        case SQL_C_DOUBLE:
        case SQL_C_DEFAULT:
        case SQL_C_BINARY:
        case SQL_C_BIT:
        case SQL_C_GUID:
            return true;
        default:
            return false;
    }
}

void AppDescriptorRecord::SetConciseType(SQLSMALLINT conciseType)
{
    // Checked before anything is written, so a refused type leaves the record as it was.
    if (!IsLegalConciseType(conciseType))
    {
        throw InvalidCTypeException(Support::orvex_wstring(L"IllegalDescConciseType"));
    }
    // The C data and the general type with its interval code are stored separately and have to
    // change together.
    m_data->SetSqlCType(conciseType);
    SetTypeAndIntervalCode(conciseType);
}

void AppDescriptorRecord::SetField(Support::IWarningListener*, SQLSMALLINT fieldId, SQLPOINTER value, SQLINTEGER)
{
    SqlCTypeMetadata& metadata = m_data->GetMetadata();
    // Taken from the type in force before this call; it decides which of the stored values are
    // kept equal below.
    const bool isInterval = (SQL_INTERVAL == GetType());
    switch (fieldId)
    {
        case SQL_DESC_CONCISE_TYPE:
            return SetConciseType(DescriptorHelper::ReadValue<SQLSMALLINT>(value));
        case SQL_DESC_TYPE:
            return SetType(DescriptorHelper::ReadValue<SQLSMALLINT>(value));
        case SQL_DESC_DATETIME_INTERVAL_CODE:
            return SetCode(DescriptorHelper::ReadValue<SQLSMALLINT>(value));
        // For an interval this is the leading field's precision and stays apart from the seconds
        // precision. For other types the two are kept equal, so that reading either field gives
        // the new value.
        case SQL_DESC_DATETIME_INTERVAL_PRECISION:
        {
            const SQLINTEGER precision = DescriptorHelper::ReadValue<SQLINTEGER>(value);
            metadata.SetLengthOrIntervalPrecision(static_cast<SQLULEN>(precision));
            metadata.SetLengthOrIntervalPrecisionOverridden();
            if (!isInterval)
            {
                metadata.SetPrecision(static_cast<short>(precision));
            }
            return;
        }
        // Stores the same values as the interval precision above, but does not mark the length as
        // overridden.
        case SQL_DESC_LENGTH:
        {
            const SQLULEN length = DescriptorHelper::ReadValue<SQLULEN>(value);
            metadata.SetLengthOrIntervalPrecision(length);
            if (!isInterval)
            {
                metadata.SetPrecision(static_cast<short>(length));
            }
            return;
        }
        // Setting 5 on a SQL_C_NUMERIC record stores 5 as both precision and length. On an
        // interval it stores 5 as precision and scale, and leaves the leading precision alone.
        case SQL_DESC_PRECISION:
        {
            const SQLSMALLINT precision = DescriptorHelper::ReadValue<SQLSMALLINT>(value);
            metadata.SetPrecision(precision);
            metadata.SetPrecisionOverridden();
            if (isInterval)
            {
                metadata.SetScale(precision);
            }
            else
            {
                metadata.SetLengthOrIntervalPrecision(static_cast<SQLULEN>(precision));
            }
            return;
        }
        // An interval's scale and precision mirror each other, so this is the counterpart of the
        // SQL_DESC_PRECISION case.
        case SQL_DESC_SCALE:
        {
            const SQLSMALLINT scale = DescriptorHelper::ReadValue<SQLSMALLINT>(value);
            metadata.SetScale(scale);
            if (isInterval)
            {
                metadata.SetPrecision(scale);
            }
            return;
        }
        case SQL_DESC_OCTET_LENGTH:
            return metadata.SetOctetLength(static_cast<SQLULEN>(DescriptorHelper::ReadValue<SQLLEN>(value)));
        case SQL_DESC_OCTET_LENGTH_PTR:
            m_octetLengthPtr = static_cast<SQLLEN*>(value);
            return;
        case SQL_DESC_INDICATOR_PTR:
            m_indicatorPtr = static_cast<SQLLEN*>(value);
            return;
        case SQL_DESC_DATA_PTR:
            // The check runs before the buffer changes, and for a null pointer too, so a record
            // that fails it keeps its former binding.
            CheckConsistency(metadata.GetCType(), &metadata);
            if (nullptr == value)
            {
                // A null pointer unbinds the data only; the length and indicator pointers stay
                // set.
                m_data->DetachBuffer();
            }
            else
            {
                m_data->SetDataBuffer(value);
            }
            return;
        default:
            throw ODBCInternalException(Support::orvex_wstring(L"InvalidDescFieldIdent"));
    }
}

void AppDescriptorRecord::GetField(
    Support::IWarningListener*,
    SQLSMALLINT fieldId,
    SQLPOINTER out,
    SQLINTEGER,
    SQLINTEGER* outLength,
    bool) const
{
    const SqlCTypeMetadata& metadata = m_data->GetMetadata();
    // These two groups choose which stored value answers a field: numeric types report their
    // precision as the length, and datetime and interval types report their precision as the
    // scale.
    const bool isNumeric = metadata.IsApproximateNumericType() || metadata.IsExactNumericType();
    const bool isDatetimeOrInterval = metadata.IsDatetimeType() || metadata.IsIntervalType();
    switch (fieldId)
    {
        case SQL_DESC_CONCISE_TYPE:
            return DescriptorHelper::WriteValue<SQLSMALLINT>(metadata.GetCType(), out, outLength);
        case SQL_DESC_TYPE:
            return DescriptorHelper::WriteValue<SQLSMALLINT>(GetType(), out, outLength);
        case SQL_DESC_DATETIME_INTERVAL_CODE:
            return DescriptorHelper::WriteValue<SQLSMALLINT>(GetCode(), out, outLength);
        case SQL_DESC_DATETIME_INTERVAL_PRECISION:
            return DescriptorHelper::WriteValue<SQLINTEGER>(
                isNumeric ? metadata.GetPrecision() : static_cast<SQLINTEGER>(metadata.GetLengthOrIntervalPrecision()),
                out,
                outLength);
        case SQL_DESC_LENGTH:
            return DescriptorHelper::WriteValue<SQLULEN>(
                isNumeric ? static_cast<SQLULEN>(metadata.GetPrecision()) : metadata.GetLengthOrIntervalPrecision(),
                out,
                outLength);
        // Character and binary types have no precision of their own, so their length is returned.
        case SQL_DESC_PRECISION:
            return DescriptorHelper::WriteValue<SQLSMALLINT>(
                (isNumeric || isDatetimeOrInterval) ? metadata.GetPrecision()
                                                    : static_cast<SQLSMALLINT>(metadata.GetLengthOrIntervalPrecision()),
                out,
                outLength);
        case SQL_DESC_SCALE:
            return DescriptorHelper::WriteValue<SQLSMALLINT>(
                isDatetimeOrInterval ? metadata.GetPrecision() : metadata.GetScale(), out, outLength);
        case SQL_DESC_NUM_PREC_RADIX:
            return DescriptorHelper::WriteValue<SQLINTEGER>(static_cast<SQLINTEGER>(metadata.GetNumPrecRadix()), out, outLength);
        case SQL_DESC_OCTET_LENGTH:
            return DescriptorHelper::WriteValue<SQLLEN>(static_cast<SQLLEN>(metadata.GetOctetLength()), out, outLength);
        case SQL_DESC_OCTET_LENGTH_PTR:
            return DescriptorHelper::WriteValue(m_octetLengthPtr, out, outLength);
        case SQL_DESC_INDICATOR_PTR:
            return DescriptorHelper::WriteValue(m_indicatorPtr, out, outLength);
        case SQL_DESC_DATA_PTR:
            // The pointer as the application bound it, without the row offset; GetDataAddress
            // gives the positioned one.
            return DescriptorHelper::WriteValue(m_data->GetDataBuffer(), out, outLength);
        default:
            throw ODBCInternalException(Support::orvex_wstring(L"InvalidDescFieldIdent"));
    }
}

void AppDescriptorRecord::Position(SQLULEN row, SQLLEN bindOffset, SQLULEN bindType, SQLSMALLINT resolvedCType)
{
    // Rows count from 1, so row 1 lies at the bind offset itself.
    const SQLLEN index = static_cast<SQLLEN>(row) - 1;
    if (SQL_BIND_BY_COLUMN != bindType)
    {
        // Row-wise binding: bindType is the size of the application's row structure, and data,
        // length and indicator all move by it. With a size of 24 and no bind offset, row 3 is 48
        // bytes in.
        m_indicatorOffset = bindOffset + index * static_cast<SQLLEN>(bindType);
        m_data->SetBindOffset(static_cast<SQLULEN>(m_indicatorOffset));
        return;
    }
    const SQLLEN elementSize = DescriptorHelper::GetColumnWiseElementSize(
        m_data->GetMetadata(), static_cast<SQLLEN>(m_data->GetMetadata().GetOctetLength()), resolvedCType);
    // Column-wise binding: data moves by its element size, while length and indicator move by the
    // size of SQLLEN. For row 3 with a bind offset of 100, elements of 10 bytes and an 8-byte
    // SQLLEN, the data offset is 120 and the indicator offset 116.
    m_indicatorOffset = bindOffset + index * static_cast<SQLLEN>(sizeof(SQLLEN));
    m_data->SetBindOffset(static_cast<SQLULEN>(bindOffset + index * elementSize));
}

SQLPOINTER AppDescriptorRecord::GetDataAddress() const
{
    char* data = static_cast<char*>(m_data->GetDataBuffer());
    // An unbound column stays null even when a bind offset is set, so callers can test the result
    // for null.
    return (nullptr == data) ? nullptr : data + m_data->GetBindOffset();
}

SQLLEN* AppDescriptorRecord::GetOctetLengthAddress() const
{
    // The offset is in bytes, hence the cast to char*; adding it to an SQLLEN pointer would scale
    // it by the element size.
    return (nullptr == m_octetLengthPtr)
               ? nullptr
               : reinterpret_cast<SQLLEN*>(reinterpret_cast<char*>(m_octetLengthPtr) + m_indicatorOffset);
}

SQLLEN* AppDescriptorRecord::GetIndicatorAddress() const
{
    // Shares m_indicatorOffset with the length pointer, because both arrays have SQLLEN elements.
    return (nullptr == m_indicatorPtr)
               ? nullptr
               : reinterpret_cast<SQLLEN*>(reinterpret_cast<char*>(m_indicatorPtr) + m_indicatorOffset);
}
