/*
 * Implements what the open-cursor states share: fetching, reading columns, moving between results,
 * closing and ending transactions. The work goes through the statement's query manager, which
 * holds the current result, and methods return the next state, or null to stay. The prepared flag
 * decides where a finished cursor leads, S3 if set and S1 if not. The cursor must be closed before
 * S1 is built, because that constructor drops the query manager. Each state object borrows one
 * data wrapper from a shared pool for its whole life.
 */
#include "ODBC/Statement/StatementStateCursor.h"

#include "DSI/IResult.h"
#include "ODBC/Attributes/Attributes.h"
#include "ODBC/Attributes/EnvironmentAttributes.h"
#include "ODBC/Connection/Connection.h"
#include "ODBC/Descriptor/AppDescriptor.h"
#include "ODBC/Descriptor/DescriptorHelper.h"
#include "ODBC/Descriptor/ImplRowDescriptor.h"
#include "ODBC/Environment/Environment.h"
#include "ODBC/Exceptions/ODBCInternalException.h"
#include "ODBC/Statement/QueryManager.h"
#include "ODBC/Statement/Statement.h"
#include "ODBC/Statement/StatementAttributes.h"
#include "ODBC/Statement/StatementState1.h"
#include "ODBC/Statement/StatementState3.h"
#include "ODBC/Statement/StatementState4.h"
#include "ODBC/Statement/StatementState5.h"
#include "Support/CriticalSectionLock.h"
#include "Support/ErrorException.h"
#include "Support/TypedDataWrapper/SqlCDataPool.h"

#include <sqlext.h>

using namespace Orvex::ODBC;
using Orvex::Support::CriticalSectionLock;
using Orvex::Support::ErrorException;
using Orvex::Support::orvex_wstring;

namespace
{
// Returns a non-null manager or throws, so callers use the result unchecked.
QueryManager* RequireQueryManager(Statement* statement)
{
    QueryManager* queryManager = statement->GetQueryManager();
    if (nullptr == queryManager)
    {
        throw ODBCInternalException(orvex_wstring(L"InvalidQueryMgr"));
    }
    return queryManager;
}
}

// SQL_C_DEFAULT is a starting type; SQLGetData sets the type anew on each call.
StatementStateCursor::StatementStateCursor(Statement* statement, int stateNumber) :
    StatementState(statement, stateNumber), m_getDataTarget(DescriptorHelper::GetCDataPool()->Get(SQL_C_DEFAULT))
{
}

StatementStateCursor::~StatementStateCursor()
{
    // Gives ownership back to the pool; the wrapper must not be used after this.
    DescriptorHelper::GetCDataPool()->Release(std::move(m_getDataTarget));
}

StatementStateResult StatementStateCursor::SQLExecute()
{
    // An open cursor blocks execution either way, and the flag just picks the error. Both helpers
    // must throw, since no value is returned after them.
    if (m_statement->GetPreparedBySQLPrepare())
    {
        ThrowCursorStateError();
    }
    ThrowSequenceError();
}

std::unique_ptr<StatementState> StatementStateCursor::CloseCursorState()
{
    // Needs the manager, so it comes before any replacement of it.
    RequireQueryManager(m_statement)->CloseCursor();
    if (m_statement->GetPreparedBySQLPrepare())
    {
        // The prepared path keeps the query manager, so the statement can be executed again from
        // S3.
        m_statement->GetAttributes()->RevertToSavedSettings();
        return std::unique_ptr<StatementState>(new StatementState3(m_statement));
    }
    m_statement->ReplaceQueryManager(nullptr);
    m_statement->GetAttributes()->RevertToSavedSettings();
    return std::unique_ptr<StatementState>(new StatementState1(m_statement));
}

std::unique_ptr<StatementState> StatementStateCursor::SQLCloseCursor()
{
    return CloseCursorState();
}

