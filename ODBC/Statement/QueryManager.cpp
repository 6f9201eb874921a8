/*
 * Chooses the concrete manager for a statement and runs a forward-only cursor over whatever result
 * that manager reports as current. Both factories look first at process-wide maker pointers and
 * fall back to the built-in classes. The first fetch opens the cursor, and the position and data
 * calls depend on it being open. Closing drops it, so the next fetch starts over on the result
 * that is current by then.
 */
#include "ODBC/Statement/QueryManager.h"

#include "DSI/DSIDriverSingleton.h"
#include "DSI/IDriver.h"
#include "ODBC/Cursor/ForwardOnlyCursor.h"
#include "ODBC/Descriptor/AppDescriptor.h"
#include "ODBC/Exceptions/ODBCInternalException.h"
#include "ODBC/Statement/CatalogQueryManager.h"
#include "ODBC/Statement/SQLQueryManager.h"
#include "ODBC/Statement/Statement.h"
#include "ODBC/Statement/StatementAttributes.h"
#include "Support/AttributeData.h"
#include "Support/ErrorException.h"

#include <sqlext.h>

#include <atomic>

using namespace Orvex::ODBC;

namespace
{
std::atomic<QueryManager::SQLMaker> s_sqlMaker(nullptr);
std::atomic<QueryManager::CatalogMaker> s_catalogMaker(nullptr);

// The driver property that lifts the SQLGetData restrictions when it is 1.
constexpr std::int32_t GETDATA_EXTENSIONS_PROPERTY = 12;

// Restriction is the default: without a driver, without the property, or with a value such as 0 or
// 2, it stays in force.
bool IsGetDataRestricted()
{
    Orvex::DSI::IDriver* driver = Orvex::DSI::DSIDriverSingleton::GetDSIDriver();
    if (nullptr == driver)
    {
        return true;
    }
    Orvex::Support::AttributeData* value =
        driver->GetProperty(static_cast<Orvex::DSI::DSIDriverPropertyKey>(GETDATA_EXTENSIONS_PROPERTY));
    return (nullptr == value) || (1 != value->GetInt16Value());
}

[[noreturn]] void ThrowInvalidCursorPosition()
{
    throw Orvex::Support::ErrorException(Orvex::Support::DIAG_24000, Orvex::Support::ODBC_COMPONENT_ID, "InvalidCursorPos");
}
}

QueryManager* QueryManager::MakeSQLQueryManager(Statement* statement, DSI::IQueryExecutor* executor)
{
    // The pointer is loaded once, so the null test and the call use the same maker even if
    // SetMakers runs in between.
    SQLMaker maker = s_sqlMaker.load();
    if (nullptr == maker)
    {
        return new SQLQueryManager(executor, statement);
    }
    return maker(statement, executor);
}

QueryManager* QueryManager::MakeCatalogQueryManager(
    Statement* statement, int functionId, const std::vector<Support::Variant>& arguments)
{
    CatalogMaker maker = s_catalogMaker.load();
    if (nullptr == maker)
    {
        return CatalogQueryManager::MakeForCatalogFunction(statement, static_cast<CatalogFunctionId>(functionId), arguments);
    }
    return maker(statement, functionId, arguments);
}

// Null brings back the built-in class for that kind. The two stores are separate, which is enough
// because each factory reads just one of them.
void QueryManager::SetMakers(SQLMaker sqlMaker, CatalogMaker catalogMaker)
{
    s_sqlMaker.store(sqlMaker);
    s_catalogMaker.store(catalogMaker);
}

QueryManager::~QueryManager() = default;

void QueryManager::InitializeCursor()
{
    DSI::IResult* result = GetCurrentResult();
    if (nullptr == result)
    {
        throw ODBCInternalException(Support::ErrorException::AsciiKey("NoMoreDataToFetch"));
    }
    // The checks come before m_cursor is touched, so a refused call leaves an open cursor as it
    // was.
    StatementAttributes* attributes = m_statement->GetAttributes();
    if (SQL_CURSOR_FORWARD_ONLY != attributes->GetAttribute(SQL_ATTR_CURSOR_TYPE)->GetUIntNativeValue())
    {
        throw ODBCInternalException(Support::ErrorException::AsciiKey("InvalidCursorType"));
    }
    const bool useBookmarks = (SQL_UB_VARIABLE == attributes->GetAttribute(SQL_ATTR_USE_BOOKMARKS)->GetUIntNativeValue());
    // The old cursor goes before the new one is built; a single reset would have both alive over
    // the result for a moment. If the construction throws, no cursor is left.
    m_cursor.reset();
    m_cursor.reset(new ForwardOnlyCursor(result, &m_statement->GetDiagManager(), useBookmarks, IsGetDataRestricted()));
}

SQLRETURN QueryManager::FetchRowset(
    SQLSMALLINT orientation, SQLLEN offset, SQLULEN rowsetSize, SQLUSMALLINT* rowStatus, SQLULEN* rowsFetched)
{
    if (nullptr == m_cursor)
    {
        InitializeCursor();
    }
    // The ARD is looked up on every fetch, so a descriptor exchanged between two fetches counts
    // from the second one on.
    return m_cursor->FetchRowset(orientation, offset, rowsetSize, m_statement->GetCurrentARD(), rowStatus, rowsFetched);
}

void QueryManager::CloseCursor()
{
    // Also reached from the SQLQueryManager destructor, so the statement's current ARD must
    // outlive its manager.
    if ((nullptr != m_statement) && (nullptr != m_statement->GetCurrentARD()))
    {
        m_statement->GetCurrentARD()->SetModifiedBoundColumns(true);
    }
    m_cursor.reset();
}

SQLULEN QueryManager::GetCursorRow()
{
    if (nullptr == m_cursor)
    {
        ThrowInvalidCursorPosition();
    }
    return m_cursor->GetCurrentRow();
}

bool QueryManager::IsCursorOnValidRow()
{
    return (nullptr != m_cursor) && m_cursor->IsOnValidRow();
}

void QueryManager::GetData(SQLUSMALLINT column, Support::SqlCData* target, SQLLEN* lengthOrIndicator)
{
    if (nullptr == m_cursor)
    {
        ThrowInvalidCursorPosition();
    }
    m_cursor->GetData(column, target, lengthOrIndicator);
}
