/*
 * Carries the calls made on an environment handle to the state object now installed, and turns the
 * code or exception that comes back into an ODBC return code. The SQL calls pass through Run,
 * which holds the environment's lock while the state works and then installs the next state if one
 * is given. The states call back into this object to list, delete and end the transactions of its
 * connections.
 */
#include "ODBC/Environment/Environment.h"

#include "DSI/IEnvironment.h"
#include "ODBC/Attributes/EnvironmentAttributes.h"
#include "ODBC/Connection/Connection.h"
#include "ODBC/Driver/Driver.h"
#include "ODBC/Environment/EnvironmentState1Allocated.h"
#include "ODBC/Exceptions/NoDataException.h"
#include "ODBC/Exceptions/ODBCInternalException.h"
#include "ODBC/Utilities/ErrorPoster.h"
#include "ODBC/Utilities/ODBCLog.h"
#include "Support/AttributeData.h"
#include "Support/CriticalSectionLock.h"
#include "Support/ILogger.h"

#include <sqlext.h>

#include <algorithm>

using namespace Orvex::ODBC;
using Orvex::Support::CriticalSectionLock;
using Orvex::Support::orvex_wstring;

namespace
{
const char* const CLASS_NAME = "Environment";

// SQL_ERROR outranks SQL_SUCCESS_WITH_INFO, which outranks SQL_SUCCESS.
SQLRETURN Worse(SQLRETURN left, SQLRETURN right)
{
    if ((SQL_ERROR == left) || (SQL_ERROR == right))
    {
        return SQL_ERROR;
    }
    // With errors ruled out, only a plain success on the left gives way, so SQL_SUCCESS_WITH_INFO
    // followed by SQL_SUCCESS stays SQL_SUCCESS_WITH_INFO.
    return (SQL_SUCCESS == left) ? right : left;
}
}

// The argument is dereferenced for its log and message source, so it must not be null. The new
// environment starts in E1 with no transactions.
Environment::Environment(DSI::IEnvironment* dsiEnvironment) :
    m_dsiEnvironment(dsiEnvironment),
    m_transactionCount(0),
    m_log(dsiEnvironment->GetLog()),
    m_diagManager(dsiEnvironment->GetMessageSource(), orvex_wstring(L""), orvex_wstring(L""))
{
    m_state.reset(new EnvironmentState1Allocated(this));
    m_attributes.reset(new EnvironmentAttributes(this));
}

Environment::~Environment()
{
    for (Connection* connection : m_connections)
    {
        Driver::GetDriver()->UnregisterConnection(connection->GetHandle());
        delete connection;
    }
    m_connections.clear();
    m_state.reset();
    m_attributes.reset();
    m_dsiEnvironment.reset();
}

template <typename Call>
SQLRETURN Environment::Run(const char* functionName, bool useStateCode, Call call)
{
    ODBCLog::Entrance(m_log, CLASS_NAME, functionName);
    m_diagManager.Clear();
    CriticalSectionLock lock(m_criticalSection);
    try
    {
        // The old state stays installed until its method has returned, so it is not destroyed
        // while its own code runs.
        EnvironmentStateResult result = call(*m_state);
        if (result.next)
        {
            m_state = std::move(result.next);
        }
        if (!useStateCode)
        {
            // SQLFreeHandle takes this path: its failures arrive as exceptions, so a normal return
            // is plain success even when a warning is posted.
            return SQL_SUCCESS;
        }
        // A warning only raises SQL_SUCCESS to SQL_SUCCESS_WITH_INFO; an error code from the state
        // passes unchanged.
        return ((SQL_SUCCESS == result.code) && m_diagManager.HasWarning()) ? SQL_SUCCESS_WITH_INFO : result.code;
    }
    catch (const NoDataException&)
    {
        return SQL_NO_DATA;
    }
    catch (...)
    {
        ErrorPoster::PostCurrent(&m_diagManager, m_log, CLASS_NAME, functionName);
        return SQL_ERROR;
    }
}

SQLRETURN Environment::SQLAllocHandle(SQLSMALLINT handleType, void* inputHandle, void** outputHandle)
{
    return Run("SQLAllocHandle", true, [&](EnvironmentState& state) {
        return state.SQLAllocHandle(handleType, inputHandle, outputHandle);
    });
}

SQLRETURN Environment::SQLEndTran(SQLSMALLINT handleType, void* handle, SQLSMALLINT completionType)
{
    return Run("SQLEndTran", true, [&](EnvironmentState& state) {
        return state.SQLEndTran(handleType, handle, completionType);
    });
}