std::unique_ptr<StatementState> StatementStateCursor::SQLFreeStmt(SQLUSMALLINT option)
{
    // Only SQL_CLOSE ends the cursor; other options, such as SQL_UNBIND, get the general handling.
    return (SQL_CLOSE == option) ? CloseCursorState() : StatementState::SQLFreeStmt(option);
}

StatementStateResult StatementStateCursor::SQLMoreResults()
{
    QueryManager* queryManager = RequireQueryManager(m_statement);
    if (!queryManager->MoveToNextResult())
    {
        // The last result went: the row descriptor must not describe it.
        m_statement->GetIRD()->PopulateRecords(nullptr);
        // With no result left the cursor state ends, and SQL_NO_DATA tells the application so.
        if (m_statement->GetPreparedBySQLPrepare())
        {
            return StatementStateResult{std::unique_ptr<StatementState>(new StatementState3(m_statement)), SQL_NO_DATA};
        }
        return StatementStateResult{std::unique_ptr<StatementState>(new StatementState1(m_statement)), SQL_NO_DATA};
    }
    DSI::IResult* result = queryManager->GetCurrentResult();
    if (nullptr == result)
    {
        throw ODBCInternalException(orvex_wstring(L"InvalidStmtResultType"));
    }
    // Runs before the switch, so both kinds of result are described before their state is built.
    DescribeCurrentResult();
    switch (result->GetResultType())
    {
        case DSI::RESULT_RESULT_SET:
            // A new object is needed even when this is already S5, because its constructor
            // initializes the cursor for the new result.
            return StatementStateResult{std::unique_ptr<StatementState>(new StatementState5(m_statement)), SQL_SUCCESS};
        case DSI::RESULT_ROW_COUNT:
            return StatementStateResult{std::unique_ptr<StatementState>(new StatementState4(m_statement)), SQL_SUCCESS};
        default:
            throw ODBCInternalException(orvex_wstring(L"InvalidStmtResultType"));
    }
}

std::unique_ptr<StatementState> StatementStateCursor::SQLCancel()
{
    // A function that is still running is what the application wants to cancel, so the cursor
    // stays out of it.
    if (m_statement->IsInCancelableFunction())
    {
        return StatementState::SQLCancel();
    }
    const Support::AttributeData* version =
        m_statement->GetParentConnection()->GetParentEnvironment()->GetAttributes()->GetAttribute(SQL_ATTR_ODBC_VERSION);
    // In ODBC 2 a cancel with nothing running acts like SQLFreeStmt with SQL_CLOSE. The
    // application gets warning 01S05 along with the closed cursor.
    if ((nullptr != version) && (SQL_OV_ODBC2 == version->GetInt32Value()))
    {
        m_statement->GetDiagManager().PostWarning(
            Support::DIAG_01S05, Support::ODBC_COMPONENT_ID, orvex_wstring(L"CancelTreatedAsCloseWarn"), -1, -1);
        return CloseCursorState();
    }
    // For other versions a cancel with nothing running leaves the cursor open.
    return nullptr;
}

StatementStateResult StatementStateCursor::EndTransaction(SQLSMALLINT completionType, bool keep)
{
    const SQLUSMALLINT behavior = GetCursorBehavior(completionType);
    // Any other behavior, such as SQL_CB_PRESERVE, lets the cursor outlive the transaction.
    if ((SQL_CB_DELETE != behavior) && (SQL_CB_CLOSE != behavior))
    {
        return StatementStateResult{nullptr, SQL_SUCCESS};
    }
    RequireQueryManager(m_statement)->CloseCursor();
    if (SQL_CB_DELETE == behavior)
    {
        // Deleting also discards the preparation: S1 is entered whatever the flag says, and its
        // constructor clears the flag.
        return StatementStateResult{std::unique_ptr<StatementState>(new StatementState1(m_statement)), SQL_SUCCESS};
    }
    // Tested before the prepared flag, so it wins. S4 leaves the query manager in place, and
    // SQLMoreResults can still reach later results.
    if (keep)
    {
        return StatementStateResult{std::unique_ptr<StatementState>(new StatementState4(m_statement)), SQL_SUCCESS};
    }
    if (m_statement->GetPreparedBySQLPrepare())
    {
        return StatementStateResult{std::unique_ptr<StatementState>(new StatementState3(m_statement)), SQL_SUCCESS};
    }
    return StatementStateResult{std::unique_ptr<StatementState>(new StatementState1(m_statement)), SQL_SUCCESS};
}

