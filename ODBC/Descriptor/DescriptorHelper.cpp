/*
 * Answers questions about field ids and type codes for the descriptors, and copies strings out for
 * them. Field kinds and access rights come from a search of DESCRIPTOR_FIELDS, while header and
 * string membership are fixed lists kept apart from that table. Type questions go to a shared
 * SqlDataTypeUtilities instance, which must be set before they are asked. The C data pool is the
 * other shared object, created here on first use.
 */
#include "ODBC/Descriptor/DescriptorHelper.h"

#include "ODBC/Exceptions/InvalidTypeException.h"
#include "ODBC/Utilities/OrvexWStringHelper.h"
#include "Support/ErrorException.h"
#include "Support/TypedDataWrapper/SqlCDataPool.h"
#include "Support/TypedDataWrapper/SqlCTypeMetadata.h"
#include "Support/TypedDataWrapper/SqlCTypeMetadataInitializer.h"
#include "Support/TypedDataWrapper/SingletonWrapperT.h"
#include "Support/TypedDataWrapper/SqlDataTypeUtilities.h"

#include <sqlext.h>

#include <iterator>
#include <mutex>

using namespace Orvex::ODBC;

namespace
{
Orvex::Support::SqlDataTypeUtilities* TypeUtilities()
{
    return Orvex::Support::SingletonWrapperT<Orvex::Support::SqlDataTypeUtilities>::s_instance;
}

// The result points into the table itself, so nobody frees it. Null means an unknown id, which
// GetFieldType turns into an exception and GetFieldAccess into DESC_ABSENT.
const DescriptorFieldRow* FindField(SQLSMALLINT fieldId)
{
    for (const DescriptorFieldRow& row : DESCRIPTOR_FIELDS)
    {
        if (row.id == fieldId)
        {
            return &row;
        }
    }
    return nullptr;
}
}

DescriptorFieldKind DescriptorHelper::GetFieldType(SQLSMALLINT fieldId)
{
    const DescriptorFieldRow* row = FindField(fieldId);
    if (nullptr == row)
    {
        throw Support::ErrorException(Support::DIAG_HY091, Support::ODBC_COMPONENT_ID, "InvalidDescFieldIdent");
    }
    return row->kind;
}

DescriptorFieldAccess DescriptorHelper::GetFieldAccess(SQLSMALLINT fieldId, DescriptorKind kind)
{
    const DescriptorFieldRow* row = FindField(fieldId);
    if (nullptr == row)
    {
        return DESC_ABSENT;
    }
    switch (kind)
    {
        case DESC_APPLICATION:
            return row->app;
        case DESC_IMPL_PARAM:
            return row->ipd;
        default:
            return row->ird;
    }
}

// These are the ids DescriptorHeader::GetField handles; a new header field has to be added in both
// places.
bool DescriptorHelper::IsHeaderField(SQLSMALLINT fieldId)
{
    switch (fieldId)
    {
        case SQL_DESC_ALLOC_TYPE:
        case SQL_DESC_ARRAY_SIZE:
        case SQL_DESC_ARRAY_STATUS_PTR:
        case SQL_DESC_BIND_OFFSET_PTR:
        case SQL_DESC_BIND_TYPE:
        case SQL_DESC_ROWS_PROCESSED_PTR:
        case SQL_DESC_COUNT:
            return true;
        default:
            return false;
    }
}

bool DescriptorHelper::IsStringField(SQLSMALLINT fieldId)
{
    // Both ends of each range count: 18 is a string field, 19 is not. An unknown id gives false
    // instead of throwing.
    return ((14 <= fieldId) && (fieldId <= 18)) || (22 == fieldId) || (23 == fieldId) ||
           ((27 <= fieldId) && (fieldId <= 29)) || (SQL_DESC_NAME == fieldId);
}

SQLSMALLINT DescriptorHelper::GetDescTypeFromConciseType(SQLSMALLINT conciseType)
{
    return TypeUtilities()->GetVerboseTypeFromConciseType(conciseType);
}

SQLSMALLINT DescriptorHelper::GetIntervalCodeFromConciseType(SQLSMALLINT conciseType)
{
    return TypeUtilities()->GetIntervalCodeFromConciseType(conciseType);
}

