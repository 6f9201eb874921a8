/*
 * Supplies the behaviour that the states of an ODBC statement have in common. A call is looked up
 * in a transition table by function and state number, and either goes on or throws the matching
 * diagnostic. Calls that a state has to implement itself are refused here, while binding,
 * describing, attribute and cursor name calls are carried out directly. The prepare, execute and
 * catalog helpers work through the statement's query manager, refill the row descriptor from the
 * current result and return the state object that follows. A query must be prepared before it is
 * executed, since the execute helpers use the query manager already in place.
 */
#include "ODBC/Statement/StatementState.h"

#include "DSI/IConnection.h"
#include "DSI/IDataEngine.h"
#include "DSI/IDriver.h"
#include "DSI/IColumns.h"
#include "DSI/IResult.h"
#include "DSI/IStatement.h"
#include "ODBC/Connection/Connection.h"
#include "ODBC/Descriptor/AppDescriptor.h"
#include "ODBC/Descriptor/DescriptorHelper.h"
#include "ODBC/Descriptor/ImplParamDescriptor.h"
#include "ODBC/Descriptor/ImplRowDescriptor.h"
#include "ODBC/Driver/Driver.h"
#include "ODBC/Exceptions/InvalidCTypeException.h"
#include "ODBC/Exceptions/NoDataException.h"
#include "ODBC/Exceptions/ODBCInternalException.h"
#include "ODBC/Statement/CatalogFunctionInfo.h"
#include "ODBC/Statement/CatalogFunctionUtilities.h"
#include "ODBC/Statement/QueryExecutor.h"
#include "ODBC/Statement/QueryManager.h"
#include "ODBC/Statement/Statement.h"
#include "ODBC/Statement/StatementAttributes.h"
#include "ODBC/Statement/StatementState1.h"
#include "ODBC/Statement/StatementState2.h"
#include "ODBC/Statement/StatementState3.h"
#include "ODBC/Statement/StatementState4.h"
#include "ODBC/Statement/StatementState5.h"
#include "ODBC/Statement/StatementState8.h"
#include "ODBC/Utilities/ErrorPoster.h"
#include "ODBC/Utilities/ODBCLog.h"
#include "ODBC/Utilities/OrvexWStringHelper.h"
#include "Support/AttributeData.h"
#include "Support/CriticalSectionLock.h"
#include "Support/ErrorException.h"
#include "Support/ILogger.h"
#include "Support/IODBCStringConverter.h"
#include "Support/Platform.h"
#include "Support/TypedDataWrapper/SingletonWrapperT.h"
#include "Support/TypedDataWrapper/SqlCDataTypeUtilities.h"
#include "Support/TypedDataWrapper/SqlDataTypeUtilities.h"
#include "Support/TypedDataWrapper/TypeConversionInfo.h"

#include <sqlext.h>

#include <new>

using namespace Orvex::ODBC;
using Orvex::Support::CriticalSectionLock;
using Orvex::Support::ErrorException;
using Orvex::Support::orvex_wstring;

namespace
{
const char* const CLASS_NAME = "StatementState";

// The length is handed to the converter as it is, so SQL_NTS reaches it unchanged for a
// null-terminated text.
orvex_wstring ToWString(const SQLWCHAR* text, int length)
{
    orvex_wstring out;
    Orvex::Support::Platform::s_platform->GetODBCStringConverter()->ConvertSQLWCHARCharsToWString(
        reinterpret_cast<const unsigned char*>(text), length, false, out);
    return out;
}

// Marked as not returning, so callers can end in it without a return statement or a break.
[[noreturn]] void Throw(Orvex::Support::DiagState state, const char* key)
{
    throw ErrorException(state, Orvex::Support::ODBC_COMPONENT_ID, key);
}

// The DSI driver asks for statements in its native form.
bool WantsNativeSQL()
{
    Orvex::DSI::IDriver* driver = Driver::GetDriver()->GetDSIDriver();
    // A missing driver, a missing property or a value other than 1 all mean that the query text is
    // passed on as the application wrote it.
    const Orvex::Support::AttributeData* value =
        (nullptr == driver) ? nullptr : driver->GetProperty(static_cast<Orvex::DSI::DSIDriverPropertyKey>(10));
    return (nullptr != value) && (1 == value->GetInt32Value());
}
}

StatementCell StatementState::GetCell(StatementFunction function) const
{
    // State numbers start at 1 and columns at 0, so state 5 reads column 4. States from 11 upwards
    // share the last column, 10.
    const int column = (m_stateNumber >= 11) ? 10 : (m_stateNumber - 1);
    return STATEMENT_TRANSITIONS[function][column];
}

bool StatementState::IsCursorAttribute(SQLINTEGER attribute)
{
    switch (attribute)
    {
        case SQL_ATTR_CURSOR_TYPE:
        case SQL_ATTR_CONCURRENCY:
        case SQL_ATTR_SIMULATE_CURSOR:
        case SQL_ATTR_USE_BOOKMARKS:
        case SQL_ATTR_CURSOR_SCROLLABLE:
        case SQL_ATTR_CURSOR_SENSITIVITY:
            return true;
        default:
            return false;
    }
}

// Turns a table cell into its error and never returns, which is why the cases have no break and
// the methods below that end in this call have no return value. Cells without a case of their own,
// RULE included, end as a sequence error.
void StatementState::Refuse(StatementFunction function) const
{
    switch (GetCell(function))
    {
        case CUR:
            ThrowCursorStateError();
        case NOT_CURSOR_STMT:
            Throw(Support::DIAG_07005, "PreparedStmtNotCursorSpec");
        default:
            ThrowSequenceError();
    }
}

void StatementState::ThrowSequenceError()
{
    Throw(Support::DIAG_HY010, "FuncSeqErr");
}

void StatementState::ThrowCursorStateError()
{
    Throw(Support::DIAG_24000, "InvalidCursorState");
}

void StatementState::RefuseAttributeWhileExecuting(SQLINTEGER attribute)
{
    // Cursor attributes get HY011, the diagnostic for an attribute that cannot be set now; the
    // others are reported as a call out of sequence.
    if (IsCursorAttribute(attribute))
    {
        Throw(Support::DIAG_HY011, "AttrCantBeSetNow");
    }
    ThrowSequenceError();
}

// Passes only for a RULE cell. It comes first in the calls that use it, so a wrong state is
// reported ahead of a wrong argument and nothing has been changed by then.
void StatementState::Check(StatementFunction function) const
{
    if (RULE != GetCell(function))
    {
        Refuse(function);
    }
}

