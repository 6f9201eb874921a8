#include "ODBC/Descriptor/AppDescriptor.h"

#include "ODBC/Descriptor/DescriptorHelper.h"
#include "ODBC/Exceptions/NoDataException.h"
#include "Support/CriticalSectionLock.h"
#include "Support/ErrorException.h"

#include <sqlext.h>

using namespace Orvex::ODBC;
using Orvex::Support::CriticalSectionLock;
using Orvex::Support::ErrorException;

namespace
{
[[noreturn]] void ThrowUnknownField()
{
    throw ErrorException(Orvex::Support::DIAG_HY091, Orvex::Support::ODBC_COMPONENT_ID, "InvalidDescFieldIdent");
}
}

AppDescriptor::AppDescriptor(
    void* handle,
    SQLSMALLINT allocType,
    DSI::IMessageSource* messageSource,
    Support::ILogger* log,
    bool hasBookmarkRecord,
    Connection* connection) :
    Descriptor(handle, allocType, messageSource, log, connection),
    m_records(m_header, [](SQLUSMALLINT) { return new AppDescriptorRecord(); }, hasBookmarkRecord)
{
}

void AppDescriptor::CheckBookmarkRecord(SQLUSMALLINT recNo) const
{
    if ((0 == recNo) && !m_records.HasBookmarkRecord())
    {
        throw ErrorException(Support::DIAG_07009, Support::ODBC_COMPONENT_ID, "BookmarkColumnNotSupported");
    }
}

void AppDescriptor::GetField(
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
    if (!AppDescriptorRecord::IsSupportedField(fieldId))
    {
        ThrowUnknownField();
    }
    CheckBookmarkRecord(recNo);
    GetRecordOrDefault(recNo)->GetField(listener, fieldId, out, bufferLength, outLength, lengthsInCharacters);
}

void AppDescriptor::SetField(SQLUSMALLINT recNo, SQLSMALLINT fieldId, SQLPOINTER value, SQLINTEGER length)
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
            m_records.Resize(DescriptorHelper::ReadValue<SQLSMALLINT>(value));
            m_modifiedBoundColumns = true;
            return;
        }
        return m_header.SetField(fieldId, value);
    }
    if (!AppDescriptorRecord::IsSupportedField(fieldId))
    {
        ThrowUnknownField();
    }
    if ((0 == recNo) && !m_records.HasBookmarkRecord())
    {
        return;
    }
    FindOrCreateRecord(recNo)->SetField(&GetDiagManager(), fieldId, value, length);
    if (SQL_DESC_DATA_PTR == fieldId)
    {
        m_modifiedBoundColumns = true;
    }
}

bool AppDescriptor::DynamicHasRecord(SQLUSMALLINT recNo) const
{
    CriticalSectionLock lock(GetCriticalSection());
    return m_records.Has(recNo);
}

void AppDescriptor::DropRecord(SQLUSMALLINT recNo)
{
    CriticalSectionLock lock(GetCriticalSection());
    if (m_records.Drop(recNo))
    {
        m_modifiedBoundColumns = true;
    }
}

void AppDescriptor::CopyDesc(const Descriptor* source)
{
    SQLSMALLINT count = 0;
    CopyCommonHeaderFields(source);
    GetNonStringField(0, SQL_DESC_COUNT, &count);
    CopyHeaderFieldIfPresent(source, SQL_DESC_ARRAY_SIZE);
    CopyHeaderFieldIfPresent(source, SQL_DESC_BIND_OFFSET_PTR);
    CopyHeaderFieldIfPresent(source, SQL_DESC_BIND_TYPE);
    m_records.Clear(true);
    m_modifiedBoundColumns = true;
    for (SQLSMALLINT recNo = m_records.HasBookmarkRecord() ? 0 : 1; recNo <= count; ++recNo)
    {
        if (!source->DynamicHasRecord(recNo))
        {
            continue;
        }
        CopyCommonRecordFields(source, recNo);
        CopyFieldIfPresent(source, recNo, SQL_DESC_INDICATOR_PTR);
        CopyFieldIfPresent(source, recNo, SQL_DESC_OCTET_LENGTH_PTR);
        CopyFieldIfPresent(source, recNo, SQL_DESC_DATA_PTR);
    }
    m_records.Resize(count);
}

void AppDescriptor::GetRecord(
    Support::IWarningListener* listener,
    SQLUSMALLINT recNo,
    SQLWCHAR*,
    SQLSMALLINT,
    SQLSMALLINT*,
    SQLSMALLINT* type,
    SQLSMALLINT* subType,
    SQLLEN* length,
    SQLSMALLINT* precision,
    SQLSMALLINT* scale,
    SQLSMALLINT*) const
{
    CriticalSectionLock lock(GetCriticalSection());
    CheckBookmarkRecord(recNo);
    const AppDescriptorRecord* record = GetRecordOrDefault(recNo);
    record->GetField(listener, SQL_DESC_TYPE, type, 0, nullptr, true);
    record->GetField(listener, SQL_DESC_DATETIME_INTERVAL_CODE, subType, 0, nullptr, true);
    record->GetField(listener, SQL_DESC_OCTET_LENGTH, length, 0, nullptr, true);
    record->GetField(listener, SQL_DESC_PRECISION, precision, 0, nullptr, true);
    record->GetField(listener, SQL_DESC_SCALE, scale, 0, nullptr, true);
}

