/*
 * Runs the ODBC calls of one statement handle by passing each to the current state object, which
 * returns a return code, the next state, or neither. Two wrappers carry the common work: locking,
 * clearing diagnostics, moving to the next state and turning exceptions into SQL_ERROR. m_mainLock
 * serializes the calls, while m_flagLock guards the state pointer, the query manager and the
 * cancel flags. SQLCancel takes just m_flagLock, so it can get in while a cancelable call runs.
 * The statement also owns its four implicit descriptors, the data engine and the query manager,
 * whose lifetimes depend on each other.
 */
#include "ODBC/Statement/Statement.h"

#include "DSI/IConnection.h"
#include "DSI/IDataEngine.h"
#include "DSI/IStatement.h"
#include "DSI/DSIStateExceptions.h"
#include "ODBC/Connection/Connection.h"
#include "ODBC/Descriptor/ImplParamDescriptor.h"
#include "ODBC/Descriptor/ImplRowDescriptor.h"
#include "ODBC/Descriptor/ImplicitAppDescriptor.h"
#include "ODBC/Driver/Driver.h"
#include "ODBC/Exceptions/ODBCInternalException.h"
#include "ODBC/Exceptions/NoDataException.h"
#include "ODBC/Statement/QueryManager.h"
#include "ODBC/Statement/StatementAttributes.h"
#include "ODBC/Statement/StatementState1.h"
#include "ODBC/Utilities/ErrorPoster.h"
#include "ODBC/Utilities/ODBCLog.h"
#include "Support/CriticalSectionLock.h"
#include "Support/ErrorException.h"
#include "Support/ILogger.h"

#include <atomic>
#include <string>

using namespace Orvex::ODBC;
using Orvex::Support::CriticalSectionLock;
using Orvex::Support::orvex_wstring;

namespace
{
std::atomic<Statement::Creator> s_creator(nullptr);
}

const std::vector<orvex_wstring> Statement::s_reservedCursorNamePrefixes = Statement::InitReservedCursorNamePrefixes();

std::vector<orvex_wstring> Statement::InitReservedCursorNamePrefixes()
{
    // The constructor builds the generated name from entry 0, so the order counts: a handle of
    // value 4096 gives SQL_CUR4096.
    return {orvex_wstring(L"SQL_CUR"), orvex_wstring(L"SQLCUR")};
}

Statement::Statement(void* handle, Connection* connection) :
    m_handle(handle),
    m_connection(connection),
    m_diagManager(connection->GetDSIConnection()->GetMessageSource(), orvex_wstring(L""), orvex_wstring(L""))
{
    DSI::IConnection* dsiConnection = connection->GetDSIConnection();
    m_dsiStatement.reset(dsiConnection->CreateStatement());
    m_attributes.reset(new StatementAttributes(this, connection->GetAttributes()));
    m_log = dsiConnection->GetLog();
    m_dsiStatement->RegisterWarningListener(&m_diagManager);
    // InitializeDescriptors copies the locale and the 2.x flag from m_diagManager, so both must be
    // set before it runs.
    m_diagManager.SetLocale(connection->GetDiagManager().GetLocale());
    m_diagManager.SetIs2x(connection->GetDiagManager().Is2x());
    // The destructor does not run for a constructor that throws, so descriptors already registered
    // with the driver have to be taken out here, before the members that own them are destroyed.
    try
    {
        InitializeDescriptors(dsiConnection->GetMessageSource());
        const orvex_wstring name(s_reservedCursorNamePrefixes[0] + orvex_wstring(
            std::to_string(reinterpret_cast<std::uintptr_t>(handle))));
        // The data source is told directly, since SetCursorName would refuse this name for its
        // reserved prefix.
        m_dsiStatement->NotifyCursorNameChange(name);
        m_cursorName = name;
        m_state.reset(new StatementState1(this));
    }
    catch (...)
    {
        UnregisterDescriptors();
        throw;
    }
}