std::unique_ptr<StatementState> StatementState::SQLCancel()
{
    ODBCLog::Entrance(m_statement->GetLog(), CLASS_NAME, "SQLCancel");
    // Both conditions are needed: the flag says that a cancelable call is running, and the cancel
    // itself goes to the query manager, which may be absent. In other cases the call succeeds
    // without doing anything, and the transition table is not asked.
    if (m_statement->IsInCancelableFunction() && (nullptr != m_statement->GetQueryManager()))
    {
        m_statement->GetQueryManager()->CancelOperation();
    }
    return nullptr;
}

std::unique_ptr<StatementState> StatementState::SQLCloseCursor()
{
    // The default for a state that does not allow the call; a state that does allow it has to
    // override the method. The other methods here that consist of a refusal work the same way.
    Refuse(FN_CLOSE_CURSOR);
}

StatementStateResult StatementState::EndTransaction(SQLSMALLINT, bool)
{
    // The base version only asks the table and ignores both arguments; it hands back no new state.
    Check(FN_END_TRANSACTION);
    return StatementStateResult{nullptr, SQL_SUCCESS};
}

StatementStateResult StatementState::SQLExecDirectW(SQLWCHAR*, SQLINTEGER)
{
    Refuse(FN_EXEC_DIRECT);
}

StatementStateResult StatementState::SQLExecute()
{
    Refuse(FN_EXECUTE);
}

StatementStateResult StatementState::SQLExtendedFetch(SQLUSMALLINT, SQLLEN, SQLULEN*, SQLUSMALLINT*)
{
    Refuse(FN_EXTENDED_FETCH);
}

StatementStateResult StatementState::SQLFetch()
{
    Refuse(FN_FETCH);
}

StatementStateResult StatementState::SQLFetchScroll(SQLSMALLINT, SQLLEN)
{
    // Shares its table cell with SQLFetch, so the two calls are refused in the same states with
    // the same error, while SQLExtendedFetch has a cell of its own.
    Refuse(FN_FETCH);
}

std::unique_ptr<StatementState> StatementState::SQLFreeStmt(SQLUSMALLINT option)
{
    ODBCLog::Entrance(m_statement->GetLog(), CLASS_NAME, "SQLFreeStmt");
    switch (option)
    {
        // Closing and dropping only ask for permission here; this method releases nothing for
        // them.
        case SQL_CLOSE:
            Check(FN_FREE_STMT_CLOSE);
            return nullptr;
        case SQL_DROP:
            Check(FN_FREE_STMT_DROP);
            return nullptr;
        case SQL_UNBIND:
        case SQL_RESET_PARAMS:
        {
            // The two options share one cell. Unbinding empties the application row descriptor and
            // resetting empties the application parameter descriptor, in both cases by setting the
            // record count to 0.
            Check(FN_FREE_STMT_UNBIND_OR_RESET);
            SQLSMALLINT none = 0;
            if (SQL_UNBIND == option)
            {
                m_statement->GetCurrentARD()->SetHeaderField(SQL_DESC_COUNT, &none);
                // Marks the column bindings as changed, a step that the parameter side does not
                // have.
                m_statement->GetCurrentARD()->SetModifiedBoundColumns(true);
            }
            else
            {
                m_statement->GetCurrentAPD()->SetHeaderField(SQL_DESC_COUNT, &none);
            }
            return nullptr;
        }
        default:
            // The state is checked before the option is rejected, so in a state that refuses the
            // call the state's error wins over HY092.
            Check(FN_FREE_STMT_OTHER);
            Throw(Support::DIAG_HY092, "InvalidFreeStmtOptionIdent");
    }
}

void StatementState::SQLGetCursorNameW(SQLWCHAR* buffer, SQLSMALLINT bufferLength, SQLSMALLINT* nameLength)
{
    Check(FN_GET_CURSOR_NAME);
    OrvexWStringHelper::ExtractWStringForODBCReturnValue(
        m_statement->GetCursorName(), true, buffer, bufferLength, nameLength, &m_statement->GetDiagManager(), nullptr);
}

StatementStateResult StatementState::SQLGetData(SQLUSMALLINT, SQLSMALLINT, SQLPOINTER, SQLLEN, SQLLEN*)
{
    Refuse(FN_GET_DATA);
}

void StatementState::SQLGetStmtAttrW(SQLINTEGER attribute, SQLPOINTER value, SQLINTEGER bufferLength, SQLINTEGER* stringLength)
{
    Check(FN_GET_STMT_ATTR);
    // The row number needs a cursor positioned on a row, so this common version answers it with a
    // cursor state error instead of reading the attribute store.
    if (SQL_ATTR_ROW_NUMBER == attribute)
    {
        ThrowCursorStateError();
    }
    // The attribute store writes a long, which can be wider than SQLINTEGER, so the length goes
    // through a local before it is narrowed for the caller. The caller may pass no length pointer.
    long length = 0;
    m_statement->GetAttributes()->GetAttribute(attribute, value, bufferLength, &length);
    if (nullptr != stringLength)
    {
        *stringLength = static_cast<SQLINTEGER>(length);
    }
}

StatementStateResult StatementState::SQLMoreResults()
{
    Check(FN_MORE_RESULTS);
    // Without an override there is no further result to move to, which is reported as SQL_NO_DATA
    // and not as an error.
    return StatementStateResult{nullptr, SQL_NO_DATA};
}

StatementStateResult StatementState::SQLParamData(SQLPOINTER*)
{
    Refuse(FN_PARAM_DATA);
}

StatementStateResult StatementState::SQLPrepareW(SQLWCHAR*, SQLINTEGER)
{
    Refuse(FN_PREPARE);
}

StatementStateResult StatementState::SQLPutData(SQLPOINTER, SQLLEN)
{
    Refuse(FN_PUT_DATA);
}

void StatementState::SQLSetCursorNameW(SQLWCHAR* name, SQLSMALLINT length)
{
    Check(FN_SET_CURSOR_NAME);
    // Goes through the connection, because ODBC requires a cursor name to be unique among the
    // statements of one connection.
    m_statement->GetParentConnection()->SetCursorNameForStatement(ToWString(name, length), m_statement);
}

StatementStateResult StatementState::SQLSetPos(SQLUSMALLINT, SQLUSMALLINT, SQLUSMALLINT)
{
    Refuse(FN_SET_POS);
}

void StatementState::SQLSetStmtAttrW(SQLINTEGER attribute, SQLPOINTER value, SQLINTEGER stringLength)
{
    Check(FN_SET_STMT_ATTR);
    m_statement->GetAttributes()->SetAttribute(attribute, value, stringLength);
}

StatementStateResult StatementState::ExecuteCatalogFunction(int, const std::vector<Support::Variant>&)
{
    Refuse(FN_CATALOG);
}

