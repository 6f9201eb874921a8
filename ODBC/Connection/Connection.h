#pragma once

#include "DSI/ITransactionStateListener.h"
#include "ODBC/Diagnostics/DiagManager.h"
#include "Support/AutoPtr.h"
#include "Support/CriticalSection.h"
#include "Support/Variant.h"

#include <sql.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Orvex
{
namespace DSI
{
class IConnection;
}
namespace Support
{
class AttributeData;
class ICredentials;
class ILogger;
}
namespace ODBC
{
class AppDescriptor;
class ConnectionAttributes;
class ConnectionState;
class Environment;
class Statement;

// The object behind a connection handle. Every connection-level call and
// every statement call that may change the connection's state takes the main
// lock, marks itself in call under the small cancel lock, clears the
// diagnostics, hands the call to the current state object and installs the
// state that object returns. SQLCancel takes only the cancel lock, so it can
// reach a statement while another thread's call runs.
class Connection : public DSI::ITransactionStateListener
{
public:
    // Takes ownership of the DSI connection and the credentials.
    Connection(Environment* environment, DSI::IConnection* dsiConnection, Support::AutoPtr<Support::ICredentials> credentials);

    ~Connection() override;

    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    SQLRETURN SQLAllocHandle(SQLSMALLINT handleType, void* inputHandle, void** outputHandle);
    SQLRETURN SQLBrowseConnectW(SQLWCHAR* inString, SQLSMALLINT inLength, SQLWCHAR* outString, SQLSMALLINT outBufferLength, SQLSMALLINT* outLength);
    SQLRETURN SQLCancel(Statement* statement);
    SQLRETURN SQLCloseCursor(Statement* statement);
    SQLRETURN SQLConnectW(SQLWCHAR* dsn, SQLSMALLINT dsnLength, SQLWCHAR* uid, SQLSMALLINT uidLength, SQLWCHAR* pwd, SQLSMALLINT pwdLength);
    SQLRETURN SQLDisconnect(void* handle);
    SQLRETURN SQLDriverConnectW(void* window, SQLWCHAR* inString, SQLSMALLINT inLength, SQLWCHAR* outString, SQLSMALLINT outBufferLength, SQLSMALLINT* outLength, SQLUSMALLINT completion);
    SQLRETURN SQLEndTran(SQLSMALLINT handleType, void* handle, SQLSMALLINT completionType);
    SQLRETURN SQLExecute(Statement* statement);
    SQLRETURN SQLExecDirectW(Statement* statement, SQLWCHAR* text, SQLINTEGER length);
    SQLRETURN ExecuteCatalogFunction(Statement* statement, int functionId, const std::vector<Support::Variant>& arguments);
    SQLRETURN SQLFreeHandle(SQLSMALLINT handleType, void* handle);
    SQLRETURN SQLFreeStmt(Statement* statement, SQLUSMALLINT option);
    SQLRETURN SQLGetConnectAttr(SQLINTEGER attribute, SQLPOINTER value, SQLINTEGER bufferLength, SQLINTEGER* stringLength);
    SQLRETURN SQLGetInfoW(SQLUSMALLINT infoType, SQLPOINTER value, SQLSMALLINT bufferLength, SQLSMALLINT* stringLength);
    SQLRETURN SQLMoreResults(Statement* statement);
    SQLRETURN SQLNativeSqlW(SQLWCHAR* inText, SQLINTEGER inLength, SQLWCHAR* outText, SQLINTEGER outBufferLength, SQLINTEGER* outLength);
    SQLRETURN SQLPrepareW(Statement* statement, SQLWCHAR* text, SQLINTEGER length);
    SQLRETURN SQLSetConnectAttr(SQLINTEGER attribute, SQLPOINTER value, SQLINTEGER stringLength);

    void AddExplicitAppDescriptor(AppDescriptor* descriptor);
    // "InvalidExplAppDesc" when not listed; the caller unregisters the handle.
    void DeleteExplicitAppDescriptor(AppDescriptor* descriptor);
    const std::vector<AppDescriptor*>& GetExplicitAppDescriptors() const { return m_explicitDescriptors; }

    void AddStatement(Statement* statement);
    // "InvalidStmt" when not listed.
    void DeleteStatement(Statement* statement);
    // Every statement leaves the driver's handle map before it is destroyed.
    void DeleteAllStatements();
    bool HasStatements() const { return !m_statements.empty(); }
    bool HasOpenCursors();
    void CloseOpenCursors();

    // For SQLCancel, which holds only the cancel section: whether a
    // cancellable call runs, and, when none does, whether autocommit is on
    // with no cursor open. Neither waits for the main section.
    bool IsInCall() const { return m_isInCall; }
    bool IsAutocommitWithoutOpenCursors() const;

    // Own answers over the DSI connection's, over the environment's, over the
    // driver's; null when none knows the type.
    Support::AttributeData* GetInfo(std::uint16_t infoType);

    bool IsConnected();
    bool IsTransactionsSupported();
    bool IsTransactionInProgress();
    bool IsAutocommitEnabled();
    void SetAutocommitEnabled(bool enabled) { m_isAutocommitEnabled = enabled; }
    void SetDelayedAutocommitOff(bool delayed) { m_isDelayedAutocommitOff = delayed; }
    void GetAndSetAutocommitEnabled();
    void ApplyDelayedAutocommitSetting();

    // True when the statement may go on: autocommit, a transaction already
    // running, or a new one begun. A refusal is posted to the statement's
    // diagnostics (the connection's without one).
    bool BeginTransaction(Statement* statement);
    void CommitAllTransactions(bool keep);
    void RollbackAllTransactions(bool keep);
    void CompleteStatementTransactions();

    void NotifyBegin() override;
    void NotifyCommit(bool keep) override;
    void NotifyRollback(bool keep) override;

    void SetCursorNameForStatement(const Support::orvex_wstring& name, Statement* statement);

    void SetDataSourceName();
    void SetConnectionLocale();

    Environment* GetParentEnvironment() { return m_environment; }
    ConnectionAttributes* GetAttributes() { return m_attributes.get(); }
    Support::CriticalSection& GetCriticalSection() { return m_mainSection; }
    DSI::IConnection* GetDSIConnection() { return m_dsiConnection.get(); }
    DiagManager& GetDiagManager() { return m_diagManager; }
    Support::ILogger* GetLog() { return m_log; }

    // The handle the driver gave this connection.
    void* GetHandle() const { return m_handle; }
    void SetHandle(void* handle) { m_handle = handle; }

private:
    enum class CallKind
    {
        Holding,
        Cancellable
    };

    enum class ResultRule
    {
        StateCode,    // the state's code, SQL_SUCCESS_WITH_INFO after a warning
        WarningOnly,  // SQL_SUCCESS, or SQL_SUCCESS_WITH_INFO after a warning
        Success       // SQL_SUCCESS whatever was posted
    };

    template <typename Call>
    SQLRETURN Run(const char* functionName, CallKind kind, ResultRule rule, Call call);

    // Installs a next state under the cancel section too, so a cancel that is
    // inside the old state leaves it before it is destroyed.
    void InstallState(std::unique_ptr<ConnectionState> next);

    void EndTransaction(bool commit, bool keep);

    void FinishTransaction(SQLSMALLINT completionType, bool keep);

    void FillOwnInfo();

    SQLSMALLINT m_completionType;

    std::unique_ptr<DSI::IConnection> m_dsiConnection;

    DiagManager m_diagManager;

    std::unique_ptr<ConnectionState> m_state;

    std::unique_ptr<ConnectionAttributes> m_attributes;

    Environment* m_environment;

    Support::ILogger* m_log;

    std::vector<AppDescriptor*> m_explicitDescriptors;

    Support::CriticalSection m_mainSection;

    Support::CriticalSection m_cancelSection;

    std::vector<Statement*> m_statements;

    std::map<std::uint16_t, std::unique_ptr<Support::AttributeData>> m_ownInfo;

    std::string m_locale;

    bool m_isTransactionInProgress;

    bool m_isTransactionEndedUntold;

    bool m_isAutocommitEnabled;

    bool m_isInCall;

    bool m_keepFlag;

    Support::AutoPtr<Support::ICredentials> m_credentials;

    bool m_isDelayedAutocommitOff;

    void* m_handle;
};
}
}