Statement::~Statement()
{
    // The order matters. The manager goes first, because closing its cursor touches the current
    // ARD and its executor came from an engine; then the engines, then the DSI statement that made
    // them.
    m_queryManager.reset();
    m_queryManagerEngine.reset();
    m_dataEngine.reset();
    m_dsiStatement.reset();
    m_state.reset();
    m_attributes.reset();
    if (m_currentAPD->IsExplicit())
    {
        m_currentAPD->UnregisterListener(this);
    }
    // A descriptor serving as both APD and ARD was registered once, so it is unregistered once, by
    // the block above.
    if ((m_currentARD != m_currentAPD) && m_currentARD->IsExplicit())
    {
        m_currentARD->UnregisterListener(this);
    }
    UnregisterDescriptors();
}

Statement* Statement::Create(void* handle, Connection* connection)
{
    Creator creator = s_creator.load();
    return (nullptr == creator) ? new Statement(handle, connection) : creator(handle, connection);
}

void Statement::SetCreator(Creator creator)
{
    s_creator.store(creator);
}

void Statement::InitializeDescriptors(DSI::IMessageSource* messageSource)
{
    Driver* driver = Driver::GetDriver();
    // Gives a new descriptor the statement's locale and ODBC 2.x behaviour before the driver can
    // hand it out by its handle.
    const auto prepare = [this](Descriptor& descriptor) {
        descriptor.GetDiagManager().SetLocale(m_diagManager.GetLocale());
        descriptor.GetDiagManager().SetIs2x(m_diagManager.Is2x());
    };
    // Each descriptor is stored in its member before it is registered, so after a failure halfway
    // UnregisterDescriptors can tell from the null members which ones were reached.
    m_ipd.reset(new ImplParamDescriptor(driver->GenerateDescriptorHandle(), messageSource, m_log, m_connection));
    prepare(*m_ipd);
    driver->RegisterImplDescriptor(m_ipd->GetHandle(), m_ipd.get());
    m_ird.reset(new ImplRowDescriptor(driver->GenerateDescriptorHandle(), messageSource, m_log, this));
    prepare(*m_ird);
    driver->RegisterImplDescriptor(m_ird->GetHandle(), m_ird.get());
    m_apd.reset(new ImplicitAppDescriptor(driver->GenerateDescriptorHandle(), messageSource, m_log, false, m_connection));
    prepare(*m_apd);
    driver->RegisterAppDescriptor(m_apd->GetHandle(), m_apd.get());
    m_ard.reset(new ImplicitAppDescriptor(driver->GenerateDescriptorHandle(), messageSource, m_log, true, m_connection));
    prepare(*m_ard);
    driver->RegisterAppDescriptor(m_ard->GetHandle(), m_ard.get());
    m_currentAPD = m_apd.get();
    m_currentARD = m_ard.get();
}

// The driver is given raw pointers, so this must run while the descriptors still exist. The null
// tests serve a constructor that failed before all four were made.
void Statement::UnregisterDescriptors()
{
    Driver* driver = Driver::GetDriver();
    if (nullptr != m_ipd)
    {
        driver->UnregisterImplDescriptor(m_ipd->GetHandle());
    }
    if (nullptr != m_ird)
    {
        driver->UnregisterImplDescriptor(m_ird->GetHandle());
    }
    if (nullptr != m_apd)
    {
        driver->UnregisterAppDescriptor(m_apd->GetHandle());
    }
    if (nullptr != m_ard)
    {
        driver->UnregisterAppDescriptor(m_ard->GetHandle());
    }
}

AppDescriptor* Statement::GetImplicitARD() const
{
    return m_ard.get();
}

AppDescriptor* Statement::GetImplicitAPD() const
{
    return m_apd.get();
}

bool Statement::IsOriginalImplicitARD(const AppDescriptor* descriptor) const
{
    // Compares with the statement's own descriptor, not the current one, so the answer stays the
    // same while an explicit descriptor is in use.
    return descriptor == m_ard.get();
}

bool Statement::IsOriginalImplicitAPD(const AppDescriptor* descriptor) const
{
    return descriptor == m_apd.get();
}

