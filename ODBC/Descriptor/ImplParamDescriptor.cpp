#include "ODBC/Descriptor/ImplParamDescriptor.h"

#include "ODBC/Descriptor/DescriptorHelper.h"
#include "ODBC/Exceptions/NoDataException.h"
#include "Support/CriticalSectionLock.h"
#include "Support/ErrorException.h"

#include <sqlext.h>

#include <vector>

using namespace Orvex::ODBC;
using Orvex::Support::CriticalSectionLock;
using Orvex::Support::ErrorException;

namespace
{
[[noreturn]] void ThrowUnknownField()
{
    throw ErrorException(Orvex::Support::DIAG_HY091, Orvex::Support::ODBC_COMPONENT_ID, "InvalidDescFieldIdent");
}

void CheckNotBookmark(SQLUSMALLINT recNo)
{
    if (0 == recNo)
    {
        throw ErrorException(Orvex::Support::DIAG_07009, Orvex::Support::ODBC_COMPONENT_ID, "BookmarkColumnNotSupported");
    }
}
}

ImplParamDescriptor::ImplParamDescriptor(
    void* handle,
    DSI::IMessageSource* messageSource,
    Support::ILogger* log,
    Connection* connection) :
    Descriptor(handle, SQL_DESC_ALLOC_AUTO, messageSource, log, connection),
    m_records(m_header, [](SQLUSMALLINT recNo) { return new ImplParamDescriptorRecord(recNo); }, false)
{
}

void ImplParamDescriptor::GetField(
    Support::IWarningListener* listener,
    SQLUSMALLINT recNo,
    SQLSMALLINT fieldId,
    SQLPOINTER out,
    SQLINTEGER bufferLength,
    SQLINTEGER* outLength,
    bool lengthsInCharacters) const
{
    CriticalSectionLock lock(GetCriticalSection());
    if (DescriptorHelper::IsHeaderField(fieldId))
    {
        if (!IsSupportedHeaderField(fieldId))
        {
            ThrowUnknownField();
        }
        return m_header.GetField(fieldId, out, outLength);
    }
    if (!ImplParamDescriptorRecord::IsSupportedField(fieldId))
    {
        ThrowUnknownField();
    }
    CheckNotBookmark(recNo);
    GetRecordOrDefault(recNo)->GetField(listener, fieldId, out, bufferLength, outLength, lengthsInCharacters);
}

void ImplParamDescriptor::SetField(SQLUSMALLINT recNo, SQLSMALLINT fieldId, SQLPOINTER value, SQLINTEGER length)
{
    CriticalSectionLock lock(GetCriticalSection());
    if (DescriptorHelper::IsHeaderField(fieldId))
    {
        if (!IsSupportedHeaderField(fieldId))
        {
            ThrowUnknownField();
        }
        if (SQL_DESC_COUNT == fieldId)
        {
            return m_records.Resize(DescriptorHelper::ReadValue<SQLSMALLINT>(value));
        }
        return m_header.SetField(fieldId, value);
    }
    if (!ImplParamDescriptorRecord::IsSupportedField(fieldId))
    {
        ThrowUnknownField();
    }
    CheckNotBookmark(recNo);
    FindOrCreateRecord(recNo)->SetField(&GetDiagManager(), fieldId, value, length);
}

bool ImplParamDescriptor::DynamicHasRecord(SQLUSMALLINT recNo) const
{
    CriticalSectionLock lock(GetCriticalSection());
    return m_records.Has(recNo);
}

void ImplParamDescriptor::DropRecord(SQLUSMALLINT recNo)
{
    CriticalSectionLock lock(GetCriticalSection());
    m_records.Drop(recNo);
}

void ImplParamDescriptor::SetDescField(SQLUSMALLINT recNo, SQLSMALLINT fieldId, SQLPOINTER value, SQLINTEGER length)
{
    if (SQL_DESC_UNNAMED == fieldId)
    {
        CheckNotBookmark(recNo);
        if (SQL_NAMED == static_cast<SQLSMALLINT>(reinterpret_cast<std::intptr_t>(value)))
        {
            throw ErrorException(Support::DIAG_HY092, Support::ODBC_COMPONENT_ID, "DescUnnamedNotAllowed");
        }
    }
    Descriptor::SetDescField(recNo, fieldId, value, length);
}

