/*
 * Holds the parameter records of a statement and fills them from three sides: field by field from
 * the application, by copying another descriptor, or from a query executor that describes the
 * parameters itself. In the last case PopulateParameters opens a registration window, the executor
 * calls back into RegisterParameter for each parameter, and the finished records are checked once
 * the window has closed. Later, execute and push sources are built over records that already
 * exist. The record list is shared by all these paths and guarded by the descriptor's critical
 * section.
 */
#include "ODBC/Descriptor/ImplParamDescriptor.h"

#include "DSI/CallbackException.h"
#include "DSI/IQueryExecutor.h"
#include "ODBC/Descriptor/DescriptorHelper.h"
#include "ODBC/Exceptions/NoDataException.h"
#include "ODBC/Exceptions/ODBCInternalException.h"
#include "ODBC/Parameters/AutoPopulateParamSource.h"
#include "ODBC/Parameters/ExecuteParamSource.h"
#include "ODBC/Parameters/PushParamSource.h"
#include "Support/CriticalSectionLock.h"
#include "Support/ErrorException.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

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
}

ImplParamDescriptor::ImplParamDescriptor(
    void* handle,
    DSI::IMessageSource* messageSource,
    Support::ILogger* log,
    Connection* connection) :
    RecordListDescriptor(
        handle,
        SQL_DESC_ALLOC_AUTO,
        messageSource,
        log,
        connection,
        [](SQLUSMALLINT recNo) { return new ImplParamDescriptorRecord(recNo); },
        false,
        false,
        "DescRecNotFound")
{
}

ImplParamDescriptor::~ImplParamDescriptor() = default;

void ImplParamDescriptor::SetDescField(SQLUSMALLINT recNo, SQLSMALLINT fieldId, SQLPOINTER value, SQLINTEGER length)
{
    // This field carries its value in the pointer argument itself, not in memory it points to, so
    // the value is cast back to an integer and compared without being dereferenced.
    if (SQL_DESC_UNNAMED == fieldId)
    {
        CheckBookmarkRecord(recNo);
        if (SQL_NAMED == static_cast<SQLSMALLINT>(reinterpret_cast<std::intptr_t>(value)))
        {
            throw ErrorException(Support::DIAG_HY092, Support::ODBC_COMPONENT_ID, "DescUnnamedNotAllowed");
        }
    }
    Descriptor::SetDescField(recNo, fieldId, value, length);
}

// Header fields come first, then each record the source has, then the final record count. What a
// record receives depends on the fields its source supports: the common fields and
// SQL_DESC_UNSIGNED are required, the rest is optional.
void ImplParamDescriptor::CopyDesc(const Descriptor* source)
{
    static const SQLSMALLINT OPTIONAL_FIELDS[] = {SQL_DESC_PARAMETER_TYPE, SQL_DESC_CASE_SENSITIVE, SQL_DESC_UNNAMED};
    SQLSMALLINT count = 0;
    CopyCommonHeaderFields(source);
    // The count is read from this descriptor after the header copy and before the records are
    // cleared, since clearing them resets the count to 0.
    GetNonStringField(0, SQL_DESC_COUNT, &count);
    CopyHeaderFieldIfPresent(source, SQL_DESC_ROWS_PROCESSED_PTR);
    m_records.Clear(false);
    for (SQLSMALLINT recNo = 1; recNo <= count; ++recNo)
    {
        // Gaps in the source stay gaps here. With a count of 4 and only records 1 and 3 present,
        // just those two are copied.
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
            // The first field the source lacks stops the copying of the later ones, because the
            // left operand is then false. The name is skipped for that record too.
            isComplete = isComplete && CopyFieldIfPresent(source, recNo, fieldId);
        }
        if (!isComplete)
        {
            continue;
        }
        SQLINTEGER nameLength = 0;
        // The first call passes no buffer and asks only for the length in bytes; the second
        // fetches the text. A name of 10 bytes gets a 14-byte buffer.
        source->GetField(nullptr, recNo, SQL_DESC_NAME, nullptr, 0, &nameLength, false);
        // Room for the terminator in the widest code unit.
        std::vector<unsigned char> name(static_cast<std::size_t>(nameLength) + 4);
        source->GetField(nullptr, recNo, SQL_DESC_NAME, name.data(), static_cast<SQLINTEGER>(name.size()), &nameLength, false);
        SetField(recNo, SQL_DESC_NAME, name.data(), nameLength);
    }
    // Restores the full count when the last records of the source were missing and so created
    // nothing here.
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
    CheckBookmarkRecord(recNo);
    const ImplParamDescriptorRecord* record = GetRecordOrDefault(recNo);
    SQLINTEGER fullLength = 0;
    // The buffer length and the returned length are in characters here, unlike in CopyDesc, which
    // asks for bytes. The length goes through a local because the record reports an SQLINTEGER and
    // the caller expects an SQLSMALLINT.
    record->GetField(listener, SQL_DESC_NAME, name, nameBufferLength, &fullLength, true);
    if (nullptr != nameLength)
    {
        *nameLength = static_cast<SQLSMALLINT>(fullLength);
    }
    GetRecordTypeAndSizes(listener, *record, type, subType, length, precision, scale);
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
    // The data pointer is set last on purpose: the record does not store it but takes it as the
    // signal to check its consistency, so type, length, precision and scale must already be in
    // place.
    SetRecordTypeAndSizes(recNo, type, subType, length, precision, scale)
        ->SetField(&GetDiagManager(), SQL_DESC_DATA_PTR, data, 0);
}

