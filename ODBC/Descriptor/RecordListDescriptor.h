/*
 * Routes descriptor field access either to the header or to one of the records the descriptor
 * owns. GetField and SetField first ask whether the identifier belongs to the header, then whether
 * this kind of descriptor supports it, then whether the record number is allowed, and only then
 * touch data. Operations on the record list take the descriptor's critical section, and several
 * call one another while holding it, so that lock has to be re-entrant. Subclasses learn of
 * changed bindings through OnBindingChanged.
 */
#pragma once

#include "ODBC/Descriptor/Descriptor.h"
#include "ODBC/Descriptor/DescriptorHelper.h"
#include "ODBC/Descriptor/DescriptorRecordList.h"
#include "ODBC/Exceptions/NoDataException.h"
#include "Support/CriticalSectionLock.h"
#include "Support/ErrorException.h"

namespace Orvex
{
namespace ODBC
{
// A descriptor that keeps its own records (the application descriptors and
// the parameter implementation descriptor): the field dispatch between header
// and records, and the record list operations, for the kind's record type.
template <typename Record, DescriptorKind Kind>
class RecordListDescriptor : public Descriptor
{
public:
    // Reading goes through GetRecordOrDefault rather than FindOrCreateRecord, so asking for a
    // number past the list throws instead of growing it. Header fields ignore recNo.
    void GetField(
        Support::IWarningListener* listener,
        SQLUSMALLINT recNo,
        SQLSMALLINT fieldId,
        SQLPOINTER out,
        SQLINTEGER bufferLength,
        SQLINTEGER* outLength,
        bool lengthsInCharacters) const override
    {
        Support::CriticalSectionLock lock(GetCriticalSection());
        if (DescriptorHelper::IsHeaderField(fieldId))
        {
            CheckHeaderField(fieldId);
            return m_header.GetField(fieldId, out, outLength);
        }
        CheckRecordField(fieldId);
        CheckBookmarkRecord(recNo);
        GetRecordOrDefault(recNo)->GetField(listener, fieldId, out, bufferLength, outLength, lengthsInCharacters);
    }

    // The checks come before FindOrCreateRecord, so a refused field or record number leaves the
    // list and its count as they were.
    void SetField(SQLUSMALLINT recNo, SQLSMALLINT fieldId, SQLPOINTER value, SQLINTEGER length) override
    {
        Support::CriticalSectionLock lock(GetCriticalSection());
        if (DescriptorHelper::IsHeaderField(fieldId))
        {
            CheckHeaderField(fieldId);
            if (SQL_DESC_COUNT == fieldId)
            {
                // The count is not set like the other header fields, because changing it has to
                // resize the record list too.
                m_records.Resize(DescriptorHelper::ReadValue<SQLSMALLINT>(value));
                OnBindingChanged();
                return;
            }
            return m_header.SetField(fieldId, value);
        }
        CheckRecordField(fieldId);
        // Descriptors built with this flag silently drop a write to record 0 when they have no
        // bookmark record; the others go on to CheckBookmarkRecord and get 07009. The field
        // identifier was checked above, so an unsupported one is refused even here.
        if ((0 == recNo) && m_ignoresRecordZeroWrites && !m_records.HasBookmarkRecord())
        {
            return;
        }
        CheckBookmarkRecord(recNo);
        FindOrCreateRecord(recNo)->SetField(&GetDiagManager(), fieldId, value, length);
        // Comes after the store, so an override sees the new pointer; it runs with the critical
        // section still held.
        if (SQL_DESC_DATA_PTR == fieldId)
        {
            OnBindingChanged();
        }
    }

    bool DynamicHasRecord(SQLUSMALLINT recNo) const override
    {
        Support::CriticalSectionLock lock(GetCriticalSection());
        return m_records.Has(recNo);
    }

    void DropRecord(SQLUSMALLINT recNo) override
    {
        Support::CriticalSectionLock lock(GetCriticalSection());
        if (m_records.Drop(recNo))
        {
            OnBindingChanged();
        }
    }

    // Decides from the field's access for this kind alone. SetField does not call it, so the two
    // checks are separate.
    void RejectReadOnlyField(SQLSMALLINT fieldId) const override
    {
        if (DESC_READ_ONLY == DescriptorHelper::GetFieldAccess(fieldId, Kind))
        {
            throw Support::ErrorException(Support::DIAG_HY091, Support::ODBC_COMPONENT_ID, "ReadOnlyDescField");
        }
    }

    bool IsSupportedHeaderField(SQLSMALLINT fieldId) const override
    {
        return DescriptorHelper::IsHeaderField(fieldId) && (DESC_ABSENT != DescriptorHelper::GetFieldAccess(fieldId, Kind));
    }

    // Beyond the list, the list grows and SQL_DESC_COUNT follows.
    Record* FindOrCreateRecord(SQLUSMALLINT recNo)
    {
        Support::CriticalSectionLock lock(GetCriticalSection());
        return m_records.FindOrCreate(recNo);
    }

    // Null when the record does not exist.
    Record* FindRecord(SQLUSMALLINT recNo) const
    {
        Support::CriticalSectionLock lock(GetCriticalSection());
        return m_records.Find(recNo);
    }

