/*
 * Serialises the ODBC calls of one connection and hands each to its current state object, which
 * may return a successor state to install. The entry points other than SQLCancel go through Run,
 * which locks, clears the diagnostics, calls the state and turns exceptions into return codes. The
 * main section guards calls, lists and flags; the cancel section guards the state pointer and the
 * in-call mark, so that SQLCancel can act during a running call. Transaction begin and end are
 * recorded here and with the environment, and the statements are told afterwards.
 */
#include "ODBC/Connection/Connection.h"

#include "DSI/DSIConnProperties.h"
#include "DSI/DSIDriverProperties.h"
#include "DSI/DSIEnvProperties.h"
#include "DSI/IConnection.h"
#include "DSI/IDriver.h"
#include "DSI/IEnvironment.h"
#include "ODBC/Attributes/ConnectionAttributes.h"
#include "ODBC/Connection/ConnectionInfoAnswersTable.h"
#include "ODBC/Connection/ConnectionState2.h"
#include "ODBC/Descriptor/AppDescriptor.h"
#include "ODBC/Driver/Driver.h"
#include "ODBC/Environment/Environment.h"
#include "ODBC/Exceptions/NoDataException.h"
#include "ODBC/Exceptions/ODBCInternalException.h"
#include "ODBC/Statement/CatalogFunctionInfo.h"
#include "ODBC/Statement/Statement.h"
#include "ODBC/Utilities/ErrorPoster.h"
#include "ODBC/Utilities/ODBCLog.h"
#include "Support/AttributeData.h"
#include "Support/CriticalSectionLock.h"
#include "Support/ILogger.h"
#include "Support/OrvexSettingReader.h"
#include "Support/Security/ICredentials.h"

#include <sqlext.h>

#include <algorithm>

using namespace Orvex::ODBC;
using Orvex::Support::AttributeData;
using Orvex::Support::CriticalSectionLock;
using Orvex::Support::ErrorException;
using Orvex::Support::orvex_wstring;

namespace
{
const char* const CLASS_NAME = "Connection";

// A numeric answer of any integer kind, or 0 when there is none.
std::uint32_t AsNumber(const AttributeData* data)
{
    if (nullptr == data)
    {
        return 0;
    }
    switch (data->GetType())
    {
        case Orvex::Support::ATTR_INT16:
            // A negative value is sign-extended: an int16 of -1 comes out as 0xFFFFFFFF.
            return static_cast<std::uint32_t>(data->GetInt16Value());
        case Orvex::Support::ATTR_UINT16:
            return data->GetUInt16Value();
        case Orvex::Support::ATTR_INT32:
            return static_cast<std::uint32_t>(data->GetInt32Value());
        case Orvex::Support::ATTR_UINT32:
            return data->GetUInt32Value();
        default:
            // Text and other kinds count as no number, so callers cannot tell them from a real 0.
            return 0;
    }
}

// Allocates the answer and leaves it to the caller to own. FillOwnInfo puts it straight into a
// unique_ptr.
AttributeData* MakeAnswer(const ConnectionInfoAnswer& answer)
{
    switch (answer.type)
    {
        case Orvex::Support::ATTR_INT16:
            return AttributeData::MakeNewInt16AttributeData(static_cast<std::int16_t>(answer.number));
        case Orvex::Support::ATTR_INT32:
            return AttributeData::MakeNewInt32AttributeData(static_cast<std::int32_t>(answer.number));
        case Orvex::Support::ATTR_UINT32:
            return AttributeData::MakeNewUInt32AttributeData(static_cast<std::uint32_t>(answer.number));
        default:
            // Every type not listed above is answered as text, so such a table row needs its text
            // filled in.
            return AttributeData::MakeNewWStringAttributeData(orvex_wstring(answer.text));
    }
}

// Clears the in-call mark of a cancellable call on every way out.
class InCallGuard
{
public:
    InCallGuard(Orvex::Support::CriticalSection& section, bool& inCall) : m_section(section), m_inCall(inCall)
    {
        // Waits here while a SQLCancel is in progress, because that holds the same section for its
        // whole length. The mark therefore never changes in the middle of a cancel.
        CriticalSectionLock lock(m_section);
        m_inCall = true;
    }
    ~InCallGuard()
    {
        CriticalSectionLock lock(m_section);
        m_inCall = false;
    }
    // A copy would clear the mark when it was destroyed, while the call was still running.
    InCallGuard(const InCallGuard&) = delete;
    InCallGuard& operator=(const InCallGuard&) = delete;

private:
    Orvex::Support::CriticalSection& m_section;
    bool& m_inCall;
};
}