StatementStateResult StatementStateCursor::SQLGetData(
    SQLUSMALLINT column, SQLSMALLINT targetType, SQLPOINTER target, SQLLEN bufferLength, SQLLEN* lengthOrIndicator)
{
    // Comes first, so a refused call changes neither the wrapper nor the target.
    Check(FN_GET_DATA);
    Support::SqlCData& data = *m_getDataTarget;
    // These two types take details from the application row descriptor. SQL_ARD_TYPE cannot do
    // without a record for the column, while SQL_C_DEFAULT uses one if it exists.
    if ((SQL_ARD_TYPE == targetType) || (SQL_C_DEFAULT == targetType))
    {
        AppDescriptor* ard = m_statement->GetCurrentARD();
        // Held just for this block: the values needed are set into the wrapper here, and the read
        // below runs without this lock.
        CriticalSectionLock lock(ard->GetCriticalSection());
        const bool hasRecord = ard->DynamicHasRecord(column);
        if (SQL_ARD_TYPE == targetType)
        {
            if (!hasRecord)
            {
                throw ErrorException(Support::DIAG_07009, Support::ODBC_COMPONENT_ID, "InvalidDescIndex");
            }
            data.SetSqlCType(ard->GetRecordOrDefault(column)->GetCData().GetMetadata().GetCType());
        }
        else
        {
            data.SetSqlCType(SQL_C_DEFAULT);
        }
        // With SQL_C_DEFAULT and no record, the wrapper keeps the details its type gives it.
        if (hasRecord)
        {
            const Support::SqlCTypeMetadata& bound = ard->GetRecordOrDefault(column)->GetCData().GetMetadata();
            data.GetMetadata().SetLengthOrIntervalPrecision(bound.GetLengthOrIntervalPrecision());
            data.GetMetadata().SetPrecision(bound.GetPrecision());
            data.GetMetadata().SetScale(bound.GetScale());
        }
    }
    else
    {
        data.SetSqlCType(targetType);
        // The length of these types is the buffer size: SQL_C_CHAR with a 20-byte buffer gets
        // length 20, while SQL_C_LONG skips this step.
        if (data.GetMetadata().IsCharacterType() || data.GetMetadata().IsBinaryType())
        {
            data.GetMetadata().SetLengthOrIntervalPrecision(static_cast<SQLULEN>(bufferLength));
        }
    }
    data.SetDataBuffer(target);
    data.SetDataLength(static_cast<SQLULEN>(bufferLength));
    // The converters read the buffer length as the target's octet length.
    data.GetMetadata().SetOctetLength(static_cast<SQLULEN>(bufferLength));
    // The wrapper must be complete by now, since it carries the type, the buffer and its size to
    // the read.
    RequireQueryManager(m_statement)->GetData(column, &data, lengthOrIndicator);
    return StatementStateResult{nullptr, SQL_SUCCESS};
}

StatementStateResult StatementStateCursor::SQLSetPos(SQLUSMALLINT, SQLUSMALLINT, SQLUSMALLINT)
{
    Check(FN_SET_POS);
    // No path through this method succeeds. Other cursor types are an internal error, and
    // forward-only cursors refuse the operation with HY109.
    if (SQL_CURSOR_FORWARD_ONLY != m_statement->GetAttributes()->GetAttribute(SQL_ATTR_CURSOR_TYPE)->GetUIntNativeValue())
    {
        throw ODBCInternalException(orvex_wstring(L"InvalidCursorType"));
    }
    // Changes the message alone: on a valid row the operation is at fault, elsewhere the position
    // is.
    const bool isOnRow = RequireQueryManager(m_statement)->IsCursorOnValidRow();
    throw ErrorException(
        Support::DIAG_HY109, Support::ODBC_COMPONENT_ID, isOnRow ? "InvalidForwardSetPosOper" : "InvalidCursorPos");
}

