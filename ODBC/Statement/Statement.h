#pragma once

#include "ODBC/Descriptor/IDescriptorListener.h"
#include "ODBC/Diagnostics/DiagManager.h"
#include "Support/CriticalSection.h"
#include "Support/Variant.h"
#include "Support/orvex_wstring.h"

#include <sql.h>

#include <memory>
#include <vector>

namespace Orvex
{
namespace DSI
{
class IDataEngine;
class IStatement;
}
namespace Support
{
class ILogger;
}
namespace ODBC
{
class AppDescriptor;
class Connection;
class ImplicitAppDescriptor;
class ImplParamDescriptor;
class ImplRowDescriptor;
class QueryManager;
class StatementAttributes;
class StatementState;
struct StatementStateResult;

// The object behind a statement handle: its DSI statement, attributes,
// diagnostics, four descriptors, cursor name, query manager and data engine.
// Every call runs the statement's calling protocol around its current state.
// The connection makes statements through Create; SetCreator lets a test
// put a statement of its own in their place.
class Statement : public IDescriptorListener
{
public:
    typedef Statement* (*Creator)(void* handle, Connection* connection);

    // For a handle the driver generated; registers the four descriptors with
    // the driver. A failure leaves nothing registered.
    Statement(void* handle, Connection* connection);

    ~Statement() override;

    // A new statement owned by the caller.
    static Statement* Create(void* handle, Connection* connection);


    static void SetCreator(Creator creator);

    void* GetHandle() const { return m_handle; }
    DiagManager& GetDiagManager() { return m_diagManager; }
    Connection* GetParentConnection() const { return m_connection; }
    DSI::IStatement* GetDSIStatement() const { return m_dsiStatement.get(); }
    StatementAttributes* GetAttributes() const { return m_attributes.get(); }
    Support::ILogger* GetLog() const { return m_log; }
    Support::CriticalSection* GetCriticalSection() { return &m_mainLock; }

    ImplParamDescriptor* GetIPD() const { return m_ipd.get(); }
    ImplRowDescriptor* GetIRD() const { return m_ird.get(); }
    AppDescriptor* GetImplicitARD() const;
    AppDescriptor* GetImplicitAPD() const;
    AppDescriptor* GetCurrentARD() const { return m_currentARD; }
    AppDescriptor* GetCurrentAPD() const { return m_currentAPD; }

    bool IsOriginalImplicitARD(const AppDescriptor* descriptor) const;
    bool IsOriginalImplicitAPD(const AppDescriptor* descriptor) const;

    // Installs an explicit descriptor, or the implicit one, as ARD / APD; the
    // statement listens to an explicit descriptor while it serves either role.
    void SetARDExplicitDescriptor(AppDescriptor* descriptor);
    void SetAPDExplicitDescriptor(AppDescriptor* descriptor);

    // The freed explicit descriptor gives way to the implicit ones.
    void DropDescriptor(Descriptor* descriptor) override;

    // The stored name; the connection serializes changes.
    const Support::orvex_wstring& GetCursorName() const { return m_cursorName; }

    // 34000 "CursorNameBeginWithReservedPrefix" for a name that begins with
    // "SQL_CUR" or "SQLCUR".
    void SetCursorName(const Support::orvex_wstring& name);

    void SetPreparedBySQLPrepare(bool prepared) { m_isPreparedBySQLPrepare = prepared; }
    bool GetPreparedBySQLPrepare() const { return m_isPreparedBySQLPrepare; }

    // Whether a cursor is open; takes only the flag lock.
    virtual bool HasCursor();

    // A transaction of the connection ended (SQL_COMMIT or SQL_ROLLBACK).
    virtual void EndTransaction(SQLSMALLINT completionType, bool keep);

    virtual SQLRETURN SQLPrepareW(SQLWCHAR* text, SQLINTEGER length);

    virtual SQLRETURN SQLExecute();

    virtual SQLRETURN SQLExecDirectW(SQLWCHAR* text, SQLINTEGER length);

    virtual SQLRETURN SQLMoreResults();

    // May run on another thread while a call of the statement runs.
    virtual SQLRETURN SQLCancel();

    virtual SQLRETURN SQLCloseCursor();

    virtual SQLRETURN SQLFreeStmt(SQLUSMALLINT option);

    virtual SQLRETURN ExecuteCatalogFunction(int functionId, const std::vector<Support::Variant>& arguments);