void AppDescriptor::SetRecord(
    SQLUSMALLINT recNo,
    SQLSMALLINT type,
    SQLSMALLINT subType,
    SQLLEN length,
    SQLSMALLINT precision,
    SQLSMALLINT scale,
    SQLPOINTER data,
    SQLLEN* stringLength,
    SQLLEN* indicator)
{
    CriticalSectionLock lock(GetCriticalSection());
    CheckBookmarkRecord(recNo);
    AppDescriptorRecord* record = FindOrCreateRecord(recNo);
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
    record->SetField(listener, SQL_DESC_OCTET_LENGTH_PTR, stringLength, 0);
    record->SetField(listener, SQL_DESC_INDICATOR_PTR, indicator, 0);
    SetField(recNo, SQL_DESC_DATA_PTR, data, 0);
}

void AppDescriptor::RejectReadOnlyField(SQLSMALLINT fieldId) const
{
    if (DESC_READ_ONLY == DescriptorHelper::GetFieldAccess(fieldId, DESC_APPLICATION))
    {
        throw ErrorException(Support::DIAG_HY091, Support::ODBC_COMPONENT_ID, "ReadOnlyDescField");
    }
}

bool AppDescriptor::IsSupportedHeaderField(SQLSMALLINT fieldId) const
{
    return DescriptorHelper::IsHeaderField(fieldId) &&
           (DESC_ABSENT != DescriptorHelper::GetFieldAccess(fieldId, DESC_APPLICATION));
}

AppDescriptorRecord* AppDescriptor::FindOrCreateRecord(SQLUSMALLINT recNo)
{
    CriticalSectionLock lock(GetCriticalSection());
    return m_records.FindOrCreate(recNo);
}

const AppDescriptorRecord* AppDescriptor::GetRecordOrDefault(SQLUSMALLINT recNo) const
{
    CriticalSectionLock lock(GetCriticalSection());
    const AppDescriptorRecord* record = m_records.GetOrDefault(recNo);
    if (nullptr == record)
    {
        throw NoDataException(Support::orvex_wstring(L"InvalidDescIndex"));
    }
    return record;
}

void AppDescriptor::UpdateCount()
{
    CriticalSectionLock lock(GetCriticalSection());
    m_records.UpdateCount();
}

void AppDescriptor::CheckSequentialRecords(SQLUSMALLINT count) const
{
    CriticalSectionLock lock(GetCriticalSection());
    m_records.CheckSequential(count);
}

bool AppDescriptor::FindNextNeedDataAtExecParamValue(bool first, std::pair<SQLULEN, SQLUSMALLINT>& position)
{
    CriticalSectionLock lock(GetCriticalSection());
    const SQLUSMALLINT count = static_cast<SQLUSMALLINT>(m_header.GetCount());
    const SQLUSMALLINT* operations = m_header.GetArrayStatusPtr();
    SQLULEN set = first ? 1 : position.first;
    SQLUSMALLINT parameter = first ? 1 : static_cast<SQLUSMALLINT>(position.second + 1);
    if (!first && (position.second >= count))
    {
        ++set;
        parameter = 1;
    }
    for (; set <= m_header.GetArraySize(); ++set, parameter = 1)
    {
        if ((nullptr != operations) && (SQL_PARAM_IGNORE == operations[set - 1]))
        {
            continue;
        }
        for (; parameter <= count; ++parameter)
        {
            AppDescriptorRecord* record = m_records.Find(parameter);
            if (nullptr == record)
            {
                continue;
            }
            PositionRecord(*record, set);
            const SQLLEN* indicator = record->GetIndicatorAddress();
            if ((nullptr != indicator) && (SQL_NULL_DATA == *indicator))
            {
                continue;
            }
            const SQLLEN* octetLength = record->GetOctetLengthAddress();
            if ((nullptr != octetLength) &&
                ((SQL_DATA_AT_EXEC == *octetLength) || (*octetLength <= SQL_LEN_DATA_AT_EXEC_OFFSET)))
            {
                position = std::make_pair(set, parameter);
                return true;
            }
        }
    }
    return false;
}

void AppDescriptor::UpdateCurrentBindOffset()
{
    CriticalSectionLock lock(GetCriticalSection());
    const SQLLEN* offset = m_header.GetBindOffsetPtr();
    m_currentBindOffset = (nullptr == offset) ? 0 : *offset;
}

void AppDescriptor::PositionRecord(AppDescriptorRecord& record, SQLULEN row) const
{
    record.Position(row, m_currentBindOffset, m_header.GetBindType());
}
