/*
 * Implements the ODBC descriptor calls on top of the field and record operations of the concrete
 * descriptor kinds. Each SQL entry point passes its work to Run, which supplies logging, locking
 * and the turning of exceptions into diagnostics and return codes. Integer values arrive packed in
 * a pointer argument, and SetDescField unpacks them before SetField sees them. The copy helpers
 * move one field at a time from a source and skip those it does not support, which lets
 * descriptors of different kinds be copied onto each other.
 */
#include "ODBC/Descriptor/Descriptor.h"

#include "ODBC/Descriptor/DescriptorHelper.h"
#include "ODBC/Exceptions/InvalidTypeException.h"
#include "ODBC/Exceptions/NoDataException.h"
#include "ODBC/Utilities/ErrorPoster.h"
#include "ODBC/Utilities/ODBCLog.h"
#include "Support/CriticalSectionLock.h"
#include "Support/ErrorException.h"

#include <sqlext.h>

#include <cstdint>

using namespace Orvex::ODBC;
using Orvex::Support::CriticalSectionLock;
using Orvex::Support::ErrorException;
using Orvex::Support::orvex_wstring;

namespace
{
const char* const CLASS_NAME = "Descriptor";

// Record numbers are passed on as unsigned, where -1 would become 65535. Zero is let through, as
// it addresses the header or the bookmark record.
void CheckRecordNumber(SQLSMALLINT recNo)
{
    if (recNo < 0)
    {
        throw ErrorException(Orvex::Support::DIAG_07009, Orvex::Support::ODBC_COMPONENT_ID, "InvalidDescIndex");
    }
}

// Room for any numeric or pointer field value.
union FieldValue
{
    SQLSMALLINT smallValue;
    SQLINTEGER integerValue;
    SQLLEN lengthValue;
    SQLPOINTER pointerValue;
};
}

Descriptor::Descriptor(
    void* handle,
    SQLSMALLINT allocType,
    DSI::IMessageSource* messageSource,
    Support::ILogger* log,
    Connection* connection) :
    m_header(allocType),
    m_log(log),
    m_handle(handle),
    m_diagManager(messageSource, orvex_wstring(L""), orvex_wstring(L"")),
    m_connection(connection)
{
}

Descriptor::~Descriptor() = default;

// This level refuses any listener, without looking at the argument.
void Descriptor::RegisterListener(IDescriptorListener*)
{
    throw ODBCInternalException(orvex_wstring(L"CannotAssocNonExpDescWithDeleteListener"));
}

void Descriptor::UnregisterListener(IDescriptorListener*)
{
    throw ODBCInternalException(orvex_wstring(L"CannotAssocNonExpDescWithDeleteListener"));
}

void Descriptor::DropRecord(SQLUSMALLINT)
{
    throw ODBCInternalException(orvex_wstring(L"CannotDropRecOfImplRowDesc"));
}

// Takes the value as an ODBC application passes it: integers sit in the pointer itself, whereas
// SetField expects the address of a value of the field's width. The address given to it is that of
// a local, so it is valid only during the call.
void Descriptor::SetDescField(SQLUSMALLINT recNo, SQLSMALLINT fieldId, SQLPOINTER value, SQLINTEGER length)
{
    // Comes first, so a read-only field is refused before its value is looked at.
    RejectReadOnlyField(fieldId);
    FieldValue converted;
    const std::intptr_t integer = reinterpret_cast<std::intptr_t>(value);
    switch (DescriptorHelper::GetFieldType(fieldId))
    {
        case DESC_KIND_SMALLINT:
        case DESC_KIND_USMALLINT:
            converted.smallValue = static_cast<SQLSMALLINT>(integer);
            // A negative count would address no record at all.
            if ((SQL_DESC_COUNT == fieldId) && (converted.smallValue < 0))
            {
                throw ErrorException(Support::DIAG_07009, Support::ODBC_COMPONENT_ID, "InvalidDescIndex");
            }
            return SetField(recNo, fieldId, &converted.smallValue, length);
        case DESC_KIND_INTEGER:
        case DESC_KIND_UINTEGER:
            converted.integerValue = static_cast<SQLINTEGER>(integer);
            return SetField(recNo, fieldId, &converted.integerValue, length);
        case DESC_KIND_LEN:
        case DESC_KIND_ULEN:
            converted.lengthValue = static_cast<SQLLEN>(integer);
            // A negative buffer length would let element positions run backwards.
            if ((SQL_DESC_OCTET_LENGTH == fieldId) && (converted.lengthValue < 0))
            {
                throw ErrorException(Support::DIAG_HY090, Support::ODBC_COMPONENT_ID, "InvalidDescOctetLength");
            }
            return SetField(recNo, fieldId, &converted.lengthValue, length);
        // Pointer and string fields already have the form SetField expects.
        default:
            return SetField(recNo, fieldId, value, length);
    }
}