Connection::Connection(Environment* environment, DSI::IConnection* dsiConnection, Support::AutoPtr<Support::ICredentials> credentials) :
    m_completionType(SQL_COMMIT),
    m_dsiConnection(dsiConnection),
    m_diagManager(dsiConnection->GetMessageSource(), orvex_wstring(L""), orvex_wstring(L"")),
    m_environment(environment),
    m_log(dsiConnection->GetLog()),
    m_isTransactionInProgress(false),
    m_isTransactionEndedUntold(false),
    m_isAutocommitEnabled(true),
    m_isInCall(false),
    m_keepFlag(false),
    m_credentials(std::move(credentials)),
    m_isDelayedAutocommitOff(false),
    m_handle(nullptr)
{
    m_state.reset(new ConnectionState2(this));
    m_attributes.reset(new ConnectionAttributes(this, environment->GetAttributes()));
    m_diagManager.SetIs2x(environment->GetDiagManager().Is2x());
    FillOwnInfo();
    // Comes last, so that the object handed out as listener already has its state, attributes and
    // own answers.
    m_dsiConnection->RegisterTransactionStateListner(this);
}

// Tears down in order of dependence: the statements go while the state and the DSI connection
// still exist, then the link is closed, then the objects that use it are released. Errors are
// swallowed, because an exception leaving a destructor ends the process.
Connection::~Connection()
{
    try
    {
        DeleteAllStatements();
    }
    catch (...)
    {
    }
    try
    {
        if (IsConnected())
        {
            m_dsiConnection->Disconnect();
        }
    }
    catch (...)
    {
    }
    m_state.reset();
    m_attributes.reset();
    m_dsiConnection.reset();
    // Explicit descriptors outlive a disconnect and leave with the connection.
    Driver* driver = Driver::GetDriver();
    for (AppDescriptor* descriptor : m_explicitDescriptors)
    {
        // Unregistered before the delete, since the handle is read from the descriptor and must
        // not lead to a destroyed object afterwards.
        driver->UnregisterAppDescriptor(descriptor->GetHandle());
        delete descriptor;
    }
    m_explicitDescriptors.clear();
    m_ownInfo.clear();
    m_credentials.Reset();
}

void Connection::FillOwnInfo()
{
    for (const ConnectionInfoAnswer& answer : CONNECTION_INFO_ANSWERS)
    {
        m_ownInfo[answer.infoType].reset(MakeAnswer(answer));
    }
    DSI::IDriver* driver = m_dsiConnection->GetParentEnvironment()->GetParentDriver();
    const bool anyColumnOrder =
        1 == driver->GetProperty(static_cast<DSI::DSIDriverPropertyKey>(12))->GetInt16Value();
    // Written after the table loop, so it replaces any table row for the same type. SQL_GD_BLOCK
    // is reported either way; the other three bits appear only when the driver property read above
    // equals 1.
    m_ownInfo[SQL_GETDATA_EXTENSIONS].reset(AttributeData::MakeNewUInt32AttributeData(
        anyColumnOrder ? (SQL_GD_ANY_COLUMN | SQL_GD_ANY_ORDER | SQL_GD_BLOCK | SQL_GD_BOUND) : SQL_GD_BLOCK));
}

void Connection::InstallState(std::unique_ptr<ConnectionState> next)
{
    // A concurrent SQLCancel holds the cancel section while it is inside the
    // current state, so the old state is destroyed only after it left.
    CriticalSectionLock lock(m_cancelSection);
    // A holding call already owns the cancel section when it gets here, so the section must allow
    // the same thread to enter it again.
    m_state = std::move(next);
}