// The statement keeps one listener registration per explicit descriptor, even when it fills both
// roles. If X is APD and ARD, replacing the ARD skips the unregistering because the APD still
// needs it; replacing the APD later does it. The descriptor must not be null; to go back to the
// implicit one, pass that one.
void Statement::SetARDExplicitDescriptor(AppDescriptor* descriptor)
{
    if (m_currentARD->IsExplicit() && (m_currentARD != m_currentAPD))
    {
        m_currentARD->UnregisterListener(this);
    }
    if (descriptor->IsExplicit() && (descriptor != m_currentAPD))
    {
        descriptor->RegisterListener(this);
    }
    m_currentARD = descriptor;
}

// Mirrors SetARDExplicitDescriptor; a change to the registration rule has to be made in both.
void Statement::SetAPDExplicitDescriptor(AppDescriptor* descriptor)
{
    if (m_currentAPD->IsExplicit() && (m_currentAPD != m_currentARD))
    {
        m_currentAPD->UnregisterListener(this);
    }
    if (descriptor->IsExplicit() && (descriptor != m_currentARD))
    {
        descriptor->RegisterListener(this);
    }
    m_currentAPD = descriptor;
}

void Statement::DropDescriptor(Descriptor* descriptor)
{
    if (!descriptor->IsExplicit())
    {
        throw ODBCInternalException(orvex_wstring(L"DropImplicitAppDesc"));
    }
    const bool isAPD = (descriptor == m_currentAPD);
    const bool isARD = (descriptor == m_currentARD);
    if (!isAPD && !isARD)
    {
        throw ODBCInternalException(orvex_wstring(L"ExplAppDescNotFound"));
    }
    // With one descriptor in both roles, the first call finds the ARD still using it and keeps the
    // registration; the second finds the roles apart and removes it. Dropping thus ends with
    // exactly one unregistering.
    if (isAPD)
    {
        SetAPDExplicitDescriptor(m_apd.get());
    }
    if (isARD)
    {
        SetARDExplicitDescriptor(m_ard.get());
    }
}

void Statement::SetCursorName(const orvex_wstring& name)
{
    CriticalSectionLock lock(m_mainLock);
    for (const orvex_wstring& prefix : s_reservedCursorNamePrefixes)
    {
        // Only the leading characters are compared, so SQL_CURSOR1 is refused as well. The length
        // test keeps a name shorter than the prefix from matching.
        if ((name.GetLength() >= prefix.GetLength()) && (0 == name.Compare(prefix, prefix.GetLength(), true)))
        {
            throw Support::ErrorException(Support::DIAG_34000, Support::ODBC_COMPONENT_ID, "CursorNameBeginWithReservedPrefix");
        }
    }
    // The data source hears of the name first; if it throws, m_cursorName keeps the old one.
    m_dsiStatement->NotifyCursorNameChange(name);
    m_cursorName = name;
}

namespace
{
const char* const CLASS_NAME = "Statement";
}

void Statement::ReplaceDataEngine()
{
    std::unique_ptr<DSI::IDataEngine> engine(m_dsiStatement->CreateDataEngine());
    // The DSI statement may return the engine already held. Releasing the second pointer to it
    // prevents a double delete.
    if (engine.get() == m_dataEngine.get())
    {
        engine.release();
        return;
    }
    // A cursor still reads through the executor the older engine made.
    if ((nullptr != m_queryManager) && (nullptr == m_queryManagerEngine))
    {
        m_queryManagerEngine = std::move(m_dataEngine);
    }
    m_dataEngine = std::move(engine);
}

void Statement::ReplaceQueryManager(QueryManager* queryManager)
{
    // SQLCancel holds this lock during its whole call into the state, so the manager cannot be
    // deleted under it.
    Support::CriticalSectionLock lock(m_flagLock);
    // Resetting the pointer to the object it already owns would delete that object and leave it
    // dangling.
    if (queryManager == m_queryManager.get())
    {
        return;
    }
    // The row descriptor must not keep the columns of a result that goes.
    if (nullptr != m_queryManager)
    {
        m_ird->PopulateRecords(nullptr);
    }
    m_queryManager.reset(queryManager);
    // A new manager comes from the current engine; an older engine can go.
    m_queryManagerEngine.reset();
}