// Prepares the text with the data engine and wraps the executor in a new query manager, which the
// caller then owns. The statement's own query manager is not touched here; DoPrepare installs the
// returned one.
QueryManager* StatementState::InternalPrepare(SQLWCHAR* text, SQLINTEGER length, bool isDirectExecution)
{
    orvex_wstring query = ToWString(text, length);
    Support::ILogger* log = m_statement->GetLog();
    if (nullptr != log)
    {
        log->LogDebug("Orvex::ODBC", CLASS_NAME, "InternalPrepare", "Preparing query: %s", query.GetAsUTF8().c_str());
    }
    // The translation replaces the query before the engine sees it, so everything below works on
    // the native text. The log line above still shows the application's text.
    if (WantsNativeSQL())
    {
        orvex_wstring native;
        m_statement->GetDSIStatement()->GetParentConnection()->ToNativeSQL(query, native);
        query = native;
    }
    // Holds the new query manager while the descriptors are filled, so that it is freed if one of
    // those steps throws.
    std::unique_ptr<QueryManager> queryManager;
    try
    {
        DSI::IDataEngine* engine = m_statement->GetDataEngine();
        if (isDirectExecution)
        {
            // The engine has to be told before Prepare, as the call carries no argument for it.
            engine->SetDirectExecute();
        }
        DSI::IQueryExecutor* executor = engine->Prepare(query);
        queryManager.reset(QueryManager::MakeSQLQueryManager(m_statement, executor));
        // Only a separate prepare describes parameters and columns at this point, because the
        // application may ask about them before executing. A direct execution describes its result
        // in InternalExecute, after the query has run.
        if (!isDirectExecution)
        {
            const Support::AttributeData* autoIPD = m_statement->GetAttributes()->GetAttribute(SQL_ATTR_ENABLE_AUTO_IPD);
            if (SQL_TRUE == autoIPD->GetUIntNativeValue())
            {
                // The old parameter records are dropped first, so that none of an earlier query
                // remains beyond the parameters of this one.
                m_statement->GetIPD()->DropRecords();
                m_statement->GetIPD()->PopulateParameters(executor);
            }
            // A query without a result passes null to the row descriptor in place of a column
            // list.
            DSI::IResult* result = queryManager->GetCurrentResult();
            m_statement->GetIRD()->PopulateRecords((nullptr == result) ? nullptr : result->GetSelectColumns());
        }
    }
    catch (const std::bad_alloc&)
    {
        throw ErrorException(Support::DIAG_HY000, Support::ODBC_COMPONENT_ID, "MemAllocErr");
    }
    // Gives up ownership; from here on the caller must store or delete the object.
    return queryManager.release();
}

// Validates the text, drops the old query manager and installs a new one. If the preparation
// throws, the statement is left without a query manager, so states must not count on the old query
// after such an error.
void StatementState::DoPrepare(SQLWCHAR* text, SQLINTEGER length, bool isDirectExecution)
{
    // Found before the prepared statement is dropped, so a state that keeps
    // itself on these errors still holds it.
    if (nullptr == text)
    {
        Throw(Support::DIAG_HY009, "InvalidUseOfNullPtr");
    }
    // SQL_NTS is the only negative length accepted: -3 passes as a null-terminated text, whereas
    // -1 is refused with HY090.
    if ((length < 0) && (SQL_NTS != length))
    {
        Throw(Support::DIAG_HY090, "InvalidStrOrBuffLen");
    }
    // The old query is let go before the engine prepares the next one, so the two never exist side
    // by side in the statement.
    m_statement->ReplaceQueryManager(nullptr);
    m_statement->ReplaceQueryManager(InternalPrepare(text, length, isDirectExecution));
}

// Picks the state after a prepare from the result the engine announced: state 3 when it is a
// result set, state 2 when it is not.
StatementStateResult StatementState::PrepareAndChoose(SQLWCHAR* text, SQLINTEGER length)
{
    DoPrepare(text, length, false);
    // Set after DoPrepare, so a preparation that throws does not mark the statement as prepared.
    m_statement->SetPreparedBySQLPrepare(true);
    if (HasResultSet())
    {
        return StatementStateResult{std::unique_ptr<StatementState>(new StatementState3(m_statement)), SQL_SUCCESS};
    }
    return StatementStateResult{std::unique_ptr<StatementState>(new StatementState2(m_statement)), SQL_SUCCESS};
}

// Prepares and executes in one go. A query that fails to execute is not kept, whether the failure
// arrives as SQL_ERROR or as an exception, because a direct execution leaves nothing to execute
// again.
SQLRETURN StatementState::DoExecDirect(SQLWCHAR* text, SQLINTEGER length)
{
    m_statement->SetPreparedBySQLPrepare(false);
    DoPrepare(text, length, true);
    try
    {
        const SQLRETURN code = InternalExecute(m_statement->GetQueryManager());
        if (SQL_ERROR == code)
        {
            m_statement->ReplaceQueryManager(nullptr);
        }
        return code;
    }
    catch (...)
    {
        m_statement->ReplaceQueryManager(nullptr);
        throw;
    }
}

// Runs the text and picks the following state from the return code and the kind of the current
// result. The outer guard covers the steps after the execution, such as a failing allocation of
// the state object, and drops the query manager then as well.
StatementStateResult StatementState::ExecDirectAndChoose(SQLWCHAR* text, SQLINTEGER length)
{
    const SQLRETURN code = DoExecDirect(text, length);
    try
    {
        const bool isResultSet = HasResultSet();
        // Tested ahead of the result kind, as the query has not run yet while parameter data is
        // outstanding. State 8 is told whether the query is direct and whether a result set is
        // expected, which it could not find out from the code alone.
        if (SQL_NEED_DATA == code)
        {
            return StatementStateResult{
                std::unique_ptr<StatementState>(new StatementState8(
                    m_statement, isResultSet ? NEED_DATA_DIRECT_RESULT_SET : NEED_DATA_DIRECT_NO_RESULT_SET)),
                code};
        }
        if (isResultSet)
        {
            return StatementStateResult{std::unique_ptr<StatementState>(new StatementState5(m_statement)), code};
        }
        return StatementStateResult{std::unique_ptr<StatementState>(new StatementState4(m_statement)), code};
    }
    catch (...)
    {
        m_statement->ReplaceQueryManager(nullptr);
        throw;
    }
}