// Common frame of the connection calls. The main section is taken first and the cancel section
// second; code that holds the cancel section must not then wait for the main one, or two threads
// could block each other for good.
template <typename Call>
SQLRETURN Connection::Run(const char* functionName, CallKind kind, ResultRule rule, Call call)
{
    CriticalSectionLock mainLock(m_mainSection);
    std::unique_ptr<InCallGuard> inCall;
    std::unique_ptr<CriticalSectionLock> holding;
    if (CallKind::Cancellable == kind)
    {
        // A cancellable call only marks itself and lets go of the cancel section, so SQLCancel can
        // enter the state while the call is working.
        inCall.reset(new InCallGuard(m_cancelSection, m_isInCall));
    }
    else
    {
        // A holding call keeps the section to its end, so a SQLCancel from another thread waits
        // until it has finished.
        holding.reset(new CriticalSectionLock(m_cancelSection));
        m_isInCall = false;
    }
    ODBCLog::Entrance(m_log, CLASS_NAME, functionName);
    m_diagManager.Clear();
    try
    {
        // The state reports failure by throwing, or by a code in the result. If it throws, no
        // successor is installed and the current state stays.
        ConnectionStateResult result = call(*m_state);
        if (result.next)
        {
            // Done only after the call has returned, because this destroys the state object that
            // was running it.
            InstallState(std::move(result.next));
        }
        switch (rule)
        {
            case ResultRule::Success:
                return SQL_SUCCESS;
            case ResultRule::WarningOnly:
                return m_diagManager.HasWarning() ? SQL_SUCCESS_WITH_INFO : SQL_SUCCESS;
            default:
                // Only a plain success is turned into SQL_SUCCESS_WITH_INFO by a warning. Any
                // other code, such as SQL_NEED_DATA, is returned as it is.
                return ((SQL_SUCCESS == result.code) && m_diagManager.HasWarning()) ? SQL_SUCCESS_WITH_INFO : result.code;
        }
    }
    catch (const NoDataException&)
    {
        // Having no data is an outcome and not an error, so nothing is posted to the diagnostics.
        return SQL_NO_DATA;
    }
    catch (...)
    {
        // Catches every other exception, so that none crosses the C interface to the application.
        ErrorPoster::PostCurrent(&m_diagManager, m_log, CLASS_NAME, functionName);
        return SQL_ERROR;
    }
}

SQLRETURN Connection::SQLAllocHandle(SQLSMALLINT handleType, void* inputHandle, void** outputHandle)
{
    return Run("SQLAllocHandle", CallKind::Holding, ResultRule::StateCode, [&](ConnectionState& state) {
        return state.SQLAllocHandle(handleType, inputHandle, outputHandle);
    });
}

// Connects in steps, each one a separate call. The autocommit flag and data source name are
// refreshed whether the step succeeds or throws.
SQLRETURN Connection::SQLBrowseConnectW(SQLWCHAR* inString, SQLSMALLINT inLength, SQLWCHAR* outString, SQLSMALLINT outBufferLength, SQLSMALLINT* outLength)
{
    return Run("SQLBrowseConnectW", CallKind::Cancellable, ResultRule::StateCode, [&](ConnectionState& state) {
        ConnectionStateResult result;
        try
        {
            result = state.SQLBrowseConnectW(inString, inLength, outString, outBufferLength, outLength);
            // A step that answers SQL_NEED_DATA is not yet a connection, so a postponed autocommit
            // setting stays pending until a later step succeeds.
            if ((SQL_SUCCESS == result.code) || (SQL_SUCCESS_WITH_INFO == result.code))
            {
                ApplyDelayedAutocommitSetting();
            }
        }
        catch (...)
        {
            GetAndSetAutocommitEnabled();
            SetDataSourceName();
            throw;
        }
        GetAndSetAutocommitEnabled();
        SetDataSourceName();
        return result;
    });
}

// Does not use Run, whose main section would make it wait for the very call it should interrupt.
// It holds the cancel section throughout, so the state cannot be replaced or destroyed underneath
// it.
SQLRETURN Connection::SQLCancel(Statement* statement)
{
    CriticalSectionLock cancelLock(m_cancelSection);
    // Stays correct for the whole method, as setting or clearing the mark needs the section held
    // here.
    const bool isOtherCallRunning = m_isInCall;
    if (!isOtherCallRunning)
    {
        m_diagManager.Clear();
    }
    ODBCLog::Entrance(m_log, CLASS_NAME, "SQLCancel");
    try
    {
        ConnectionStateResult result = m_state->SQLCancel(statement);
        // The running call owns the connection's state and diagnostics.
        if (result.next && !isOtherCallRunning)
        {
            // Assigned directly and not through InstallState, since the cancel section is already
            // held.
            m_state = std::move(result.next);
        }
        return ((SQL_SUCCESS == result.code) && m_diagManager.HasWarning()) ? SQL_SUCCESS_WITH_INFO : result.code;
    }
    catch (...)
    {
        // Passing null keeps the cancel's own error out of the diagnostics that belong to the
        // running call.
        ErrorPoster::PostCurrent(isOtherCallRunning ? nullptr : &m_diagManager, m_log, CLASS_NAME, "SQLCancel");
        return SQL_ERROR;
    }
}

SQLRETURN Connection::SQLCloseCursor(Statement* statement)
{
    return Run("SQLCloseCursor", CallKind::Holding, ResultRule::StateCode, [&](ConnectionState& state) {
        return state.SQLCloseCursor(statement);
    });
}

