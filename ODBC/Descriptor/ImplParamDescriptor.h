#pragma once

#include "ODBC/Descriptor/ImplParamDescriptorRecord.h"
#include "ODBC/Descriptor/RecordListDescriptor.h"

namespace Orvex
{
namespace ODBC
{
// The statement's parameters as the data source sees them. It has no
// bookmark record and can be neither freed nor replaced.
class ImplParamDescriptor : public RecordListDescriptor<ImplParamDescriptorRecord, DESC_IMPL_PARAM>
{
public:
    ImplParamDescriptor(void* handle, DSI::IMessageSource* messageSource, Support::ILogger* log, Connection* connection);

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

    // Ignores both length pointers.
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

    // Frees every record; SQL_DESC_COUNT becomes 0.
    void DropRecords();
};
}
}
