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
class StatementAttributes;

// The object behind a statement handle: its DSI statement, attributes,
// diagnostics, four descriptors and cursor name. The calls that depend on the
// statement's state are still made through the creator installed with
// SetCreator; without one, allocating a statement fails with
// "FuncNotSupported".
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

    virtual bool HasCursor() = 0;

    // A transaction of the connection ended (SQL_COMMIT or SQL_ROLLBACK).
    virtual void EndTransaction(SQLSMALLINT completionType, bool keep) = 0;

    virtual SQLRETURN SQLPrepareW(SQLWCHAR* text, SQLINTEGER length) = 0;

    virtual SQLRETURN SQLExecute() = 0;

    virtual SQLRETURN SQLExecDirectW(SQLWCHAR* text, SQLINTEGER length) = 0;

    virtual SQLRETURN SQLMoreResults() = 0;

    // May run on another thread while a call of the statement runs.
    virtual SQLRETURN SQLCancel() = 0;

    virtual SQLRETURN SQLCloseCursor() = 0;

    virtual SQLRETURN SQLFreeStmt(SQLUSMALLINT option) = 0;

    virtual SQLRETURN ExecuteCatalogFunction(int functionId, const std::vector<Support::Variant>& arguments) = 0;

    // Filled when the library loads: "SQL_CUR", then "SQLCUR".
    static const std::vector<Support::orvex_wstring> s_reservedCursorNamePrefixes;

private:
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    static std::vector<Support::orvex_wstring> InitReservedCursorNamePrefixes();

    void InitializeDescriptors(DSI::IMessageSource* messageSource);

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
    Support::orvex_wstring m_cursorName;
    bool m_isPreparedBySQLPrepare = false;
};
}
}