void ImplParamDescriptor::DropRecords()
{
    CriticalSectionLock lock(GetCriticalSection());
    m_records.Clear(false);
}

// The lock is held across the callback, and RegisterParameter takes it again on the same thread,
// so the critical section has to be re-entrant.
void ImplParamDescriptor::PopulateParameters(DSI::IQueryExecutor* executor)
{
    CriticalSectionLock lock(GetCriticalSection());
    m_isRegistrationOpen = true;
    try
    {
        executor->PopulateParameters(this);
    }
    catch (...)
    {
        // Closes the window and frees the sources on failure as well, so a failed executor cannot
        // leave registration open. Records created before the exception are kept.
        m_isRegistrationOpen = false;
        m_populationSources.clear();
        throw;
    }
    m_isRegistrationOpen = false;
    // The sources handed to the executor die here, so it must not keep their pointers after its
    // PopulateParameters returns.
    m_populationSources.clear();
    // Slot 0 is skipped and empty slots are allowed. With 4 slots, records 1 to 3 are looked up
    // and those that exist are checked.
    for (SQLUSMALLINT recNo = 1; recNo < m_records.GetSlotCount(); ++recNo)
    {
        const ImplParamDescriptorRecord* record = m_records.Find(recNo);
        if (nullptr != record)
        {
            record->CheckConsistency(record->GetMetadata().GetSqlType(), &record->GetMetadata());
        }
    }
}

// Returns a source through which the executor describes one parameter. The descriptor keeps
// ownership, and the pointer is good until PopulateParameters ends.
Orvex::DSI::IParameterSource* ImplParamDescriptor::RegisterParameter(std::uint16_t parameterNumber)
{
    if (0 == parameterNumber)
    {
        throw DSI::CallbackException(Support::ODBC_COMPONENT_ID, Support::orvex_wstring(L"InvalidParamRegistIndex"));
    }
    CriticalSectionLock lock(GetCriticalSection());
    if (!m_isRegistrationOpen)
    {
        throw DSI::BadStateException(Support::ODBC_COMPONENT_ID, Support::orvex_wstring(L"ParamRegistNotPermit"));
    }
    try
    {
        // The vector holds pointers to separately allocated sources, so its growth does not move
        // the ones already returned.
        m_populationSources.push_back(std::make_unique<AutoPopulateParamSource>(FindOrCreateRecord(parameterNumber)));
    }
    catch (ErrorException& error)
    {
        // The executor sits on the other side of the DSI interface, so an ODBC error is turned
        // into a callback exception before it leaves.
        ImplParamSource::ThrowAsCallback(error);
    }
    return m_populationSources.back().get();
}

std::unique_ptr<ExecuteParamSource> ImplParamDescriptor::MakeNewExecuteParamSource(
    SQLUSMALLINT parameterNumber, bool isInput)
{
    // The source works on the descriptor's own record, not on a copy, so the records must not be
    // dropped while the source is in use. The same holds for the push source below.
    return std::make_unique<ExecuteParamSource>(&GetExistingRecord(parameterNumber), isInput);
}

std::unique_ptr<PushParamSource> ImplParamDescriptor::MakeNewPushParamSource(SQLUSMALLINT parameterNumber)
{
    return std::make_unique<PushParamSource>(&GetExistingRecord(parameterNumber));
}

// Throws instead of creating a record, unlike RegisterParameter. The lock covers the lookup alone;
// the returned reference is used after it is released.
ImplParamDescriptorRecord& ImplParamDescriptor::GetExistingRecord(SQLUSMALLINT parameterNumber)
{
    CriticalSectionLock lock(GetCriticalSection());
    ImplParamDescriptorRecord* record = m_records.Find(parameterNumber);
    if (nullptr == record)
    {
        throw ODBCInternalException(Support::orvex_wstring(L"DescRecNotFound"));
    }
    return *record;
}