SQLRETURN Connection::SQLConnectW(SQLWCHAR* dsn, SQLSMALLINT dsnLength, SQLWCHAR* uid, SQLSMALLINT uidLength, SQLWCHAR* pwd, SQLSMALLINT pwdLength)
{
    return Run("SQLConnectW", CallKind::Cancellable, ResultRule::StateCode, [&](ConnectionState& state) {
        ConnectionStateResult result;
        try
        {
            result = state.SQLConnectW(dsn, dsnLength, uid, uidLength, pwd, pwdLength);
            if ((SQL_SUCCESS == result.code) || (SQL_SUCCESS_WITH_INFO == result.code))
            {
                // Placed inside the try block, so a failure to switch autocommit off fails the
                // connect and still refreshes the values below.
                ApplyDelayedAutocommitSetting();
            }
        }
        catch (...)
        {
            GetAndSetAutocommitEnabled();
            SetDataSourceName();
            // Only this form of connecting also refreshes the locale.
            SetConnectionLocale();
            throw;
        }
        GetAndSetAutocommitEnabled();
        SetDataSourceName();
        SetConnectionLocale();
        return result;
    });
}

// Refuses with 25000 while a transaction is open, so the application must commit or roll back
// first. In autocommit mode open cursors are closed before the state is asked to disconnect.
SQLRETURN Connection::SQLDisconnect(void* handle)
{
    // The state parameter is left unnamed on purpose of lifetime: closing a cursor can replace and
    // destroy the object it refers to.
    return Run("SQLDisconnect", CallKind::Cancellable, ResultRule::StateCode, [&](ConnectionState&) {
        if (m_isTransactionInProgress)
        {
            throw ErrorException(Support::DIAG_25000, Support::ODBC_COMPONENT_ID, "OutstandingTransDuringDisconn");
        }
        if (m_isAutocommitEnabled)
        {
            CloseOpenCursors();
        }
        // Closing the cursors may have installed another state.
        return m_state->SQLDisconnect(handle);
    });
}

SQLRETURN Connection::SQLDriverConnectW(void* window, SQLWCHAR* inString, SQLSMALLINT inLength, SQLWCHAR* outString, SQLSMALLINT outBufferLength, SQLSMALLINT* outLength, SQLUSMALLINT completion)
{
    return Run("SQLDriverConnectW", CallKind::Cancellable, ResultRule::StateCode, [&](ConnectionState& state) {
        ConnectionStateResult result =
            state.SQLDriverConnectW(window, inString, inLength, outString, outBufferLength, outLength, completion);
        if ((SQL_SUCCESS == result.code) || (SQL_SUCCESS_WITH_INFO == result.code))
        {
            // The setting was kept back before the connection existed, and is applied now that
            // transaction support can be asked for.
            ApplyDelayedAutocommitSetting();
        }
        GetAndSetAutocommitEnabled();
        SetDataSourceName();
        return result;
    });
}

SQLRETURN Connection::SQLEndTran(SQLSMALLINT handleType, void* handle, SQLSMALLINT completionType)
{
    return Run("SQLEndTran", CallKind::Cancellable, ResultRule::StateCode, [&](ConnectionState& state) {
        if (!m_isTransactionInProgress)
        {
            // With no transaction open there is nothing to end: the call succeeds without reaching
            // the state, and the null successor keeps the current one.
            return ConnectionStateResult{nullptr, SQL_SUCCESS};
        }
        return state.SQLEndTran(handleType, handle, completionType);
    });
}

SQLRETURN Connection::SQLExecute(Statement* statement)
{
    return Run("SQLExecute", CallKind::Cancellable, ResultRule::StateCode, [&](ConnectionState& state) {
        return state.SQLExecute(statement);
    });
}

SQLRETURN Connection::SQLExecDirectW(Statement* statement, SQLWCHAR* text, SQLINTEGER length)
{
    return Run("SQLExecDirectW", CallKind::Cancellable, ResultRule::StateCode, [&](ConnectionState& state) {
        return state.SQLExecDirectW(statement, text, length);
    });
}

// Entry for catalog calls, which are treated like an execution: cancellable, and decided by the
// state. The identifier is cast to the enumeration only to find its name for the log.
SQLRETURN Connection::ExecuteCatalogFunction(Statement* statement, int functionId, const std::vector<Support::Variant>& arguments)
{
    return Run("ExecuteCatalogFunction", CallKind::Cancellable, ResultRule::StateCode, [&](ConnectionState& state) {
        if (nullptr != m_log)
        {
            m_log->LogInfo("Orvex::ODBC", CLASS_NAME, "ExecuteCatalogFunction", "%s",
                CatalogFunctionInfo::GetInstance()->GetString(static_cast<CatalogFunctionId>(functionId)));
        }
        return state.ExecuteCatalogFunction(statement, functionId, arguments);
    });
}