// The operation's result matters only when it is SQL_NO_DATA; otherwise the return code depends on
// whether an exception was thrown or a warning posted.
template <typename Operation>
SQLRETURN Descriptor::Run(const char* functionName, Operation operation)
{
    ODBCLog::Entrance(m_log, CLASS_NAME, functionName);
    // Diagnostics of the previous call on this handle are dropped before new ones can be posted.
    m_diagManager.Clear();
    // Held while the operation runs. Operations call methods such as GetNonStringField that take
    // the same lock again, so it has to be re-entrant.
    CriticalSectionLock lock(m_lock);
    try
    {
        try
        {
            if (SQL_NO_DATA == operation())
            {
                return SQL_NO_DATA;
            }
        }
        catch (InvalidTypeException&)
        {
            // The error thrown here leaves the inner block and is caught below, so it is posted
            // like any other.
            DescriptorHelper::ThrowAsIllegalType();
        }
    }
    catch (...)
    {
        // No exception leaves this function: each becomes a diagnostic record and SQL_ERROR.
        ErrorPoster::PostCurrent(&m_diagManager, m_log, CLASS_NAME, functionName);
        return SQL_ERROR;
    }
    return m_diagManager.HasWarning() ? SQL_SUCCESS_WITH_INFO : SQL_SUCCESS;
}

SQLRETURN Descriptor::SQLGetDescFieldW(
    SQLSMALLINT recNo, SQLSMALLINT fieldId, SQLPOINTER value, SQLINTEGER bufferLength, SQLINTEGER* stringLength)
{
    return Run("SQLGetDescFieldW", [&]() -> SQLRETURN {
        CheckRecordNumber(recNo);
        try
        {
            // The bind type is kept as an SQLULEN but reported as a 32-bit integer. Reading it
            // into a local first keeps a 64-bit build from writing 8 bytes into the application's
            // 4-byte variable.
            if (SQL_DESC_BIND_TYPE == fieldId)
            {
                SQLULEN bindType = 0;
                GetField(&m_diagManager, recNo, fieldId, &bindType, 0, nullptr, false);
                DescriptorHelper::WriteValue(static_cast<SQLUINTEGER>(bindType), value, stringLength);
                return SQL_SUCCESS;
            }
            GetField(&m_diagManager, recNo, fieldId, value, bufferLength, stringLength, false);
        }
        catch (NoDataException&)
        {
            // Absence of data is a normal outcome here, so it is turned into a return code before
            // Run could post it as an error.
            return SQL_NO_DATA;
        }
        return SQL_SUCCESS;
    });
}

SQLRETURN Descriptor::SQLSetDescFieldW(SQLSMALLINT recNo, SQLSMALLINT fieldId, SQLPOINTER value, SQLINTEGER bufferLength)
{
    return Run("SQLSetDescFieldW", [&]() -> SQLRETURN {
        CheckRecordNumber(recNo);
        if (SQL_DESC_BIND_TYPE == fieldId)
        {
            // Only the low 32 bits count: a pointer argument of 0xFFFFFFFF00000018 gives a bind
            // type of 24.
            const SQLUINTEGER bindType = static_cast<SQLUINTEGER>(reinterpret_cast<std::uintptr_t>(value));
            SetDescField(recNo, fieldId, reinterpret_cast<SQLPOINTER>(static_cast<std::uintptr_t>(bindType)), 4);
            return SQL_SUCCESS;
        }
        SetDescField(recNo, fieldId, value, bufferLength);
        return SQL_SUCCESS;
    });
}

SQLRETURN Descriptor::SQLGetDescRecW(
    SQLSMALLINT recNo,
    SQLWCHAR* name,
    SQLSMALLINT bufferLength,
    SQLSMALLINT* stringLength,
    SQLSMALLINT* type,
    SQLSMALLINT* subType,
    SQLLEN* length,
    SQLSMALLINT* precision,
    SQLSMALLINT* scale,
    SQLSMALLINT* nullable)
{
    return Run("SQLGetDescRecW", [&]() -> SQLRETURN {
        CheckRecordNumber(recNo);
        try
        {
            // Warnings go to this descriptor's diagnostics, from which Run derives
            // SQL_SUCCESS_WITH_INFO.
            GetRecord(&m_diagManager, recNo, name, bufferLength, stringLength, type, subType, length, precision, scale, nullable);
        }
        catch (NoDataException&)
        {
            return SQL_NO_DATA;
        }
        return SQL_SUCCESS;
    });
}

SQLRETURN Descriptor::SQLSetDescRec(
    SQLSMALLINT recNo,
    SQLSMALLINT type,
    SQLSMALLINT subType,
    SQLLEN length,
    SQLSMALLINT precision,
    SQLSMALLINT scale,
    SQLPOINTER data,
    SQLLEN* stringLength,
    SQLLEN* indicator)
{
    return Run("SQLSetDescRec", [&]() -> SQLRETURN {
        CheckRecordNumber(recNo);
        SetRecord(recNo, type, subType, length, precision, scale, data, stringLength, indicator);
        return SQL_SUCCESS;
    });
}