    // A NoDataException beyond the record list.
    const Record* GetRecordOrDefault(SQLUSMALLINT recNo) const
    {
        Support::CriticalSectionLock lock(GetCriticalSection());
        const Record* record = m_records.GetOrDefault(recNo);
        if (nullptr == record)
        {
            throw NoDataException(Support::ErrorException::AsciiKey(m_missingRecordKey));
        }
        return record;
    }

    void UpdateCount()
    {
        Support::CriticalSectionLock lock(GetCriticalSection());
        m_records.UpdateCount();
    }

    // 07002 "DescRecNotSeq" unless records 1 to n all exist.
    void CheckSequentialRecords(SQLUSMALLINT count) const
    {
        Support::CriticalSectionLock lock(GetCriticalSection());
        m_records.CheckSequential(count);
    }

protected:
    // m_records is handed m_header, which the Descriptor base has already constructed by then, so
    // the list can keep SQL_DESC_COUNT in step with its size.
    RecordListDescriptor(
        void* handle,
        SQLSMALLINT allocType,
        DSI::IMessageSource* messageSource,
        Support::ILogger* log,
        Connection* connection,
        typename DescriptorRecordList<Record>::Maker maker,
        bool hasBookmarkRecord,
        bool ignoresRecordZeroWrites,
        const char* missingRecordKey) :
        Descriptor(handle, allocType, messageSource, log, connection),
        m_records(m_header, maker, hasBookmarkRecord),
        m_ignoresRecordZeroWrites(ignoresRecordZeroWrites),
        m_missingRecordKey(missingRecordKey)
    {
    }

    // A data pointer was set, a record dropped or the count changed.
    virtual void OnBindingChanged() {}

    // 07009 "BookmarkColumnNotSupported" for record 0 without a bookmark record.
    void CheckBookmarkRecord(SQLUSMALLINT recNo) const
    {
        if ((0 == recNo) && !m_records.HasBookmarkRecord())
        {
            throw Support::ErrorException(Support::DIAG_07009, Support::ODBC_COMPONENT_ID, "BookmarkColumnNotSupported");
        }
    }

    // The part of SQLSetDescRec every kind shares: the type (from the subtype
    // for datetime and interval), the octet length, precision and scale.
    Record* SetRecordTypeAndSizes(
        SQLUSMALLINT recNo, SQLSMALLINT type, SQLSMALLINT subType, SQLLEN length, SQLSMALLINT precision, SQLSMALLINT scale)
    {
        CheckBookmarkRecord(recNo);
        Record* record = FindOrCreateRecord(recNo);
        Support::IWarningListener* listener = &GetDiagManager();
        // SQL_DATETIME and SQL_INTERVAL name only a family of types; the subcode picks the member,
        // as SQL_DATETIME with SQL_CODE_DATE means SQL_TYPE_DATE.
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
        // The sizes follow the type because in ODBC setting a type can reset precision and scale
        // to that type's defaults, which would wipe values written earlier.
        record->SetField(listener, SQL_DESC_OCTET_LENGTH, &length, 0);
        record->SetField(listener, SQL_DESC_PRECISION, &precision, 0);
        record->SetField(listener, SQL_DESC_SCALE, &scale, 0);
        return record;
    }

    // The part of SQLGetDescRecW every kind shares.
    static void GetRecordTypeAndSizes(
        Support::IWarningListener* listener,
        const Record& record,
        SQLSMALLINT* type,
        SQLSMALLINT* subType,
        SQLLEN* length,
        SQLSMALLINT* precision,
        SQLSMALLINT* scale)
    {
        // These fields are fixed-size numbers, so the buffer length is 0 and no output length is
        // asked for.
        record.GetField(listener, SQL_DESC_TYPE, type, 0, nullptr, true);
        record.GetField(listener, SQL_DESC_DATETIME_INTERVAL_CODE, subType, 0, nullptr, true);
        record.GetField(listener, SQL_DESC_OCTET_LENGTH, length, 0, nullptr, true);
        record.GetField(listener, SQL_DESC_PRECISION, precision, 0, nullptr, true);
        record.GetField(listener, SQL_DESC_SCALE, scale, 0, nullptr, true);
    }

    DescriptorRecordList<Record> m_records;

private:
    // Asks the virtual IsSupportedHeaderField, so a subclass that overrides it changes what
    // GetField and SetField accept.
    void CheckHeaderField(SQLSMALLINT fieldId) const
    {
        if (!IsSupportedHeaderField(fieldId))
        {
            throw Support::ErrorException(Support::DIAG_HY091, Support::ODBC_COMPONENT_ID, "InvalidDescFieldIdent");
        }
    }

    static void CheckRecordField(SQLSMALLINT fieldId)
    {
        if (!Record::IsSupportedField(fieldId))
        {
            throw Support::ErrorException(Support::DIAG_HY091, Support::ODBC_COMPONENT_ID, "InvalidDescFieldIdent");
        }
    }

    bool m_ignoresRecordZeroWrites;
    // Kept as a bare pointer and read when the exception is thrown, so the constructor's argument
    // must outlive the descriptor, as a string literal does.
    const char* m_missingRecordKey;
};
}
}