// Runs the given query manager's executor, or stops with SQL_NEED_DATA when a parameter's value is
// still to be sent by the application. In that case nothing has been executed and the row
// descriptor has not been refilled.
SQLRETURN StatementState::InternalExecute(QueryManager* queryManager)
{
    AppDescriptor* apd = m_statement->GetCurrentAPD();
    // Both parameter descriptors stay locked until the method returns or throws, so the bindings
    // cannot change under a running execution through code that takes the same locks.
    // SQLBindParameter locks them in the same order, application side first; reversing one of the
    // two could deadlock.
    CriticalSectionLock apdLock(apd->GetCriticalSection());
    CriticalSectionLock ipdLock(m_statement->GetIPD()->GetCriticalSection());
    QueryExecutor* executor = queryManager->GetQueryExecutor();
    // Clears what an earlier execution left in the executor before its errors are checked and its
    // parameters are searched.
    executor->Reset();
    executor->CheckExecuteErrors();
    // The bind offset is refreshed for each execution, and before the parameter search, because
    // the application may change it between executions without binding again.
    apd->UpdateCurrentBindOffset();
    if (executor->FindNextNeedDataParam())
    {
        return SQL_NEED_DATA;
    }
    // The last point at which a cancel can stop the call before the data source starts working.
    m_statement->CheckAndThrowCanceledOperation();
    const SQLRETURN code = executor->Execute();
    // Replaces the description made at prepare time with that of the result just produced.
    DescribeCurrentResult();
    return code;
}

SQLRETURN StatementState::DoExecute()
{
    return InternalExecute(m_statement->GetQueryManager());
}

// Executes the prepared query and picks the next state. Unlike the direct path it does not drop
// the query manager on a failure, so the prepared query stays available for another execution.
StatementStateResult StatementState::ExecuteAndChoose()
{
    const SQLRETURN code = DoExecute();
    // The result of this execution decides, not the one of the prepare.
    const bool isResultSet = HasResultSet();
    if (SQL_NEED_DATA == code)
    {
        // The modes differ from those of the direct path, so that state 8 knows the query came
        // from a prepare.
        return StatementStateResult{
            std::unique_ptr<StatementState>(new StatementState8(
                m_statement, isResultSet ? NEED_DATA_PREPARED_RESULT_SET : NEED_DATA_PREPARED_NO_RESULT_SET)),
            code};
    }
    if (isResultSet)
    {
        return StatementStateResult{std::unique_ptr<StatementState>(new StatementState5(m_statement)), code};
    }
    return StatementStateResult{std::unique_ptr<StatementState>(new StatementState4(m_statement)), code};
}

// Validates the arguments, builds a query manager for the catalog function and describes its
// columns. An error in the checks leaves the previous result in place; a later error leaves the
// statement without a query manager.
void StatementState::DoExecuteCatalogFunction(int functionId, const std::vector<Support::Variant>& arguments)
{
    ODBCLog::Entrance(m_statement->GetLog(), CLASS_NAME, "ExecuteCatalogFunction");
    // With SQL_ATTR_METADATA_ID set, ODBC treats the string arguments as identifiers and not as
    // search patterns, so the validation has to know it.
    const bool metadataId =
        (SQL_TRUE == m_statement->GetAttributes()->GetAttribute(SQL_ATTR_METADATA_ID)->GetUIntNativeValue());
    CatalogFunctionId id = static_cast<CatalogFunctionId>(functionId);
    CatalogFunctionUtilities::ValidateParametersForCatalogFunction(m_statement, id, arguments, metadataId);
    CatalogFunctionUtilities::CheckOptionalFeaturesSupportedForCatalogFunction(m_statement, id, arguments);
    // The id may change here for special argument combinations of SQLTables, so it has to be
    // settled before the metadata table is looked up and the query manager is made.
    id = CatalogFunctionUtilities::CheckForSQLTablesSpecialCases(id, arguments, metadataId);
    // The arguments are constant, so the catalog is replaced in a copy. Slot 0 must exist when the
    // schema list is requested.
    std::vector<Support::Variant> request(arguments);
    if (DSI::DSI_SCHEMAONLY_METADATA == CatalogFunctionInfo::GetInstance()->GetDSIMetadataTableIdForCatalogFunctionId(id))
    {
        // The schema list is that of the current catalog.
        request[0] = CatalogFunctionUtilities::GetCurrentCatalog(m_statement, false);
    }
    // The checks have passed: only now does the previous result go.
    m_statement->ReplaceQueryManager(nullptr);
    m_statement->ReplaceQueryManager(QueryManager::MakeCatalogQueryManager(m_statement, id, request));
    try
    {
        DescribeCurrentResult();
    }
    catch (...)
    {
        m_statement->ReplaceQueryManager(nullptr);
        throw;
    }
    // A catalog result cannot be executed again, so the statement no longer counts as prepared.
    m_statement->SetPreparedBySQLPrepare(false);
}

// False without a query manager, without a current result, and for a result of another kind, such
// as one that only has a row count.
bool StatementState::HasResultSet() const
{
    QueryManager* queryManager = m_statement->GetQueryManager();
    DSI::IResult* result = (nullptr == queryManager) ? nullptr : queryManager->GetCurrentResult();
    return (nullptr != result) && (DSI::RESULT_RESULT_SET == result->GetResultType());
}

// Brings the row descriptor in line with the current result. Without a result it passes null
// instead of leaving the columns of the previous query standing.
void StatementState::DescribeCurrentResult()
{
    QueryManager* queryManager = m_statement->GetQueryManager();
    DSI::IResult* result = (nullptr == queryManager) ? nullptr : queryManager->GetCurrentResult();
    m_statement->GetIRD()->PopulateRecords((nullptr == result) ? nullptr : result->GetSelectColumns());
}

// For states that fall back to state 1 when a direct execution fails. The error is turned into a
// return value, because an exception could not carry the new state to the caller.
StatementStateResult StatementState::ExecDirectOrFallBack(SQLWCHAR* text, SQLINTEGER length)
{
    try
    {
        return ExecDirectAndChoose(text, length);
    }
    catch (...)
    {
        return FallBackToAllocated(CLASS_NAME, "SQLExecDirectW");
    }
}

StatementStateResult StatementState::CatalogOrFallBack(int functionId, const std::vector<Support::Variant>& arguments)
{
    try
    {
        DoExecuteCatalogFunction(functionId, arguments);
    }
    catch (...)
    {
        return FallBackToAllocated(CLASS_NAME, "ExecuteCatalogFunction");
    }
    // State 5 is the state ExecDirectAndChoose picks for an open result set, which a catalog
    // function delivers; no check of the result kind is made here.
    return StatementStateResult{std::unique_ptr<StatementState>(new StatementState5(m_statement)), SQL_SUCCESS};
}

// Must be called from inside a catch block, as the error to post is the exception being handled
// and is not passed as an argument. Dropping the query manager first makes sure that state 1
// starts without one.
StatementStateResult StatementState::FallBackToAllocated(const char* className, const char* functionName)
{
    m_statement->ReplaceQueryManager(nullptr);
    ErrorPoster::PostCurrent(&m_statement->GetDiagManager(), m_statement->GetLog(), className, functionName);
    return StatementStateResult{std::unique_ptr<StatementState>(new StatementState1(m_statement)), SQL_ERROR};
}

