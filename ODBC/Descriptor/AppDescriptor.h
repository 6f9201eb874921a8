#pragma once

#include "ODBC/Descriptor/AppDescriptorRecord.h"
#include "ODBC/Descriptor/Descriptor.h"
#include "ODBC/Descriptor/DescriptorRecordList.h"

#include <utility>

namespace Orvex
{
namespace ODBC
{
// An application row or parameter descriptor: where the application's
// buffers are and how they are typed, positioned per row or parameter set.
class AppDescriptor : public Descriptor
{
public:
    void GetField(
        Support::IWarningListener* listener,
        SQLUSMALLINT recNo,
        SQLSMALLINT fieldId,
        SQLPOINTER out,
        SQLINTEGER bufferLength,
        SQLINTEGER* outLength,
        bool lengthsInCharacters) const override;

    void SetField(SQLUSMALLINT recNo, SQLSMALLINT fieldId, SQLPOINTER value, SQLINTEGER length) override;

    bool DynamicHasRecord(SQLUSMALLINT recNo) const override;

    void DropRecord(SQLUSMALLINT recNo) override;

    void CopyDesc(const Descriptor* source) override;

    void GetRecord(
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
        SQLSMALLINT* nullable) const override;

    void SetRecord(
        SQLUSMALLINT recNo,
        SQLSMALLINT type,
        SQLSMALLINT subType,
        SQLLEN length,
        SQLSMALLINT precision,
        SQLSMALLINT scale,
        SQLPOINTER data,
        SQLLEN* stringLength,
        SQLLEN* indicator) override;

    void RejectReadOnlyField(SQLSMALLINT fieldId) const override;

    bool IsSupportedHeaderField(SQLSMALLINT fieldId) const override;

    AppDescriptorRecord* FindOrCreateRecord(SQLUSMALLINT recNo);

    // NoDataException "InvalidDescIndex" beyond the record list.
    const AppDescriptorRecord* GetRecordOrDefault(SQLUSMALLINT recNo) const;

    void UpdateCount();

    // 07002 "DescRecNotSeq" unless records 1 to n all exist.
    void CheckSequentialRecords(SQLUSMALLINT count) const;

    // The next data-at-execution parameter as (parameter set, parameter),
    // resuming after `position` unless `first`.
    bool FindNextNeedDataAtExecParamValue(bool first, std::pair<SQLULEN, SQLUSMALLINT>& position);

    // Takes the value SQL_DESC_BIND_OFFSET_PTR points at (0 without one) for
    // the execution or fetch that begins.
    void UpdateCurrentBindOffset();

    SQLLEN GetCurrentBindOffset() const { return m_currentBindOffset; }

    // Puts the record on row or parameter set `row` (from 1).
    void PositionRecord(AppDescriptorRecord& record, SQLULEN row) const;

    void SetModifiedBoundColumns(bool modified) { m_modifiedBoundColumns = modified; }
    bool HasModifiedBoundColumns() const { return m_modifiedBoundColumns; }

protected:
    AppDescriptor(
        void* handle,
        SQLSMALLINT allocType,
        DSI::IMessageSource* messageSource,
        Support::ILogger* log,
        bool hasBookmarkRecord,
        Connection* connection);

private:
    // 07009 "BookmarkColumnNotSupported" for record 0 without a bookmark record.
    void CheckBookmarkRecord(SQLUSMALLINT recNo) const;

    DescriptorRecordList<AppDescriptorRecord> m_records;
    SQLLEN m_currentBindOffset = 0;
    bool m_modifiedBoundColumns = true;
};
}
}
