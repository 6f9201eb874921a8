/*
 * Moves a descriptor's header fields in and out by field id, through untyped pointers. Each case
 * ties an id to one member, whose C type fixes how many bytes are copied. Neither switch asks
 * which kind of descriptor owns the header, so an id the kind lacks must be refused by the owner
 * beforehand.
 */
#include "ODBC/Descriptor/DescriptorHeader.h"

#include "ODBC/Descriptor/DescriptorHelper.h"
#include "ODBC/Exceptions/ODBCInternalException.h"

#include <sqlext.h>

using namespace Orvex::ODBC;

void DescriptorHeader::GetField(SQLSMALLINT fieldId, SQLPOINTER out, SQLINTEGER* outLength) const
{
    switch (fieldId)
    {
        case SQL_DESC_ALLOC_TYPE:
            // WriteValue skips a null output, so a caller may ask for the value or its width
            // alone.
            return DescriptorHelper::WriteValue(m_allocType, out, outLength);
        case SQL_DESC_ARRAY_SIZE:
            return DescriptorHelper::WriteValue(m_arraySize, out, outLength);
        case SQL_DESC_ARRAY_STATUS_PTR:
            return DescriptorHelper::WriteValue(m_arrayStatusPtr, out, outLength);
        case SQL_DESC_BIND_OFFSET_PTR:
            return DescriptorHelper::WriteValue(m_bindOffsetPtr, out, outLength);
        case SQL_DESC_BIND_TYPE:
            return DescriptorHelper::WriteValue(m_bindType, out, outLength);
        case SQL_DESC_COUNT:
            return DescriptorHelper::WriteValue(m_count, out, outLength);
        case SQL_DESC_ROWS_PROCESSED_PTR:
            return DescriptorHelper::WriteValue(m_rowsProcessedPtr, out, outLength);
        default:
            throw ODBCInternalException(Support::orvex_wstring(L"InvalidDescFieldIdent"));
    }
}

void DescriptorHeader::SetField(SQLSMALLINT fieldId, SQLPOINTER value)
{
    switch (fieldId)
    {
        case SQL_DESC_ALLOC_TYPE:
            throw ODBCInternalException(Support::orvex_wstring(L"CannotSetDescAllocType"));
        case SQL_DESC_ARRAY_SIZE:
            // Read through `value`, which must therefore point at a full SQLULEN and cannot be
            // null, unlike in the pointer cases.
            m_arraySize = DescriptorHelper::ReadValue<SQLULEN>(value);
            break;
        case SQL_DESC_ARRAY_STATUS_PTR:
            // The address is stored without being followed, so null simply clears it and the array
            // stays the caller's.
            m_arrayStatusPtr = static_cast<SQLUSMALLINT*>(value);
            break;
        case SQL_DESC_BIND_OFFSET_PTR:
            m_bindOffsetPtr = static_cast<SQLLEN*>(value);
            break;
        case SQL_DESC_BIND_TYPE:
            m_bindType = DescriptorHelper::ReadValue<SQLULEN>(value);
            break;
        case SQL_DESC_COUNT:
            // Only the number changes; no record is made or freed. DescriptorRecordList::Resize
            // changes slots and count together.
            m_count = DescriptorHelper::ReadValue<SQLSMALLINT>(value);
            break;
        case SQL_DESC_ROWS_PROCESSED_PTR:
            m_rowsProcessedPtr = static_cast<SQLULEN*>(value);
            break;
        default:
            throw ODBCInternalException(Support::orvex_wstring(L"InvalidDescFieldIdent"));
    }
}