// Null means "stay in this state". The old state object is deleted here, so no reference to it may
// be used afterwards. RunExclusive and SQLCancel already hold m_flagLock when they call this, so
// the lock has to allow a second entry by the same thread.
void Statement::TransitionState(std::unique_ptr<StatementState> next)
{
    if (nullptr == next)
    {
        return;
    }
    Support::CriticalSectionLock lock(m_flagLock);
    m_state = std::move(next);
}

bool Statement::HasCursor()
{
    // Takes only the flag lock, so the answer is available while a cancelable call holds
    // m_mainLock.
    Support::CriticalSectionLock lock(m_flagLock);
    return m_state->HasCursor();
}

int Statement::GetStateNumber()
{
    Support::CriticalSectionLock lock(m_flagLock);
    return m_state->GetStateNumber();
}

void Statement::CheckAndThrowCanceledOperation()
{
    Support::CriticalSectionLock lock(m_flagLock);
    // Both flags are needed: a cancel that arrives between calls leaves its request set until the
    // next call clears it, and must not throw in the meantime.
    if (m_isInCancelableCall && m_isCancelRequested)
    {
        throw DSI::OperationCanceledException(Support::ODBC_COMPONENT_ID, orvex_wstring(L"OperationCanceled"));
    }
}

SQLRETURN Statement::Finish(SQLRETURN code)
{
    // Only plain success is raised to SQL_SUCCESS_WITH_INFO; codes such as SQL_NO_DATA or
    // SQL_NEED_DATA pass unchanged even when there are warnings.
    return ((SQL_SUCCESS == code) && m_diagManager.HasWarning()) ? SQL_SUCCESS_WITH_INFO : code;
}

// Meant for use inside a catch block, as in both wrappers: the exception is not an argument here.
SQLRETURN Statement::Fail(const char* functionName)
{
    ErrorPoster::PostCurrent(&m_diagManager, m_log, CLASS_NAME, functionName);
    return SQL_ERROR;
}

// Holds m_mainLock for the whole call but m_flagLock just for moments, which leaves room for
// SQLCancel on another thread. An exception from the operation skips the transition, so the
// statement stays in its earlier state.
template <typename Operation>
SQLRETURN Statement::RunCancelable(const char* functionName, bool takesNewEngine, Operation operation)
{
    Support::CriticalSectionLock lock(m_mainLock);
    {
        Support::CriticalSectionLock flags(m_flagLock);
        // Clearing the request drops a cancel meant for an earlier moment. Once
        // m_isInCancelableCall is set, SQLCancel no longer replaces m_state, so the reference
        // passed to the operation stays valid.
        m_isCancelRequested = false;
        m_isInCancelableCall = true;
    }
    // Declared after the main lock and therefore destroyed before it: the flag is cleared while
    // m_mainLock is still held. The other way round, it could wipe out the flag of a call just
    // starting on another thread. It also runs after Fail, so the error is posted while SQLCancel
    // still leaves the diagnostics alone.
    struct CallEnd
    {
        Statement* statement;
        ~CallEnd()
        {
            Support::CriticalSectionLock flags(statement->m_flagLock);
            statement->m_isInCancelableCall = false;
        }
    } callEnd{this};
    ODBCLog::Entrance(m_log, CLASS_NAME, functionName);
    m_diagManager.Clear();
    try
    {
        if (takesNewEngine)
        {
            // Done inside the try block, so that a data source failing to make an engine is
            // reported as SQL_ERROR like other failures.
            ReplaceDataEngine();
        }
        StatementStateResult result = operation(*m_state);
        TransitionState(std::move(result.next));
        return Finish(result.code);
    }
    catch (...)
    {
        return Fail(functionName);
    }
}

