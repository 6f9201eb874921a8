#pragma once

#include "ODBC/Descriptor/Descriptor.h"

namespace Orvex
{
namespace DSI
{
class IColumn;
class IColumns;
}
namespace ODBC
{
class Statement;

// The statement's result columns as the data source describes them. It
// keeps no records: every record field is read from the current result's
// columns, which it does not own.
class ImplRowDescriptor : public Descriptor
{
public:
    ImplRowDescriptor(void* handle, DSI::IMessageSource* messageSource, Support::ILogger* log, Statement* statement);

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

    // Describes `columns` (null: no columns) from now on. The statement calls
    // it before the result that owns them goes away.
    void PopulateRecords(DSI::IColumns* columns);

    bool HasRecord(SQLUSMALLINT recNo) const;

    // NoDataException "DescRecNotFound" for a record beyond the columns.
    DSI::IColumn* GetColumn(SQLUSMALLINT recNo) const;

    void GetRecordField(
        Support::IWarningListener* listener,
        DSI::IColumn* column,
        SQLSMALLINT fieldId,
        SQLPOINTER out,
        SQLINTEGER bufferLength,
        SQLINTEGER* outLength,
        bool lengthsInCharacters) const;

private:
    // HY007 "StmtNotPrep" before the first population.
    void CheckPopulated() const;

    Statement* m_statement;
    DSI::IColumns* m_columns = nullptr;
    bool m_isPopulated = false;
};
}
}