// Accepts only commit and rollback and reads the matching connection info value, which tells what
// happens to open cursors when a transaction ends that way.
SQLUSMALLINT StatementState::GetCursorBehavior(SQLSMALLINT completionType) const
{
    if ((SQL_COMMIT != completionType) && (SQL_ROLLBACK != completionType))
    {
        Throw(Support::DIAG_HY000, "InvalidTransType");
    }
    const Support::AttributeData* behavior = m_statement->GetParentConnection()->GetInfo(
        (SQL_COMMIT == completionType) ? SQL_CURSOR_COMMIT_BEHAVIOR : SQL_CURSOR_ROLLBACK_BEHAVIOR);
    return behavior->GetUInt16Value();
}

namespace
{
// The largest value the 16-bit precision field holds.
const SQLULEN MAX_PRECISION = 32767;

// Reads the count as a header field, hence record number 0. In ODBC it is the number of the
// highest record in use, not the number of bound records.
SQLSMALLINT GetRecordCount(Orvex::ODBC::Descriptor* descriptor, Orvex::Support::IWarningListener* listener)
{
    SQLSMALLINT count = 0;
    descriptor->GetField(listener, 0, SQL_DESC_COUNT, &count, 0, nullptr, false);
    return count;
}

// The character and binary types, whose column size is stored as a length by SQLBindParameter.
bool IsVariableLengthSqlType(SQLSMALLINT sqlType)
{
    switch (sqlType)
    {
        case SQL_CHAR:
        case SQL_VARCHAR:
        case SQL_LONGVARCHAR:
        case SQL_WCHAR:
        case SQL_WVARCHAR:
        case SQL_WLONGVARCHAR:
        case SQL_BINARY:
        case SQL_VARBINARY:
        case SQL_LONGVARBINARY:
            return true;
        default:
            return false;
    }
}

// The types whose column size means a precision. They are also the ones for which SQLBindParameter
// enforces the 16-bit limit.
bool TakesPrecisionFromColumnSize(SQLSMALLINT sqlType)
{
    switch (sqlType)
    {
        case SQL_NUMERIC:
        case SQL_DECIMAL:
        case SQL_FLOAT:
        case SQL_REAL:
        case SQL_DOUBLE:
            return true;
        default:
            return false;
    }
}

// The types with a seconds part, where the decimal digits count the fractional digits of the
// seconds. A date or an interval from year to month has none and is not listed.
bool TakesPrecisionFromDecimalDigits(SQLSMALLINT sqlType)
{
    switch (sqlType)
    {
        case SQL_TIME:
        case SQL_TIMESTAMP:
        case SQL_TYPE_TIME:
        case SQL_TYPE_TIMESTAMP:
        case SQL_INTERVAL_SECOND:
        case SQL_INTERVAL_DAY_TO_SECOND:
        case SQL_INTERVAL_HOUR_TO_SECOND:
        case SQL_INTERVAL_MINUTE_TO_SECOND:
            return true;
        default:
            return false;
    }
}

bool IsIntegerSqlType(SQLSMALLINT sqlType)
{
    return (SQL_INTEGER == sqlType) || (SQL_SMALLINT == sqlType) || (SQL_TINYINT == sqlType) || (SQL_BIGINT == sqlType);
}

// The tiny integer counts as unsigned on every side of this system.
bool IsUnsignedCType(SQLSMALLINT cType)
{
    return (SQL_C_UTINYINT == cType) || (SQL_C_UBIGINT == cType) || (SQL_C_ULONG == cType) || (SQL_C_USHORT == cType) ||
           (SQL_C_TINYINT == cType);
}
}

// Writes one column binding into the current application row descriptor, or removes it when the
// target is null. A bind that fails after the first checks leaves the column without a record,
// even if it was bound before.
void StatementState::SQLBindCol(
    SQLUSMALLINT column, SQLSMALLINT targetType, SQLPOINTER target, SQLLEN bufferLength, SQLLEN* lengthOrIndicator)
{
    Check(FN_BIND);
    // Column 0 is the bookmark column in ODBC; bookmarks are not supported here.
    if (0 == column)
    {
        Throw(Orvex::Support::DIAG_HYC00, "BookmarkColumnNotSupported");
    }
    if (!Orvex::Support::TypeConversionInfo::s_instance.IsSupportedCType(targetType))
    {
        Throw(Orvex::Support::DIAG_HYC00, "SqlCTypeNotSupported");
    }
    // A negative length would later be read as a huge buffer.
    if ((nullptr != target) && (bufferLength < 0))
    {
        Throw(Orvex::Support::DIAG_HY090, "InvalidStrOrBuffLen");
    }
    AppDescriptor* ard = m_statement->GetCurrentARD();
    try
    {
        CheckBindColumnNumber(column);
        // A null target means unbind. The column number has been checked by then, but the buffer
        // length was not, since it has no use in this case.
        if (nullptr == target)
        {
            ard->DropRecord(column);
            return;
        }
        try
        {
            // The type goes in first, as the length and the pointers describe a buffer of that
            // type.
            ard->SetField(column, SQL_DESC_CONCISE_TYPE, &targetType, 0);
        }
        catch (InvalidCTypeException& error)
        {
            // Only the diagnostic state changes, to the one ODBC assigns to a bad C type; the
            // component and the message of the original error are kept.
            throw ErrorException(Orvex::Support::DIAG_HY003, error.GetComponentId(), error.GetMessageKeyOrText());
        }
        ard->SetField(column, SQL_DESC_OCTET_LENGTH, &bufferLength, 0);
        // Written after type and length, because in ODBC changing those fields unbinds a record by
        // clearing its data pointer.
        ard->SetField(column, SQL_DESC_DATA_PTR, target, 0);
        // SQLBindCol has one pointer for both length and null indicator, so both fields receive
        // the same address.
        ard->SetField(column, SQL_DESC_OCTET_LENGTH_PTR, lengthOrIndicator, 0);
        ard->SetField(column, SQL_DESC_INDICATOR_PTR, lengthOrIndicator, 0);
    }
    catch (...)
    {
        // Removes a half-written record, so that a later fetch does not write through a binding
        // that was reported as failed.
        ard->DropRecord(column);
        throw;
    }
}