// The state returns just a successor here, so the code is fixed: the call gives SQL_SUCCESS, or
// SQL_ERROR if the state throws, and warnings do not alter it. Holding the cancel section keeps a
// SQLCancel out while the object is being freed.
SQLRETURN Connection::SQLFreeHandle(SQLSMALLINT handleType, void* handle)
{
    return Run("SQLFreeHandle", CallKind::Holding, ResultRule::Success, [&](ConnectionState& state) {
        return ConnectionStateResult{state.SQLFreeHandle(handleType, handle), SQL_SUCCESS};
    });
}

SQLRETURN Connection::SQLFreeStmt(Statement* statement, SQLUSMALLINT option)
{
    return Run("SQLFreeStmt", CallKind::Holding, ResultRule::StateCode, [&](ConnectionState& state) {
        return state.SQLFreeStmt(statement, option);
    });
}

SQLRETURN Connection::SQLGetConnectAttr(SQLINTEGER attribute, SQLPOINTER value, SQLINTEGER bufferLength, SQLINTEGER* stringLength)
{
    return Run("SQLGetConnectAttr", CallKind::Holding, ResultRule::WarningOnly, [&](ConnectionState& state) {
        if (nullptr != m_log)
        {
            m_log->LogInfo("Orvex::ODBC", CLASS_NAME, "SQLGetConnectAttr", "Attribute: %d", static_cast<int>(attribute));
        }
        state.SQLGetConnectAttr(attribute, value, bufferLength, stringLength);
        // The state's method returns no code: a failure arrives as an exception, and a warning,
        // such as one for truncated text, is picked up by the result rule.
        return ConnectionStateResult{nullptr, SQL_SUCCESS};
    });
}

// Holds the cancel section like the other query calls and leaves the state unchanged, so a
// SQLCancel waits for the answer.
SQLRETURN Connection::SQLGetInfoW(SQLUSMALLINT infoType, SQLPOINTER value, SQLSMALLINT bufferLength, SQLSMALLINT* stringLength)
{
    return Run("SQLGetInfoW", CallKind::Holding, ResultRule::WarningOnly, [&](ConnectionState& state) {
        if (nullptr != m_log)
        {
            m_log->LogInfo("Orvex::ODBC", CLASS_NAME, "SQLGetInfoW", "InfoType: %u", static_cast<unsigned>(infoType));
        }
        state.SQLGetInfoW(infoType, value, bufferLength, stringLength);
        return ConnectionStateResult{nullptr, SQL_SUCCESS};
    });
}

SQLRETURN Connection::SQLMoreResults(Statement* statement)
{
    return Run("SQLMoreResults", CallKind::Cancellable, ResultRule::StateCode, [&](ConnectionState& state) {
        return state.SQLMoreResults(statement);
    });
}

// Only translates text, so it installs no successor and cannot be cancelled.
SQLRETURN Connection::SQLNativeSqlW(SQLWCHAR* inText, SQLINTEGER inLength, SQLWCHAR* outText, SQLINTEGER outBufferLength, SQLINTEGER* outLength)
{
    return Run("SQLNativeSqlW", CallKind::Holding, ResultRule::WarningOnly, [&](ConnectionState& state) {
        state.SQLNativeSqlW(inText, inLength, outText, outBufferLength, outLength);
        return ConnectionStateResult{nullptr, SQL_SUCCESS};
    });
}

SQLRETURN Connection::SQLPrepareW(Statement* statement, SQLWCHAR* text, SQLINTEGER length)
{
    return Run("SQLPrepareW", CallKind::Cancellable, ResultRule::StateCode, [&](ConnectionState& state) {
        return state.SQLPrepareW(statement, text, length);
    });
}

// Unlike the getter, it can be cancelled and may bring a successor state, since setting an
// attribute can change what the connection allows.
SQLRETURN Connection::SQLSetConnectAttr(SQLINTEGER attribute, SQLPOINTER value, SQLINTEGER stringLength)
{
    return Run("SQLSetConnectAttr", CallKind::Cancellable, ResultRule::WarningOnly, [&](ConnectionState& state) {
        if (nullptr != m_log)
        {
            m_log->LogInfo("Orvex::ODBC", CLASS_NAME, "SQLSetConnectAttr", "Attribute: %d", static_cast<int>(attribute));
        }
        return ConnectionStateResult{state.SQLSetConnectAttr(attribute, value, stringLength), SQL_SUCCESS};
    });
}