// Keeps both locks to the end, so SQLCancel on another thread waits until the operation is over
// instead of interrupting it. The locks are taken in the order main, then flag; code that takes
// m_mainLock while holding only m_flagLock could deadlock with this.
template <typename Operation>
SQLRETURN Statement::RunExclusive(const char* functionName, bool clearsDiagnostics, Operation operation)
{
    Support::CriticalSectionLock lock(m_mainLock);
    Support::CriticalSectionLock flags(m_flagLock);
    m_isCancelRequested = false;
    m_isInCancelableCall = false;
    ODBCLog::Entrance(m_log, CLASS_NAME, functionName);
    if (clearsDiagnostics)
    {
        m_diagManager.Clear();
    }
    try
    {
        StatementStateResult result = operation(*m_state);
        TransitionState(std::move(result.next));
        return Finish(result.code);
    }
    catch (...)
    {
        return Fail(functionName);
    }
}

namespace
{
// A state call that returns only a next state, or nothing.
StatementStateResult Next(std::unique_ptr<StatementState> next)
{
    return StatementStateResult{std::move(next), SQL_SUCCESS};
}

StatementStateResult Done()
{
    // The null state makes TransitionState do nothing, so calls ending with this leave the state
    // as it is.
    return StatementStateResult{nullptr, SQL_SUCCESS};
}

void LogAttribute(Orvex::Support::ILogger* log, const char* functionName, SQLINTEGER attribute)
{
    if (nullptr != log)
    {
        log->LogInfo("Orvex::ODBC", CLASS_NAME, functionName, "Attribute: %d", static_cast<int>(attribute));
    }
}
}

// This call, SQLExecDirectW and the catalog functions start a new query and so ask for a new
// engine. The others pass false and work on the engine of the query already there.
SQLRETURN Statement::SQLPrepareW(SQLWCHAR* text, SQLINTEGER length)
{
    return RunCancelable("SQLPrepareW", true, [&](StatementState& state) { return state.SQLPrepareW(text, length); });
}

SQLRETURN Statement::SQLExecDirectW(SQLWCHAR* text, SQLINTEGER length)
{
    return RunCancelable("SQLExectDirectW", true, [&](StatementState& state) { return state.SQLExecDirectW(text, length); });
}

SQLRETURN Statement::ExecuteCatalogFunction(int functionId, const std::vector<Support::Variant>& arguments)
{
    return RunCancelable("ExecuteCatalogFunction", true, [&](StatementState& state) {
        return state.ExecuteCatalogFunction(functionId, arguments);
    });
}

SQLRETURN Statement::SQLExecute()
{
    return RunCancelable("SQLExecute", false, [](StatementState& state) { return state.SQLExecute(); });
}

SQLRETURN Statement::SQLFetch()
{
    return RunCancelable("SQLFetch", false, [](StatementState& state) { return state.SQLFetch(); });
}

SQLRETURN Statement::SQLFetchScroll(SQLSMALLINT orientation, SQLLEN offset)
{
    return RunCancelable("SQLFetchScroll", false, [&](StatementState& state) { return state.SQLFetchScroll(orientation, offset); });
}

SQLRETURN Statement::SQLExtendedFetch(SQLUSMALLINT orientation, SQLLEN offset, SQLULEN* rowCount, SQLUSMALLINT* rowStatus)
{
    return RunCancelable("SQLExtendedFetch", false, [&](StatementState& state) {
        return state.SQLExtendedFetch(orientation, offset, rowCount, rowStatus);
    });
}

SQLRETURN Statement::SQLGetData(
    SQLUSMALLINT column, SQLSMALLINT targetType, SQLPOINTER target, SQLLEN bufferLength, SQLLEN* lengthOrIndicator)
{
    return RunCancelable("SQLGetData", false, [&](StatementState& state) {
        try
        {
            return state.SQLGetData(column, targetType, target, bufferLength, lengthOrIndicator);
        }
        catch (NoDataException&)
        {
            return StatementStateResult{nullptr, SQL_NO_DATA};
        }
    });
}