// Limits the column number by the open result set and by the connection's maximum, where 0 means
// that no maximum is known. Before a query exists, only the maximum applies.
void StatementState::CheckBindColumnNumber(SQLUSMALLINT column) const
{
    Orvex::Support::AttributeData* info = m_statement->GetParentConnection()->GetInfo(SQL_MAX_COLUMNS_IN_SELECT);
    const std::uint16_t maxColumns = (nullptr == info) ? 0 : info->GetUInt16Value();
    QueryManager* queryManager = m_statement->GetQueryManager();
    DSI::IResult* result = (nullptr == queryManager) ? nullptr : queryManager->GetCurrentResult();
    std::uint16_t limit = maxColumns;
    if ((nullptr != result) && (DSI::RESULT_RESULT_SET == result->GetResultType()))
    {
        // The smaller of the two bounds counts. With 12 columns and a maximum of 10 the limit is
        // 10 and column 11 gets 07009; with a maximum of 0 the limit stays 12.
        limit = result->GetSelectColumns()->GetColumnCount();
        if ((0 != maxColumns) && (maxColumns < limit))
        {
            limit = maxColumns;
        }
    }
    else if (0 == maxColumns)
    {
        // No limit known.
        return;
    }
    else if (nullptr != queryManager)
    {
        // A result without columns.
        limit = 0;
    }
    if (column > limit)
    {
        Throw(Orvex::Support::DIAG_07009, "InvalidDescIndex");
    }
}

// Splits one call over two descriptors: the application one receives the buffer, its C type and
// its length, and the implementation one receives the SQL type, direction, size and digits. The
// argument checks are complete before the locks are taken.
void StatementState::SQLBindParameter(
    SQLUSMALLINT parameter,
    SQLSMALLINT ioType,
    SQLSMALLINT valueType,
    SQLSMALLINT parameterType,
    SQLULEN columnSize,
    SQLSMALLINT decimalDigits,
    SQLPOINTER value,
    SQLLEN bufferLength,
    SQLLEN* lengthOrIndicator)
{
    Check(FN_BIND);
    const Orvex::Support::TypeConversionInfo& types = Orvex::Support::TypeConversionInfo::s_instance;
    if (!types.IsSupportedCType(valueType))
    {
        Throw(Orvex::Support::DIAG_HY003, "SqlCTypeNotSupported");
    }
    if (!types.IsSupportedSQLType(parameterType))
    {
        Throw(Orvex::Support::DIAG_HY004, "SqlTypeNotSupported");
    }
    // Both types may be supported on their own and still have no conversion between them, so the
    // pair needs its own check.
    if (!types.CanConvertCToSql(valueType, parameterType))
    {
        Throw(Orvex::Support::DIAG_07006, "DataConvNotSupported");
    }
    // Refused before any field is written, so that a failed call leaves the
    // records as they were.
    if (bufferLength < 0)
    {
        Throw(Orvex::Support::DIAG_HY090, "InvalidStrOrBuffLen");
    }
    if (0 == parameter)
    {
        Throw(Orvex::Support::DIAG_07009, "BookmarkColumnNotSupported");
    }
    // The size is later narrowed to a signed 16-bit field. Without this test a precision of 40000
    // would be stored as -25536.
    if (TakesPrecisionFromColumnSize(parameterType) && (columnSize > MAX_PRECISION))
    {
        Throw(Orvex::Support::DIAG_HY104, "InvalidPrecisionOrScale");
    }
    AppDescriptor* apd = m_statement->GetCurrentAPD();
    ImplParamDescriptor* ipd = m_statement->GetIPD();
    Orvex::Support::IWarningListener* listener = &m_statement->GetDiagManager();
    // Application side first, as in InternalExecute; the same order in both places prevents a
    // deadlock. The locks also keep the counts below valid until the error handling compares them.
    CriticalSectionLock apdLock(apd->GetCriticalSection());
    CriticalSectionLock ipdLock(ipd->GetCriticalSection());
    // Remembered so that a failure can tell a new record from an existing one. With a count of 2,
    // binding parameter 5 raises the count and the record is dropped on failure, while rebinding
    // parameter 1 leaves the count at 2 and the record stays.
    const SQLSMALLINT apdCount = GetRecordCount(apd, listener);
    const SQLSMALLINT ipdCount = GetRecordCount(ipd, listener);
    try
    {
        apd->SetField(parameter, SQL_DESC_OCTET_LENGTH_PTR, lengthOrIndicator, 0);
        apd->SetField(parameter, SQL_DESC_INDICATOR_PTR, lengthOrIndicator, 0);
        apd->SetField(parameter, SQL_DESC_CONCISE_TYPE, &valueType, 0);
        apd->SetField(parameter, SQL_DESC_OCTET_LENGTH, &bufferLength, 0);
        ipd->SetField(parameter, SQL_DESC_CONCISE_TYPE, &parameterType, 0);
        ipd->SetField(parameter, SQL_DESC_PARAMETER_TYPE, &ioType, 0);
        // Column size and decimal digits go to the fields that fit the SQL type. A VARCHAR of 50
        // stores length 50, a DECIMAL of 10 and 2 stores precision 10 and scale 2, and a timestamp
        // with 3 digits stores precision 3. A type outside these groups, such as a date, stores
        // neither.
        if (IsVariableLengthSqlType(parameterType))
        {
            ipd->SetField(parameter, SQL_DESC_LENGTH, &columnSize, 0);
        }
        else if (TakesPrecisionFromColumnSize(parameterType))
        {
            // The value fits, because sizes above MAX_PRECISION were refused before the locks were
            // taken.
            SQLSMALLINT precision = static_cast<SQLSMALLINT>(columnSize);
            ipd->SetField(parameter, SQL_DESC_PRECISION, &precision, 0);
            if ((SQL_NUMERIC == parameterType) || (SQL_DECIMAL == parameterType))
            {
                ipd->SetField(parameter, SQL_DESC_SCALE, &decimalDigits, 0);
            }
        }
        else if (IsIntegerSqlType(parameterType))
        {
            // The sign of an integer parameter is taken from the C type. A buffer that is not an
            // integer, such as a character string, says nothing about it, so the field is left
            // alone.
            if (Orvex::Support::SingletonWrapperT<Orvex::Support::SqlCDataTypeUtilities>::s_instance->IsIntegerType(valueType))
            {
                SQLSMALLINT isUnsigned = IsUnsignedCType(valueType) ? SQL_TRUE : SQL_FALSE;
                ipd->SetField(parameter, SQL_DESC_UNSIGNED, &isUnsigned, SQL_IS_SMALLINT);
            }
        }
        else if (TakesPrecisionFromDecimalDigits(parameterType))
        {
            ipd->SetField(parameter, SQL_DESC_PRECISION, &decimalDigits, 0);
        }
        // The data pointer comes last, when the other fields are complete: in ODBC it is what
        // makes the record bound, and setting type or length afterwards would clear it again.
        apd->SetField(parameter, SQL_DESC_DATA_PTR, value, 0);
    }
    catch (...)
    {
        // A record the call created goes again; an earlier one keeps what was written.
        if (GetRecordCount(apd, listener) != apdCount)
        {
            apd->DropRecord(parameter);
        }
        if (GetRecordCount(ipd, listener) != ipdCount)
        {
            ipd->DropRecord(parameter);
        }
        throw;
    }
}