SQLRETURN Descriptor::SQLCopyDesc(const Descriptor* source)
{
    return Run("SQLCopyDesc", [&]() -> SQLRETURN {
        // Copying onto itself would free the records it is about to read. A
        // copy writes SQL_DESC_COUNT, so a kind that refuses that write (the
        // row implementation descriptor) refuses the copy onto itself too.
        if (source == this)
        {
            RejectReadOnlyField(SQL_DESC_COUNT);
            return SQL_SUCCESS;
        }
        // Held for the whole copy, so that fields read one at a time belong to the same state of
        // the source. This descriptor's own lock is already held by Run.
        CriticalSectionLock sourceLock(source->GetCriticalSection());
        CopyDesc(source);
        return SQL_SUCCESS;
    });
}

// Reads straight from m_header, and reports an unsupported field as an internal error, unlike
// SetHeaderField, which raises HY091.
void Descriptor::GetHeaderField(SQLSMALLINT fieldId, SQLPOINTER out, SQLINTEGER* outLength) const
{
    if (nullptr == out)
    {
        throw ODBCInternalException(orvex_wstring(L"InvalidOutputBuff"));
    }
    if (!IsSupportedHeaderField(fieldId))
    {
        throw ODBCInternalException(orvex_wstring(L"DescFieldNotSupported"));
    }
    CriticalSectionLock lock(m_lock);
    m_header.GetField(fieldId, out, outLength);
}

void Descriptor::SetHeaderField(SQLSMALLINT fieldId, SQLPOINTER value)
{
    CriticalSectionLock lock(m_lock);
    if (!IsSupportedHeaderField(fieldId))
    {
        throw ErrorException(Support::DIAG_HY091, Support::ODBC_COMPONENT_ID, "InvalidDescFieldIdent");
    }
    // Goes through SetField with record number 0, so a header write takes the same path as one
    // from SetDescField.
    SetField(0, fieldId, value, 0);
}

void Descriptor::GetNonStringField(SQLUSMALLINT recNo, SQLSMALLINT fieldId, SQLPOINTER out) const
{
    if (nullptr == out)
    {
        throw ODBCInternalException(orvex_wstring(L"InvalidOutputBuff"));
    }
    // A string would need a buffer length, and this method has none to pass on.
    if (DescriptorHelper::IsStringField(fieldId))
    {
        throw ODBCInternalException(orvex_wstring(L"CannotGetStrDescFieldInNonStrMethod"));
    }
    CriticalSectionLock lock(m_lock);
    // There is no warning listener on this path, so GetField must cope with a null one.
    GetField(nullptr, recNo, fieldId, out, 0, nullptr, false);
}

void Descriptor::CopyCommonHeaderFields(const Descriptor* source)
{
    SQLSMALLINT count = 0;
    try
    {
        source->GetNonStringField(0, SQL_DESC_COUNT, &count);
    }
    catch (NoDataException&)
    {
        // A row descriptor over a result without columns.
        count = 0;
    }
    // SetField takes the count by address; the array status field below is a pointer and is passed
    // by value.
    SetField(0, SQL_DESC_COUNT, &count, 0);
    CopyHeaderFieldIfPresent(source, SQL_DESC_ARRAY_STATUS_PTR);
}

void Descriptor::CopyHeaderFieldIfPresent(const Descriptor* source, SQLSMALLINT fieldId)
{
    // The test asks the source only; the target's SetField decides whether it accepts the field.
    if (source->IsSupportedHeaderField(fieldId))
    {
        CopyFieldIfPresent(source, 0, fieldId);
    }
}

void Descriptor::CopyCommonRecordFields(const Descriptor* source, SQLUSMALLINT recNo)
{
    // The type comes first because SetField interprets the precision, scale and length according
    // to it. SQL_DESC_TYPE is not listed, since setting the concise type also sets the general
    // type.
    static const SQLSMALLINT FIELDS[] = {
        SQL_DESC_CONCISE_TYPE,
        SQL_DESC_DATETIME_INTERVAL_CODE,
        SQL_DESC_DATETIME_INTERVAL_PRECISION,
        SQL_DESC_PRECISION,
        SQL_DESC_SCALE,
        SQL_DESC_LENGTH,
        SQL_DESC_OCTET_LENGTH};
    for (SQLSMALLINT fieldId : FIELDS)
    {
        CopyFieldIfPresent(source, recNo, fieldId);
    }
}

bool Descriptor::CopyFieldIfPresent(const Descriptor* source, SQLUSMALLINT recNo, SQLSMALLINT fieldId)
{
    FieldValue value;
    // Narrow fields fill only part of the union, so the rest is zeroed beforehand.
    value.lengthValue = 0;
    try
    {
        source->GetNonStringField(recNo, fieldId, &value);
    }
    catch (ErrorException& error)
    {
        // HY091 means that the source has no such field: the target keeps its own value and the
        // copy goes on. Any other error ends the copy.
        if (Support::DIAG_HY091 == error.GetStateKey())
        {
            return false;
        }
        throw;
    }
    // Pointer fields are handed over as the value itself, the others by address. All union members
    // start at the same address, so SetField reads back the width that was written.
    if (DESC_KIND_POINTER == DescriptorHelper::GetFieldType(fieldId))
    {
        SetField(recNo, fieldId, value.pointerValue, 0);
    }
    else
    {
        SetField(recNo, fieldId, &value, 0);
    }
    return true;
}
