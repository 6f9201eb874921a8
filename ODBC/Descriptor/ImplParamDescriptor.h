#pragma once

#include "ODBC/Descriptor/Descriptor.h"
#include "ODBC/Descriptor/DescriptorRecordList.h"
#include "ODBC/Descriptor/ImplParamDescriptorRecord.h"

namespace Orvex
{
namespace ODBC
{
// The statement's parameters as the data source sees them. It has no
// bookmark record and can be neither freed nor replaced.
class ImplParamDescriptor : public Descriptor
{
public:
    ImplParamDescriptor(void* handle, DSI::IMessageSource* messageSource, Support::ILogger* log, Connection* connection);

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

    // SQL_DESC_UNNAMED cannot be set on record 0 nor to SQL_NAMED.
    void SetDescField(SQLUSMALLINT recNo, SQLSMALLINT fieldId, SQLPOINTER value, SQLINTEGER length) override;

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

    // Frees every record; SQL_DESC_COUNT becomes 0.
    void DropRecords();

    // 07002 "DescRecNotSeq" unless records 1 to n all exist.
    void CheckSequentialRecords(SQLUSMALLINT count) const;

    ImplParamDescriptorRecord* FindOrCreateRecord(SQLUSMALLINT recNo);

    // NoDataException "DescRecNotFound" beyond the record list.
    const ImplParamDescriptorRecord* GetRecordOrDefault(SQLUSMALLINT recNo) const;

    void UpdateCount();

private:
    DescriptorRecordList<ImplParamDescriptorRecord> m_records;
};
}
}