void StatementStateCursor::SQLGetStmtAttrW(
    SQLINTEGER attribute, SQLPOINTER value, SQLINTEGER bufferLength, SQLINTEGER* stringLength)
{
    // Before the first fetch there is no current row.
    if ((SQL_ATTR_ROW_NUMBER != attribute) || (5 == GetStateNumber()))
    {
        return StatementState::SQLGetStmtAttrW(attribute, value, bufferLength, stringLength);
    }
    // The row number comes from the live cursor, not from the stored attributes. Wrapping it lets
    // the general extraction write it out.
    std::unique_ptr<Support::AttributeData> row(
        Support::AttributeData::MakeNewUIntNativeAttributeData(RequireQueryManager(m_statement)->GetCursorRow()));
    // A local takes the length, because the caller's pointer may be null and has another type.
    long length = 0;
    Attributes::ExtractAttrData(&m_statement->GetDiagManager(), row.get(), bufferLength, value, &length);
    if (nullptr != stringLength)
    {
        *stringLength = static_cast<SQLINTEGER>(length);
    }
}

void StatementStateCursor::SQLSetStmtAttrW(SQLINTEGER attribute, SQLPOINTER value, SQLINTEGER stringLength)
{
    // Settings that shape a cursor cannot change while one is open; the rest are set as usual.
    if (IsCursorAttribute(attribute))
    {
        ThrowCursorStateError();
    }
    StatementState::SQLSetStmtAttrW(attribute, value, stringLength);
}

SQLRETURN StatementStateCursor::DoFetchScroll(SQLSMALLINT orientation, SQLLEN offset)
{
    AppDescriptor* ard = m_statement->GetCurrentARD();
    ImplRowDescriptor* ird = m_statement->GetIRD();
    // The row descriptor of the application is locked before that of the driver, and both stay
    // locked during the fetch. The first gives the rowset size, the second the places for row
    // status and row count.
    CriticalSectionLock ardLock(ard->GetCriticalSection());
    CriticalSectionLock irdLock(ird->GetCriticalSection());
    return RequireQueryManager(m_statement)->FetchRowset(
        orientation,
        offset,
        ard->GetHeader().GetArraySize(),
        ird->GetHeader().GetArrayStatusPtr(),
        ird->GetHeader().GetRowsProcessedPtr());
}

SQLRETURN StatementStateCursor::DoExtendedFetch(
    SQLUSMALLINT orientation, SQLLEN offset, SQLULEN* rowCount, SQLUSMALLINT* rowStatus)
{
    QueryManager* queryManager = RequireQueryManager(m_statement);
    // The size comes from SQL_ROWSET_SIZE, not from the descriptor: with 10 here and an array size
    // of 1, ten rows are requested. The status array comes from the caller too, so the IRD is not
    // locked.
    const SQLULEN rowsetSize = m_statement->GetAttributes()->GetAttribute(SQL_ROWSET_SIZE)->GetUInt32Value();
    AppDescriptor* ard = m_statement->GetCurrentARD();
    CriticalSectionLock ardLock(ard->GetCriticalSection());
    // Counted locally, so the caller may pass a null rowCount.
    SQLULEN fetched = 0;
    const SQLRETURN code = queryManager->FetchRowset(static_cast<SQLSMALLINT>(orientation), offset, rowsetSize, rowStatus, &fetched);
    if (nullptr != rowCount)
    {
        *rowCount = fetched;
    }
    return code;
}
