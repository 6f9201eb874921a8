/*
 * Holds the application's bindings as records and moves those records from row to row or from one
 * parameter set to the next. UpdateCurrentBindOffset has to run before positioning, because
 * PositionRecord uses the offset saved there and not the application's live value.
 * FindNextNeedDataAtExecParamValue positions records as it searches, so a record it has visited
 * stays on the last set examined.
 */
#include "ODBC/Descriptor/AppDescriptor.h"

#include "ODBC/Descriptor/DescriptorHelper.h"
#include "ODBC/Exceptions/NoDataException.h"
#include "Support/CriticalSectionLock.h"
#include "Support/ErrorException.h"

#include <sqlext.h>

using namespace Orvex::ODBC;
using Orvex::Support::CriticalSectionLock;
using Orvex::Support::ErrorException;

AppDescriptor::AppDescriptor(
    void* handle,
    SQLSMALLINT allocType,
    DSI::IMessageSource* messageSource,
    Support::ILogger* log,
    bool hasBookmarkRecord,
    Connection* connection) :
    RecordListDescriptor(
        handle,
        allocType,
        messageSource,
        log,
        connection,
        [](SQLUSMALLINT) { return new AppDescriptorRecord(); },
        hasBookmarkRecord,
        true,
        "InvalidDescIndex")
{
}

void AppDescriptor::CopyDesc(const Descriptor* source)
{
    SQLSMALLINT count = 0;
    CopyCommonHeaderFields(source);
    // Read back from this descriptor, since CopyCommonHeaderFields has just stored the source's
    // count here.
    GetNonStringField(0, SQL_DESC_COUNT, &count);
    CopyHeaderFieldIfPresent(source, SQL_DESC_ARRAY_SIZE);
    CopyHeaderFieldIfPresent(source, SQL_DESC_BIND_OFFSET_PTR);
    CopyHeaderFieldIfPresent(source, SQL_DESC_BIND_TYPE);
    m_records.Clear(true);
    SetModifiedBoundColumns(true);
    for (SQLSMALLINT recNo = m_records.HasBookmarkRecord() ? 0 : 1; recNo <= count; ++recNo)
    {
        if (!source->DynamicHasRecord(recNo))
        {
            // A record absent from the source stays absent here, which is why the list is sized to
            // the count only after the loop.
            continue;
        }
        CopyCommonRecordFields(source, recNo);
        CopyFieldIfPresent(source, recNo, SQL_DESC_INDICATOR_PTR);
        CopyFieldIfPresent(source, recNo, SQL_DESC_OCTET_LENGTH_PTR);
        // The data pointer goes last: setting the type unbinds it, and binding checks the type and
        // sizes already copied.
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
    GetRecordTypeAndSizes(listener, *GetRecordOrDefault(recNo), type, subType, length, precision, scale);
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
    AppDescriptorRecord* record = SetRecordTypeAndSizes(recNo, type, subType, length, precision, scale);
    Support::IWarningListener* listener = &GetDiagManager();
    record->SetField(listener, SQL_DESC_OCTET_LENGTH_PTR, stringLength, 0);
    record->SetField(listener, SQL_DESC_INDICATOR_PTR, indicator, 0);
    // Bound after the type, sizes and length pointers, through the descriptor's own SetField and
    // not the record's.
    SetField(recNo, SQL_DESC_DATA_PTR, data, 0);
}

bool AppDescriptor::FindNextNeedDataAtExecParamValue(bool first, std::pair<SQLULEN, SQLUSMALLINT>& position)
{
    CriticalSectionLock lock(GetCriticalSection());
    const SQLUSMALLINT count = static_cast<SQLUSMALLINT>(m_header.GetCount());
    const SQLUSMALLINT* operations = m_header.GetArrayStatusPtr();
    SQLULEN set = first ? 1 : position.first;
    SQLUSMALLINT parameter = first ? 1 : static_cast<SQLUSMALLINT>(position.second + 1);
    // The last parameter of a set was returned before, so the search moves to the next set. With 3
    // parameters, (1, 3) resumes at (2, 1), while (1, 2) resumes at (1, 3).
    if (!first && (position.second >= count))
    {
        ++set;
        parameter = 1;
    }
    for (; set <= m_header.GetArraySize(); ++set, parameter = 1)
    {
        // The operation array is optional and counts from 0, so set 1 is element 0; an ignored set
        // is skipped whole.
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
            // The indicator and length addresses depend on the set, so the record must be moved
            // before they are read.
            PositionRecord(*record, set);
            const SQLLEN* indicator = record->GetIndicatorAddress();
            // A null parameter needs no data, whatever its length value says.
            if ((nullptr != indicator) && (SQL_NULL_DATA == *indicator))
            {
                continue;
            }
            const SQLLEN* octetLength = record->GetOctetLengthAddress();
            // Either SQL_DATA_AT_EXEC (-2) or a value made by SQL_LEN_DATA_AT_EXEC counts: a
            // length of 10 is encoded as -110, which is below the offset of -100.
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
    // The value is copied, so later changes by the application take effect only at the next call.
    const SQLLEN* offset = m_header.GetBindOffsetPtr();
    m_currentBindOffset = (nullptr == offset) ? 0 : *offset;
}

void AppDescriptor::PositionRecord(AppDescriptorRecord& record, SQLULEN row, SQLSMALLINT resolvedCType) const
{
    record.Position(row, m_currentBindOffset, m_header.GetBindType(), resolvedCType);
}