void StatementState::SQLNumResultCols(SQLSMALLINT* columnCount)
{
    Check(FN_NUM_COLS_OR_PARAMS);
    // A missing output pointer is accepted, but only after the state check, so a call out of
    // sequence is still reported.
    if (nullptr == columnCount)
    {
        return;
    }
    try
    {
        // A row descriptor without data means a statement without columns, so the exception
        // becomes a count of 0.
        m_statement->GetIRD()->GetHeaderField(SQL_DESC_COUNT, columnCount, nullptr);
    }
    catch (NoDataException&)
    {
        *columnCount = 0;
    }
}

// Copies the description of one result column to the outputs the caller supplied; each of them may
// be null. An unknown column is refused before an output is written.
void StatementState::SQLDescribeColW(
    SQLUSMALLINT column,
    SQLWCHAR* name,
    SQLSMALLINT bufferLength,
    SQLSMALLINT* nameLength,
    SQLSMALLINT* dataType,
    SQLULEN* columnSize,
    SQLSMALLINT* decimalDigits,
    SQLSMALLINT* nullable)
{
    Check(FN_DESCRIBE_COL);
    ImplRowDescriptor* ird = m_statement->GetIRD();
    Orvex::Support::IWarningListener* listener = &m_statement->GetDiagManager();
    // Held over all reads, so that name, type and size come from the same description of the
    // column.
    CriticalSectionLock lock(ird->GetCriticalSection());
    if (!ird->HasRecord(column))
    {
        Throw(Orvex::Support::DIAG_07009, "InvalidDescIndex");
    }
    // The length alone can be asked for by passing no name buffer. It is read into a 32-bit local
    // because the descriptor writes an SQLINTEGER, while the caller's variable has 16 bits.
    if ((nullptr != name) || (nullptr != nameLength))
    {
        SQLINTEGER length = 0;
        ird->GetField(listener, column, SQL_DESC_NAME, name, bufferLength, &length, true);
        if (nullptr != nameLength)
        {
            *nameLength = static_cast<SQLSMALLINT>(length);
        }
    }
    // Read even when the caller does not want the type, since the choice of the decimal digits
    // field depends on it.
    SQLSMALLINT type = 0;
    ird->GetField(listener, column, SQL_DESC_CONCISE_TYPE, &type, 0, nullptr, true);
    if (nullptr != dataType)
    {
        *dataType = type;
    }
    if (nullptr != columnSize)
    {
        ird->GetField(listener, column, SQL_DESC_LENGTH, columnSize, 0, nullptr, true);
    }
    if (nullptr != decimalDigits)
    {
        // For times and timestamps the digits are those of the fractional seconds, kept as a
        // precision; other types report their scale. A timestamp with 3 fractional digits gives 3,
        // and a DECIMAL of 10 and 2 gives 2.
        const bool isTime =
            (SQL_TIME == type) || (SQL_TIMESTAMP == type) || (SQL_TYPE_TIME == type) || (SQL_TYPE_TIMESTAMP == type);
        ird->GetField(listener, column, isTime ? SQL_DESC_PRECISION : SQL_DESC_SCALE, decimalDigits, 0, nullptr, true);
    }
    if (nullptr != nullable)
    {
        ird->GetField(listener, column, SQL_DESC_NULLABLE, nullable, 0, nullptr, true);
    }
}

// Relies on the transition table to let this call through only in states that hold a query
// manager.
void StatementState::SQLNumParams(SQLSMALLINT* parameterCount)
{
    Check(FN_NUM_COLS_OR_PARAMS);
    if (nullptr != parameterCount)
    {
        *parameterCount = static_cast<SQLSMALLINT>(m_statement->GetQueryManager()->GetNumParams());
    }
}

// Reads the parameter's description from the implementation parameter descriptor, which a prepare
// fills when automatic population is on and which SQLBindParameter writes as well.
void StatementState::SQLDescribeParam(
    SQLUSMALLINT parameter, SQLSMALLINT* dataType, SQLULEN* parameterSize, SQLSMALLINT* decimalDigits, SQLSMALLINT* nullable)
{
    Check(FN_DESCRIBE_PARAM);
    ImplParamDescriptor* ipd = m_statement->GetIPD();
    // Needed for the decimal digits too, so it is read whether or not the caller asked for the
    // type. This read comes first, so an error for the parameter number is raised before an output
    // is written.
    SQLSMALLINT type = 0;
    ipd->GetField(nullptr, parameter, SQL_DESC_CONCISE_TYPE, &type, 0, nullptr, false);
    if (nullptr != parameterSize)
    {
        ipd->GetField(nullptr, parameter, SQL_DESC_LENGTH, parameterSize, 0, nullptr, false);
    }
    if (nullptr != nullable)
    {
        ipd->GetField(nullptr, parameter, SQL_DESC_NULLABLE, nullable, 0, nullptr, false);
    }
    if (nullptr != dataType)
    {
        *dataType = type;
    }
    if (nullptr == decimalDigits)
    {
        return;
    }
    // Exact numbers report their scale, and types with fractional seconds report their precision.
    // In the remaining cases the output is set to 0 and not left as the caller had it.
    if ((SQL_NUMERIC == type) || (SQL_DECIMAL == type))
    {
        ipd->GetField(nullptr, parameter, SQL_DESC_SCALE, decimalDigits, 0, nullptr, false);
    }
    else if (TakesPrecisionFromDecimalDigits(type) && (SQL_TIME != type) && (SQL_TIMESTAMP != type))
    {
        ipd->GetField(nullptr, parameter, SQL_DESC_PRECISION, decimalDigits, 0, nullptr, false);
    }
    else
    {
        *decimalDigits = 0;
    }
}

// Reports the row count of the current result, or -1, ODBC's value for an unknown count, when the
// result has none. A missing query manager or result is an internal error, because the state check
// should only admit executed statements.
void StatementState::SQLRowCount(SQLLEN* rowCount)
{
    Check(FN_ROW_COUNT);
    if (nullptr == rowCount)
    {
        return;
    }
    QueryManager* queryManager = m_statement->GetQueryManager();
    if (nullptr == queryManager)
    {
        throw ODBCInternalException(orvex_wstring(L"InvalidQueryMgr"));
    }
    DSI::IResult* result = queryManager->GetCurrentResult();
    if (nullptr == result)
    {
        throw ODBCInternalException(orvex_wstring(L"InvalidExecResults"));
    }
    *rowCount = result->HasRowCount() ? static_cast<SQLLEN>(result->GetRowCount()) : -1;
}