SQLRETURN Statement::SQLSetPos(SQLUSMALLINT row, SQLUSMALLINT operation, SQLUSMALLINT lockType)
{
    return RunCancelable("SQLSetPos", false, [&](StatementState& state) { return state.SQLSetPos(row, operation, lockType); });
}

SQLRETURN Statement::SQLMoreResults()
{
    return RunCancelable("SQLMoreResults", false, [](StatementState& state) { return state.SQLMoreResults(); });
}

// Each step of data at execution is a separate cancelable call, and m_mainLock is free between
// them. A cancel that falls between two pieces finds no running call, so the state it returns is
// installed.
SQLRETURN Statement::SQLParamData(SQLPOINTER* value)
{
    return RunCancelable("SQLParamData", false, [&](StatementState& state) { return state.SQLParamData(value); });
}

SQLRETURN Statement::SQLPutData(SQLPOINTER data, SQLLEN length)
{
    return RunCancelable("SQLPutData", false, [&](StatementState& state) { return state.SQLPutData(data, length); });
}

SQLRETURN Statement::SQLCloseCursor()
{
    // These state methods return only the next state; success is implied when nothing is thrown.
    return RunExclusive("SQLCloseCursor", true, [](StatementState& state) { return Next(state.SQLCloseCursor()); });
}

SQLRETURN Statement::SQLFreeStmt(SQLUSMALLINT option)
{
    return RunExclusive("SQLFreeStmt", true, [&](StatementState& state) { return Next(state.SQLFreeStmt(option)); });
}

SQLRETURN Statement::SQLSetCursorNameW(SQLWCHAR* name, SQLSMALLINT length)
{
    return RunExclusive("SQLSetCursorNameW", true, [&](StatementState& state) {
        state.SQLSetCursorNameW(name, length);
        return Done();
    });
}

// Cancelable although it leaves the state alone: with m_flagLock free, SQLCancel from another
// thread is not held up by it. The other metadata calls below work the same way, apart from
// SQLRowCount.
SQLRETURN Statement::SQLNumResultCols(SQLSMALLINT* columnCount)
{
    return RunCancelable("SQLNumResultCols", false, [&](StatementState& state) {
        state.SQLNumResultCols(columnCount);
        return Done();
    });
}

SQLRETURN Statement::SQLDescribeColW(
    SQLUSMALLINT column,
    SQLWCHAR* name,
    SQLSMALLINT bufferLength,
    SQLSMALLINT* nameLength,
    SQLSMALLINT* dataType,
    SQLULEN* columnSize,
    SQLSMALLINT* decimalDigits,
    SQLSMALLINT* nullable)
{
    return RunCancelable("SQLDescribeColW", false, [&](StatementState& state) {
        state.SQLDescribeColW(column, name, bufferLength, nameLength, dataType, columnSize, decimalDigits, nullable);
        return Done();
    });
}

SQLRETURN Statement::SQLColAttributeW(
    SQLUSMALLINT column,
    SQLUSMALLINT field,
    SQLPOINTER characterAttribute,
    SQLSMALLINT bufferLength,
    SQLSMALLINT* stringLength,
    SQLLEN* numericAttribute)
{
    return RunCancelable("SQLColAttributeW", false, [&](StatementState& state) {
        state.SQLColAttributeW(column, field, characterAttribute, bufferLength, stringLength, numericAttribute);
        return Done();
    });
}

SQLRETURN Statement::SQLNumParams(SQLSMALLINT* parameterCount)
{
    return RunCancelable("SQLNumParams", false, [&](StatementState& state) {
        state.SQLNumParams(parameterCount);
        return Done();
    });
}

SQLRETURN Statement::SQLDescribeParam(
    SQLUSMALLINT parameter, SQLSMALLINT* dataType, SQLULEN* parameterSize, SQLSMALLINT* decimalDigits, SQLSMALLINT* nullable)
{
    return RunCancelable("SQLDescribeParam", false, [&](StatementState& state) {
        state.SQLDescribeParam(parameter, dataType, parameterSize, decimalDigits, nullable);
        return Done();
    });
}