// Hands ownership to the connection: the descriptor is deleted by DeleteExplicitAppDescriptor or,
// failing that, by the destructor.
void Connection::AddExplicitAppDescriptor(AppDescriptor* descriptor)
{
    CriticalSectionLock lock(m_mainSection);
    m_explicitDescriptors.push_back(descriptor);
}

void Connection::DeleteExplicitAppDescriptor(AppDescriptor* descriptor)
{
    CriticalSectionLock lock(m_mainSection);
    std::vector<AppDescriptor*>::iterator found =
        std::find(m_explicitDescriptors.begin(), m_explicitDescriptors.end(), descriptor);
    if (m_explicitDescriptors.end() == found)
    {
        // Thrown before anything is deleted, so a descriptor of another connection is left
        // untouched.
        throw ODBCInternalException(orvex_wstring(L"InvalidExplAppDesc"));
    }
    m_explicitDescriptors.erase(found);
    delete descriptor;
}

void Connection::AddStatement(Statement* statement)
{
    CriticalSectionLock lock(m_mainSection);
    // Adding the same statement twice has no effect. A second entry would make DeleteAllStatements
    // delete it twice.
    if (m_statements.end() == std::find(m_statements.begin(), m_statements.end(), statement))
    {
        m_statements.push_back(statement);
    }
}

// Removes and destroys one owned statement, and throws for one that is not in the list. It does
// not unregister the handle with the driver, which DeleteAllStatements does for its statements.
void Connection::DeleteStatement(Statement* statement)
{
    CriticalSectionLock lock(m_mainSection);
    std::vector<Statement*>::iterator found = std::find(m_statements.begin(), m_statements.end(), statement);
    if (m_statements.end() == found)
    {
        throw ODBCInternalException(orvex_wstring(L"InvalidStmt"));
    }
    m_statements.erase(found);
    delete statement;
}

void Connection::DeleteAllStatements()
{
    CriticalSectionLock lock(m_mainSection);
    std::vector<Statement*> statements;
    // Emptied first, so anything that looks at the list while the statements are being destroyed
    // finds none of them.
    statements.swap(m_statements);
    Driver* driver = Driver::GetDriver();
    for (Statement* statement : statements)
    {
        driver->UnregisterStatement(statement->GetHandle());
        delete statement;
    }
}

bool Connection::HasOpenCursors()
{
    CriticalSectionLock lock(m_mainSection);
    for (Statement* statement : m_statements)
    {
        if (statement->HasCursor())
        {
            return true;
        }
    }
    return false;
}

// Takes no lock, unlike HasOpenCursors. Waiting for the main section while holding the cancel
// section would reverse the order used in Run.
bool Connection::IsAutocommitWithoutOpenCursors() const
{
    // No call that changes the flag or the list can run: holding calls hold
    // the cancel section, and cancellable ones mark themselves in call first.
    if (!m_isAutocommitEnabled)
    {
        return false;
    }
    for (Statement* statement : m_statements)
    {
        if (statement->HasCursor())
        {
            return false;
        }
    }
    return true;
}

void Connection::CloseOpenCursors()
{
    CriticalSectionLock lock(m_mainSection);
    // Works on a copy, because closing a cursor runs a full connection call and a change to the
    // list would invalidate the loop's iterators.
    const std::vector<Statement*> statements = m_statements;
    for (Statement* statement : statements)
    {
        if (statement->HasCursor())
        {
            // The return code is not used, so a cursor that fails to close does not keep the rest
            // from being tried.
            SQLCloseCursor(statement);
        }
    }
}

// Asks the driver, the environment, the connection and the own answers in turn, and a later hit
// replaces an earlier one. The result is null when none of them knows the type. An own answer
// remains the property of m_ownInfo, so the caller must not delete it.
AttributeData* Connection::GetInfo(std::uint16_t infoType)
{
    AttributeData* result = nullptr;
    DSI::IEnvironment* dsiEnvironment = m_dsiConnection->GetParentEnvironment();
    DSI::DSIDriverPropertyKey driverKey;
    if (DSI::DSIDriverProperties::GetInstance().MapDriverInfoKeyToDSIDriverPropKey(infoType, driverKey))
    {
        result = dsiEnvironment->GetParentDriver()->GetProperty(driverKey);
    }
    DSI::DSIEnvPropertyKey environmentKey;
    if (DSI::DSIEnvProperties::GetInstance().MapEnvInfoKeyToDSIEnvPropKey(infoType, environmentKey))
    {
        result = dsiEnvironment->GetProperty(environmentKey);
    }
    DSI::DSIConnPropertyKey connectionKey;
    if (DSI::DSIConnProperties::GetInstance().MapConnInfoKeyToDSIConnPropKey(infoType, connectionKey))
    {
        result = m_dsiConnection->GetProperty(connectionKey);
    }
    std::map<std::uint16_t, std::unique_ptr<AttributeData>>::const_iterator own = m_ownInfo.find(infoType);
    if (m_ownInfo.end() != own)
    {
        // Own answers win over the DSI properties, so the value FillOwnInfo sets for
        // SQL_GETDATA_EXTENSIONS is the one reported.
        result = own->second.get();
    }
    return result;
}