// Names the descriptor fields that SQLColAttribute does not offer. Other ids pass, even unknown
// ones, and are sorted out later by the field kind in DoColAttributeAllFields.
bool StatementState::IsSQLColAttributeField(SQLUSMALLINT field)
{
    switch (field)
    {
        case SQL_DESC_ARRAY_STATUS_PTR:
        case SQL_DESC_DATETIME_INTERVAL_PRECISION:
        case SQL_DESC_ROWS_PROCESSED_PTR:
        case SQL_DESC_DATETIME_INTERVAL_CODE:
        case SQL_DESC_ALLOC_TYPE:
            return false;
        default:
            return true;
    }
}

void StatementState::SQLColAttributeW(
    SQLUSMALLINT column,
    SQLUSMALLINT field,
    SQLPOINTER characterAttribute,
    SQLSMALLINT bufferLength,
    SQLSMALLINT* stringLength,
    SQLLEN* numericAttribute)
{
    Check(FN_COL_ATTRIBUTE);
    const int state = GetStateNumber();
    // States 2 and 4 are the prepared and the executed state without a result set. There are no
    // columns to describe, so only the column count can be asked for; another field gets 07005.
    if ((2 == state) || (4 == state))
    {
        if (SQL_DESC_COUNT != field)
        {
            Throw(Orvex::Support::DIAG_07005, "PreparedStmtNotCursorSpec");
        }
        return DoColAttributeOnlyCount(stringLength, numericAttribute);
    }
    DoColAttributeAllFields(column, field, characterAttribute, bufferLength, stringLength, numericAttribute);
}

void StatementState::DoColAttributeOnlyCount(SQLSMALLINT* stringLength, SQLLEN* numericAttribute)
{
    ODBCLog::Entrance(m_statement->GetLog(), CLASS_NAME, "SQLColAttribute");
    if (nullptr != numericAttribute)
    {
        ImplRowDescriptor* ird = m_statement->GetIRD();
        CriticalSectionLock lock(ird->GetCriticalSection());
        SQLSMALLINT count = 0;
        // As in SQLNumResultCols, a descriptor without data counts as having no columns.
        try
        {
            ird->GetHeaderField(SQL_DESC_COUNT, &count, nullptr);
        }
        catch (NoDataException&)
        {
            count = 0;
        }
        *numericAttribute = count;
    }
    if (nullptr != stringLength)
    {
        *stringLength = static_cast<SQLSMALLINT>(sizeof(SQLLEN));
    }
}

// Reads one field of one column and delivers it as a string or as a number widened to SQLLEN,
// depending on the kind of the field. A numeric field with no output pointer is skipped without an
// error.
void StatementState::DoColAttributeAllFields(
    SQLUSMALLINT column,
    SQLUSMALLINT field,
    SQLPOINTER characterAttribute,
    SQLSMALLINT bufferLength,
    SQLSMALLINT* stringLength,
    SQLLEN* numericAttribute)
{
    ImplRowDescriptor* ird = m_statement->GetIRD();
    Orvex::Support::IWarningListener* listener = &m_statement->GetDiagManager();
    CriticalSectionLock lock(ird->GetCriticalSection());
    if (!IsSQLColAttributeField(field))
    {
        Throw(Orvex::Support::DIAG_HY091, "InvalidColAttrFieldIdent");
    }
    SQLSMALLINT fieldId = static_cast<SQLSMALLINT>(field);
    // Starts with the size of a numeric result, 8 bytes on a 64-bit platform. Only a string field
    // overwrites it with the length of the text.
    SQLINTEGER length = static_cast<SQLINTEGER>(sizeof(SQLLEN));
    try
    {
        // Must run before the switch, because the replaced field id decides which kind is read.
        // For example, the octet length of a DECIMAL column is answered with its display size.
        if ((nullptr != numericAttribute) && ((SQL_DESC_LENGTH == fieldId) || (SQL_DESC_OCTET_LENGTH == fieldId)))
        {
            // Approximate numbers have a precision, exact ones a display size, rather than a length.
            SQLSMALLINT type = 0;
            ird->GetField(nullptr, column, SQL_DESC_CONCISE_TYPE, &type, 0, nullptr, true);
            Orvex::Support::SqlDataTypeUtilities* types =
                Orvex::Support::SingletonWrapperT<Orvex::Support::SqlDataTypeUtilities>::s_instance;
            if ((SQL_DESC_LENGTH == fieldId) && types->IsApproximateNumericType(type))
            {
                fieldId = SQL_DESC_PRECISION;
            }
            else if ((SQL_DESC_OCTET_LENGTH == fieldId) && types->IsExactNumericType(type))
            {
                fieldId = SQL_DESC_DISPLAY_SIZE;
            }
        }
        switch (DescriptorHelper::GetFieldType(fieldId))
        {
            case DESC_KIND_STRING:
                ird->GetField(listener, column, fieldId, characterAttribute, bufferLength, &length, false);
                break;
            case DESC_KIND_SMALLINT:
                if (nullptr != numericAttribute)
                {
                    // The descriptor writes a 16-bit value, so it goes into a local of that width
                    // first. Written straight to the output, it would leave the other bytes of the
                    // SQLLEN as they were.
                    SQLSMALLINT value = 0;
                    ird->GetField(listener, column, fieldId, &value, 0, nullptr, false);
                    *numericAttribute = value;
                }
                break;
            case DESC_KIND_USMALLINT:
            case DESC_KIND_INTEGER:
            case DESC_KIND_UINTEGER:
                if (nullptr != numericAttribute)
                {
                    SQLINTEGER value = 0;
                    ird->GetField(listener, column, fieldId, &value, 0, nullptr, false);
                    *numericAttribute = value;
                }
                break;
            case DESC_KIND_LEN:
            case DESC_KIND_ULEN:
                if (nullptr != numericAttribute)
                {
                    // These kinds are as wide as SQLLEN, so the descriptor can write to the output
                    // directly.
                    ird->GetField(listener, column, fieldId, numericAttribute, 0, nullptr, false);
                }
                break;
            default:
                Throw(Orvex::Support::DIAG_HY091, "InvalidDescFieldIdent");
        }
    }
    catch (NoDataException&)
    {
        // The descriptor reports a column it has no record for as missing data; the application
        // gets the diagnostic for a wrong column number instead.
        Throw(Orvex::Support::DIAG_07009, "InvalidDescIndex");
    }
    if (nullptr != stringLength)
    {
        *stringLength = static_cast<SQLSMALLINT>(length);
    }
}