void ImplParamDescriptor::CopyDesc(const Descriptor* source)
{
    static const SQLSMALLINT OPTIONAL_FIELDS[] = {SQL_DESC_PARAMETER_TYPE, SQL_DESC_CASE_SENSITIVE, SQL_DESC_UNNAMED};
    SQLSMALLINT count = 0;
    CopyCommonHeaderFields(source);
    GetNonStringField(0, SQL_DESC_COUNT, &count);
    CopyHeaderFieldIfPresent(source, SQL_DESC_ROWS_PROCESSED_PTR);
    m_records.Clear(false);
    for (SQLSMALLINT recNo = 1; recNo <= count; ++recNo)
    {
        if (!source->DynamicHasRecord(recNo))
        {
            continue;
        }
        CopyCommonRecordFields(source, recNo);
        if (!CopyFieldIfPresent(source, recNo, SQL_DESC_UNSIGNED))
        {
            ThrowUnknownField();
        }
        bool isComplete = true;
        for (SQLSMALLINT fieldId : OPTIONAL_FIELDS)
        {
            isComplete = isComplete && CopyFieldIfPresent(source, recNo, fieldId);
        }
        if (!isComplete)
        {
            continue;
        }
        SQLINTEGER nameLength = 0;
        source->GetField(nullptr, recNo, SQL_DESC_NAME, nullptr, 0, &nameLength, false);
        // Room for the terminator in the widest code unit.
        std::vector<unsigned char> name(static_cast<std::size_t>(nameLength) + 4);
        source->GetField(nullptr, recNo, SQL_DESC_NAME, name.data(), static_cast<SQLINTEGER>(name.size()), &nameLength, false);
        SetField(recNo, SQL_DESC_NAME, name.data(), nameLength);
    }
    m_records.Resize(count);
}

void ImplParamDescriptor::GetRecord(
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
    CheckNotBookmark(recNo);
    const ImplParamDescriptorRecord* record = GetRecordOrDefault(recNo);
    SQLINTEGER fullLength = 0;
    record->GetField(listener, SQL_DESC_NAME, name, nameBufferLength, &fullLength, true);
    if (nullptr != nameLength)
    {
        *nameLength = static_cast<SQLSMALLINT>(fullLength);
    }
    record->GetField(listener, SQL_DESC_TYPE, type, 0, nullptr, true);
    record->GetField(listener, SQL_DESC_DATETIME_INTERVAL_CODE, subType, 0, nullptr, true);
    record->GetField(listener, SQL_DESC_OCTET_LENGTH, length, 0, nullptr, true);
    record->GetField(listener, SQL_DESC_PRECISION, precision, 0, nullptr, true);
    record->GetField(listener, SQL_DESC_SCALE, scale, 0, nullptr, true);
    record->GetField(listener, SQL_DESC_NULLABLE, nullable, 0, nullptr, true);
}

void ImplParamDescriptor::SetRecord(
    SQLUSMALLINT recNo,
    SQLSMALLINT type,
    SQLSMALLINT subType,
    SQLLEN length,
    SQLSMALLINT precision,
    SQLSMALLINT scale,
    SQLPOINTER data,
    SQLLEN*,
    SQLLEN*)
{
    CriticalSectionLock lock(GetCriticalSection());
    CheckNotBookmark(recNo);
    ImplParamDescriptorRecord* record = FindOrCreateRecord(recNo);
    Support::IWarningListener* listener = &GetDiagManager();
    if (SQL_DATETIME == type)
    {
        record->SetConciseType(DescriptorHelper::GetConciseTypeForDatetimeSubcode(subType));
    }
    else if (SQL_INTERVAL == type)
    {
        record->SetConciseType(DescriptorHelper::GetConciseTypeForIntervalSubcode(subType));
    }
    else
    {
        record->SetType(type);
    }
    record->SetField(listener, SQL_DESC_OCTET_LENGTH, &length, 0);
    record->SetField(listener, SQL_DESC_PRECISION, &precision, 0);
    record->SetField(listener, SQL_DESC_SCALE, &scale, 0);
    record->SetField(listener, SQL_DESC_DATA_PTR, data, 0);
}

void ImplParamDescriptor::RejectReadOnlyField(SQLSMALLINT fieldId) const
{
    if (DESC_READ_ONLY == DescriptorHelper::GetFieldAccess(fieldId, DESC_IMPL_PARAM))
    {
        throw ErrorException(Support::DIAG_HY091, Support::ODBC_COMPONENT_ID, "ReadOnlyDescField");
    }
}

bool ImplParamDescriptor::IsSupportedHeaderField(SQLSMALLINT fieldId) const
{
    return DescriptorHelper::IsHeaderField(fieldId) &&
           (DESC_ABSENT != DescriptorHelper::GetFieldAccess(fieldId, DESC_IMPL_PARAM));
}

void ImplParamDescriptor::DropRecords()
{
    CriticalSectionLock lock(GetCriticalSection());
    m_records.Clear(false);
}

void ImplParamDescriptor::CheckSequentialRecords(SQLUSMALLINT count) const
{
    CriticalSectionLock lock(GetCriticalSection());
    m_records.CheckSequential(count);
}

ImplParamDescriptorRecord* ImplParamDescriptor::FindOrCreateRecord(SQLUSMALLINT recNo)
{
    CriticalSectionLock lock(GetCriticalSection());
    return m_records.FindOrCreate(recNo);
}

const ImplParamDescriptorRecord* ImplParamDescriptor::GetRecordOrDefault(SQLUSMALLINT recNo) const
{
    CriticalSectionLock lock(GetCriticalSection());
    const ImplParamDescriptorRecord* record = m_records.GetOrDefault(recNo);
    if (nullptr == record)
    {
        throw NoDataException(Support::orvex_wstring(L"DescRecNotFound"));
    }
    return record;
}

void ImplParamDescriptor::UpdateCount()
{
    CriticalSectionLock lock(GetCriticalSection());
    m_records.UpdateCount();
}