bool Connection::IsConnected()
{
    return m_state->IsConnected();
}

bool Connection::IsTransactionsSupported()
{
    // A data source that does not answer has no transactions.
    try
    {
        // A missing answer becomes 0 in AsNumber, which equals SQL_TC_NONE, so it too counts as
        // having no transactions.
        return SQL_TC_NONE != AsNumber(GetInfo(SQL_TXN_CAPABLE));
    }
    catch (const ErrorException&)
    {
        return false;
    }
}

bool Connection::IsTransactionInProgress()
{
    CriticalSectionLock lock(m_mainSection);
    return m_isTransactionInProgress;
}

bool Connection::IsAutocommitEnabled()
{
    CriticalSectionLock lock(m_mainSection);
    return m_isAutocommitEnabled;
}

// Copies the autocommit attribute into the flag that the transaction code tests. If the attribute
// cannot be read, the flag falls back to on, the ODBC default.
void Connection::GetAndSetAutocommitEnabled()
{
    try
    {
        m_isAutocommitEnabled = SQL_AUTOCOMMIT_ON == AsNumber(m_attributes->GetAttribute(SQL_ATTR_AUTOCOMMIT));
    }
    catch (const ErrorException&)
    {
        m_isAutocommitEnabled = true;
    }
}

// Carries out a request to switch autocommit off that was made earlier. A data source without
// transactions is left in autocommit mode.
void Connection::ApplyDelayedAutocommitSetting()
{
    if (m_isDelayedAutocommitOff && IsTransactionsSupported())
    {
        // ODBC passes integer attributes inside the pointer argument itself, so the value is cast
        // to a pointer and not stored anywhere.
        m_attributes->SetAttribute(
            SQL_ATTR_AUTOCOMMIT, reinterpret_cast<void*>(static_cast<std::uintptr_t>(SQL_AUTOCOMMIT_OFF)), SQL_IS_INTEGER);
        // Read back and not assumed, so the flag follows what the attribute really holds after the
        // set.
        m_isAutocommitEnabled = SQL_AUTOCOMMIT_ON == AsNumber(m_attributes->GetAttribute(SQL_ATTR_AUTOCOMMIT));
    }
}

// Opens a transaction when manual commit needs one. True means the caller may go on, which
// includes the case where nothing had to be begun; false means the error has already been posted.
bool Connection::BeginTransaction(Statement* statement)
{
    if (m_isAutocommitEnabled || m_isTransactionInProgress)
    {
        return true;
    }
    // The error goes to the statement that caused the transaction, or to the connection when there
    // is none.
    DiagManager& diagnostics = (nullptr != statement) ? statement->GetDiagManager() : m_diagManager;
    if (!IsTransactionsSupported())
    {
        ErrorException error(Support::DIAG_HYC00, Support::ODBC_COMPONENT_ID, "TransNotSupported");
        diagnostics.PostError(error);
        return false;
    }
    CriticalSectionLock lock(m_mainSection);
    bool hasBegun = false;
    try
    {
        // Recorded before the data source is asked, so hasBegun tells the handler whether there is
        // a record to take back. If this line throws, there is none.
        NotifyBegin();
        hasBegun = true;
        m_dsiConnection->BeginTransaction();
        return true;
    }
    catch (ErrorException& error)
    {
        if (nullptr != statement)
        {
            diagnostics.Clear();
        }
        diagnostics.PostError(error);
        ODBCLog::LogFailure(m_log, CLASS_NAME, "BeginTransaction", error);
        if (hasBegun)
        {
            // The data source began nothing: back to idle, so a later
            // transaction can begin.
            m_isTransactionInProgress = false;
            m_environment->FinishTransaction();
        }
        return false;
    }
}