SQLRETURN Environment::SQLFreeHandle(SQLSMALLINT handleType, void* handle)
{
    return Run("SQLFreeHandle", false, [&](EnvironmentState& state) {
        return EnvironmentStateResult{state.SQLFreeHandle(handleType, handle), SQL_SUCCESS};
    });
}

SQLRETURN Environment::SQLSetEnvAttr(SQLINTEGER attribute, void* value, SQLINTEGER stringLength)
{
    return Run("SQLSetEnvAttr", true, [&](EnvironmentState& state) {
        if (nullptr != m_log)
        {
            m_log->LogInfo("Orvex::ODBC", CLASS_NAME, "SQLSetEnvAttr", "Attribute: %d", static_cast<int>(attribute));
        }
        state.SQLSetEnvAttr(attribute, value, stringLength);
        return EnvironmentStateResult{nullptr, SQL_SUCCESS};
    });
}

SQLRETURN Environment::SQLGetEnvAttr(SQLINTEGER attribute, void* value, SQLINTEGER bufferLength, SQLINTEGER* stringLength)
{
    return Run("SQLGetEnvAttr", true, [&](EnvironmentState& state) {
        if (nullptr != m_log)
        {
            m_log->LogInfo("Orvex::ODBC", CLASS_NAME, "SQLGetEnvAttr", "Attribute: %d", static_cast<int>(attribute));
        }
        state.SQLGetEnvAttr(attribute, value, bufferLength, stringLength);
        return EnvironmentStateResult{nullptr, SQL_SUCCESS};
    });
}

void Environment::BeginTransaction(Connection* connection)
{
    // A missing value, another type or any text but Y counts as no.
    Support::AttributeData* multiple = connection->GetInfo(SQL_MULTIPLE_ACTIVE_TXN);
    const bool allowsMultiple = (nullptr != multiple) && (Support::ATTR_WSTRING == multiple->GetType()) &&
        (*multiple->GetWStringValue() == orvex_wstring(L"Y"));
    // With a count of 0 a transaction passes here whatever the setting; with a count of 1 a
    // connection without Y is refused.
    if (!allowsMultiple && (m_transactionCount.load() > 0))
    {
        throw ODBCInternalException(orvex_wstring(L"MultipleTransNotSupported"));
    }
    if (!connection->IsTransactionsSupported())
    {
        throw Support::ErrorException(Support::DIAG_HYC00, Support::ODBC_COMPONENT_ID, "TransNotSupported");
    }
    // Counted only after both checks, so a refused transaction leaves the number unchanged.
    ++m_transactionCount;
}

void Environment::FinishTransaction()
{
    std::int32_t count = m_transactionCount.load();
    // A failed exchange reloads count, so the test for zero is repeated on the current value: 1
    // becomes 0, and a further call leaves it at 0 instead of -1.
    while ((count > 0) && !m_transactionCount.compare_exchange_weak(count, count - 1))
    {
    }
}

SQLRETURN Environment::EndAllTransactions(void* handle, SQLSMALLINT completionType)
{
    // SQLEndTran arrives here with Run already holding this lock, so the critical section must let
    // the same thread enter again.
    CriticalSectionLock lock(m_criticalSection);
    SQLRETURN result = SQL_SUCCESS;
    for (Connection* connection : m_connections)
    {
        if (!connection->IsTransactionInProgress())
        {
            continue;
        }
        result = Worse(result, connection->SQLEndTran(SQL_HANDLE_ENV, handle, completionType));
        if (SQL_ERROR == result)
        {
            // Later connections keep their transactions open, and those already ended are not
            // restored.
            break;
        }
    }
    return result;
}

SQLRETURN Environment::CommitAllTransactions(void* handle)
{
    return EndAllTransactions(handle, SQL_COMMIT);
}

SQLRETURN Environment::RollbackAllTransactions(void* handle)
{
    return EndAllTransactions(handle, SQL_ROLLBACK);
}

void Environment::AddConnection(Connection* connection)
{
    // From here on the environment owns the connection and deletes it, through DeleteConnection or
    // its destructor.
    m_connections.push_back(connection);
}

void Environment::DeleteConnection(Connection* connection)
{
    std::vector<Connection*>::iterator found = std::find(m_connections.begin(), m_connections.end(), connection);
    // An unlisted pointer is not deleted, so its owner must still free it.
    if (m_connections.end() != found)
    {
        m_connections.erase(found);
        delete connection;
    }
}

Orvex::DSI::IMessageSource* Environment::GetMessageSource()
{
    ODBCLog::Entrance(m_log, CLASS_NAME, "GetMessageSource");
    return m_dsiEnvironment->GetMessageSource();
}