SQLSMALLINT DescriptorHelper::GetConciseTypeForDatetimeSubcode(SQLSMALLINT code)
{
    if (!IsDatetimeCode(code))
    {
        throw Support::ErrorException(Support::DIAG_HY021, Support::ODBC_COMPONENT_ID, "InvalidDatetimeSubcodeIdent");
    }
    // Codes 1, 2 and 3 become 91, 92 and 93, since SQL_TYPE_DATE is 91. The check above keeps
    // other codes from producing an unrelated type.
    return static_cast<SQLSMALLINT>(SQL_TYPE_DATE - 1 + code);
}

SQLSMALLINT DescriptorHelper::GetConciseTypeForIntervalSubcode(SQLSMALLINT code)
{
    if (!IsIntervalCode(code))
    {
        throw Support::ErrorException(Support::DIAG_HY021, Support::ODBC_COMPONENT_ID, "InvalidIntevalSubcodeIdent");
    }
    // Code 1 gives 101 (SQL_INTERVAL_YEAR) and code 13 gives 113 (SQL_INTERVAL_MINUTE_TO_SECOND).
    return static_cast<SQLSMALLINT>(100 + code);
}

bool DescriptorHelper::IsConciseDateTimeType(SQLSMALLINT type)
{
    return TypeUtilities()->IsDatetimeType(type);
}

bool DescriptorHelper::IsConciseIntervalType(SQLSMALLINT type)
{
    return TypeUtilities()->IsIntervalType(type);
}

SQLLEN DescriptorHelper::GetColumnWiseElementSize(
    const Support::SqlCTypeMetadata& metadata, SQLLEN octetLength, SQLSMALLINT resolvedCType)
{
    // SQL_C_DEFAULT has no size of its own, so the element is measured as the resolved type. The
    // inner call leaves its last argument at SQL_C_DEFAULT, which makes this test fail there and
    // ends the recursion after one step.
    if ((SQL_C_DEFAULT == metadata.GetCType()) && (SQL_C_DEFAULT != resolvedCType))
    {
        Support::SqlCTypeMetadata resolved;
        Support::SqlCTypeMetadataInitializer::SetupNewSqlCTypeMetadata(resolvedCType, resolved, true);
        return GetColumnWiseElementSize(resolved, octetLength);
    }
    // A GUID buffer is a fixed structure, whatever length the application named.
    if (SQL_C_GUID == metadata.GetCType())
    {
        return static_cast<SQLLEN>(sizeof(SQLGUID));
    }
    if (metadata.IsFixedLength())
    {
        return static_cast<SQLLEN>(metadata.GetFixedOctetLength());
    }
    // Elements without a fixed size are spaced by the buffer length: with 20, the third element
    // starts 40 bytes in.
    return octetLength;
}

void DescriptorHelper::ExtractStringData(
    Support::IWarningListener* listener,
    const Support::orvex_wstring& value,
    SQLINTEGER bufferLength,
    SQLPOINTER out,
    SQLINTEGER* outLength,
    bool lengthsInCharacters)
{
    // A local receives the length, so the extraction has somewhere to write even when `outLength`
    // is null.
    std::int32_t length = 0;
    OrvexWStringHelper::ExtractWStringForODBCReturnValue(
        value, lengthsInCharacters, static_cast<SQLWCHAR*>(out), bufferLength, &length, listener, nullptr);
    if (nullptr != outLength)
    {
        *outLength = length;
    }
}

void DescriptorHelper::ThrowAsIllegalType()
{
    try
    {
        // Raises the exception being handled again, so this may only be called from inside a catch
        // block; without a current exception the program terminates. Anything but an
        // InvalidTypeException passes on unchanged.
        throw;
    }
    catch (InvalidTypeException& error)
    {
        throw Support::ErrorException(
            Support::DIAG_HY021, error.GetComponentId(), error.GetMessageKeyOrText(), error.GetMessageParams());
    }
}

Orvex::Support::SqlCDataPool* DescriptorHelper::GetCDataPool()
{
    static std::mutex creation;
    // Taken on each call, so two first users cannot both see null and create two pools. It covers
    // creation only, not later use of the pool.
    std::lock_guard<std::mutex> lock(creation);
    if (nullptr == Support::SqlCDataPool::s_poolInstance)
    {
        Support::SqlCDataPool::s_poolInstance = new Support::SqlCDataPool();
    }
    return Support::SqlCDataPool::s_poolInstance;
}