    SQLRETURN SQLFetch();
    SQLRETURN SQLFetchScroll(SQLSMALLINT orientation, SQLLEN offset);
    SQLRETURN SQLExtendedFetch(SQLUSMALLINT orientation, SQLLEN offset, SQLULEN* rowCount, SQLUSMALLINT* rowStatus);
    SQLRETURN SQLGetData(
        SQLUSMALLINT column, SQLSMALLINT targetType, SQLPOINTER target, SQLLEN bufferLength, SQLLEN* lengthOrIndicator);
    SQLRETURN SQLSetPos(SQLUSMALLINT row, SQLUSMALLINT operation, SQLUSMALLINT lockType);
    SQLRETURN SQLParamData(SQLPOINTER* value);
    SQLRETURN SQLPutData(SQLPOINTER data, SQLLEN length);
    SQLRETURN SQLSetCursorNameW(SQLWCHAR* name, SQLSMALLINT length);
    SQLRETURN SQLGetCursorNameW(SQLWCHAR* buffer, SQLSMALLINT bufferLength, SQLSMALLINT* nameLength);
    SQLRETURN SQLSetStmtAttrW(SQLINTEGER attribute, SQLPOINTER value, SQLINTEGER stringLength);
    SQLRETURN SQLNumResultCols(SQLSMALLINT* columnCount);
    SQLRETURN SQLDescribeColW(
        SQLUSMALLINT column,
        SQLWCHAR* name,
        SQLSMALLINT bufferLength,
        SQLSMALLINT* nameLength,
        SQLSMALLINT* dataType,
        SQLULEN* columnSize,
        SQLSMALLINT* decimalDigits,
        SQLSMALLINT* nullable);
    SQLRETURN SQLColAttributeW(
        SQLUSMALLINT column,
        SQLUSMALLINT field,
        SQLPOINTER characterAttribute,
        SQLSMALLINT bufferLength,
        SQLSMALLINT* stringLength,
        SQLLEN* numericAttribute);
    SQLRETURN SQLNumParams(SQLSMALLINT* parameterCount);
    SQLRETURN SQLDescribeParam(
        SQLUSMALLINT parameter, SQLSMALLINT* dataType, SQLULEN* parameterSize, SQLSMALLINT* decimalDigits, SQLSMALLINT* nullable);
    SQLRETURN SQLRowCount(SQLLEN* rowCount);
    SQLRETURN SQLBindCol(
        SQLUSMALLINT column, SQLSMALLINT targetType, SQLPOINTER target, SQLLEN bufferLength, SQLLEN* lengthOrIndicator);
    SQLRETURN SQLBindParameter(
        SQLUSMALLINT parameter,
        SQLSMALLINT ioType,
        SQLSMALLINT valueType,
        SQLSMALLINT parameterType,
        SQLULEN columnSize,
        SQLSMALLINT decimalDigits,
        SQLPOINTER value,
        SQLLEN bufferLength,
        SQLLEN* lengthOrIndicator);
    SQLRETURN SQLGetStmtAttrW(SQLINTEGER attribute, SQLPOINTER value, SQLINTEGER bufferLength, SQLINTEGER* stringLength);

    // Installs a new current state; null keeps the current one.
    void TransitionState(std::unique_ptr<StatementState> next);

    // Deletes the current query manager unless it is `queryManager`. The IRD
    // lets go of the old manager's columns first.
    void ReplaceQueryManager(QueryManager* queryManager);

    QueryManager* GetQueryManager() const { return m_queryManager.get(); }

    // The engine of the last prepare, direct execution or catalog call.
    DSI::IDataEngine* GetDataEngine() const { return m_dataEngine.get(); }

    bool IsInCancelableFunction() const { return m_isInCancelableCall; }

    // HY008 "OperationCanceled" when a cancel arrived during this call.
    void CheckAndThrowCanceledOperation();

    // The current state's number (S1 to S12).
    int GetStateNumber();

    // Filled when the library loads: "SQL_CUR", then "SQLCUR".
    static const std::vector<Support::orvex_wstring> s_reservedCursorNamePrefixes;

private:
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    static std::vector<Support::orvex_wstring> InitReservedCursorNamePrefixes();

    void InitializeDescriptors(DSI::IMessageSource* messageSource);

    // Takes the DSI statement's new engine; the previous one stays while the
    // query manager it made lives.
    void ReplaceDataEngine();

    // A call that holds the main lock and marks itself cancelable.
    template <typename Operation>
    SQLRETURN RunCancelable(const char* functionName, bool takesNewEngine, Operation operation);

    // A call that holds both locks throughout.
    template <typename Operation>
    SQLRETURN RunExclusive(const char* functionName, bool clearsDiagnostics, Operation operation);

    // SQL_SUCCESS_WITH_INFO for a success with warnings.
    SQLRETURN Finish(SQLRETURN code);

    SQLRETURN Fail(const char* functionName);

    // Takes the descriptors out of the driver's maps.
    void UnregisterDescriptors();

    void* m_handle;
    std::unique_ptr<DSI::IStatement> m_dsiStatement;
    Connection* m_connection;
    std::unique_ptr<StatementAttributes> m_attributes;
    DiagManager m_diagManager;
    Support::ILogger* m_log = nullptr;
    std::unique_ptr<ImplParamDescriptor> m_ipd;
    std::unique_ptr<ImplRowDescriptor> m_ird;
    std::unique_ptr<ImplicitAppDescriptor> m_apd;
    std::unique_ptr<ImplicitAppDescriptor> m_ard;
    AppDescriptor* m_currentARD = nullptr;
    AppDescriptor* m_currentAPD = nullptr;
    Support::CriticalSection m_mainLock;
    Support::CriticalSection m_flagLock;
    bool m_isCancelRequested = false;
    bool m_isInCancelableCall = false;
    std::unique_ptr<QueryManager> m_queryManager;
    Support::orvex_wstring m_cursorName;
    bool m_isPreparedBySQLPrepare = false;
    std::unique_ptr<DSI::IDataEngine> m_dataEngine;
    // The engine the query manager was made by, once a newer one came.
    std::unique_ptr<DSI::IDataEngine> m_queryManagerEngine;
    std::unique_ptr<StatementState> m_state;
};
}
}