// Ends the open transaction, or does nothing if there is none. The data source acts first and the
// record follows, so a commit that throws leaves the transaction marked as open and it can still
// be rolled back.
void Connection::EndTransaction(bool commit, bool keep)
{
    if (!m_isTransactionInProgress)
    {
        return;
    }
    if (!IsTransactionsSupported())
    {
        throw ErrorException(Support::DIAG_HYC00, Support::ODBC_COMPONENT_ID, "TransNotSupported");
    }
    CriticalSectionLock lock(m_mainSection);
    if (commit)
    {
        m_dsiConnection->Commit();
        NotifyCommit(keep);
    }
    else
    {
        m_dsiConnection->Rollback();
        NotifyRollback(keep);
    }
    // Statements are told last, when the connection's own flags already show the transaction as
    // ended.
    CompleteStatementTransactions();
}

void Connection::CommitAllTransactions(bool keep)
{
    EndTransaction(true, keep);
}

void Connection::RollbackAllTransactions(bool keep)
{
    EndTransaction(false, keep);
}

// Second half of ending a transaction: passes the remembered completion type and keep flag to each
// statement, then lowers the flag so that they are told once.
void Connection::CompleteStatementTransactions()
{
    if (!m_isTransactionEndedUntold)
    {
        return;
    }
    for (Statement* statement : m_statements)
    {
        // The loop runs over the live list, so a statement must not add or remove statements from
        // within this call.
        statement->EndTransaction(m_completionType, m_keepFlag);
    }
    m_isTransactionEndedUntold = false;
}

// Marks a transaction as begun, here and in the environment. It throws if one is open or if the
// statements have not yet been told of the last one's end, so two transactions never overlap.
void Connection::NotifyBegin()
{
    if (m_isTransactionInProgress || m_isTransactionEndedUntold)
    {
        throw ODBCInternalException(orvex_wstring(L"InvalidTransState"));
    }
    m_environment->BeginTransaction(this);
    m_isTransactionInProgress = true;
}

// First half of ending a transaction, common to commit and rollback. It only records the outcome;
// CompleteStatementTransactions later reads the completion type and keep flag saved here.
void Connection::FinishTransaction(SQLSMALLINT completionType, bool keep)
{
    if (!m_isTransactionInProgress)
    {
        throw ODBCInternalException(orvex_wstring(L"InvalidTransState"));
    }
    m_environment->FinishTransaction();
    m_isTransactionInProgress = false;
    m_isTransactionEndedUntold = true;
    m_completionType = completionType;
    m_keepFlag = keep;
}

void Connection::NotifyCommit(bool keep)
{
    FinishTransaction(SQL_COMMIT, keep);
}

void Connection::NotifyRollback(bool keep)
{
    FinishTransaction(SQL_ROLLBACK, keep);
}

// Checks length and uniqueness under the main section, so no other thread can take the same name
// between the test and the assignment.
void Connection::SetCursorNameForStatement(const orvex_wstring& name, Statement* statement)
{
    ODBCLog::Entrance(m_log, CLASS_NAME, "SetCursorNameForStatement");
    CriticalSectionLock lock(m_mainSection);
    const std::uint32_t maxLength = AsNumber(GetInfo(SQL_MAX_CURSOR_NAME_LEN));
    // A maximum of 0 means no limit or no answer, and skips the test. With a maximum of 18, a name
    // of 18 units passes and one of 19 is refused with 34000.
    if ((0 != maxLength) && (maxLength < static_cast<std::uint32_t>(name.GetLength())))
    {
        throw ErrorException(Support::DIAG_34000, Support::ODBC_COMPONENT_ID, "CursorNameTooLong");
    }
    for (Statement* other : m_statements)
    {
        // The statement itself is left out, so giving it the name it already has is no conflict.
        if ((other != statement) && (other->GetCursorName() == name))
        {
            throw ErrorException(Support::DIAG_3C000, Support::ODBC_COMPONENT_ID, "DuplicateCursorName");
        }
    }
    statement->SetCursorName(name);
}

void Connection::SetDataSourceName()
{
    if (0 == m_ownInfo.count(SQL_DATA_SOURCE_NAME))
    {
        m_ownInfo[SQL_DATA_SOURCE_NAME].reset(
            AttributeData::MakeNewWStringAttributeData(m_dsiConnection->GetDataSourceName()));
    }
}

// Takes the locale from the data source, or from the driver's settings if that is empty, and gives
// it to the diagnostics so that later messages use it.
void Connection::SetConnectionLocale()
{
    m_locale = m_dsiConnection->GetLocale();
    if (m_locale.empty())
    {
        m_locale = Support::OrvexSettingReader::GetDriverLocale();
    }
    m_diagManager.SetLocale(m_locale);
}