SQLRETURN Statement::SQLRowCount(SQLLEN* rowCount)
{
    return RunExclusive("SQLRowCount", true, [&](StatementState& state) {
        state.SQLRowCount(rowCount);
        return Done();
    });
}

SQLRETURN Statement::SQLBindCol(
    SQLUSMALLINT column, SQLSMALLINT targetType, SQLPOINTER target, SQLLEN bufferLength, SQLLEN* lengthOrIndicator)
{
    return RunExclusive("SQLBindCol", true, [&](StatementState& state) {
        state.SQLBindCol(column, targetType, target, bufferLength, lengthOrIndicator);
        return Done();
    });
}

SQLRETURN Statement::SQLBindParameter(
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
    return RunExclusive("SQLBindParameter", true, [&](StatementState& state) {
        state.SQLBindParameter(
            parameter, ioType, valueType, parameterType, columnSize, decimalDigits, value, bufferLength, lengthOrIndicator);
        return Done();
    });
}

SQLRETURN Statement::SQLGetCursorNameW(SQLWCHAR* buffer, SQLSMALLINT bufferLength, SQLSMALLINT* nameLength)
{
    return RunExclusive("SQLGetCursorNameW", true, [&](StatementState& state) {
        state.SQLGetCursorNameW(buffer, bufferLength, nameLength);
        return Done();
    });
}

SQLRETURN Statement::SQLSetStmtAttrW(SQLINTEGER attribute, SQLPOINTER value, SQLINTEGER stringLength)
{
    return RunExclusive("SQLSetStmtAttrW", true, [&](StatementState& state) {
        // Logged before the state sees the attribute, so that a refused one shows up in the log
        // too.
        LogAttribute(m_log, "SQLSetStmtAttrW", attribute);
        state.SQLSetStmtAttrW(attribute, value, stringLength);
        return Done();
    });
}

SQLRETURN Statement::SQLGetStmtAttrW(SQLINTEGER attribute, SQLPOINTER value, SQLINTEGER bufferLength, SQLINTEGER* stringLength)
{
    return RunExclusive("SQLGetStmtAttrW", true, [&](StatementState& state) {
        LogAttribute(m_log, "SQLGetStmtAttrW", attribute);
        state.SQLGetStmtAttrW(attribute, value, bufferLength, stringLength);
        return Done();
    });
}

// Leaves the diagnostics of the application's last call in place. The return code is dropped, so a
// failure shows only in the posted diagnostics and the log.
void Statement::EndTransaction(SQLSMALLINT completionType, bool keep)
{
    RunExclusive("EndTransaction", false, [&](StatementState& state) { return state.EndTransaction(completionType, keep); });
}

SQLRETURN Statement::SQLCancel()
{
    // Must not take m_mainLock: the running call holds it to its end, so the cancel would come too
    // late.
    Support::CriticalSectionLock flags(m_flagLock);
    const bool isCallRunning = m_isInCancelableCall;
    // While a call runs, the diagnostics belong to it, so they are cleared only when the statement
    // is idle.
    if (!isCallRunning)
    {
        m_diagManager.Clear();
    }
    // Set before the state is asked to cancel, so the running call can notice it through
    // CheckAndThrowCanceledOperation. With no call running it has no effect, since the next call
    // clears it.
    m_isCancelRequested = true;
    ODBCLog::Entrance(m_log, CLASS_NAME, "SQLCancel");
    try
    {
        std::unique_ptr<StatementState> next = m_state->SQLCancel();
        // The running call decides the state.
        if (!isCallRunning)
        {
            TransitionState(std::move(next));
        }
    }
    catch (...)
    {
        // For the same reason, an error during a running call is not given the statement's
        // diagnostics to be posted to.
        ErrorPoster::PostCurrent(isCallRunning ? nullptr : &m_diagManager, m_log, CLASS_NAME, "SQLCancel");
        return SQL_ERROR;
    }
    return m_diagManager.HasWarning() ? SQL_SUCCESS_WITH_INFO : SQL_SUCCESS;
}
