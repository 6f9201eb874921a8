#pragma once

#include "DSI/IParameterManager.h"
#include "ODBC/Descriptor/ImplParamDescriptorRecord.h"
#include "ODBC/Descriptor/RecordListDescriptor.h"

#include <memory>
#include <vector>

namespace Orvex
{
namespace DSI
{
class IQueryExecutor;
}
namespace ODBC
{
class AutoPopulateParamSource;
class ExecuteParamSource;
class PushParamSource;

// The statement's parameters as the data source sees them. It has no
// bookmark record and can be neither freed nor replaced. A query executor
// describes the parameters of a prepared statement through it.
class ImplParamDescriptor :
    public RecordListDescriptor<ImplParamDescriptorRecord, DESC_IMPL_PARAM>,
    public DSI::IParameterManager
{
public:
    ImplParamDescriptor(void* handle, DSI::IMessageSource* messageSource, Support::ILogger* log, Connection* connection);
    ~ImplParamDescriptor() override;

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

    // Lets the executor register and describe the statement's parameters,
    // then checks every record; the caller has dropped the records first.
    void PopulateParameters(DSI::IQueryExecutor* executor);

    // Only while PopulateParameters runs; parameters count from 1.
    DSI::IParameterSource* RegisterParameter(std::uint16_t parameterNumber) override;

    // Sources over an existing record, owned by the caller.
    std::unique_ptr<ExecuteParamSource> MakeNewExecuteParamSource(SQLUSMALLINT parameterNumber, bool isInput);
    std::unique_ptr<PushParamSource> MakeNewPushParamSource(SQLUSMALLINT parameterNumber);

private:
    ImplParamDescriptorRecord& GetExistingRecord(SQLUSMALLINT parameterNumber);

    std::vector<std::unique_ptr<AutoPopulateParamSource>> m_populationSources;
    bool m_isRegistrationOpen = false;
};
}
}
